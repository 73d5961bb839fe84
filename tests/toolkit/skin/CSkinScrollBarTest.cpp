// The skinned scroll bar widget: what it paints from a synthetic skin (every
// cell a colour of its own, the thumb's ends and the track's halves told
// apart), and how it reports to its parent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "skin/CSkinScrollBar.h"
#include "skin/ScrollNotificationTarget.h"

using namespace talvane68;

namespace {

constexpr int kCell = 10;

// Cell (column, row) in its own colour; along the axis, the thumb's first and
// last 3 pixels and the track's second half differ in blue.
QColor cellColour(int column, int row, int blue = 200) {
    return QColor(10 + 25 * column, 10 + 100 * row, blue);
}
constexpr int kThumbStartBlue = 50;
constexpr int kThumbEndBlue = 150;
constexpr int kTrackSecondHalfBlue = 250;

QImage syntheticSkin() {
    QImage skin(9 * kCell, 3 * kCell, QImage::Format_RGB32);
    QPainter p(&skin);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 9; ++column) {
            const QRect cell(column * kCell, row * kCell, kCell, kCell);
            p.fillRect(cell, cellColour(column, row));
            const bool vertical = column < 4;
            // A slice of the cell along its axis: from, length.
            const auto slice = [&](int from, int length) {
                return vertical ? QRect(cell.x(), cell.y() + from, kCell, length)
                                : QRect(cell.x() + from, cell.y(), length, kCell);
            };
            if (column % 4 == 2 && column < 8) {
                p.fillRect(slice(0, 3), cellColour(column, row, kThumbStartBlue));
                p.fillRect(slice(kCell - 3, 3), cellColour(column, row, kThumbEndBlue));
            } else if (column % 4 == 3 && column < 8) {
                p.fillRect(slice(kCell / 2, kCell / 2), cellColour(column, row, kTrackSecondHalfBlue));
            }
        }
    }
    return skin;
}

struct Notice {
    int code;
    int position;
    bool vertical;
    bool operator==(const Notice&) const = default;
};

// A window holding bars: follows every notification as the list windows do.
class Parent : public QWidget, public ScrollNotificationTarget {
public:
    void onVScroll(int code, int position, CSkinScrollBar& bar) override {
        record(code, position, bar, true);
    }
    void onHScroll(int code, int position, CSkinScrollBar& bar) override {
        record(code, position, bar, false);
    }

    std::vector<Notice> notices;

private:
    void record(int code, int position, CSkinScrollBar& bar, bool vertical) {
        notices.push_back({code, position, vertical});
        ScrollState s = bar.scrollInfo();
        s.position = positionAfter(s, code);
        bar.setScrollInfo(kScrollInfoPosition, s);
    }
};

class CSkinScrollBarTest : public ::testing::Test {
protected:
    CSkinScrollBar* makeBar(Qt::Orientation orientation, QRect geometry, bool skinned = true) {
        auto* bar = new CSkinScrollBar(orientation, &parent);
        bar->setGeometry(geometry);
        if (skinned) {
            bar->setSkinBitmap(syntheticSkin());
        }
        ScrollState s;
        s.maximum = 16;  // 10 rows, 7 shown
        s.page = 7;
        bar->setScrollInfo(kScrollInfoAll, s);
        parent.resize(300, 300);
        parent.show();
        bar->show();
        return bar;
    }

    // What the bar's own painting leaves on a magenta ground.
    static QImage render(QWidget& bar) {
        QImage image(bar.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static void mouse(QWidget& bar, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), bar.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }
    static void press(QWidget& bar, QPoint at) { mouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton); }
    static void release(QWidget& bar, QPoint at) { mouse(bar, QEvent::MouseButtonRelease, at, Qt::NoButton); }
    static void move(QWidget& bar, QPoint at) { mouse(bar, QEvent::MouseMove, at, Qt::NoButton); }

    Parent parent;
};

// Every pixel of the rows [from, to) along a vertical bar, or columns of a
// horizontal one, has the colour.
::testing::AssertionResult spanIs(const QImage& image, Qt::Orientation o, int from, int to, QColor colour) {
    for (int along = from; along < to; ++along) {
        for (int across = 0; across < kCell; ++across) {
            const QPoint at = o == Qt::Vertical ? QPoint(across, along) : QPoint(along, across);
            if (image.pixelColor(at) != colour) {
                return ::testing::AssertionFailure()
                       << "at " << along << "," << across << ": " << image.pixelColor(at).name().toStdString()
                       << " instead of " << colour.name().toStdString();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CSkinScrollBarTest, WithoutASkinPaintsNothing) {
    CSkinScrollBar* bar = makeBar(Qt::Vertical, QRect(5, 7, 12, 100), false);
    const QImage image = render(*bar);
    EXPECT_TRUE(spanIs(image, Qt::Vertical, 0, 100, Qt::magenta));
}

TEST_F(CSkinScrollBarTest, SkinSetsTheThicknessAndKeepsCornerAndLength) {
    CSkinScrollBar* vertical = makeBar(Qt::Vertical, QRect(5, 7, 50, 100));
    EXPECT_EQ(vertical->cellSize(), kCell);
    EXPECT_EQ(vertical->geometry(), QRect(5, 7, kCell, 100));
    EXPECT_EQ(vertical->barLength(), 100);
    CSkinScrollBar* horizontal = makeBar(Qt::Horizontal, QRect(20, 30, 120, 50));
    EXPECT_EQ(horizontal->geometry(), QRect(20, 30, 120, kCell));
    EXPECT_EQ(horizontal->barLength(), 120);

    // Placing keeps the skin's thickness.
    vertical->place({369, 177}, 80);
    EXPECT_EQ(vertical->geometry(), QRect(369, 177, kCell, 80));
    EXPECT_EQ(vertical->barLength(), 80);
    horizontal->place({1, 2}, 60);
    EXPECT_EQ(horizontal->geometry(), QRect(1, 2, 60, kCell));
}

TEST_F(CSkinScrollBarTest, PaintsEveryPartFromItsCell) {
    // 100 pixels: arrows of 10, an 80-pixel track, a 32-pixel thumb at the top.
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        SCOPED_TRACE(o == Qt::Vertical ? "vertical" : "horizontal");
        CSkinScrollBar* bar = makeBar(o, o == Qt::Vertical ? QRect(0, 0, 40, 100) : QRect(0, 0, 100, 40));
        const int c0 = o == Qt::Vertical ? 0 : 4;  // first column of the orientation
        const QImage image = render(*bar);
        EXPECT_TRUE(spanIs(image, o, 0, 10, cellColour(c0, 0)));
        EXPECT_TRUE(spanIs(image, o, 10, 13, cellColour(c0 + 2, 0, kThumbStartBlue)));
        EXPECT_TRUE(spanIs(image, o, 13, 39, cellColour(c0 + 2, 0)));
        EXPECT_TRUE(spanIs(image, o, 39, 42, cellColour(c0 + 2, 0, kThumbEndBlue)));
        // The track cell tiled from the start of the page-down area.
        for (int tile = 42; tile < 90; tile += kCell) {
            EXPECT_TRUE(spanIs(image, o, tile, tile + 5, cellColour(c0 + 3, 0)));
            EXPECT_TRUE(spanIs(image, o, tile + 5, std::min(tile + 10, 90),
                               cellColour(c0 + 3, 0, kTrackSecondHalfBlue)));
        }
        EXPECT_TRUE(spanIs(image, o, 90, 100, cellColour(c0 + 1, 0)));
    }
}

TEST_F(CSkinScrollBarTest, PaintsHoverAndPressedLooksAndAShortBar) {
    CSkinScrollBar* bar = makeBar(Qt::Vertical, QRect(0, 0, 40, 100));
    move(*bar, {5, 5});
    EXPECT_TRUE(spanIs(render(*bar), Qt::Vertical, 0, 10, cellColour(0, 1)));
    move(*bar, {5, 20});
    QImage image = render(*bar);
    EXPECT_TRUE(spanIs(image, Qt::Vertical, 0, 10, cellColour(0, 0)));
    EXPECT_TRUE(spanIs(image, Qt::Vertical, 13, 39, cellColour(2, 1)));
    move(*bar, {5, 95});
    press(*bar, {5, 95});
    EXPECT_TRUE(spanIs(render(*bar), Qt::Vertical, 90, 100, cellColour(1, 2)));
    release(*bar, {5, 95});

    // 14 pixels: each arrow stretched over 7, no thumb.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    bar->resize(kCell, 14);
    image = render(*bar);
    EXPECT_TRUE(spanIs(image, Qt::Vertical, 0, 7, cellColour(0, 0)));
    EXPECT_TRUE(spanIs(image, Qt::Vertical, 7, 14, cellColour(1, 0)));
}

TEST_F(CSkinScrollBarTest, NotifiesItsParentAndSwallowsTheSecondClick) {
    CSkinScrollBar* vertical = makeBar(Qt::Vertical, QRect(0, 0, 40, 100));
    CSkinScrollBar* horizontal = makeBar(Qt::Horizontal, QRect(50, 0, 100, 40));
    press(*vertical, {5, 95});
    release(*vertical, {5, 95});
    mouse(*vertical, QEvent::MouseButtonDblClick, {5, 95}, Qt::LeftButton);
    release(*vertical, {5, 95});
    // Drag the horizontal thumb 20 pixels, on 48 free pixels for 10 free
    // positions: the parent hears the position and the end of the drag.
    press(*horizontal, {12, 5});
    move(*horizontal, {32, 5});
    release(*horizontal, {32, 5});
    const int dragged = 20 * 10 / 48;
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{1, 0, true}, {5, dragged, false}, {4, dragged, false}}));
    EXPECT_EQ(vertical->scrollInfo().position, 1);
    EXPECT_EQ(horizontal->scrollInfo().position, dragged);
    EXPECT_EQ(horizontal->scrollInfo().trackPosition, -1);
}

TEST_F(CSkinScrollBarTest, HeldArrowRepeatsOnItsWindowTimers) {
    CSkinScrollBar* bar = makeBar(Qt::Vertical, QRect(0, 0, 40, 100));
    press(*bar, {5, 95});
    QElapsedTimer waited;
    waited.start();
    while (parent.notices.size() < 3 && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    release(*bar, {5, 95});
    ASSERT_GE(parent.notices.size(), 3U);
    for (const Notice& n : parent.notices) {
        EXPECT_EQ(n.code, 1);
    }
}

}  // namespace
