/*
 * Keeps the focused item, the key last reached by an arrow, and whether the ring is shown. move
 * gathers the focusable items of the right kind, sorts them in reading order, then steps through
 * them: by nearestItem for an arrow, or cyclically for Tab and Shift+Tab. nearestItem ranks
 * candidates by a tuple of (not in the same row or column, gap, offset across).
 */
#include "skin/ItemFocus.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace talvane68 {
namespace {

// Twice the centre, so that halves are kept.
int centreX2(const SkinRect& r) {
    return r.left + r.right;
}
int centreY2(const SkinRect& r) {
    return r.top + r.bottom;
}

// Every move except Next and Previous is an arrow.
bool isArrow(ItemFocus::Move how) {
    return how != ItemFocus::Move::Next && how != ItemFocus::Move::Previous;
}

// Top to bottom, then left to right.
bool readsBefore(const SkinItem* a, const SkinItem* b) {
    // Items with equal top and left keep their span order, because move sorts with stable_sort.
    if (a->rect.top != b->rect.top) {
        return a->rect.top < b->rect.top;
    }
    return a->rect.left < b->rect.left;
}

}  // namespace

int nearestItem(std::span<const SkinItem* const> candidates, const SkinRect& from, ItemFocus::Move direction) {
    // For Up and Down, rows are compared across x; for Left and Right, across y.
    const bool across = direction == ItemFocus::Move::Up || direction == ItemFocus::Move::Down;
    int best = -1;
    // Starts worse than any real score, so the first candidate that lies that way wins.
    std::tuple<bool, int, int> bestScore{true, INT_MAX, INT_MAX};
    for (const SkinItem* item : candidates) {
        const SkinRect& r = item->rect;
        int along = 0;
        int gap = 0;
        switch (direction) {
            case ItemFocus::Move::Left:
                along = centreX2(from) - centreX2(r), gap = from.left - r.right;
                break;
            case ItemFocus::Move::Right:
                along = centreX2(r) - centreX2(from), gap = r.left - from.right;
                break;
            case ItemFocus::Move::Up:
                along = centreY2(from) - centreY2(r), gap = from.top - r.bottom;
                break;
            case ItemFocus::Move::Down:
                along = centreY2(r) - centreY2(from), gap = r.top - from.bottom;
                break;
            default:
                // Next and Previous have no direction, so nothing is found.
                return -1;
        }
        // The centre must lie strictly that way; the starting item itself gives 0 and is skipped.
        if (along <= 0) {
            continue;
        }
        // Same row (or column) first, then the nearest row, then the
        // nearest in it; ties go to the first in reading order.
        const bool overlaps = across ? r.left < from.right && from.left < r.right
                                     : r.top < from.bottom && from.top < r.bottom;
        const int offset = across ? std::abs(centreX2(r) - centreX2(from)) : std::abs(centreY2(r) - centreY2(from));
        // Compared in order. With from spanning left 0 to right 10, a key spanning 12 to 22 has,
        // moving Right, along 34 − 10 = 24 and gap 2. An overlapping gap counts as 0.
        const std::tuple<bool, int, int> score{!overlaps, std::max(gap, 0), offset};
        // Strictly less, so on equal scores the earlier candidate in reading order stays.
        if (score < bestScore) {
            bestScore = score;
            best = item->id;
        }
    }
    return best;
}

int ItemFocus::move(Move how, std::span<const SkinItem> items, const Focusable& focusable) {
    // Keys for the arrows, the other items for Tab, in reading order.
    std::vector<const SkinItem*> candidates;
    const SkinItem* current = nullptr;
    const SkinItem* lastKey = nullptr;
    for (const SkinItem& item : items) {
        if (!focusable(item)) {
            continue;
        }
        if (item.id == m_item) {
            current = &item;
        }
        if (item.id == m_lastKey && item.keyIndex > 0) {
            lastKey = &item;
        }
        // Keys (keyIndex above 0) are the candidates for arrows; the other focusable items are the
        // candidates for Tab.
        if ((item.keyIndex > 0) == isArrow(how)) {
            candidates.push_back(&item);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), readsBefore);
    if (candidates.empty()) {
        // With no candidates the focus stays as it was, and the ring is not shown.
        return m_item;
    }
    int next = -1;
    if (isArrow(how)) {
        if (current == nullptr || current->keyIndex <= 0) {
            // From a button (or nothing) back to the key last focused.
            next = (lastKey != nullptr ? lastKey : candidates.front())->id;
        } else {
            next = nearestItem(candidates, current->rect, how);
            // When no key lies that way, the focus stays on the current key.
            next = next < 0 ? current->id : next;
        }
        // Remembered so that a later arrow pressed while on a button comes back here.
        m_lastKey = next;
    } else {
        const auto at = std::find(candidates.begin(), candidates.end(), current);
        const int count = static_cast<int>(candidates.size());
        int index = 0;
        if (at == candidates.end()) {
            // With no current item among the candidates, Tab starts at the first one and Shift+Tab
            // at the last.
            index = how == Move::Next ? 0 : count - 1;
        } else {
            const int here = static_cast<int>(at - candidates.begin());
            // Adding count − 1 steps back without going negative. With 3 candidates, Previous from
            // index 0 gives (0 + 2) % 3 = 2.
            index = (here + (how == Move::Next ? 1 : count - 1)) % count;
        }
        next = candidates[static_cast<std::size_t>(index)]->id;
    }
    m_item = next;
    m_shown = true;
    return m_item;
}

}  // namespace talvane68
