// The small device windows (progress, firmware update) and the scroll bar skin.

#include "StatePictures.h"
#include "WindowSkins.h"
#include "firmware/FirmwareItems.h"
#include "keymap/KeyMapItems.h"
#include "progress/ProgressItems.h"

namespace talvane68::skingen {
namespace {

using namespace colours;

// Draws the state pictures for the progress and firmware windows, and the scroll bar picture used
// by the key map window. Each window builds a WindowArt from two painters: a body painter for the
// dividers, edit box frames and empty bar track, and a controls painter that walks the window's
// item list. drawState is called with each look, and the results are stored in the spec's
// background, hover and active slots. Only the active picture gets the striped bar fill, which is
// painted over it afterwards. The scroll bar picture is a grid of cells with one column per part
// and one row per look, and kRadius is the corner radius of both small windows.
constexpr qreal kRadius = 14;

// The track extends 2 pixels past the bar on every side. With bar.left 20 and visibleRight 355 it
// spans x 18 to 357.
void drawBarTrack(QPainter& p, const SkinRect& bar, int visibleRight) {
    drawInset(p, QRectF(bar.left - 2, bar.top - 2, visibleRight - bar.left + 4, bar.height() + 4), 5);
}

// visibleRight sets how far the fill reaches. save and restore keep the clip, pen and brush set
// here from leaking into later drawing on the same painter.
void drawBarFill(QPainter& p, const SkinRect& bar, int visibleRight) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF fill(bar.left, bar.top, visibleRight - bar.left, bar.height());
    QLinearGradient g(fill.topLeft(), fill.topRight());
    g.setColorAt(0, kAccentDeep);
    g.setColorAt(1, kAccentLight);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(fill, 4, 4);
    // Stripes, so the bar reads as moving.
    p.setClipRect(fill);
    p.setPen(QPen(QColor(255, 255, 255, 40), 5));
    // Each stripe rises one bar height over one bar height, so it slants at 45 degrees. Starting
    // one height left of the fill lets the first stripe cover the left end, and stripes repeat
    // every 14 pixels.
    for (qreal x = fill.left() - fill.height(); x < fill.right(); x += 14) {
        p.drawLine(QPointF(x, fill.bottom()), QPointF(x + fill.height(), fill.top()));
    }
    p.restore();
}

// Absent items and labels are skipped. A Close item of either window gets a 23 by 23 icon button
// at the item's left edge, centred on its vertical middle (centre minus 11). Every other item gets
// a quiet button with radius 6.
void drawSmallWindowControls(QPainter& p, Look look, const std::vector<SkinItem>& items) {
    for (const SkinItem& item : items) {
        if (!item.present() || item.label) {
            continue;
        }
        const QRectF r = toRectF(item.rect);
        if (item.id == ProgressItem::Close || item.id == FirmwareItem::Close) {
            drawIconButton(p, QRectF(r.left(), r.center().y() - 11, 23, 23), Icon::Close, look, true);
        } else {
            drawButton(p, r, ButtonStyle::Quiet, look, 6);
        }
    }
}

// The row picks the look: 0 is normal, 1 hover, 2 active. The column picks the part: columns 0 to
// 3 are vertical and 4 to 7 horizontal, and within each group part 0 and 1 are the arrows, 2 the
// thumb and 3 the track. For example, column 6, row 1 is a horizontal thumb in its hover look.
void drawScrollCell(QPainter& p, const QRectF& cell, int column, int row) {
    const Look look = row == 0 ? Look::Normal : row == 1 ? Look::Hover : Look::Active;
    const bool vertical = column < 4;
    const int part = column % 4;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor track(26, 28, 32);
    p.fillRect(cell, track);
    if (part == 3) {  // track: a plain groove, tiles seamlessly
        p.fillRect(vertical ? QRectF(cell.center().x() - 1, cell.top(), 2, cell.height())
                            : QRectF(cell.left(), cell.center().y() - 1, cell.width(), 2),
                   QColor(38, 41, 46));
    } else if (part == 2) {  // thumb: 3-pixel rounded ends, plain middle
        const QColor body = look == Look::Normal  ? QColor(86, 92, 104)
                            : look == Look::Hover ? QColor(118, 125, 139)
                                                  : kAccent;
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        // The thumb is narrowed by 3 pixels only across the bar, so along the bar it reaches both
        // cell edges and meets the neighbouring cell.
        const QRectF thumb = vertical ? cell.adjusted(3, 0, -3, 0) : cell.adjusted(0, 3, 0, -3);
        p.drawRoundedRect(thumb, 3, 3);
    } else {  // arrows
        const QColor face = look == Look::Normal  ? QColor(44, 48, 55)
                            : look == Look::Hover ? QColor(66, 71, 81)
                                                  : kAccentDeep;
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
        static constexpr Icon kArrows[] = {Icon::ArrowUp, Icon::ArrowDown, Icon::ArrowLeft, Icon::ArrowRight};
        const QColor glyph = look == Look::Active ? QColor(30, 26, 16) : kText;
        // For vertical parts 0 and 1 the index picks up or down; horizontal parts add 2 to pick
        // left or right.
        drawIcon(p, cell.adjusted(3, 3, -3, -3), kArrows[(vertical ? 0 : 2) + part], glyph);
    }
    p.restore();
}

}  // namespace

// Here the bar fill stops at x 355 rather than at the bar's right edge. The lambdas capture bar
// and items by reference, so the art is only usable inside this function while those locals live.
void drawProgressSkin(PictureSet& out) {
    constexpr QSize size{385, 240};
    const SkinRect bar = kProgressBar.area;
    const int barEnd = 355;
    const auto items = progressItems();
    const WindowArt art{size, kRadius, kProgressSpec.colourKey,
                        [&](QPainter& p) {
                            drawDivider(p, QPointF(192, 52), QPointF(20, 52));
                            drawDivider(p, QPointF(192, 52), QPointF(365, 52));
                            drawBarTrack(p, bar, barEnd);
                        },
                        [&](QPainter& p, Look look) { drawSmallWindowControls(p, look, items); }};
    out[kProgressSpec.background] = drawState(art, Look::Normal);
    out[kProgressSpec.hover] = drawState(art, Look::Hover);
    // The active picture is drawn first, then the full bar fill is painted on top in its own
    // painter scope. That scope ends before the image is stored.
    QImage active = drawState(art, Look::Active);
    {
        QPainter p(&active);
        drawBarFill(p, bar, barEnd);
    }
    out[kProgressSpec.active] = active;
}

// Same layout as the progress window but 16 pixels taller, with the edit box frames in the body.
// The bar track and fill run to the bar's own right edge.
void drawFirmwareSkin(PictureSet& out) {
    constexpr QSize size{385, 256};
    const SkinRect bar = kFirmwareBar.area;
    const auto items = firmwareItems();
    const WindowArt art{size, kRadius, kFirmwareSpec.colourKey,
                        [&](QPainter& p) {
                            drawDivider(p, QPointF(192, 52), QPointF(20, 52));
                            drawDivider(p, QPointF(192, 52), QPointF(365, 52));
                            for (const EditBoxSpec& box : kFirmwareEditBoxes) {
                                drawEditBoxFrame(p, box);
                            }
                            drawBarTrack(p, bar, bar.right);
                        },
                        [&](QPainter& p, Look look) { drawSmallWindowControls(p, look, items); }};
    out[kFirmwareSpec.background] = drawState(art, Look::Normal);
    out[kFirmwareSpec.hover] = drawState(art, Look::Hover);
    QImage active = drawState(art, Look::Active);
    {
        QPainter p(&active);
        drawBarFill(p, bar, bar.right);
    }
    out[kFirmwareSpec.active] = active;
}

// The picture is 9 by 3 cells of 15 pixels, filled with the track colour. The loop draws only 8
// columns, so the last column keeps that fill. p.end() finishes painting before the image is
// copied into the set.
void drawScrollBarSkin(PictureSet& out) {
    constexpr int kCell = 15;
    QImage skin = newPicture(QSize(9 * kCell, 3 * kCell), QImage::Format_RGB32);
    skin.fill(QColor(26, 28, 32));
    QPainter p(&skin);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 8; ++column) {
            drawScrollCell(p, QRectF(column * kCell, row * kCell, kCell, kCell), column, row);
        }
    }
    p.end();
    out[kKeyMapScrollBarPicture] = skin;
}

}  // namespace talvane68::skingen
