// The focus ring's moves over a small staggered keyboard and a row of
// buttons, without a window.

#include <gtest/gtest.h>

#include <vector>

#include "skin/ItemFocus.h"

using namespace talvane68;

namespace {

// Keys 1-3 in a row, keys 4-5 below them shifted right by half a key, the
// wide key 6 below those; buttons 50 and 51 above the keys, 52 below, in
// table order unlike reading order; a text 60 and an absent item.
std::vector<SkinItem> layout() {
    // Setting keyIndex makes the item a key; buttons leave it at SkinItem's default.
    auto key = [](int id, SkinRect r) {
        SkinItem item;
        item.id = id;
        item.keyIndex = id;
        item.rect = r;
        return item;
    };
    // A label is a text: focusable rejects it, so item 60 can never take the focus.
    auto button = [](int id, SkinRect r, bool label = false) {
        SkinItem item;
        item.id = id;
        item.rect = r;
        item.label = label;
        return item;
    };
    return {
        button(52, {0, 200, 40, 220}),    button(51, {100, 0, 140, 20}), button(50, {0, 0, 40, 20}),
        key(1, {0, 40, 40, 80}),          key(2, {40, 40, 80, 80}),      key(3, {80, 40, 120, 80}),
        key(4, {20, 80, 60, 120}),        key(5, {60, 80, 100, 120}),    key(6, {0, 120, 120, 160}),
        button(60, {50, 0, 90, 20}, true), SkinItem{},
    };
}

// The filter passed to every move: it skips the absent SkinItem{} and labels, leaving only keys 1
// to 6 and buttons 50 to 52 as candidates.
bool focusable(const SkinItem& item) {
    return item.present() && !item.label;
}

// Reading order puts the buttons as 50 (0,0), 51 (100,0), 52 (0,200), although the table holds 52,
// 51, 50. So Next, Next gives 51, a fourth Next wraps back to 50, and Previous from no focus
// starts at 52.
TEST(ItemFocus, MovesAsTheKeysLieAndTabGoesInReadingOrder) {
    using M = ItemFocus::Move;
    // Each case applies its moves in order to a fresh focus and names the item id expected to hold
    // it at the end.
    const struct {
        const char* name;
        std::vector<M> moves;
        int focused;
    } cases[] = {
        {"the first arrow takes the first key", {M::Down}, 1},
        {"right along the row", {M::Right, M::Right, M::Right}, 3},
        {"a key of the same row beats a nearer one below", {M::Right, M::Right}, 2},
        {"down to the nearer of the shifted keys", {M::Right, M::Right, M::Down}, 4},
        {"down from the right end of a row", {M::Right, M::Right, M::Right, M::Down}, 5},
        {"down to the wide key, up to the nearest above", {M::Right, M::Down, M::Down, M::Up}, 4},
        {"no key further that way: the focus stays", {M::Right, M::Left, M::Up}, 1},
        {"Tab: the buttons top to bottom, left to right", {M::Next, M::Next}, 51},
        {"Tab wraps round", {M::Next, M::Next, M::Next, M::Next}, 50},
        {"Shift+Tab first takes the last button", {M::Previous}, 52},
        {"an arrow after Tab comes to the first key", {M::Next, M::Right}, 1},
        {"or back to the key it left", {M::Right, M::Right, M::Next, M::Down}, 2},
        {"Tab after the keys goes to the first button", {M::Right, M::Right, M::Next}, 50},
    };
    const std::vector<SkinItem> items = layout();
    for (const auto& c : cases) {
        // A new ItemFocus starts with its ring hidden; the first move both chooses an item and
        // shows the ring.
        ItemFocus focus;
        EXPECT_FALSE(focus.shown());
        for (M move : c.moves) {
            focus.move(move, items, focusable);
        }
        EXPECT_EQ(focus.item(), c.focused) << c.name;
        EXPECT_TRUE(focus.shown()) << c.name;
        // Hiding only affects shown(): item() must still report the same id afterwards.
        focus.hide();
        EXPECT_FALSE(focus.shown()) << c.name;
        EXPECT_EQ(focus.item(), c.focused) << "hiding the ring keeps the focus: " << c.name;
    }
}

// The only item is a label, so focusable rejects everything and no move can place the focus.
TEST(ItemFocus, NothingToFocusLeavesTheFocusAlone) {
    std::vector<SkinItem> texts(1);
    texts[0].id = 60;
    texts[0].label = true;
    ItemFocus focus;
    // move returns -1 when no item qualifies, for Tab and arrows alike, and the ring stays hidden.
    EXPECT_EQ(focus.move(ItemFocus::Move::Next, texts, focusable), -1);
    EXPECT_EQ(focus.move(ItemFocus::Move::Left, texts, focusable), -1);
    EXPECT_FALSE(focus.shown());
}

}  // namespace
