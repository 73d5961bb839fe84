// Scroll bar arithmetic: part lengths and offsets, the hit test, drags,
// range changes and where a parent scrolls on each notification.

#include <gtest/gtest.h>

#include "skin/ScrollBarGeometry.h"

using namespace talvane68;

namespace {

// Arrow length on a long bar: 101 pixels leave 101 - 2 * 15 = 71 for the track.
constexpr int kCell = 15;

// Leaves trackPosition at ScrollState's default; only the last test sets it.
ScrollState state(int minimum, int maximum, int page, int position) {
    ScrollState s;
    s.minimum = minimum;
    s.maximum = maximum;
    s.page = page;
    s.position = position;
    return s;
}

// The rule picks between the thumb as painted and the thumb used for hit testing; the last four
// fields are the expected lengths and thumb offset within the track.
struct GeometryCase {
    const char* name;
    int barLength;
    ScrollState state;
    ScrollBarGeometry::Thumb rule;
    int track, arrow, thumb, offset;
};

TEST(ScrollBarGeometryTest, LengthsAndOffsets) {
    using T = ScrollBarGeometry::Thumb;
    // Range 0..16 with page 7 gives 10 free positions (0 to 16 - 7 + 1 = 10): the thumb is 71 * 7
    // / 17 = 29 pixels, leaving 42, so position 5 sits at 42 * 5 / 10 = 21. A bar of 21 gives each
    // arrow 21 / 2 = 10. A covering page paints no thumb, centred at 71 / 2 = 35, yet hit tests
    // the whole track.
    const GeometryCase cases[] = {
        // A list of 10 rows, 7 shown: range 0..16, page 7.
        {"top", 101, state(0, 16, 7, 0), T::Painted, 71, 15, 29, 0},
        {"middle", 101, state(0, 16, 7, 5), T::Painted, 71, 15, 29, 21},
        {"bottom", 101, state(0, 16, 7, 10), T::Painted, 71, 15, 29, 42},
        {"minimum not 0", 101, state(10, 26, 7, 15), T::Painted, 71, 15, 29, 21},
        {"long list raises the thumb to 6", 101, state(0, 999, 1, 0), T::Painted, 71, 15, 6, 0},
        {"position past the range stays in the track", 101, state(0, 16, 7, 50), T::Painted, 71, 15, 29, 42},
        {"position below the range", 101, state(0, 16, 7, -9), T::Painted, 71, 15, 29, 0},
        // Two arrows share a bar shorter than two cells; no thumb.
        {"shorter than two cells", 21, state(0, 16, 7, 3), T::HitTest, 0, 10, 0, 0},
        {"track of 5 pixels", 35, state(0, 16, 7, 3), T::HitTest, 5, 15, 0, 1},
        // The page covers the range: no painted thumb, yet one to press.
        {"page covers the range, painted", 101, state(0, 4, 5, 0), T::Painted, 71, 15, 0, 35},
        {"page covers the range, hit test", 101, state(0, 4, 5, 0), T::HitTest, 71, 15, 71, 0},
        {"page larger than the range", 101, state(0, 0, 5, 0), T::HitTest, 71, 15, 71, 0},
        {"empty range", 101, state(0, -1, 0, 0), T::HitTest, 71, 15, 71, 0},
        {"huge values", 101, state(0, 2147483647, 2147483647, 0), T::HitTest, 71, 15, 70, 0},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is a separate argument from the state; here it is the state's own.
        const ScrollBarGeometry g(c.barLength, kCell, c.state, c.state.position, c.rule);
        EXPECT_EQ(g.trackLength(), c.track);
        EXPECT_EQ(g.arrowLength(), c.arrow);
        EXPECT_EQ(g.thumbLength(), c.thumb);
        EXPECT_EQ(g.thumbOffset(), c.offset);
    }
}

// Spans are half-open: 15 is already page up, 36 the thumb, 65 page down, and anything outside [0,
// 101) hits no part.
TEST(ScrollBarGeometryTest, PartsCoverTheBarInOrder) {
    // Thumb at 15 + 21 = 36, 29 long.
    const ScrollBarGeometry g(101, kCell, state(0, 16, 7, 5), 5, ScrollBarGeometry::Thumb::Painted);
    EXPECT_EQ(g.span(kPartLineUp), (ScrollSpan{0, 15}));
    EXPECT_EQ(g.span(kPartPageUp), (ScrollSpan{15, 36}));
    EXPECT_EQ(g.span(kPartThumb), (ScrollSpan{36, 65}));
    EXPECT_EQ(g.span(kPartPageDown), (ScrollSpan{65, 86}));
    EXPECT_EQ(g.span(kPartLineDown), (ScrollSpan{86, 101}));

    const std::pair<int, int> hits[] = {{-1, kNoPart},        {0, kPartLineUp},    {14, kPartLineUp},
                                        {15, kPartPageUp},    {35, kPartPageUp},   {36, kPartThumb},
                                        {64, kPartThumb},     {65, kPartPageDown}, {86, kPartLineDown},
                                        {100, kPartLineDown}, {101, kNoPart}};
    for (auto [along, part] : hits) {
        EXPECT_EQ(g.partAt(along), part) << "at " << along;
    }

    // A short bar is two half-length arrows.
    const ScrollBarGeometry shortBar(20, kCell, state(0, 16, 7, 0), 0, ScrollBarGeometry::Thumb::HitTest);
    EXPECT_EQ(shortBar.partAt(9), kPartLineUp);
    EXPECT_EQ(shortBar.partAt(10), kPartLineDown);
    EXPECT_EQ(shortBar.partAt(19), kPartLineDown);
}

// Arguments are bar length, cell, state, starting position and pixel delta. 21 pixels give 21 * 10
// / 42 = 5 positions; -4 gives -0.95, which drops to 0 so the position stays 5; -5 gives -1.19,
// one step back to 4. The result is held within minimum to maximum - page + 1, which is 0..10 here
// or 10..20 with minimum 10.
TEST(ScrollBarGeometryTest, DragMovesByFreePositionsPerTrackPixelAndStopsAtTheEnds) {
    // 71-pixel track, 29-pixel thumb: 42 pixels for 10 free positions.
    const ScrollState s = state(0, 16, 7, 0);
    EXPECT_EQ(dragPosition(101, kCell, s, 0, 21), 5);
    EXPECT_EQ(dragPosition(101, kCell, s, 5, -4), 5);  // less than one position
    EXPECT_EQ(dragPosition(101, kCell, s, 5, -5), 4);
    EXPECT_EQ(dragPosition(101, kCell, s, 0, 1000), 10);
    EXPECT_EQ(dragPosition(101, kCell, s, 10, -1000), 0);
    EXPECT_EQ(dragPosition(101, kCell, state(10, 26, 7, 10), 10, -1000), 10);
    EXPECT_EQ(dragPosition(101, kCell, state(10, 26, 7, 10), 10, 1000), 20);
    // The thumb fills the track: the position stays.
    EXPECT_EQ(dragPosition(101, kCell, state(0, 4, 5, 0), 0, 30), 0);
    EXPECT_EQ(dragPosition(101, kCell, state(0, 4, 5, 0), 0, -30), 0);
}

// The maximum moves by delta and the position is pulled back to at most maximum - page + 1: 10
// becomes 15 - 7 + 1 = 9, while 3 stays. Page is never changed.
TEST(ScrollBarGeometryTest, ExtendRangeKeepsThePositionInTheRange) {
    struct Case {
        ScrollState before;
        int delta;
        int maximum, position;
    } const cases[] = {
        {state(0, 16, 7, 10), 1, 17, 10},
        {state(0, 16, 7, 10), -1, 15, 9},
        {state(0, 16, 7, 3), -1, 15, 3},
        // Below 0 the maximum becomes page - 1: an empty list.
        {state(0, 6, 7, 0), -1, 5, 0},
        {state(0, 6, 7, 0), -100, 6, 0},
        {state(0, 16, 7, 10), -2147483647, 6, 0},
    };
    for (const Case& c : cases) {
        const ScrollState after = extendedRange(c.before, c.delta);
        EXPECT_EQ(after.maximum, c.maximum) << c.delta;
        EXPECT_EQ(after.position, c.position) << c.delta;
        EXPECT_EQ(after.page, c.before.page);
    }
}

// Line codes step by 1 and page codes by the page: 5 - 7 clamps to 0 and 5 + 7 = 12 clamps to 10.
// The thumb-track code takes trackPosition 8, and the thumb-position code keeps the current
// position 5.
TEST(ScrollBarGeometryTest, PositionAfterEachNotification) {
    ScrollState s = state(0, 16, 7, 5);
    s.trackPosition = 8;
    const std::pair<int, int> cases[] = {{kPartLineUp, 4},       {kPartLineDown, 6},
                                         {kPartPageUp, 0},       {kPartPageDown, 10},
                                         {kScrollThumbTrack, 8}, {kScrollThumbPosition, 5}};
    for (auto [code, position] : cases) {
        EXPECT_EQ(positionAfter(s, code), position) << "code " << code;
    }
    // Line steps clamp at both ends: up from 0 stays 0, down from the last position 10 stays 10.
    EXPECT_EQ(positionAfter(state(0, 16, 7, 0), kPartLineUp), 0);
    EXPECT_EQ(positionAfter(state(0, 16, 7, 10), kPartLineDown), 10);
}

}  // namespace
