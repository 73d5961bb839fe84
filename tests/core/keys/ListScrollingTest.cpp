/*
 * Tests keepSelectionShown, which moves a list's view start and cursor so the selected item sits
 * on one of the rows shown, and WheelNotches, which turns wheel deltas into whole notches. listOf
 * builds lists whose raw view fields may be negative or past the end, as a file may hold them.
 */
#include <gtest/gtest.h>

#include "keys/ListScrolling.h"

namespace talvane68 {
namespace {

ScrollList listOf(int count, int sizeOfView, int viewStartAt, int cursorPos) {
    ScrollList list(sizeOfView);
    for (int i = 0; i < count; ++i) {
        list.appendItem(u"x", ScrollList(sizeOfView));
    }
    // The fields are set after the appends because each append moves the view to keep the new item
    // selected.
    list.ViewStartAt = viewStartAt;
    list.CursorPos = cursorPos;
    return list;
}

TEST(ListScrolling, SelectionIsKeptOnAShownRow) {
    struct Case {
        const char* what;
        int count, sizeOfView, viewStartAt, cursorPos, rowsShown;
        int wantStart, wantCursor, wantPosition;
    };
    // In the third case, view 4 with cursor 8 on 7 rows selects item 12, below the last row, so
    // the view starts at 12 with cursor 0. In the fifth, cursor 4 from view 3 points past 5 items,
    // so the cursor drops to 1, which selects item 4.
    const Case cases[] = {
        {"shown already", 15, 7, 8, 6, 7, 8, 6, 14},
        {"empty", 0, 7, 3, 2, 7, 0, 0, 0},
        {"cursor below the rows (a view of 9 on 7 rows)", 20, 9, 4, 8, 7, 12, 0, 12},
        {"nine rows over a view of seven show row 8", 20, 7, 0, 8, 9, 0, 8, 8},
        {"selection past the end after a removal", 5, 7, 3, 4, 7, 3, 1, 4},
        {"view past the end", 5, 7, 40, 0, 7, 4, 0, 4},
        {"negative fields from a file", 5, 7, -3, -9, 7, 0, 0, 0},
        {"a view of 0 rows from a file", 5, 0, 1, 3, 7, 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollList list = listOf(c.count, c.sizeOfView, c.viewStartAt, c.cursorPos);
        keepSelectionShown(list, c.rowsShown);
        EXPECT_EQ(list.ViewStartAt, c.wantStart);
        EXPECT_EQ(list.CursorPos, c.wantCursor);
        // In every case the position is view start plus cursor, for example 8 + 6 = 14.
        EXPECT_EQ(scrollPositionOf(list), c.wantPosition);
        EXPECT_EQ(list.count(), c.count) << "only the view moves";
    }
}

TEST(ListScrolling, WheelTurnsBecomeWholeNotches) {
    WheelNotches wheel;
    // Each 120 counts as one notch, and what remains is kept between calls.
    EXPECT_EQ(wheel.add(120), 1);
    EXPECT_EQ(wheel.add(-360), -3);
    // A fine wheel: a notch once 120 have gathered.
    EXPECT_EQ(wheel.add(-40), 0);
    EXPECT_EQ(wheel.add(-40), 0);
    EXPECT_EQ(wheel.add(-40), -1);
    // Turning back drops what gathered the other way.
    EXPECT_EQ(wheel.add(-100), 0);
    EXPECT_EQ(wheel.add(100), 0);
    // This gives 1 only because the -100 was dropped: 100 plus 20 reaches 120, while a plain
    // running sum would stand at 20.
    EXPECT_EQ(wheel.add(20), 1);
}

}  // namespace
}  // namespace talvane68
