#pragma once

// Library commands of the key assignment window's list pages: selecting,
// creating, renaming and deleting the named entries of a library, with the
// working copy of the selected entry's steps kept in step.

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/ListLimits.h"

namespace talvane68 {

// True when the library's selected row holds an entry.
bool hasSelectedEntry(const ScrollList& library);

// Copies the working steps into the selected entry, when there is one.
void saveBack(const ScrollList& steps, ScrollList& library);
// Makes the working steps a copy of the selected entry's steps (an empty
// list with the library's row count when none is selected).
void loadSteps(const ScrollList& library, ScrollList& steps);

enum class EntryClick {
    None,      // the row holds no entry
    Selected,  // another entry is now selected and its steps loaded
    Rename,    // the row was already selected: rename it
};
// A click on library row (relative to the view): saves the steps back into
// the selected entry, then selects the clicked one and loads its steps.
EntryClick clickEntry(ScrollList& library, ScrollList& steps, std::int64_t row);

// The name New proposes: "组合键%d", "宏定义%d", "模拟击键%d" in Chinese,
// "New Combo %d", "New Macro %d", "New Emu %d" otherwise, with the first
// n from 1 that is not yet a name in the library.
std::u16string proposedEntryName(const ScrollList& library, ListKind kind, std::string_view language);

// Appends an entry with an empty name (it gets its name when the rename
// that follows is committed), selects it and loads its empty steps.
void newEntry(ScrollList& library, ScrollList& steps);

// Gives the entry at absolute index its new name; empty and duplicate names
// are taken as they are. False when the index names no entry.
bool renameEntry(ScrollList& library, std::int64_t index, const std::u16string& name);

// Removes the selected entry with its steps and loads the steps of the entry
// selected after it. False when no entry is selected.
bool deleteEntry(ScrollList& library, ScrollList& steps);

}  // namespace talvane68
