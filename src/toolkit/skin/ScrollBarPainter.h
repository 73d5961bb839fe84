#pragma once

// Paints a skinned scroll bar from its skin picture: nine columns of square
// cells and three rows (normal, hover, pressed looks). Columns 0 to 3 serve
// vertical bars (up arrow, down arrow, thumb, track), 4 to 7 horizontal ones
// (left arrow, right arrow, thumb, track). Arrows are copied, or stretched
// when their part is not a full cell; the thumb is a three-slice picture (its
// 3-pixel ends copied, the middle tiled); the track cell is tiled over the
// page areas.

#include <QImage>
#include <QPixmap>
#include <Qt>
#include <array>

class QPainter;

namespace talvane68 {

class ScrollBarController;

class ScrollBarPainter {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 3;

    // Cuts the picture into cells. A null picture, or one narrower than nine
    // pixels, leaves nothing to paint.
    void setSkin(const QImage& skin);
    bool hasSkin() const { return m_cellSize > 0; }
    // The picture's width (in logical pixels) divided by nine (0 without a skin).
    int cellSize() const { return m_cellSize; }

    // Paints every part as the controller's geometry and looks say.
    void paint(QPainter& painter, Qt::Orientation orientation, const ScrollBarController& bar) const;

private:
    struct Look {
        QPixmap lineUp, lineDown, thumbStart, thumbMiddle, thumbEnd, track;
    };

    const Look& look(Qt::Orientation orientation, int row) const;

    int m_cellSize = 0;
    int m_thumbEnd = 0;  // length of each copied end of the thumb
    // [orientation: 0 vertical, 1 horizontal][row]
    std::array<std::array<Look, kRows>, 2> m_looks;
};

}  // namespace talvane68
