/*
 * Tests the backlight colour editor, which holds a table of key colours, a selection of key ids
 * and an undo/redo history. Each test builds an editor from a start table, runs edits, and checks
 * the table, the selection and which undo or redo steps exist. Selecting keys is never an undo
 * step, but every call that changes a colour is.
 */
#include <gtest/gtest.h>

#include "editing/BacklightColours.h"

namespace talvane68 {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Every row gets the same colour, so a change to any one row shows against it.
ColourTable tableOf(Rgb c) {
    ColourTable t;
    t.fill({c.red, c.green, c.blue});
    return t;
}

TEST(BacklightColours, ClickingAKeyTwiceLeavesItUnselected) {
    BacklightColours colours(tableOf(kRed));
    // toggle returns the key's new state: true when the first click selects it, false when the
    // second click clears it.
    EXPECT_TRUE(colours.toggle(5));
    EXPECT_FALSE(colours.toggle(5));
    EXPECT_FALSE(colours.isSelected(5));
    EXPECT_FALSE(colours.hasSelection());
    EXPECT_FALSE(colours.toggle(0));   // row 0 is no key
    EXPECT_FALSE(colours.toggle(70));  // past the last key id
}

TEST(BacklightColours, SetAllAndDefaultReachEveryRowAndKeepTheSelection) {
    BacklightColours colours(ColourTable{});
    colours.select(3);
    // setAll leaves key 3 selected, unlike colourSelection.
    colours.setAll(kBlue);
    EXPECT_EQ(colours.colour(0), kBlue);
    EXPECT_EQ(colours.colour(69), kBlue);
    EXPECT_TRUE(colours.isSelected(3));
    colours.setDefault();
    EXPECT_EQ(colours.colours(), ColourTable{});
}

TEST(BacklightColours, ColourSetColoursTheSelectionThenClearsIt) {
    BacklightColours colours(ColourTable{});
    colours.colourSelection(kRed);  // nothing selected: nothing changes
    EXPECT_EQ(colours.colours(), ColourTable{});
    // An empty selection records no undo step either.
    EXPECT_FALSE(colours.canUndo());

    colours.select(1);
    colours.select(69);
    colours.colourSelection(kRed);
    EXPECT_EQ(colours.colour(1), kRed);
    EXPECT_EQ(colours.colour(69), kRed);
    EXPECT_EQ(colours.colour(2), Rgb{});
    EXPECT_FALSE(colours.hasSelection());
}

TEST(BacklightColours, SetKeyLeavesTheSelectionAndIgnoresTheSameColour) {
    BacklightColours colours(tableOf(kRed));
    colours.select(7);
    // Giving a key the colour it already has returns false and adds no undo step.
    EXPECT_FALSE(colours.setKey(7, kRed));
    EXPECT_FALSE(colours.isSelected(7));
    EXPECT_FALSE(colours.canUndo());
    EXPECT_TRUE(colours.setKey(7, kBlue));
    EXPECT_EQ(colours.colour(7), kBlue);
}

TEST(BacklightColours, UndoAndRedoEveryKindOfChange) {
    const ColourTable start = tableOf(kRed);
    BacklightColours colours(start);
    colours.setAll(kBlue);
    colours.select(2);
    colours.colourSelection(kRed);
    colours.setKey(3, Rgb{1, 2, 3});
    colours.setDefault();
    colours.replaceAll(tableOf(Rgb{9, 9, 9}));
    std::vector<ColourTable> seen;
    seen.push_back(colours.colours());
    while (colours.undo()) {
        seen.push_back(colours.colours());
    }
    // Five colour changes plus the final table give 6 tables; select(2) adds none.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(colours.colours(), start);
    EXPECT_FALSE(colours.undo());
    // i starts at 5, passes the test and drops to 4, so redo from the start table should give
    // seen[4], then seen[3], down to seen[0].
    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        ASSERT_TRUE(colours.redo());
        EXPECT_EQ(colours.colours(), seen[i]);
    }
    EXPECT_FALSE(colours.redo());
}

TEST(BacklightColours, ANewChangeAfterUndoDropsTheRedoSteps) {
    BacklightColours colours(ColourTable{});
    colours.setAll(kRed);
    colours.undo();
    ASSERT_TRUE(colours.canRedo());
    colours.setAll(kBlue);
    EXPECT_FALSE(colours.canRedo());
    colours.setAll(kBlue);  // the same colour again is no step
    // Only the first blue change is a step, so one undo returns to the empty table.
    ASSERT_TRUE(colours.undo());
    EXPECT_EQ(colours.colours(), ColourTable{});
}

}  // namespace
}  // namespace talvane68
