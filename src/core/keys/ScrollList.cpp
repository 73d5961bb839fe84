/*
 * Keeps items and children in two parallel vectors that every insertion and removal changes
 * together, and does the view arithmetic that maps rows to indexes. Row-based operations go
 * through indexOfRow, so a row outside the list reads as empty or turns into an append. append and
 * cursorToIndex move the view so the touched item is shown.
 */
#include "keys/ScrollList.h"

#include <algorithm>
#include <utility>

namespace talvane68 {

namespace {

// View arithmetic runs in 64 bits so that view fields loaded from a file
// cannot overflow; results fit 32 bits whenever the list is sensible.
std::int32_t narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void ScrollList::clear() {
    m_items.clear();
    m_children.clear();
    ViewStartAt = 0;
    CursorPos = 0;
    Cycles = 1;
    IsAutoInterval = false;
    Delay = 30;
    PlayMode = 0;
}

std::int64_t ScrollList::indexOfRow(std::int64_t row) const {
    // A negative sum, from a negative ViewStartAt or row, also gives -1.
    const std::int64_t index = std::int64_t{ViewStartAt} + row;
    return index >= 0 && index < count() ? index : -1;
}

std::u16string ScrollList::textAt(std::int64_t row) const {
    const std::int64_t index = indexOfRow(row);
    return index < 0 ? std::u16string() : m_items[index];
}

ScrollList ScrollList::childAt(std::int64_t row) const {
    const std::int64_t index = indexOfRow(row);
    // A missing child comes back with this list's SizeOfView, as appended children do.
    return index < 0 ? ScrollList(SizeOfView) : m_children[index];
}

void ScrollList::setChildAt(std::int64_t row, const ScrollList& child) {
    const std::int64_t index = indexOfRow(row);
    if (index >= 0) {
        m_children[index] = child;
    }
}

void ScrollList::setTextAt(std::int64_t row, const std::u16string& text) {
    const std::int64_t index = indexOfRow(row);
    if (index >= 0) {
        m_items[index] = text;
    } else {
        append(text);
    }
}

void ScrollList::insertAt(std::int64_t row, const std::u16string& text) {
    const std::int64_t index = indexOfRow(row);
    if (index >= 0) {
        m_items.insert(m_items.begin() + index, text);
        // A matching empty child goes in at the same index so items and children stay paired.
        m_children.insert(m_children.begin() + index, ScrollList(SizeOfView));
    } else {
        append(text);
    }
}

void ScrollList::append(const std::u16string& text) {
    m_items.push_back(text);
    m_children.emplace_back(SizeOfView);
    selectLastAppended();
}

void ScrollList::selectLastAppended() {
    // Example: size 7, view start 0, count becoming 8 gives shownFromStart 8; 8-7=1 is not below
    // 1, so the view starts at 1 and the cursor is 6; with count 5 the view stays and the cursor
    // is 4.
    const std::int64_t shownFromStart = std::int64_t{count()} - ViewStartAt;
    const std::int64_t size = SizeOfView;
    if (shownFromStart - size < 1) {
        CursorPos = narrow(shownFromStart - 1);
    } else {
        ViewStartAt = narrow(std::int64_t{ViewStartAt} + shownFromStart - size);
        CursorPos = narrow(size - 1);
    }
}

void ScrollList::removeAt(std::int64_t row) {
    if (m_items.empty()) {
        return;
    }
    std::int64_t index = std::int64_t{ViewStartAt} + row;
    if (index < 0 || index >= count()) {
        // An out-of-range row removes the last item, matching the huge-row convention for the end.
        index = count() - 1;
    }
    m_items.erase(m_items.begin() + index);
    m_children.erase(m_children.begin() + index);
    if (m_items.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return;
    }
    // The view start is pulled back when it lies past the shortened list, and a cursor beyond the
    // remaining rows then moves to the last of them.
    if (ViewStartAt < 0 || ViewStartAt >= count()) {
        ViewStartAt = count() - 1;
    }
    const std::int32_t shown = count() - ViewStartAt;
    if (CursorPos >= shown) {
        CursorPos = shown - 1;
    }
}

void ScrollList::cursorToIndex(std::int64_t index) {
    if (m_items.empty()) {
        ViewStartAt = 0;
        CursorPos = 0;
        return;
    }
    index = std::clamp<std::int64_t>(index, 0, count() - 1);
    // Inside the shown rows only the cursor moves; otherwise the view scrolls so the item is the
    // first row.
    if (ViewStartAt <= index && index < std::int64_t{ViewStartAt} + SizeOfView) {
        CursorPos = narrow(index - ViewStartAt);
    } else {
        ViewStartAt = narrow(index);
        CursorPos = 0;
    }
}

int ScrollList::indexOfText(const std::u16string& text) const {
    const auto found = std::find(m_items.begin(), m_items.end(), text);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

bool ScrollList::equals(const ScrollList& other) const {
    return m_items == other.m_items && Cycles == other.Cycles && IsAutoInterval == other.IsAutoInterval &&
           Delay == other.Delay && PlayMode == other.PlayMode;
}

void ScrollList::selectOrAppend(const ScrollList& list) {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].equals(list)) {
            cursorToIndex(static_cast<std::int64_t>(i));
            return;
        }
    }
    // append already selects the new entry, so the child replaced next is the selected one.
    append(u"default");
    m_children.back() = list;
}

void ScrollList::reserve(std::size_t count) {
    m_items.reserve(count);
    m_children.reserve(count);
}

void ScrollList::appendItem(std::u16string text, ScrollList child) {
    m_items.push_back(std::move(text));
    m_children.push_back(std::move(child));
}

}  // namespace talvane68
