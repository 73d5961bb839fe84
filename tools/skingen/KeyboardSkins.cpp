// The two keyboard windows: the main window and the backlight window.

#include "language/InterfaceLanguage.h"
#include "backlight/BacklightItems.h"
#include "mainwindow/MainWindowItems.h"
#include "StatePictures.h"
#include "WindowSkins.h"

namespace talvane68::skingen {
namespace {

using namespace colours;

// Draws the state pictures for the main window and the backlight window. Each window pairs a body
// painter, for the logo, colour strip, key plate, underglow and dividers, with a controls painter.
// The controls painter walks the window's item list, drawing key caps for items with a key index
// and buttons or icons for the rest. The main window stores normal, hover and active pictures,
// while the backlight window stores only normal and hover. Key legends are the English captions of
// the items.
constexpr QSize kMainSize{1080, 690};
constexpr QSize kBacklightSize{1080, 672};
constexpr qreal kRadius = 18;

// Reads the caption for kEnglishCode, so the legends drawn into the pictures are always the
// English text.
QString nameOf(const SkinItem& item) {
    return QString::fromStdU16String(item.caption.text(kEnglishCode));
}

// The caller passes lit when the look is not active, so the band appears in the normal and hover
// pictures and not in the active one. An alpha of 26 keeps the band faint.
void drawLayerMark(QPainter& p, const SkinRect& label, bool lit) {
    // The layer shown sits on a soft yellow band; the other one on the bare body.
    if (!lit) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF band = toRectF(label);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 0, 26));
    p.drawRoundedRect(band, 5, 5);
    p.restore();
}

// The link is dim in the normal look, and brighter and underlined in hover and active. The globe
// sits at the left, and the text starts 24 pixels in, centred vertically.
void drawWebLink(QPainter& p, const QRectF& r, Look look) {
    const QColor colour = look == Look::Normal ? kDimText : kAccentLight;
    drawIcon(p, QRectF(r.left() + 2, r.top() + 5, 15, 15), Icon::Globe, colour);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setUnderline(look != Look::Normal);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("talvane68 online  \u2197"));
}

// Labels draw nothing except the two layer labels, which get their band. Items with keyIndex above
// 0 become key caps. The rest are matched by id to an icon button or the web link, and any other
// id falls back to a dark button with radius 12.
void drawMainControls(QPainter& p, Look look) {
    for (const SkinItem& item : mainWindowSkinItems()) {
        if (!item.present()) {
            continue;
        }
        const QRectF r = toRectF(item.rect);
        if (item.label) {
            if (item.id == MainItem::FnLayerLabel || item.id == MainItem::FirstLayerLabel) {
                drawLayerMark(p, item.rect, look != Look::Active);
            }
            continue;
        }
        if (item.keyIndex > 0) {
            drawKeyCap(p, r, nameOf(item), look);
            continue;
        }
        switch (item.id) {
            case MainItem::Help:
                drawIconButton(p, r, Icon::Help, look);
                break;
            case MainItem::Hide:
                drawIconButton(p, r, Icon::Minimise, look);
                break;
            case MainItem::FirmwareUpdate:
                drawIconButton(p, r, Icon::Firmware, look);
                break;
            case MainItem::Exit:
                drawIconButton(p, r, Icon::Close, look, true);
                break;
            case MainItem::WebSite:
                drawWebLink(p, r, look);
                break;
            default:
                drawButton(p, r, ButtonStyle::Dark, look, 12);
                break;
        }
    }
}

void drawMainBody(QPainter& p) {
    drawLogo(p, QPointF(32, 26), 30);
    drawRgbStrip(p, QRectF(33, 66, 168, 3));
    // The hint box frame around edit box 1001 (670, 120, 230 x 38).
    drawInset(p, QRectF(668.5, 117.5, 234, 43), 6);
    drawUnderglow(p, QRectF(90, 520, 900, 16));
    drawPlate(p, QRectF(40, 188, 997, 336), 16);
    // Each divider pair starts at x 540 and fades outward, so the line is brightest at the centre.
    drawDivider(p, QPointF(540, 578), QPointF(30, 578));
    drawDivider(p, QPointF(540, 578), QPointF(1050, 578));
}

void drawBacklightBody(QPainter& p) {
    drawLogo(p, QPointF(32, 26), 30);
    drawRgbStrip(p, QRectF(33, 66, 168, 3));
    drawIcon(p, QRectF(268, 34, 18, 24), Icon::Bulb, kAccent);
    drawUnderglow(p, QRectF(94, 514, 896, 16));
    drawPlate(p, QRectF(44, 191, 996, 327), 16);
    drawDivider(p, QPointF(540, 580), QPointF(22, 580));
    drawDivider(p, QPointF(540, 580), QPointF(1052, 580));
}

// The backlight window has one state picture for hover and active: buttons in
// their hover look, keys in their selected look.
void drawBacklightControls(QPainter& p, Look look) {
    for (const SkinItem& item : backlightItems()) {
        if (!item.present() || item.label) {
            continue;
        }
        const QRectF r = toRectF(item.rect);
        if (item.keyIndex > 0) {
            // Keys pass true for selectedLook, so in the second picture they get the warm face and
            // the corner tick.
            drawKeyCap(p, r, nameOf(item), look == Look::Normal ? Look::Normal : Look::Active, true);
        } else if (item.id == BacklightItem::Close) {
            drawIconButton(p, r, Icon::Close, look == Look::Normal ? Look::Normal : Look::Hover, true);
        } else {
            drawButton(p, r, ButtonStyle::Dark, look == Look::Normal ? Look::Normal : Look::Hover, 12);
        }
    }
}

}  // namespace

void drawMainWindowSkin(PictureSet& out) {
    const WindowArt art{kMainSize, kRadius, kMainWindowSpec.colourKey, drawMainBody, drawMainControls};
    out[kMainWindowSpec.background] = drawState(art, Look::Normal);
    out[kMainWindowSpec.hover] = drawState(art, Look::Hover);
    out[kMainWindowSpec.active] = drawState(art, Look::Active);
}

// No active picture is stored for this window; the hover picture is the only one besides the
// background.
void drawBacklightSkin(PictureSet& out) {
    const WindowArt art{kBacklightSize, kRadius, kBacklightSpec.colourKey, drawBacklightBody,
                        drawBacklightControls};
    out[kBacklightSpec.background] = drawState(art, Look::Normal);
    out[kBacklightSpec.hover] = drawState(art, Look::Hover);
}

}  // namespace talvane68::skingen
