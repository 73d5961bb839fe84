#pragma once

// The keyboard focus over a skinned window's items: the arrow keys move it
// from key to key of the picture (to the nearest key that way), Tab and
// Shift+Tab from button to button in reading order. The focus ring is shown
// from the first such key on, until the pointer is used.

#include <functional>
#include <span>

#include "skin/SkinItem.h"

namespace talvane68 {

class ItemFocus {
public:
    enum class Move { Left, Right, Up, Down, Next, Previous };
    // Whether an item can take the focus (present, on the page shown, not a text).
    using Focusable = std::function<bool(const SkinItem&)>;

    // Moves the focus and shows the ring. The first arrow goes to the first
    // key (from a button: back to the key last focused), the first Tab to
    // the first button; an arrow with no key further that way keeps the
    // focus where it is. Returns the item focused now
    // (-1: none, when the window has nothing to focus that way).
    int move(Move how, std::span<const SkinItem> items, const Focusable& focusable);

    // The focused item id (-1: none) and whether its ring is shown.
    int item() const { return m_item; }
    bool shown() const { return m_shown && m_item > 0; }
    // The pointer was used: the ring goes, the focus stays for the next key.
    void hide() { m_shown = false; }
    // Forgets the focus (a page change).
    void clear() {
        m_item = -1;
        m_lastKey = -1;
        m_shown = false;
    }

private:
    int m_item = -1;
    int m_lastKey = -1;
    bool m_shown = false;
};

// The nearest candidate in a direction from a rectangle, among those whose
// centre lies that way: one in the same row (column) first, then one of the
// nearest row, then the one whose centre is nearest across. -1 when none
// lies that way.
int nearestItem(std::span<const SkinItem* const> candidates, const SkinRect& from, ItemFocus::Move direction);

}  // namespace talvane68
