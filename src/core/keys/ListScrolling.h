#pragma once

// How a list stays in step with the rows that show it and the scroll bar
// that drives it, after any change to the list (a recording, an insertion or
// removal, undo, another library entry loaded).

#include <cstdint>

#include "keys/ScrollList.h"

namespace talvane68 {

// Keeps the selected item (clamped to the list) on one of the first
// rowsShown rows: a selection outside them scrolls the view so that it is
// the first row, as moving the cursor there does. An empty list is viewed
// from its start. View fields read from a file (negative, past the end, a
// view larger than the rows) end up inside the list as well.
void keepSelectionShown(ScrollList& list, int rowsShown);

// The position of a scroll bar that drives the list: the selected item's
// index, 0 for an empty list.
std::int32_t scrollPositionOf(const ScrollList& list);

// Turns wheel turns (in eighths of a degree: 120 a notch, less from fine
// wheels and touchpads) into whole notches, keeping the rest for the next
// turn; a turn the other way drops the rest. Positive notches turn away
// from the user (up).
class WheelNotches {
public:
    int add(int angleDelta);

private:
    int m_rest = 0;
};

}  // namespace talvane68
