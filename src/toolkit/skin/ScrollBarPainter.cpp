/*
 * Cuts a skin picture into pixmaps for each orientation and look, then paints a bar from the
 * controller's painted geometry and looks. setSkin must run before paint; until a skin with cells
 * of at least one pixel is set, paint draws nothing.
 */
#include "skin/ScrollBarPainter.h"

#include <QPainter>
#include <algorithm>

#include "skin/ScrollBarController.h"

namespace talvane68 {
namespace {

// Length of the thumb's copied ends along the axis.
constexpr int kThumbEnd = 3;

// The rectangle of a span along the axis, 0 to thickness across it.
QRect partRect(Qt::Orientation orientation, ScrollSpan span, int thickness) {
    return orientation == Qt::Vertical ? QRect(0, span.begin, thickness, span.length())
                                       : QRect(span.begin, 0, span.length(), thickness);
}

}  // namespace

void ScrollBarPainter::setSkin(const QImage& skin) {
    // Cells are counted in the picture's logical pixels; a picture drawn for
    // another scale gives cells of as many device pixels, painted unstretched.
    const qreal scale = skin.devicePixelRatio();
    // The width is rounded before the division: a picture 144.0 logical pixels wide gives cells of
    // 16, and one under 9 gives 0 and clears all looks.
    m_cellSize = skin.isNull() ? 0 : qRound(skin.deviceIndependentSize().width()) / kColumns;
    m_looks = {};
    if (m_cellSize == 0) {
        return;
    }
    const int c = m_cellSize;
    // The ends shrink for small cells: c = 16 gives 3-pixel ends and a 10-pixel middle, while c =
    // 5 gives ends of 2 and a middle of 1.
    m_thumbEnd = std::min(kThumbEnd, c / 2);
    const int middle = c - 2 * m_thumbEnd;
    for (int o = 0; o < 2; ++o) {
        // Vertical looks read columns 0 to 3, horizontal ones 4 to 7.
        const int first = o == 0 ? 0 : 4;
        const bool vertical = o == 0;
        for (int row = 0; row < kRows; ++row) {
            const auto cut = [&](const QRect& r) {
                // Logical rectangles are scaled to device pixels before copying: at scale 2 the
                // cell at (16, 0, 16, 16) copies (32, 0, 32, 32), and the piece keeps the ratio so
                // it paints at 16 logical pixels.
                const QRect pixels =
                    QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                        .toAlignedRect();
                QPixmap piece = QPixmap::fromImage(skin.copy(pixels));
                piece.setDevicePixelRatio(scale);
                return piece;
            };
            const auto cell = [&](int column) { return cut(QRect(column * c, row * c, c, c)); };
            // Slices of the thumb cell along the axis.
            const auto slice = [&](int from, int length) {
                // A vertical thumb is sliced top to bottom, a horizontal one left to right.
                const QRect r = vertical ? QRect((first + 2) * c, row * c + from, c, length)
                                         : QRect((first + 2) * c + from, row * c, length, c);
                // A zero-length slice is a null pixmap, which paint skips for the middle.
                return length > 0 ? cut(r) : QPixmap();
            };
            Look& l = m_looks[o][row];
            l.lineUp = cell(first);
            l.lineDown = cell(first + 1);
            l.track = cell(first + 3);
            l.thumbStart = slice(0, m_thumbEnd);
            l.thumbMiddle = slice(m_thumbEnd, middle);
            l.thumbEnd = slice(c - m_thumbEnd, m_thumbEnd);
        }
    }
}

const ScrollBarPainter::Look& ScrollBarPainter::look(Qt::Orientation orientation, int row) const {
    // Row values outside 0..2 are clamped to the nearest row.
    return m_looks[orientation == Qt::Vertical ? 0 : 1][std::clamp(row, 0, kRows - 1)];
}

void ScrollBarPainter::paint(QPainter& painter, Qt::Orientation orientation,
                             const ScrollBarController& bar) const {
    if (!hasSkin()) {
        return;
    }
    const int c = m_cellSize;
    const ScrollBarGeometry g = bar.paintedGeometry();
    const auto rect = [&](int part) { return partRect(orientation, g.span(part), c); };

    // Arrows: a full cell is copied, any other size stretched.
    for (int part : {kPartLineUp, kPartLineDown}) {
        const Look& l = look(orientation, bar.look(part));
        const QPixmap& arrow = part == kPartLineUp ? l.lineUp : l.lineDown;
        const QRect r = rect(part);
        if (r.isEmpty()) {
            continue;
        }
        // A bar shorter than two cells has arrows of half its length, and those are stretched.
        if (r.width() == c && r.height() == c) {
            painter.drawPixmap(r.topLeft(), arrow);
        } else {
            painter.drawPixmap(r, arrow);
        }
    }

    const Look& normal = look(orientation, ScrollBarController::kLookNormal);
    for (int part : {kPartPageUp, kPartPageDown}) {
        const QRect r = rect(part);
        if (!r.isEmpty()) {
            // Page areas always use the normal row, whatever the controller's looks.
            painter.drawTiledPixmap(r, normal.track);
        }
    }

    const QRect thumb = rect(kPartThumb);
    if (thumb.isEmpty()) {
        return;
    }
    const Look& l = look(orientation, bar.look(kPartThumb));
    const int e = m_thumbEnd;
    const QRect middle =
        orientation == Qt::Vertical ? thumb.adjusted(0, e, 0, -e) : thumb.adjusted(e, 0, -e, 0);
    if (!middle.isEmpty() && !l.thumbMiddle.isNull()) {
        painter.drawTiledPixmap(middle, l.thumbMiddle);
    }
    if (orientation == Qt::Vertical) {
        painter.drawPixmap(thumb.left(), thumb.top(), l.thumbStart);
        painter.drawPixmap(thumb.left(), thumb.top() + thumb.height() - e, l.thumbEnd);
    } else {
        painter.drawPixmap(thumb.left(), thumb.top(), l.thumbStart);
        painter.drawPixmap(thumb.left() + thumb.width() - e, thumb.top(), l.thumbEnd);
    }
}

}  // namespace talvane68
