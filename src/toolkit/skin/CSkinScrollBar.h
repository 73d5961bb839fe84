#pragma once

// A scroll bar drawn from one skin picture (bitmap 138) with its own mouse
// behaviour: arrows with auto-repeat, page areas, a draggable thumb, hover and
// pressed looks. The parent sets and reads its state with setScrollInfo and
// getScrollInfo and hears from it through ScrollNotificationTarget, which the
// parent widget implements (a parent that does not hears nothing).

#include <QImage>
#include <QWidget>

#include "keys/ListScrolling.h"
#include "platform/WindowTimers.h"
#include "skin/ScrollBarController.h"
#include "skin/ScrollBarPainter.h"

namespace talvane68 {

class CSkinScrollBar : public QWidget, private ScrollBarController::Host {
public:
    explicit CSkinScrollBar(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

    // Takes the skin (nothing is painted without one), sets cellSize to its
    // width / 9 and makes the bar that thick, keeping its top-left corner and
    // its length.
    void setSkinBitmap(const QImage& skin);
    int cellSize() const { return m_controller.cellSize(); }
    // Moves the bar and sets its length, keeping the skin's thickness (a
    // window that places its bars with other widths would get a strip beside
    // the painted bar that still takes clicks). Without a skin the thickness
    // stays as it is. In the window's item coordinates (see setViewScale).
    void place(QPoint topLeft, int length);
    // The same from a rectangle: its top-left corner and its length.
    void placeItemRect(const QRect& r);
    // The factor the window is shown at (SkinnedDialog::fit()): the bar keeps
    // working in item coordinates, and is placed, painted and hit-tested at
    // that factor on screen.
    void setViewScale(qreal scale);
    // The client height of a vertical bar, the width of a horizontal one.
    int barLength() const { return m_controller.barLength(); }

    // Copies the fields the mask (kScrollInfo...) names; the position is not
    // limited and the track position not set. With redraw the page areas and
    // the thumb are repainted. Answers 1.
    int setScrollInfo(unsigned mask, const ScrollState& info, bool redraw = true);
    // Fills the fields the mask names; the track position is -1 outside a
    // drag. Answers 1.
    int getScrollInfo(unsigned mask, ScrollState& info) const;
    // The whole state at once (track position -1 outside a drag).
    ScrollState scrollInfo() const;
    // Adds delta rows to the maximum (a sum below 0 makes it page - 1), keeps
    // the position in the range and repaints.
    void extendRange(int delta);

    // The behaviour behind the widget, for tests and the window's own checks.
    const ScrollBarController& controller() const { return m_controller; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Each notch of the wheel reports as a click on an arrow does.
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // ScrollBarController::Host
    void notify(int code, int position) override;
    void setTimer(int id, int intervalMs) override;
    void stopTimer(int id) override;
    void repaintSpan(ScrollSpan span) override;
    bool trackLeave() override { return true; }

    ScrollPoint toBar(QPointF point) const;
    int lengthOf(QSize size) const;
    int thicknessOf(QSize size) const;
    void setBounds(QPoint topLeft, int thickness, int length);

    Qt::Orientation m_orientation;
    qreal m_viewScale = 1;
    QPoint m_itemPos;
    ScrollBarController m_controller;
    ScrollBarPainter m_painter;
    WindowTimers m_timers;
    WheelNotches m_wheel;
};

}  // namespace talvane68
