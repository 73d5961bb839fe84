/*
 * Exercises ScrollList, a list of texts where each item also owns a child list; a view start and a
 * cursor row together pick the selected item, and the list carries play settings (Cycles, Delay,
 * IsAutoInterval, PlayMode). The tests check that edits keep the cursor inside both the list and
 * the view, that out-of-range rows read as empty or append, that equals ignores view fields and
 * children, and that copies share nothing. listOf builds the lists and expectView compares both
 * view fields at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "keys/ScrollList.h"

namespace talvane68 {
namespace {

// Far beyond any list built here; it serves as a row past the end.
constexpr int kAtEnd = 20000;

std::u16string text(int i) {
    // Letters counted from 'A' give itemA, itemB and so on; a later test relies on itemb not
    // matching itemB.
    return u"item" + std::u16string(1, static_cast<char16_t>(u'A' + i));
}

ScrollList listOf(int count, std::int32_t sizeOfView) {
    ScrollList list(sizeOfView);
    for (int i = 0; i < count; ++i) {
        list.append(text(i));
    }
    return list;
}

void expectView(const ScrollList& list, std::int32_t viewStartAt, std::int32_t cursorPos) {
    EXPECT_EQ(list.ViewStartAt, viewStartAt);
    EXPECT_EQ(list.CursorPos, cursorPos);
}

TEST(ScrollList, AppendKeepsTheNewItemSelectedAsTheLastShownRow) {
    ScrollList list(7);
    list.append(text(0));
    expectView(list, 0, 0);
    for (int i = 1; i < 7; ++i) {
        list.append(text(i));
    }
    expectView(list, 0, 6);
    // The eighth append on a 7-row view scrolls the view by one and keeps the cursor on the last
    // row, 6, so selectedIndex is 1 + 6 = 7.
    list.append(text(7));
    expectView(list, 1, 6);
    EXPECT_EQ(list.selectedIndex(), 7);
    EXPECT_EQ(list.children().size(), 8u);
    // append gives each item a child list with the parent's view size.
    EXPECT_EQ(list.children().back().SizeOfView, 7);
}

TEST(ScrollList, RemoveKeepsTheSelectionInsideTheList) {
    ScrollList only = listOf(1, 7);
    only.removeAt(0);
    EXPECT_TRUE(only.empty());
    expectView(only, 0, 0);

    // Removing the selected last item selects the new last item.
    ScrollList list = listOf(10, 7);  // view 3, cursor 6 -> item 9
    // 10 items on 7 rows leave view 3 and cursor 6, which is item 9. Removing it selects the new
    // last item, 8, as view 3 and cursor 5, without scrolling.
    list.removeAt(list.CursorPos);
    EXPECT_EQ(list.count(), 9);
    expectView(list, 3, 5);
    EXPECT_EQ(list.textAt(list.CursorPos), text(8));

    // A row past the end removes the last item; an empty list ignores it.
    ScrollList three = listOf(3, 7);
    // kAtEnd removes the last item instead of being ignored.
    three.removeAt(kAtEnd);
    EXPECT_EQ(three.items(), (std::vector<std::u16string>{text(0), text(1)}));
    ScrollList none(7);
    none.removeAt(0);
    expectView(none, 0, 0);
}

TEST(ScrollList, RemoveAfterTheViewStartWasScrolledPastTheEnd) {
    ScrollList list = listOf(3, 7);
    list.ViewStartAt = 5;  // as a profile file may hold
    list.CursorPos = 4;
    // View 5 lies past 3 items; after one removal the view is pulled back to 1 and the cursor to
    // 0, which selects item 1, the last of the two.
    list.removeAt(0);
    EXPECT_EQ(list.count(), 2);
    expectView(list, 1, 0);
}

TEST(ScrollList, InsertInsideLeavesTheViewAndPastTheEndAppends) {
    ScrollList list = listOf(3, 7);
    list.CursorPos = 1;
    // Inserting at the cursor row leaves view and cursor unchanged, so the selection now shows the
    // new text.
    list.insertAt(1, u"new");
    EXPECT_EQ(list.items(), (std::vector<std::u16string>{text(0), u"new", text(1), text(2)}));
    EXPECT_EQ(list.children().size(), 4u);
    expectView(list, 0, 1);

    // A row past the end appends and, like append, selects the new item: cursor 4 from view 0.
    list.insertAt(kAtEnd, u"last");
    EXPECT_EQ(list.items().back(), u"last");
    expectView(list, 0, 4);
}

TEST(ScrollList, RowsPastTheEndReadAsEmpty) {
    ScrollList list = listOf(2, 6);
    // textAt returns an empty text for -1 and for rows past the end rather than failing.
    EXPECT_EQ(list.textAt(2), u"");
    EXPECT_EQ(list.textAt(-1), u"");
    // childAt past the end gives an empty list with the parent's view size.
    const ScrollList child = list.childAt(kAtEnd);
    EXPECT_TRUE(child.empty());
    EXPECT_EQ(child.SizeOfView, 6);

    // setChildAt past the end is ignored, but setTextAt past the end appends, as the count going
    // to 3 shows.
    list.setChildAt(5, listOf(1, 3));  // ignored
    EXPECT_TRUE(list.childAt(0).empty() && list.childAt(1).empty());
    list.setTextAt(kAtEnd, u"appended");
    EXPECT_EQ(list.count(), 3);
    list.setTextAt(0, u"replaced");
    EXPECT_EQ(list.textAt(0), u"replaced");
    EXPECT_EQ(list.count(), 3);
}

TEST(ScrollList, CursorToIndexClampsAndScrolls) {
    ScrollList list = listOf(10, 7);
    list.ViewStartAt = 0;
    // 12 clamps to the last index, 9; 9 is not shown from view 0, so the view starts at 9 with
    // cursor 0.
    list.cursorToIndex(12);
    expectView(list, 9, 0);
    list.cursorToIndex(10);  // 9 is shown: only the cursor moves
    expectView(list, 9, 0);
    list.ViewStartAt = 2;
    // Index 5 is shown from view 2, so only the cursor moves, to 5 - 2 = 3.
    list.cursorToIndex(5);
    expectView(list, 2, 3);
    // Negative indexes clamp to 0.
    list.cursorToIndex(-4);
    expectView(list, 0, 0);

    ScrollList empty(7);
    empty.ViewStartAt = 3;
    empty.CursorPos = 2;
    // On an empty list both fields reset to 0, whatever they held before.
    empty.cursorToIndex(1);
    expectView(empty, 0, 0);
}

TEST(ScrollList, EqualsComparesTextsAndPlaySettingsOnly) {
    ScrollList a = listOf(3, 7);
    ScrollList b = listOf(3, 5);
    b.setChildAt(0, listOf(2, 1));
    b.ViewStartAt = 2;
    // a and b differ in view size, view start and one child, yet they compare equal.
    EXPECT_TRUE(a.equals(b));

    ScrollList other = a;
    other.Delay = 31;
    EXPECT_FALSE(a.equals(other));
    other = a;
    other.IsAutoInterval = true;
    EXPECT_FALSE(a.equals(other));
    other = a;
    // itemc differs from itemC only in case, and that is enough to make the lists unequal.
    other.setTextAt(2, u"itemc");  // case matters
    EXPECT_FALSE(a.equals(other));
    EXPECT_EQ(a.indexOfText(text(1)), 1);
    EXPECT_EQ(a.indexOfText(u"itemb"), -1);
}

TEST(ScrollList, SelectOrAppendAddsDefaultOnceThenSelectsIt) {
    ScrollList library = listOf(3, 7);
    ScrollList steps(7);
    steps.append(u"A");
    steps.Cycles = 3;

    // The steps are not in the library yet, so an item called "default" holding a copy of them is
    // appended and selected.
    library.selectOrAppend(steps);
    ASSERT_EQ(library.count(), 4);
    EXPECT_EQ(library.textAt(library.CursorPos), u"default");
    EXPECT_TRUE(library.children()[3].equals(steps));

    library.cursorToIndex(0);
    // The second call finds the equal child at index 3 and selects it instead of appending again.
    library.selectOrAppend(steps);
    EXPECT_EQ(library.count(), 4);
    EXPECT_EQ(library.selectedIndex(), 3);
}

TEST(ScrollList, CopiesAreIndependent) {
    ScrollList original = listOf(2, 7);
    original.setChildAt(0, listOf(2, 7));
    ScrollList copy = original;
    ScrollList child = copy.childAt(0);
    child.setTextAt(0, u"changed");
    copy.setChildAt(0, child);
    copy.setTextAt(1, u"changed");
    // Editing the copy's child and text leaves the original unchanged, so a copy shares no
    // children with its original.
    EXPECT_EQ(original.childAt(0).textAt(0), text(0));
    EXPECT_EQ(original.textAt(1), text(1));
}

TEST(ScrollList, ClearResetsEverythingButTheViewSize) {
    ScrollList list = listOf(9, 7);
    list.Cycles = 4;
    list.IsAutoInterval = true;
    list.Delay = 100;
    list.PlayMode = 2;
    list.clear();
    EXPECT_TRUE(list.empty() && list.children().empty());
    expectView(list, 0, 0);
    EXPECT_EQ(list.SizeOfView, 7);
    // clear also resets the play settings, as equality with a default ScrollList shows, while
    // SizeOfView stays 7.
    EXPECT_TRUE(list.equals(ScrollList()));
}

}  // namespace
}  // namespace talvane68
