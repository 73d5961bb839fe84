/*
 * Keeps a list's view fields in line after a change and turns wheel deltas into whole notches; the
 * functions share no state, and each WheelNotches keeps only its own remainder between calls.
 */
#include "keys/ListScrolling.h"

#include <algorithm>

namespace talvane68 {

namespace {

constexpr int kNotch = 120;

}  // namespace

void keepSelectionShown(ScrollList& list, int rowsShown) {
    if (list.empty()) {
        list.ViewStartAt = 0;
        list.CursorPos = 0;
        return;
    }
    const std::int64_t last = list.count() - 1;
    const std::int64_t selected = std::clamp<std::int64_t>(list.selectedIndex(), 0, last);
    std::int64_t start = std::clamp<std::int64_t>(list.ViewStartAt, 0, last);
    // Example: view start 3, 5 rows, selected 9 lies below row 7, so the view starts at 9 and the
    // cursor is 0.
    if (selected < start || selected >= start + std::max(rowsShown, 1)) {
        start = selected;
    }
    list.ViewStartAt = static_cast<std::int32_t>(start);
    list.CursorPos = static_cast<std::int32_t>(selected - start);
}

std::int32_t scrollPositionOf(const ScrollList& list) {
    if (list.empty()) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(list.selectedIndex(), 0, list.count() - 1));
}

int WheelNotches::add(int angleDelta) {
    if ((angleDelta > 0 && m_rest < 0) || (angleDelta < 0 && m_rest > 0)) {
        m_rest = 0;
    }
    m_rest += angleDelta;
    // Division truncates toward zero: 250 gives 2 notches and a rest of 10, -250 gives -2 and a
    // rest of -10.
    const int notches = m_rest / kNotch;
    m_rest -= notches * kNotch;
    return notches;
}

}  // namespace talvane68
