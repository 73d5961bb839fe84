#pragma once

// The kinds of list the key assignment window's pages 1 to 3 edit, and how
// many steps each may hold.

#include <cstdint>

#include "keys/ScrollList.h"

namespace talvane68 {

// The three kinds of list assignment (pageOf in editing/KeyMapSettingsModel.h
// gives the page that edits each).
enum class ListKind { Combo, Macro, Emulation };

// Most steps a list holds: combinations and emulations 6 keys; macros 799
// items with recorded delays, 1600 with a fixed interval.
constexpr int kComboKeyLimit = 6;
constexpr int kEmulationKeyLimit = 6;
constexpr int kMacroLimitRecordedDelays = 799;
constexpr int kMacroLimitFixedInterval = 1600;

// Most steps the list may hold for its kind and, for a macro, its interval mode.
inline int stepLimit(ListKind kind, const ScrollList& steps) {
    switch (kind) {
        case ListKind::Combo:
            return kComboKeyLimit;
        case ListKind::Emulation:
            return kEmulationKeyLimit;
        case ListKind::Macro:
            break;
    }
    return steps.IsAutoInterval ? kMacroLimitFixedInterval : kMacroLimitRecordedDelays;
}

// Range of a scroll bar that drives the list: its highest position shows the
// last item in the first row.
inline std::int32_t scrollRangeOf(const ScrollList& list) {
    return list.count() + list.SizeOfView - 1;
}

}  // namespace talvane68
