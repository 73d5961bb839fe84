/*
 * A Qt widget that passes its geometry, state calls and input to a ScrollBarController and paints
 * through a ScrollBarPainter. The controller works in item coordinates, the window's unscaled
 * units, with the coordinate along the bar first. The widget divides screen points by m_viewScale
 * on the way in and multiplies repaint and placement rectangles on the way out. The controller
 * calls back through the Host methods: notifications go to the parent, timers go to WindowTimers,
 * and repaints go to update. m_itemPos keeps the unscaled top-left corner, because pos() is in
 * screen units once a view scale is set.
 */
#include "skin/CSkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

#include "skin/ScrollNotificationTarget.h"

namespace talvane68 {

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent),
      m_orientation(orientation),
      m_controller(*this),
      m_timers([this](int id) { m_controller.timerFired(id); }, this) {
    // Mouse tracking delivers moves with no button held, so pointerMoved sees the pointer for the
    // hover look.
    setMouseTracking(true);
    m_controller.setBarLength(lengthOf(size()));
}

void CSkinScrollBar::setSkinBitmap(const QImage& skin) {
    m_painter.setSkin(skin);
    m_controller.setCellSize(m_painter.cellSize());
    // At scale 1 the widget's position is already its item position; otherwise the stored
    // m_itemPos is used. The on-screen length is turned back into item units.
    setBounds(m_viewScale == 1 ? pos() : m_itemPos, m_painter.cellSize(),
              qRound(lengthOf(size()) / m_viewScale));
    update();
}

void CSkinScrollBar::place(QPoint topLeft, int length) {
    // Without a skin, the current on-screen thickness is converted back into item units.
    const int thickness =
        m_painter.hasSkin() ? m_painter.cellSize() : qRound(thicknessOf(size()) / m_viewScale);
    setBounds(topLeft, thickness, length);
}

void CSkinScrollBar::placeItemRect(const QRect& r) {
    place(r.topLeft(), lengthOf(r.size()));
}

void CSkinScrollBar::setViewScale(qreal scale) {
    if (scale <= 0 || scale == m_viewScale) {
        return;
    }
    // These are read at the old factor before it changes. A 200-pixel bar shown at 2 is 100 long
    // in item units, and is then laid out again at the new factor.
    const QPoint topLeft = m_viewScale == 1 ? pos() : m_itemPos;
    const int thickness =
        m_painter.hasSkin() ? m_painter.cellSize() : qRound(thicknessOf(size()) / m_viewScale);
    const int length = qRound(lengthOf(size()) / m_viewScale);
    m_viewScale = scale;
    setBounds(topLeft, thickness, length);
}

void CSkinScrollBar::setBounds(QPoint topLeft, int thickness, int length) {
    m_itemPos = topLeft;
    const QSize itemSize =
        m_orientation == Qt::Vertical ? QSize(thickness, length) : QSize(length, thickness);
    if (m_viewScale == 1) {
        setGeometry(QRect(topLeft, itemSize));
    } else {
        const qreal s = m_viewScale;
        // toAlignedRect rounds outward to whole pixels. An item rect at (10, 10), 13 wide, at
        // scale 1.5 starts at 15 and spans 19.5, which becomes 20 pixels.
        setGeometry(QRectF(topLeft.x() * s, topLeft.y() * s, itemSize.width() * s, itemSize.height() * s)
                        .toAlignedRect());
    }
    // A hidden bar gets its resize event only when shown.
    m_controller.setBarLength(length);
}

int CSkinScrollBar::setScrollInfo(unsigned mask, const ScrollState& info, bool redraw) {
    return m_controller.setScrollInfo(mask, info, redraw);
}

int CSkinScrollBar::getScrollInfo(unsigned mask, ScrollState& info) const {
    return m_controller.getScrollInfo(mask, info);
}

ScrollState CSkinScrollBar::scrollInfo() const {
    ScrollState s;
    m_controller.getScrollInfo(kScrollInfoAll, s);
    return s;
}

void CSkinScrollBar::extendRange(int delta) {
    m_controller.extendRange(delta);
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With the painter scaled, ScrollBarPainter draws in item coordinates at every factor.
    if (m_viewScale != 1) {
        painter.scale(m_viewScale, m_viewScale);
    }
    m_painter.paint(painter, m_orientation, m_controller);
}

ScrollPoint CSkinScrollBar::toBar(QPointF point) const {
    // Flooring puts a screen point in the item pixel it lies in: at scale 2, x 5 becomes 2.
    const QPoint p = m_viewScale == 1
                         ? point.toPoint()
                         : QPoint(qFloor(point.x() / m_viewScale), qFloor(point.y() / m_viewScale));
    // The coordinate along the bar comes first for both orientations, so the controller needs no
    // orientation of its own.
    return m_orientation == Qt::Vertical ? ScrollPoint{p.y(), p.x()} : ScrollPoint{p.x(), p.y()};
}

int CSkinScrollBar::lengthOf(QSize s) const {
    return m_orientation == Qt::Vertical ? s.height() : s.width();
}

int CSkinScrollBar::thicknessOf(QSize s) const {
    return m_orientation == Qt::Vertical ? s.width() : s.height();
}

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_controller.buttonDown(toBar(event->position()));
    }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_controller.buttonUp();
    }
}

// The empty override stops QWidget's default handling, which would pass the second click on to
// mousePressEvent.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent*) {
    // The second click of a double click does nothing; its release finds
    // nothing pressed.
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
    m_controller.pointerMoved(toBar(event->position()));
}

void CSkinScrollBar::leaveEvent(QEvent*) {
    m_controller.pointerLeft();
}

void CSkinScrollBar::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    // A plain wheel turns in y; a horizontal bar also takes a tilt in x.
    const int delta = m_orientation == Qt::Horizontal && turn.y() == 0 ? turn.x() : turn.y();
    // m_wheel.add gives whole notches; the loop steps the count toward zero and sends one
    // notification per notch. For example, 2 sends two LineUp and −1 sends one LineDown.
    for (int notches = m_wheel.add(delta); notches != 0; notches += notches > 0 ? -1 : 1) {
        notify(notches > 0 ? kPartLineUp : kPartLineDown, 0);
    }
    // Accepting the event keeps the wheel from also reaching the parent widget.
    event->accept();
}

void CSkinScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At other factors the on-screen size is not the item length; setBounds has already given the
    // controller the item length.
    if (m_viewScale == 1) {
        m_controller.setBarLength(lengthOf(size()));
    }
}

void CSkinScrollBar::notify(int code, int position) {
    // A parent that does not implement ScrollNotificationTarget makes the cast null, and the
    // notification is dropped.
    auto* target = dynamic_cast<ScrollNotificationTarget*>(parentWidget());
    if (target == nullptr) {
        return;
    }
    if (m_orientation == Qt::Vertical) {
        target->onVScroll(code, position, *this);
    } else {
        target->onHScroll(code, position, *this);
    }
}

void CSkinScrollBar::setTimer(int id, int intervalMs) {
    m_timers.setTimer(id, intervalMs);
}

void CSkinScrollBar::stopTimer(int id) {
    m_timers.killTimer(id);
}

void CSkinScrollBar::repaintSpan(ScrollSpan span) {
    if (span.length() <= 0) {
        return;
    }
    // The span and the thickness are in item units. Rounding the thickness up, and aligning the
    // scaled rectangle outward, covers partly covered pixels.
    const int thickness = qCeil(thicknessOf(size()) / m_viewScale);
    const QRect r = m_orientation == Qt::Vertical ? QRect(0, span.begin, thickness, span.length())
                                                  : QRect(span.begin, 0, span.length(), thickness);
    if (m_viewScale == 1) {
        update(r);
    } else {
        const qreal s = m_viewScale;
        update(QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s).toAlignedRect());
    }
}

}  // namespace talvane68
