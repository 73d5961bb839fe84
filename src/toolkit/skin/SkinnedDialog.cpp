/*
 * Implements the skinned dialog: the window takes its size, shape and fit-to-screen factor from
 * its background picture, paints its item table, follows the pointer, shows tooltips and routes
 * clicks, keys and posted messages to the virtual hooks. exec and initialise run initDialog once;
 * it shapes the window with applySkinShape, which sets m_fit, and then centres it. m_fit is the
 * state most methods share: picture, windowRect, itemPoint, fitEditBoxes and paintEvent all
 * convert between item and widget coordinates with it. Each pointer move goes through itemPoint
 * into hitTest, which stores m_lastPoint and updates the hover flags; painting, caption colours
 * and tooltips then read that point. A left release becomes clickedItemId and then onItemClicked,
 * while paintEvent draws the background, the item looks, the captions, the focus ring and the
 * progress bar, in that order.
 */
#include "skin/SkinnedDialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <chrono>

#include "platform/ColourKeyShape.h"
#include "platform/DialogResult.h"
#include "platform/PostedMessageEvent.h"
#include "platform/SystemMoveResize.h"
#include "skin/CSkinScrollBar.h"
#include "skin/ItemPages.h"
#include "skin/SkinAccessible.h"

namespace talvane68 {
namespace {

// Sizing borders along the right and bottom edges, in pixels.
constexpr int kSizingMargin = 6;

// How long the pointer rests on an item before its tooltip shows.
constexpr std::chrono::milliseconds kTooltipDelay{100};

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// qRgb gives alpha 255, the form in which the key is passed to windowBitmap and colourKeyRegion.
QRgb toQRgb(Colour c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

// The screen the window shows on: its own, else the primary one.
const QScreen* screenOf(const QWidget& window) {
    return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

// The item table starts as spec.itemCount default items for the window to fill in initDialog.
// m_language is kept by reference, so the string passed in must outlive the dialog.
SkinnedDialog::SkinnedDialog(const SkinResources& resources, const SkinWindowSpec& spec,
                             const SkinRules& rules, const std::string& language, QWidget* parent)
    : QDialog(parent),
      m_resources(resources),
      m_rules(rules),
      m_language(language),
      m_colourKey(spec.colourKey),
      m_backgroundId(spec.background),
      m_hoverId(spec.hover),
      m_activeId(spec.active),
      m_items(static_cast<std::size_t>(spec.itemCount)),
      m_sink(this) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    // Everything is drawn from the pictures, nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Must be set before the native window exists.
    m_byAlpha = windowsShapedByAlpha();
    if (m_byAlpha) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // Tracking delivers moves with no button held, which the hover looks and the tooltips depend
    // on.
    setMouseTracking(true);
    // Single-shot: the tip shows once per rest, and followTooltip restarts the timer whenever the
    // item or text under the pointer changes.
    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(kTooltipDelay);
    QObject::connect(&m_tipTimer, &QTimer::timeout, this, [this] { showTooltip(); });
    installSkinAccessibility();
}

SkinnedDialog::~SkinnedDialog() {
    // Runs while m_items still exists, since members are destroyed only after this body.
    releaseItemAccessibles();
}

int SkinnedDialog::exec() {
    initialise();
    // initDialog may already have called done, which sets m_ended; the modal loop is then skipped
    // and the result stored by done is returned.
    if (m_ended) {
        return result();
    }
    return QDialog::exec();
}

void SkinnedDialog::initialise() {
    // Later calls, such as exec after a test's initialise, return here, so initDialog runs once
    // per dialog.
    if (m_opened) {
        return;
    }
    m_opened = true;
    m_ended = false;
    initDialog();
}

void SkinnedDialog::done(int result) {
    // A pending or visible tip must not outlive the dialog's visibility.
    hideTooltip();
    m_ended = true;
    QDialog::done(result);
}

void SkinnedDialog::accept() {
    done(kDialogOk);
}
void SkinnedDialog::reject() {
    done(kDialogCancel);
}

void SkinnedDialog::initDialog() {
    // Shaping comes first because centring reads the size that applySkinShape sets.
    applySkinShape();
    centreOnScreen();
}

// m_fit is reset to 1 before the lookup, so the background comes at the screen's ratio alone and
// its device-independent size is the size in item coordinates. For example, a 2000x1200 background
// in a 1000x900 free area gives fit min(1, 0.5, 0.75) = 0.5 and a 1000x600 window.
void SkinnedDialog::applySkinShape() {
    // The window's size comes from its background, at the screen's scale.
    const qreal before = m_fit;
    m_fit = 1;
    m_itemSize = picture(m_backgroundId).deviceIndependentSize().toSize();
    // Larger than the free area of its screen: shown scaled down, whole.
    if (const QScreen* screen = screenOf(*this); screen != nullptr && !m_itemSize.isEmpty()) {
        const QSize room = screen->availableGeometry().size();
        m_fit = std::min(
            {1.0, qreal(room.width()) / m_itemSize.width(), qreal(room.height()) / m_itemSize.height()});
    }
    const QSize size(qFloor(m_itemSize.width() * m_fit), qFloor(m_itemSize.height() * m_fit));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(size);
    // Boxes already made were sized for the previous fit; they are rescaled from it, and nothing
    // happens when the fit did not change.
    fitEditBoxes(m_boxSpecs, before);
    if (!m_byAlpha) {
        // Without alpha shaping, the key-coloured pixels are cut away by a mask at the window's
        // size.
        setMask(colourKeyRegion(picture(m_backgroundId), toQRgb(m_colourKey), size));
    }
}

void SkinnedDialog::centreOnScreen() {
    const QScreen* screen = screenOf(*this);
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Integer division rounds toward zero, as the placement rule asks.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void SkinnedDialog::placeCentredOn(QPoint centre) {
    QPoint topLeft = centre - QPoint(width() / 2, height() / 2);
    // The screen under the centre point, which may not be the dialog's own screen.
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr) {
        screen = screenOf(*this);
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // std::max keeps the upper bound from falling below the lower one, so a window wider than
        // the area is pinned to its left edge. For example, area 0..1919, width 400 and centre x
        // 1850 give 1650, which is clamped to 1520.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(topLeft);
}

void SkinnedDialog::centreOnParent() {
    if (parentWidget() == nullptr) {
        centreOnScreen();
        return;
    }
    // For a top-level parent the frame centre is in global coordinates, as placeCentredOn expects.
    placeCentredOn(parentWidget()->frameGeometry().center());
}

void SkinnedDialog::setProgressValue(int value) {
    // Only the bar is repainted: its area, and as far as it ran past it.
    const int before = progressBarWidth();
    m_barValue = value;
    // The repaint spans the widest of the area, the old bar and the new bar, so a shrinking bar's
    // old pixels are redrawn from the background. For example, area 200, old 150 and new 50 give a
    // reach of 200.
    const int reach = std::max({m_bar.area.width(), before, progressBarWidth()});
    updateItemArea(QRect(m_bar.area.left, m_bar.area.top, reach, m_bar.area.height()));
}

void SkinnedDialog::followTooltip() {
    const QString text = toolTipAt(m_lastPoint);
    int hovered = -1;
    // Only when there is text is an item looked for; ids of 0 or below never start the timer.
    if (!text.isEmpty()) {
        for (const SkinItem& item : m_items) {
            if (item.present() && isShown(item) && item.rect.contains(m_lastPoint.x(), m_lastPoint.y())) {
                hovered = item.id;
                break;
            }
        }
    }
    // Same item and text: the pending timer or the visible tip is left alone, so small moves
    // inside one item do not restart the delay.
    if (hovered == m_tipItem && text == m_tipText) {
        return;
    }
    hideTooltip();
    m_tipItem = hovered;
    m_tipText = text;
    if (hovered > 0) {
        m_tipTimer.start();
    }
}

void SkinnedDialog::showTooltip() {
    // By the time the timer fires, the item may be gone or the text cleared.
    const SkinItem* item = m_tipItem > 0 ? findItem(m_tipItem) : nullptr;
    if (item == nullptr || m_tipText.isEmpty()) {
        return;
    }
    // Blue on yellow, as the skin's tips have always been.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipText, QColor(0, 0, 255));
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    QToolTip::setPalette(tips);
    // The rectangle is in widget coordinates; Qt hides the tip once the pointer leaves it.
    const QRect rect = windowRect(item->rect);
    QToolTip::showText(mapToGlobal(rect.bottomLeft()), m_tipText, this, rect);
}

void SkinnedDialog::hideTooltip() {
    m_tipTimer.stop();
    // hideText is called only when this dialog had a tip pending or shown.
    if (m_tipItem > 0) {
        QToolTip::hideText();
    }
    m_tipItem = -1;
    m_tipText.clear();
}

// Nothing is repainted or reshaped here; showPage repaints, and the size and mask change only when
// applySkinShape runs again.
void SkinnedDialog::setPictures(int background, int hover, int active) {
    m_backgroundId = background;
    m_hoverId = hover;
    m_activeId = active;
}

qreal SkinnedDialog::pictureScale() const {
    // For example, ratio 2 and fit 0.5 give scale 1, the pictures drawn for it, while ratio 1.5
    // and fit 1 give the 2x picture resampled.
    return devicePixelRatioF() * m_fit;
}

const QImage& SkinnedDialog::picture(int id) const {
    return m_resources.windowBitmap(id, pictureScale(), toQRgb(m_colourKey), m_byAlpha);
}

void SkinnedDialog::drawPicture(QPainter& painter, int id, const QRect& itemRect) const {
    const QImage& image = picture(id);
    // For example, at scale 2 the item rectangle (10,20,30,40) takes picture pixels (20,40,60,80).
    // The painter's fit scaling in paintEvent then brings the copy back to device pixels.
    const qreal s = image.devicePixelRatio();
    // Source in the picture's pixels: at the window's scale these are the
    // device pixels under the rectangle, so the copy is a plain blit.
    painter.drawImage(
        QRectF(itemRect), image,
        QRectF(itemRect.x() * s, itemRect.y() * s, itemRect.width() * s, itemRect.height() * s));
}

QRect SkinnedDialog::windowRect(const QRect& itemRect) const {
    if (m_fit == 1) {
        return itemRect;
    }
    const QRectF r(itemRect.x() * m_fit, itemRect.y() * m_fit, itemRect.width() * m_fit,
                   itemRect.height() * m_fit);
    // toAlignedRect takes the smallest integer rectangle that covers the scaled one, so repaints
    // and geometry never fall short. For example, at fit 0.5, (3,3,5,5) becomes (1.5,1.5,2.5,2.5)
    // and then (1,1,3,3).
    return r.toAlignedRect();
}

QPoint SkinnedDialog::itemPoint(QPointF windowPoint) const {
    // At fit 1 the point is rounded; otherwise it is floored after dividing, so at fit 0.5,
    // (101,51) gives (202,102).
    return m_fit == 1 ? windowPoint.toPoint()
                      : QPoint(qFloor(windowPoint.x() / m_fit), qFloor(windowPoint.y() / m_fit));
}

void SkinnedDialog::updateItemArea(const QRect& itemRect) {
    update(windowRect(itemRect));
}

void SkinnedDialog::styleEditBox(QWidget& box, Colour text) const {
    SkinEditBoxes::style(box, text, m_resources);
}

void SkinnedDialog::showPage(int page, const SkinWindowSpec& pictures) {
    // The focus and the tip belong to items of the old page, so both are dropped before the page
    // changes.
    hideTooltip();
    m_focus.clear();
    m_page = page;
    setPictures(pictures.background, pictures.hover, pictures.active);
    update();
}

bool SkinnedDialog::isShown(const SkinItem& item) const {
    return itemOnPage(item.id, m_page);
}

void SkinnedDialog::createEditBoxes(std::span<const EditBoxSpec> specs) {
    m_editBoxes.create(*this, m_resources, specs);
    // The records are in unscaled item coordinates, hence from = 1; they are kept so that a later
    // applySkinShape can refit the boxes.
    fitEditBoxes(specs, 1);
    m_boxSpecs.insert(m_boxSpecs.end(), specs.begin(), specs.end());
}

void SkinnedDialog::fitEditBoxes(std::span<const EditBoxSpec> specs, qreal from) {
    // Comparing the factors also skips the work when both are 1.
    if (from == m_fit) {
        return;
    }
    for (const EditBoxSpec& spec : specs) {
        QWidget* box = m_editBoxes.box(spec.id);
        if (box == nullptr) {
            continue;
        }
        if (spec.placed()) {
            box->setGeometry(windowRect(spec.rect));
        }
        QFont font = box->font();
        // A font given in points has no pixel size, so the size actually used is read from
        // QFontInfo.
        const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        // The pixel size scales by the ratio of the fits and is at least 1. For example, 14 px
        // refitted from 1 to 0.5 gives 7. Boxes without a placed rect keep their geometry.
        font.setPixelSize(std::max(1, qRound(size * m_fit / from)));
        box->setFont(font);
    }
}

void SkinnedDialog::addControl(int id, QWidget* control) {
    m_controls[id] = control;
    // Scroll bars get the fit current when they are added; an id added again replaces the earlier
    // control.
    if (auto* bar = dynamic_cast<CSkinScrollBar*>(control)) {
        bar->setViewScale(m_fit);
    }
}

QWidget* SkinnedDialog::control(int id) const {
    // An edit box wins over an added control with the same id.
    if (QWidget* box = m_editBoxes.box(id)) {
        return box;
    }
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void SkinnedDialog::applyControlStates(std::span<const ControlState> states) {
    for (const ControlState& state : states) {
        QWidget* widget = control(state.id);
        if (widget == nullptr) {
            continue;
        }
        // A negative left means the control keeps its geometry. Scroll bars place themselves from
        // item coordinates; other widgets are converted with windowRect.
        if (state.rect.left >= 0) {
            if (auto* bar = dynamic_cast<CSkinScrollBar*>(widget)) {
                bar->placeItemRect(toQRect(state.rect));
            } else {
                widget->setGeometry(windowRect(state.rect));
            }
        }
        widget->setEnabled(state.enabled);
        widget->setVisible(state.shown);
    }
}

SkinItem* SkinnedDialog::findItem(int id) {
    // Linear search in table order; with duplicate ids, the first item wins.
    for (SkinItem& item : m_items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

const SkinItem* SkinnedDialog::findItem(int id) const {
    // The non-const overload changes nothing, so the cast only reuses the search.
    return const_cast<SkinnedDialog*>(this)->findItem(id);
}

HitTest SkinnedDialog::hitTest(QPoint clientPoint) {
    m_lastPoint = clientPoint;
    const int x = clientPoint.x();
    const int y = clientPoint.y();
    bool hit = false;
    // Every non-label item is visited even after a hit, so an item the pointer left loses its
    // flag. Flags other than 0 and 1 are left as they are, and labels are never hovered.
    for (SkinItem& item : m_items) {
        if (!item.present() || item.label || !isShown(item)) {
            continue;
        }
        if (item.rect.contains(x, y)) {
            hit = true;
            if (item.hovered == 0) {
                item.hovered = 1;
                updateItemArea(toQRect(item.rect));
            }
        } else if (item.hovered == 1) {
            item.hovered = 0;
            updateItemArea(toQRect(item.rect));
        }
    }
    if (hit) {
        return HitTest::Client;
    }
    // The point is in item coordinates, so the borders are measured against the item size; before
    // shaping, the widget's size stands in. For example, with w 400, x 395..399 is Right and x 394
    // is Caption.
    const int w = m_itemSize.isEmpty() ? width() : m_itemSize.width();
    const int h = m_itemSize.isEmpty() ? height() : m_itemSize.height();
    if (x > w - kSizingMargin && y > h - kSizingMargin) {
        return HitTest::BottomRight;
    }
    if (x > w - kSizingMargin) {
        return HitTest::Right;
    }
    if (y > h - kSizingMargin) {
        return HitTest::Bottom;
    }
    return HitTest::Caption;
}

int SkinnedDialog::clickedItemId(QPoint clientPoint) const {
    for (const SkinItem& item : m_items) {
        // Table order decides overlaps: the first shown item containing the point is chosen, and
        // skipped labels let the click reach the items after them.
        if (!item.present() || !isShown(item) || (item.label && !m_rules.labelsClickable)) {
            continue;
        }
        if (item.rect.contains(clientPoint.x(), clientPoint.y())) {
            return item.id;
        }
    }
    return -1;
}

bool SkinnedDialog::drawsCaption(const SkinItem& item) const {
    switch (m_rules.captions) {
        case SkinRules::Captions::VisibleLabels:
            return item.label && item.textVisible;
        case SkinRules::Captions::VisibleLabelsAndCaptioned:
            return (item.label || item.captioned) && item.textVisible;
        case SkinRules::Captions::AllLabels:
            return item.label;
    }
    return false;
}

Colour SkinnedDialog::captionColour(const SkinItem& item) const {
    if (m_rules.fixedCaptionColours) {
        return item.active ? rgb(0, 0, 190) : rgb(200, 200, 200);
    }
    // The partner counts as hovered when the last pointer point lies in its rect, whatever its
    // hovered flag. For example, with offset 100, label 5 turns RGB(50,50,50) while button 105 is
    // under the pointer.
    if (item.label && m_rules.hoverPartnerOffset != 0 && item.id < m_rules.hoverPartnerBelowId) {
        const SkinItem* partner = findItem(item.id + m_rules.hoverPartnerOffset);
        if (partner != nullptr && partner->rect.contains(m_lastPoint.x(), m_lastPoint.y())) {
            return rgb(50, 50, 50);
        }
    }
    return item.active ? item.activeTextColor : item.textColor;
}

FittedCaption SkinnedDialog::fittedCaption(const SkinItem& item) const {
    const QString text = QString::fromStdU16String(item.caption.text(m_language));
    const QString key =
        QStringLiteral("%1 %2 %3 ").arg(item.fontIndex).arg(item.rect.width()).arg(item.rect.height()) + text;
    if (const auto found = m_fitted.constFind(key); found != m_fitted.constEnd()) {
        return *found;
    }
    // List rows change their texts as the lists scroll; keep the cache small.
    constexpr int kMostFitted = 512;
    // At 512 entries the whole cache is dropped rather than evicting single entries.
    if (m_fitted.size() >= kMostFitted) {
        m_fitted.clear();
    }
    const FittedCaption fitted =
        fitCaption(m_resources.font(item.fontIndex), text, QSize(item.rect.width(), item.rect.height()));
    m_fitted.insert(key, fitted);
    return fitted;
}

QString SkinnedDialog::toolTipAt(QPoint clientPoint) const {
    const int x = clientPoint.x();
    const int y = clientPoint.y();
    for (const SkinItem& item : m_items) {
        // Cut captions come first: the whole text is offered even over an item that also has a
        // tip.
        if (item.present() && isShown(item) && drawsCaption(item) && item.rect.contains(x, y) &&
            fittedCaption(item).elided) {
            return QString::fromStdU16String(item.caption.text(m_language));
        }
    }
    for (const SkinItem& item : m_items) {
        // The first non-label item under the point decides, so an empty tip there gives no tooltip
        // even if later items have one.
        if (item.present() && isShown(item) && !item.label && item.rect.contains(x, y)) {
            return QString::fromStdU16String(item.tip.text(m_language));
        }
    }
    return {};
}

void SkinnedDialog::drawCaption(QPainter& painter, const SkinItem& item) const {
    // No caption in the current language: nothing is drawn and no fitting is done.
    if (item.caption.text(m_language).empty()) {
        return;
    }
    const std::uint32_t format = m_rules.centreCaptions ? kTextCenter : item.textFormat;
    int flags = Qt::AlignTop;
    // Centre wins over right when both bits are set; text is always top-aligned.
    if (format & kTextCenter) {
        flags |= Qt::AlignHCenter;
    } else if (format & kTextRight) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    const FittedCaption fitted = fittedCaption(item);
    painter.setFont(fitted.font);
    painter.setPen(toQColor(captionColour(item)));
    painter.drawText(toQRect(item.rect), flags, fitted.text);
}

void SkinnedDialog::paintEvent(QPaintEvent* event) {
    prepareForPaint();
    QPainter painter(this);
    QRect area = event->rect();
    // From here on, everything is drawn in item coordinates; the dirty area is converted and
    // widened to whole item pixels.
    if (m_fit != 1) {
        painter.scale(m_fit, m_fit);
        area = QRectF(area.x() / m_fit, area.y() / m_fit, area.width() / m_fit, area.height() / m_fit)
                   .toAlignedRect();
    }
    if (m_byAlpha) {
        // The see-through pixels replace what was there: alpha 0.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        drawPicture(painter, m_backgroundId, area);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        drawPicture(painter, m_backgroundId, area);
    }
    const int x = m_lastPoint.x();
    const int y = m_lastPoint.y();
    for (const SkinItem& item : m_items) {
        if (!item.present() || !isShown(item)) {
            continue;
        }
        // Decorations are drawn for every shown item, even outside the dirty area, where the
        // painter's clip discards them.
        decorateItem(painter, item);
        const QRect r = toQRect(item.rect);
        if (!r.intersects(area)) {
            continue;
        }
        // The active look wins over hover; hover is tested against the last pointer point, not the
        // item's flag.
        if (item.active) {
            drawPicture(painter, m_activeId, r);
        } else if (!item.label && item.id < m_rules.hoverLookBelowId && item.rect.contains(x, y)) {
            drawPicture(painter, m_hoverId, r);
        }
        if (drawsCaption(item)) {
            drawCaption(painter, item);
        }
    }
    if (const SkinItem* focused = m_focus.shown() ? findItem(m_focus.item()) : nullptr;
        focused != nullptr && isFocusable(*focused)) {
        // The focus ring: yellow, inside the item so that its repaint covers it.
        painter.setPen(QPen(QColor(255, 230, 0), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The 1.5 inset keeps the 2-pixel pen inside the item, so repainting the item erases the
        // ring.
        painter.drawRect(QRectF(toQRect(focused->rect)).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    // The bar is drawn last, over the items, with the active picture.
    if (const int width = progressBarWidth(); width > 0) {
        const QRect bar(m_bar.area.left, m_bar.area.top, width, m_bar.area.height());
        drawPicture(painter, m_activeId, bar);
    }
}

void SkinnedDialog::mouseMoveEvent(QMouseEvent* event) {
    // During a manual drag, hover and tooltips are not updated.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    if (m_pressedOutside && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->globalPosition().toPoint() - m_pressGlobal;
        if (moved.manhattanLength() >= QApplication::startDragDistance()) {
            // Past the desktop's drag distance the press was a drag: move or
            // size the window.
            m_pressedOutside = false;
            // When the platform move or resize fails, only a caption press falls back to following
            // the pointer by hand; a failed resize is dropped.
            if (!startSystemMoveOrResize(*this, m_pressHit) && m_pressHit == HitTest::Caption) {
                // The window manager cannot move the window: follow the pointer.
                m_dragging = true;
                // The press point's offset from the window's position, so the window keeps its
                // place under the pointer.
                m_dragOffset = m_pressGlobal - pos();
                move(event->globalPosition().toPoint() - m_dragOffset);
            }
        }
        return;
    }
    const HitTest hit = hitTest(itemPoint(event->position()));
    setCursor(cursorForHitTest(hit));
    followTooltip();
    QDialog::mouseMoveEvent(event);
}

void SkinnedDialog::mousePressEvent(QMouseEvent* event) {
    // Any press hides the ring. Right presses and presses on items go to QDialog.
    hideFocusRing();
    if (event->button() == Qt::LeftButton) {
        const HitTest hit = hitTest(itemPoint(event->position()));
        if (hit != HitTest::Client) {
            // A press on the background or a border: a drag once the pointer
            // moves far enough, a click on no item when it is released first.
            m_pressedOutside = true;
            m_pressHit = hit;
            m_pressGlobal = event->globalPosition().toPoint();
            return;
        }
    }
    QDialog::mousePressEvent(event);
}

void SkinnedDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press outside the items that never became a drag still reports its item, -1 over the
        // background.
        m_pressedOutside = false;
        if (m_dragging) {
            // A drag of the background is no click.
            m_dragging = false;
            return;
        }
        onItemClicked(clickedItemId(itemPoint(event->position())));
    }
    QDialog::mouseReleaseEvent(event);
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog's standard keys: Enter ends with OK, Esc with Cancel.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return and keypad Enter alike.
            done(kDialogOk);
            return;
        case Qt::Key_Escape:
            done(kDialogCancel);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool SkinnedDialog::event(QEvent* event) {
    // Intercepted in event() because QWidget::event uses Tab and Shift+Tab for focus changes
    // before keyPressEvent is reached.
    if (m_navigation && event->type() == QEvent::KeyPress && navigationKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (const auto* message = PostedMessageEvent::from(event)) {
        // Posted messages are consumed here and never reach QDialog.
        onPostedMessage(message->message(), message->wParam(), message->lParam());
        return true;
    }
    return QDialog::event(event);
}

}  // namespace talvane68
