// Lists shown on skinned rows and driven by a skinned scroll bar, in a small
// window laid out like the macro page: seven rows of 14 pixels and a bar of
// 15 x 101 beside them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "skin/CSkinScrollBar.h"
#include "skin/ScrollNotificationTarget.h"
#include "skin/SkinListView.h"
#include "skin/SkinnedDialog.h"

using namespace talvane68;

namespace {

// Id of the first of the nine row items; row r gets id kFirstRow + r, so the rows run from 221 to
// 229.
constexpr int kFirstRow = 221;
// The pictures it names, 1, 2 and 3, are the solid ones SetUp registers before the window is
// built.
constexpr SkinWindowSpec kSpec{12, 1, 2, 3, rgb(166, 250, 57)};
constexpr int kBarPicture = 4;  // the scroll bars' cells

// A one-colour RGB32 picture; these tests check captions, cursor and bar state rather than pixels,
// so plain pictures are enough.
QImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A dialog with nine captioned rows and two vertical bars; each bar notification goes to the list
// views in turn until one claims it.
class ListWindow : public SkinnedDialog, public ScrollNotificationTarget {
public:
    ListWindow(const SkinResources& resources, const std::string& language)
        : SkinnedDialog(resources, kSpec, SkinRules{SkinRules::Captions::VisibleLabelsAndCaptioned, true}, language) {
        // Nine rows, though the lists show seven, so one test can give a view nine rows and
        // another can put a two-row view on rows 7 and 8. Row r spans y 154 + 14r to 167 + 14r, 13
        // pixels on a 14-pixel pitch, so row 6 runs from 238 to 251.
        for (int r = 0; r < 9; ++r) {
            // at() throws if the dialog's item table has fewer than nine entries.
            SkinItem& row = items().at(r);
            row.id = kFirstRow + r;
            row.captioned = true;
            row.rect = {45, 154 + 14 * r, 181, 167 + 14 * r};
        }
        // The two bars sit side by side without overlapping, so a click sent to one reaches only
        // that bar.
        bar.setGeometry(183, 152, 50, 101);
        bar.setSkinBitmap(resources.bitmap(kBarPicture));
        other.setGeometry(250, 152, 50, 101);
        other.setSkinBitmap(resources.bitmap(kBarPicture));
    }

    // The first view whose handleScroll returns true ends the search. A view tied to another bar
    // lets the notification pass on, which the test relies on by listing the step view first.
    void onVScroll(int code, int, CSkinScrollBar& from) override {
        for (SkinListView* view : views) {
            if (view->handleScroll(from, code)) {
                return;
            }
        }
    }

    CSkinScrollBar bar{Qt::Vertical, this};
    CSkinScrollBar other{Qt::Vertical, this};
    // Not owned: each test points it at views that live on its own stack.
    std::vector<SkinListView*> views;
};

// Builds count items named m0, m1 and so on, each holding a fresh ScrollList of the same view
// size. The names stay single digits only while count is at most 10, since u'0' + i runs past '9'
// after that.
ScrollList numbered(int count, int sizeOfView) {
    ScrollList list(sizeOfView);
    for (int i = 0; i < count; ++i) {
        list.appendItem(u"m" + std::u16string(1, char16_t(u'0' + i)), ScrollList(sizeOfView));
    }
    return list;
}

class SkinListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.setBitmap(1, solid(400, 300, QColor(30, 30, 30)));
        resources.setBitmap(2, solid(400, 300, QColor(0, 200, 0)));
        resources.setBitmap(3, solid(400, 300, QColor(0, 0, 200)));
        // Nine by three cells of 15 pixels for the bars.
        resources.setBitmap(kBarPicture, solid(9 * 15, 3 * 15, QColor(90, 90, 90)));
        resources.createDrawingResources();
        window = std::make_unique<ListWindow>(resources, language);
        window->initialise();
        window->show();
    }

    // Row captions in the language shown, and which rows are active.
    std::vector<std::u16string> captions(int rows) {
        // findItem is dereferenced unchecked, so rows must stay within the nine set up.
        std::vector<std::u16string> out;
        for (int r = 0; r < rows; ++r) {
            out.push_back(window->findItem(kFirstRow + r)->caption[language]);
        }
        return out;
    }
    // Returns row indices counted from 0, not item ids.
    std::vector<int> activeRows(int rows) {
        std::vector<int> out;
        for (int r = 0; r < rows; ++r) {
            if (window->findItem(kFirstRow + r)->active) {
                out.push_back(r);
            }
        }
        return out;
    }

    // A left press, then a release that carries no held buttons, at x = 7 and height y in the
    // bar's own coordinates. The tests use y = 5 for the up arrow, 95 for the down arrow and 80
    // for the track below the thumb.
    void click(CSkinScrollBar& bar, int y) {
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(7, y), bar.mapToGlobal(QPointF(7, y)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&bar, &event);
        }
    }

    SkinResources resources;
    std::string language = "en-US";
    // Declared last, so it is destroyed before the resources and language it was built from.
    std::unique_ptr<ListWindow> window;
};

TEST_F(SkinListViewTest, RowsShowTheListFromItsView) {
    ScrollList macros = numbered(10, 7);
    // ViewStartAt 5 puts m5 to m9 on rows 0 to 4 and leaves rows 5 and 6 empty. CursorPos 2 counts
    // from the view's start, so row 2, showing m7, is the active one.
    macros.ViewStartAt = 5;
    macros.CursorPos = 2;
    SkinListView view(*window, kFirstRow, 7, macros, &window->bar);
    view.refreshRows();
    EXPECT_EQ(captions(7), (std::vector<std::u16string>{u"m5", u"m6", u"m7", u"m8", u"m9", u"", u""}));
    EXPECT_EQ(activeRows(7), std::vector<int>{2});
    EXPECT_EQ(window->findItem(kFirstRow)->caption["zh-CN"], u"m5") << "the same text in every language";

    // rowOf maps a row id to its index, or to -1 outside kFirstRow to kFirstRow + 6.
    const std::pair<int, int> rows[] = {
        {kFirstRow - 1, -1}, {kFirstRow, 0}, {kFirstRow + 6, 6}, {kFirstRow + 7, -1}};
    for (auto [id, r] : rows) {
        EXPECT_EQ(view.rowOf(id), r) << id;
    }
    // Row 4 shows item 5 + 4 = 9, the last one; row 5 would need item 10, which the list lacks.
    EXPECT_TRUE(view.rowHoldsItem(4));
    EXPECT_FALSE(view.rowHoldsItem(5));
    EXPECT_FALSE(view.rowHoldsItem(-1));

    // Nine rows over a view of seven: the last two show the items after it.
    macros.ViewStartAt = 0;
    macros.CursorPos = 0;
    SkinListView nine(*window, kFirstRow, 9, macros);
    nine.refreshRows();
    EXPECT_EQ(captions(9)[7], u"m7");
    EXPECT_EQ(captions(9)[8], u"m8");
    EXPECT_EQ(activeRows(9), std::vector<int>{0});
}

TEST_F(SkinListViewTest, ItsBarMovesTheCursorAndOtherBarsDoNot) {
    ScrollList macros = numbered(10, 7);
    ScrollList steps = numbered(3, 7);
    SkinListView macroView(*window, kFirstRow, 7, macros, &window->bar);
    SkinListView stepView(*window, kFirstRow + 7, 2, steps, &window->other);
    window->views = {&stepView, &macroView};
    macroView.setBarRange(0);
    stepView.setBarRange(0);

    // From position 0 one step down gives 1, and the cursor follows to row 1.
    click(window->bar, 95);  // down arrow
    EXPECT_EQ(window->bar.scrollInfo().position, 1);
    EXPECT_EQ(macros.CursorPos, 1);
    EXPECT_EQ(activeRows(7), std::vector<int>{1});

    // Page down: position 8 lies below the view, which scrolls to it.
    click(window->bar, 80);
    // One page of 7 from position 1 reaches 8.
    EXPECT_EQ(window->bar.scrollInfo().position, 8);
    EXPECT_EQ(macros.ViewStartAt, 8);
    EXPECT_EQ(macros.CursorPos, 0);
    EXPECT_EQ(captions(3), (std::vector<std::u16string>{u"m8", u"m9", u""}));

    // Further down stops at the last item, and the bar stays in step with it.
    click(window->bar, 80);
    click(window->bar, 95);
    EXPECT_EQ(window->bar.scrollInfo().position, 9);
    EXPECT_EQ(macros.selectedIndex(), 9);
    EXPECT_EQ(steps.selectedIndex(), 0) << "the other list has its own bar";
}

TEST_F(SkinListViewTest, RangeFollowsTheListAndAHandlerTakesTheMoves) {
    ScrollList macros = numbered(10, 7);
    SkinListView view(*window, kFirstRow, 7, macros, &window->bar);
    window->views = {&view};
    std::vector<int> moves;
    view.setScrollHandler([&](int position) { moves.push_back(position); });

    // With ten items and a page of 7 the maximum is 9 + 7 = 16, so the position spans 16 - 7 + 1 =
    // 10 values, one per item.
    view.setBarRange(3);
    ScrollState s = window->bar.scrollInfo();
    EXPECT_EQ(s.maximum, 16);
    EXPECT_EQ(s.page, 7);
    EXPECT_EQ(s.position, 3);

    macros.append(u"m10");
    // One append and extendRange(1) raise the maximum by one, to 17.
    view.extendRange(1);
    EXPECT_EQ(window->bar.scrollInfo().maximum, 17);

    // The up arrow moves the position from 3 to 2, and that value reaches the handler.
    click(window->bar, 5);  // up arrow
    EXPECT_EQ(moves, std::vector<int>{2});
    EXPECT_EQ(macros.selectedIndex(), 10) << "the handler decides what moves";
}

}  // namespace
