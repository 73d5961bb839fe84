// The key assignment window: one set of three pictures per page. Each page's
// background shows that page's tab selected and the page's fixed parts.

#include "StatePictures.h"
#include "WindowSkins.h"
#include "keymap/KeyMapItems.h"

namespace talvane68::skingen {
namespace {

using namespace colours;

// Draws three state pictures for each page of the key assignment window. For every page,
// drawKeyMapSkin builds a WindowArt from two painters: a body painter for the title strip, panel
// and that page's insets, frames and dividers, and a controls painter for the page's items. The
// controls painter draws the items of that page together with the shared items whose page is 0.
// The current page's tab is passed as selected, so each page's pictures differ in their tab row.
// All pages share one size and corner radius.
constexpr QSize kSize{620, 380};
constexpr qreal kRadius = 14;

// The icon is found by the item's offset from FirstMultimedia in an 18-entry table, so only ids
// FirstMultimedia to FirstMultimedia + 17 index inside it. For example, FirstMultimedia + 2 gives
// Stop.
Icon multimediaIcon(int id) {
    static constexpr Icon kIcons[] = {
        Icon::MediaSelect, Icon::PlayPause, Icon::Stop, Icon::Next,    Icon::Previous, Icon::VolumeDown,
        Icon::VolumeUp,    Icon::Mute,      Icon::Back, Icon::Forward, Icon::WebStop,  Icon::Refresh,
        Icon::Favourites,  Icon::Search,    Icon::Mail, Icon::Home,    Icon::Computer, Icon::Calculator,
    };
    return kIcons[id - KeyMapItem::FirstMultimedia];
}

void drawPageBody(QPainter& p, int page) {
    // Title strip and the page panel below the tabs.
    drawIcon(p, QRectF(24, 20, 20, 20), Icon::Keyboard, kAccent);
    drawDivider(p, QPointF(20, 50), QPointF(600, 50));
    drawPanel(p, QRectF(20, 91, 580, 224), 10);
    // A page number with no case gets only the common icon, divider and panel drawn above.
    switch (page) {
        case kPageSingle:
            drawInset(p, QRectF(46, 186, 142, 34));   // the captured key
            drawInset(p, QRectF(225, 172, 162, 88));  // combination list and its bar
            drawEditBoxFrame(p, editBox(keyMapEditBoxes(), KeyMapControl::ComboKeysBox), 4);
            drawDivider(p, QPointF(208, 110), QPointF(208, 300));
            drawIcon(p, QRectF(48, 138, 16, 14), Icon::Keyboard, kDimText);
            break;
        case kPageMacro:
            drawInset(p, QRectF(41, 150, 159, 106));
            drawInset(p, QRectF(220, 150, 159, 106));
            drawEditBoxFrame(p, editBox(keyMapEditBoxes(), KeyMapControl::CountBox));
            drawEditBoxFrame(p, editBox(keyMapEditBoxes(), KeyMapControl::IntervalBox));
            drawDivider(p, QPointF(392, 104), QPointF(392, 250));
            break;
        case kPageEmulation:
            drawInset(p, QRectF(33, 110, 165, 134));
            drawInset(p, QRectF(209, 110, 165, 134));
            drawEditBoxFrame(p, editBox(keyMapEditBoxes(), KeyMapControl::CountBox));
            break;
        case kPageMultimedia:
            drawDivider(p, QPointF(172, 126), QPointF(560, 126));
            drawDivider(p, QPointF(172, 225), QPointF(560, 225));
            break;
        default:
            break;
    }
}

// The branches are tested in order, so an item matching an early test keeps that look. Tabs come
// first, then Close and Ok, then any other shared item as a light button, all before the
// page-specific kinds. Items whose page is neither 0 nor this page are skipped.
void drawPageControls(QPainter& p, Look look, int page) {
    using namespace KeyMapItem;
    // kKeyMapTabOfPage is indexed by the page number directly, so it needs an entry for every page
    // from 1 to kPageCount.
    const int tab = kKeyMapTabOfPage[page];
    for (const SkinItem& item : keyMapItems()) {
        const int itemPage = keyMapPageOf(item.id);
        if (!item.present() || item.label || (itemPage != 0 && itemPage != page)) {
            continue;
        }
        const QRectF r = toRectF(item.rect);
        const int id = item.id;
        if (id >= SingleTab && id <= FunctionTab) {
            // Only the tab whose id equals the page's tab is passed as selected. In the active
            // look, drawTab draws every tab as selected anyway.
            drawTab(p, r, look, id == tab);
        } else if (id == Close) {
            drawIconButton(p, r.adjusted(-2, -2, 2, 2) & r, Icon::Close, look, true);
        } else if (id == Ok) {
            drawButton(p, r, ButtonStyle::Accent, look);
        } else if (keyMapPageOf(id) == 0) {
            drawButton(p, r, ButtonStyle::Light, look);
        } else if (id == ChooseSingle || id == ChooseCombo || id == PlayTimes || id == AutoInterval ||
                   (id >= PlayWhileHeld && id <= RecordedDelays)) {
            drawRadio(p, r, look);
        } else if (id == SinglePicture || id == DelayPicture ||
                   (id >= FirstComboKeyRow && id < FirstComboKeyRow + kComboRows)) {
            // Pictures only (and the rows under edit box 1005): no state look.
            if (id == DelayPicture) {
                drawIcon(p, QRectF(r.left() + 6, r.top() + 4, 12, 12), Icon::Clock, kDimText);
            }
        } else if (id == CaptureKey || id == RecordCombo || id == RecordMacro) {
            drawRecordButton(p, r, ButtonStyle::Light, look);
        } else if (id == RecordEmu) {
            drawRecordButton(p, r, ButtonStyle::Quiet, look);
        } else if (id == NewEmu || id == DeleteEmu) {
            drawButton(p, r, ButtonStyle::Quiet, look);
        } else if (item.captioned) {
            drawListRow(p, r, look);
        } else if (id >= FirstMultimedia && id <= LastMultimedia) {
            drawTileButton(p, r, multimediaIcon(id), look);
        } else if (id >= FirstPower && id <= LastPower) {
            drawChoiceRow(p, r, look);
            static constexpr Icon kPower[] = {Icon::Wake, Icon::Sleep, Icon::Power};
            const QColor glyph = look == Look::Normal ? kDimText : kAccentLight;
            drawIcon(p, QRectF(r.left() + 7, r.top() + 8, 14, 14), kPower[id - FirstPower], glyph);
        } else if (id >= FirstMouse) {
            drawChoiceRow(p, r, look);
        } else {
            drawButton(p, r, ButtonStyle::Light, look);
        }
    }
}

}  // namespace

// Pages run from 1 to kPageCount. Each lambda captures page by value, so each art keeps drawing
// its own page after the loop moves on.
void drawKeyMapSkin(PictureSet& out) {
    for (int page = 1; page <= kPageCount; ++page) {
        const SkinWindowSpec spec = keyMapPageSpec(page);
        const WindowArt art{kSize, kRadius, spec.colourKey, [page](QPainter& p) { drawPageBody(p, page); },
                            [page](QPainter& p, Look look) { drawPageControls(p, look, page); }};
        out[spec.background] = drawState(art, Look::Normal);
        out[spec.hover] = drawState(art, Look::Hover);
        out[spec.active] = drawState(art, Look::Active);
    }
}

}  // namespace talvane68::skingen
