#pragma once

// The base of every window of the program: a frameless modal dialog drawn
// entirely from three pictures (background, hover and active looks) and a
// fixed table of items. It paints the table, follows the pointer with the hit
// test (items, drag area, sizing borders), turns a left-button release into
// the id of the item under the pointer, and receives posted messages. What
// differs between windows is given by SkinRules and the virtual hooks. The
// parts every window may have live here too: a progress bar, tooltips from
// the items' tips, and the placement over the window that opened it.
//
// Items, pictures and controls are laid out in the window's own coordinates
// (item coordinates), whatever the screen: the pictures come at the screen's
// scale, and a window larger than its screen's free area is shown scaled down
// by fit() (widget coordinates = item coordinates x fit()).

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/HitTest.h"
#include "platform/QtMessageSink.h"
#include "skin/CaptionFit.h"
#include "skin/EditBoxSpec.h"
#include "skin/ItemFocus.h"
#include "skin/SkinEditBoxes.h"
#include "skin/SkinItem.h"
#include "skin/SkinProgressBar.h"
#include "skin/SkinResources.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

class QAccessibleInterface;

namespace talvane68 {

class SkinnedDialog : public QDialog {
public:
    // language is read at every paint (the profile's language field).
    SkinnedDialog(const SkinResources& resources, const SkinWindowSpec& spec, const SkinRules& rules,
                  const std::string& language, QWidget* parent = nullptr);
    ~SkinnedDialog() override;

    // Runs the window's opening once (initDialog), then the modal loop. When
    // the opening ends the dialog, returns its result without showing it.
    int exec() override;
    // The opening alone, for callers (and tests) that show the window themselves.
    void initialise();

    void done(int result) override;
    void accept() override;  // ends with kDialogOk
    void reject() override;  // ends with kDialogCancel

    // The hit test, run on every pointer movement: stores the point, updates
    // the hover flags (repainting only items whose flag changed) and answers.
    HitTest hitTest(QPoint clientPoint);
    // The id of the item a click at the point selects, -1 for none.
    int clickedItemId(QPoint clientPoint) const;

    std::vector<SkinItem>& items() { return m_items; }
    const std::vector<SkinItem>& items() const { return m_items; }
    // The item with that id, or nullptr.
    SkinItem* findItem(int id);
    const SkinItem* findItem(int id) const;
    QPoint lastPointerPosition() const { return m_lastPoint; }

    WindowHandle messageHandle() const { return m_sink.handle(); }
    const SkinResources& resources() const { return m_resources; }

    // Changes the three pictures (the key assignment window's pages).
    void setPictures(int background, int hover, int active);

    // The factor the window is shown at to fit its screen (1, or less when the
    // window would not fit), and the scale its pictures are drawn at.
    qreal fit() const { return m_fit; }
    qreal pictureScale() const;
    // One of the window's pictures at the window's scale.
    const QImage& picture(int id) const;
    // Copies the rectangle (item coordinates) of a picture to the same place.
    void drawPicture(QPainter& painter, int id, const QRect& itemRect) const;
    // Item coordinates to the widget's and back.
    QRect windowRect(const QRect& itemRect) const;
    QRect windowRect(const SkinRect& r) const { return windowRect(toQRect(r)); }
    QPoint itemPoint(QPointF windowPoint) const;
    // Repaints a rectangle given in item coordinates.
    void updateItemArea(const QRect& itemRect);
    // Moves the window so that its centre lies at that point (global
    // coordinates), kept inside the free area of the screen there.
    void placeCentredOn(QPoint centre);
    // Edit box colours: the text colour on the application's dark brush.
    void styleEditBox(QWidget& box, Colour text) const;

    // Pages. Once a page is shown, items below 100 are on every page and the
    // others only on page id / 100: the rest are neither painted, hovered nor
    // clicked. showPage takes the page's pictures and repaints the window.
    void showPage(int page, const SkinWindowSpec& pictures);
    int shownPage() const { return m_page; }  // 0: the window has no pages

    // Edit boxes made from their records, reachable by id.
    void createEditBoxes(std::span<const EditBoxSpec> specs);
    const SkinEditBoxes& editBoxes() const { return m_editBoxes; }
    // Other controls (scroll bars) join by id, so that pages can place them too.
    void addControl(int id, QWidget* control);
    // An edit box or an added control; nullptr for an unknown id.
    QWidget* control(int id) const;
    // Shows, hides, enables and places controls as a page asks; unknown ids
    // are skipped.
    void applyControlStates(std::span<const ControlState> states);

    // The window's progress bar, painted after the items up to its value
    // (which starts at 0); setting the value repaints the bar.
    void setProgressBar(const SkinProgressBar& bar) { m_bar = bar; }
    void setProgressValue(int value);
    int progressValue() const { return m_barValue; }
    // Width of the bar in pixels for the current value.
    int progressBarWidth() const { return m_bar.width(m_barValue); }

    // Keyboard use of the items: the arrow keys move a focus ring over the
    // keys, Tab and Shift+Tab over the buttons, and once the ring shows,
    // Enter and Space click the focused item. Off unless a window asks.
    void setKeyboardNavigation(bool on) { m_navigation = on; }
    const ItemFocus& focus() const { return m_focus; }
    // Whether an item can take the focus: present, shown and not a text.
    bool isFocusable(const SkinItem& item) const;

    // What screen readers are told (skin/SkinAccessible.h): the items that
    // are objects of their own (those shown, but no text drawn on a button),
    // an item's name (its caption, the text on it, else its tip) and its
    // description (none by default).
    std::vector<int> accessibleItems() const;
    virtual QString accessibleName(const SkinItem& item) const;
    virtual QString accessibleDescription(const SkinItem&) const { return {}; }
    // The accessible object of an item, made once and kept with the window.
    QAccessibleInterface* itemAccessible(int id);
    // A click on a focusable item, as a screen reader's press asks.
    void clickItem(int id);

    // The item whose tooltip shows (or waits to show), -1 for none. Items
    // with a tip in the interface language, or a caption cut to fit, get one
    // (toolTipAt) a moment after the pointer comes to rest on them.
    int tooltipItem() const { return m_tipItem; }

    static QRect toQRect(const SkinRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

    // The caption of an item as it is drawn in the current language: in a
    // smaller font or cut with "…" when it is wider than the item.
    FittedCaption fittedCaption(const SkinItem& item) const;
    // Whether the window draws the item's caption (its rules and flags).
    bool drawsCaption(const SkinItem& item) const;
    // The tooltip shown at a client point: the whole caption of a cut one
    // there, else the tip of the item there; empty for none.
    virtual QString toolTipAt(QPoint clientPoint) const;

protected:
    // The opening: shape the window from its background, size and centre it.
    // Windows add their own steps (fill the table, ...).
    virtual void initDialog();
    // Called at the start of every paint, before anything is drawn.
    virtual void prepareForPaint() {}
    // Drawn for every present item before its look (the backlight frames).
    virtual void decorateItem(QPainter&, const SkinItem&) {}
    // Whether the item belongs to what the window shows: by default, the
    // items of the page shown (every item when the window has no pages).
    virtual bool isShown(const SkinItem& item) const;
    // A click's item id (-1: none). The default does nothing.
    virtual void onItemClicked(int) {}
    // A message posted to messageHandle().
    virtual void onPostedMessage(MessageId, WParam, LParam) {}

    void applySkinShape();
    // Centres the window on its screen's free area (panels excluded).
    void centreOnScreen();
    // Centred over the window that opened it (over the screen without one).
    void centreOnParent();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

    const std::string& language() const { return m_language; }

private:
    void drawCaption(QPainter& painter, const SkinItem& item) const;
    // Arrows, Tab, Enter and Space for the focus ring; false for other keys.
    bool navigationKey(const QKeyEvent& key);
    void notifyAccessibleFocus(int id);
    void releaseItemAccessibles();
    void hideFocusRing();
    Colour captionColour(const SkinItem& item) const;
    void followTooltip();
    void showTooltip();
    void hideTooltip();
    // Places the boxes of these records, made for fit `from`, and sizes
    // their fonts, for m_fit.
    void fitEditBoxes(std::span<const EditBoxSpec> specs, qreal from);

    const SkinResources& m_resources;
    SkinRules m_rules;
    const std::string& m_language;
    Colour m_colourKey;
    int m_backgroundId;
    // The window's size in item coordinates, from its background.
    QSize m_itemSize;
    qreal m_fit = 1;
    // Shaped by alpha (see-through pixels drawn transparent) instead of a mask.
    bool m_byAlpha = false;
    // The state pictures are looked up when first drawn: a window that shows
    // no hovered or active item yet need not have them decoded.
    int m_hoverId;
    int m_activeId;
    std::vector<SkinItem> m_items;
    int m_page = 0;
    SkinEditBoxes m_editBoxes;
    // The boxes' records: boxes made before the window knows its fit follow
    // it when it does.
    std::vector<EditBoxSpec> m_boxSpecs;
    std::map<int, QWidget*> m_controls;
    QPoint m_lastPoint{0, 0};
    SkinProgressBar m_bar{{0, 0, 0, 0}, 1};
    int m_barValue = 0;
    QTimer m_tipTimer;
    int m_tipItem = -1;
    QString m_tipText;
    QtMessageSink m_sink;
    bool m_navigation = false;
    std::map<int, unsigned> m_accessibleIds;
    ItemFocus m_focus;
    // Fitted captions by font, box and text: painting fits each only once.
    mutable QHash<QString, FittedCaption> m_fitted;
    bool m_opened = false;
    bool m_ended = false;
    // A left press outside the items, not yet a drag (the pointer has not
    // moved the desktop's drag distance): its release is a click.
    bool m_pressedOutside = false;
    HitTest m_pressHit = HitTest::Caption;
    QPoint m_pressGlobal;
    // Dragging by hand where the platform cannot move the window itself.
    bool m_dragging = false;
    QPoint m_dragOffset;
};

}  // namespace talvane68
