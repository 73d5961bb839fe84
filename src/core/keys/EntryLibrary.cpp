/*
 * Commands on a ScrollList library whose children hold each entry's steps, with a second
 * ScrollList as the working copy of the selected entry's steps. Every command that changes the
 * selection calls saveBack first, so edits in the working copy reach the old entry before
 * loadSteps overwrites them.
 */
#include "keys/EntryLibrary.h"

#include "keys/StepTexts.h"
#include "language/InterfaceLanguage.h"

namespace talvane68 {

bool hasSelectedEntry(const ScrollList& library) {
    const std::int64_t index = library.selectedIndex();
    return index >= 0 && index < library.count();
}

void saveBack(const ScrollList& steps, ScrollList& library) {
    if (hasSelectedEntry(library)) {
        library.setChildAt(library.CursorPos, steps);
    }
}

void loadSteps(const ScrollList& library, ScrollList& steps) {
    steps = library.childAt(library.CursorPos);
}

// row is relative to the view, so the index adds ViewStartAt: with ViewStartAt 10 and 12 entries,
// row 1 gives index 11, and row 2 gives 12, which is None.
EntryClick clickEntry(ScrollList& library, ScrollList& steps, std::int64_t row) {
    const std::int64_t index = std::int64_t{library.ViewStartAt} + row;
    if (row < 0 || index >= library.count()) {
        return EntryClick::None;
    }
    saveBack(steps, library);
    // A click on the selected row only saves; the working steps are not reloaded, and the rename
    // that follows keeps them.
    if (row == library.CursorPos) {
        return EntryClick::Rename;
    }
    library.CursorPos = static_cast<std::int32_t>(row);
    loadSteps(library, steps);
    return EntryClick::Selected;
}

std::u16string proposedEntryName(const ScrollList& library, ListKind kind, std::string_view language) {
    const bool chinese = languageOf(language) == Language::Chinese;
    std::u16string stem;
    switch (kind) {
        case ListKind::Combo:
            stem = chinese ? u"组合键" : u"New Combo ";
            break;
        case ListKind::Macro:
            stem = chinese ? u"宏定义" : u"New Macro ";
            break;
        case ListKind::Emulation:
            stem = chinese ? u"模拟击键" : u"New Emu ";
            break;
    }
    // Counts up from 1 until a name is free: with "New Macro 1" and "New Macro 2" taken, this
    // returns "New Macro 3".
    for (std::int64_t n = 1;; ++n) {
        std::u16string name = stem + decimalText(n);
        if (library.indexOfText(name) < 0) {
            return name;
        }
    }
}

void newEntry(ScrollList& library, ScrollList& steps) {
    saveBack(steps, library);
    library.append(std::u16string());
    loadSteps(library, steps);
}

bool renameEntry(ScrollList& library, std::int64_t index, const std::u16string& name) {
    if (index < 0 || index >= library.count()) {
        return false;
    }
    // setTextAt takes a view-relative row: index 7 with ViewStartAt 5 writes row 2.
    library.setTextAt(index - library.ViewStartAt, name);
    return true;
}

bool deleteEntry(ScrollList& library, ScrollList& steps) {
    if (!hasSelectedEntry(library)) {
        return false;
    }
    // No saveBack here, because the working steps belong to the entry being removed.
    library.removeAt(library.CursorPos);
    loadSteps(library, steps);
    return true;
}

}  // namespace talvane68
