/*
 * Carries out the list editing of the key assignment window on the model's six lists. This covers
 * entry clicks, New, Delete, renaming and delay editing in one floating box, step recording, the
 * macro and emulation settings, and the step menu. Each edit that may alter a list first calls
 * recordChange(), which snapshots all six lists into the history. A recording that ends with its
 * steps unchanged drops that snapshot again. After a step list changes, saveSteps writes it back
 * into the library's selected entry.
 */
#include "editing/ListEditor.h"

#include "editing/MacroStepMenu.h"

namespace talvane68 {

ListEditor::ListEditor(KeyMapSettingsModel& model, const KeyNameMap& keyNames, const CodeTable& codeToVk,
                       EventClock clock)
    : m_model(model),
      m_keyNames(keyNames),
      m_codeToVk(codeToVk),
      m_recorder(keyNames, KeyEventMemory{model.keyDown, model.lastEventCode, model.lastEventTime},
                 std::move(clock)) {}

HistoryLists ListEditor::historyLists() {
    // The history snapshots and restores the lists in this order, and undo and redo are given the
    // same order.
    return {&m_model.combos,     &m_model.comboKeys, &m_model.macros,
            &m_model.macroSteps, &m_model.emus,      &m_model.emuSteps};
}

// Hands all six lists to the history together with mergeKey, which the box settings set to repeat,
// interval or delay.
void ListEditor::recordChange(const std::string& mergeKey) {
    m_history.record(historyLists(), mergeKey);
}

void ListEditor::saveSteps(ListKind kind) {
    saveBack(steps(kind), library(kind));
}

void ListEditor::setRecordingFlag(ListKind kind, bool on) {
    // Combo and Macro pick their own flags; any other kind sets the emulation flag.
    bool& flag = kind == ListKind::Combo   ? m_model.recordingCombo
                 : kind == ListKind::Macro ? m_model.recordingMacro
                                           : m_model.recordingEmu;
    flag = on;
}

void ListEditor::openFloatingEdit(FloatingEdit edit, ListKind kind, std::int64_t index, std::u16string text) {
    // Both model flags follow the edit kind, so at most one of renaming and editingDelay is set.
    m_model.renaming = edit == FloatingEdit::Rename;
    m_model.editingDelay = edit == FloatingEdit::Delay;
    m_edit = edit;
    m_editList = kind;
    m_editIndex = index;
    m_editText = std::move(text);
}

EntryClick ListEditor::clickEntry(ListKind kind, std::int64_t row) {
    ScrollList& entries = library(kind);
    // The free function performs the click; only a Rename result opens the box, showing the
    // selected entry's current name.
    const EntryClick click = talvane68::clickEntry(entries, steps(kind), row);
    if (click == EntryClick::Rename) {
        // Marks an existing entry's rename, so cancelling leaves its name untouched.
        m_renamingNewEntry = false;
        openFloatingEdit(FloatingEdit::Rename, kind, entries.selectedIndex(),
                         entries.textAt(entries.CursorPos));
    }
    return click;
}

void ListEditor::newEntry(ListKind kind, std::string_view language) {
    // The snapshot comes before New, so one undo removes both the entry and the name it is given.
    recordChange();
    ScrollList& entries = library(kind);
    talvane68::newEntry(entries, steps(kind));
    m_renamingNewEntry = true;
    // The proposed name becomes m_editText, which cancel falls back to.
    openFloatingEdit(FloatingEdit::Rename, kind, entries.selectedIndex(),
                     proposedEntryName(entries, kind, language));
}

bool ListEditor::deleteEntry(ListKind kind) {
    // Without a selected entry nothing is deleted and no history step is made.
    if (!hasSelectedEntry(library(kind))) {
        return false;
    }
    recordChange();
    return talvane68::deleteEntry(library(kind), steps(kind));
}

void ListEditor::closeFloatingEdit() {
    m_edit = FloatingEdit::None;
    m_model.renaming = m_model.editingDelay = false;
    m_renamingNewEntry = false;
}

void ListEditor::cancelFloatingEdit() {
    // An entry just made by New keeps the name it was offered rather than
    // none; any other edit leaves the text as it was.
    if (m_edit == FloatingEdit::Rename && m_renamingNewEntry) {
        renameEntry(library(m_editList), m_editIndex, m_editText);
    }
    closeFloatingEdit();
}

bool ListEditor::commitFloatingEdit(const std::u16string& boxText) {
    // Read before closeFloatingEdit clears them.
    const FloatingEdit edit = m_edit;
    const bool newEntryName = m_renamingNewEntry;
    closeFloatingEdit();
    if (edit == FloatingEdit::Rename) {
        ScrollList& entries = library(m_editList);
        // An index no longer in the list, or an unchanged name, records and changes nothing.
        if (m_editIndex < entries.count() && entries.items()[m_editIndex] != boxText) {
            // The name of a new entry belongs to the New, one step in undo.
            if (!newEntryName) {
                recordChange();
            }
            renameEntry(entries, m_editIndex, boxText);
        }
    } else if (edit == FloatingEdit::Delay) {
        ScrollList& list = steps(m_editList);
        // The box text is compared with the step in its committed form.
        const std::u16string delay = committedDelay(boxText);
        if (m_editIndex < list.count() && list.items()[m_editIndex] != delay) {
            recordChange();
            replaceStep(list, m_editIndex, delay);
            // The changed step also goes back into its library entry.
            saveSteps(m_editList);
        }
    }
    // True whenever a floating edit was open, whatever its outcome.
    return edit != FloatingEdit::None;
}

bool ListEditor::startRecording(ListKind kind, bool singleMode) {
    // Refused while a recording runs, when no library entry is selected, or for combinations in
    // single-key mode.
    if (recording() || !hasSelectedEntry(library(kind)) || (kind == ListKind::Combo && singleMode)) {
        return false;
    }
    recordChange();
    // This copy restores the steps on abort and shows whether the recording changed anything.
    m_stepsBeforeRecording = steps(kind);
    m_recorder.start(kind, steps(kind));
    setRecordingFlag(kind, true);
    return true;
}

int ListEditor::handleHookKey(std::uint64_t wParam, std::uint64_t lParam, ShiftSides& shift) {
    if (!recording()) {
        return 0;
    }
    // Returns 0 when not recording; otherwise the hook event goes to the recorder together with
    // the step list of the kind being recorded.
    return m_recorder.handle(wParam, lParam, shift, steps(m_recorder.kind()));
}

void ListEditor::stopRecording() {
    endRecording(true);
}

void ListEditor::abortRecording() {
    endRecording(false);
}

void ListEditor::endRecording(bool keep) {
    if (!recording()) {
        return;
    }
    m_recorder.stop();
    const ListKind kind = m_recorder.kind();
    setRecordingFlag(kind, false);
    if (!keep) {
        // Abort restores the steps as they were before recording.
        steps(kind) = m_stepsBeforeRecording;
    }
    saveSteps(kind);
    // When the steps end up identical to before, the snapshot taken by startRecording is removed,
    // so no empty undo step is left.
    if (identicalLists(steps(kind), m_stepsBeforeRecording)) {
        m_history.dropLast();
    }
}

StepClick ListEditor::clickStep(ListKind kind, std::int64_t row) {
    ScrollList& list = steps(kind);
    // The third argument tells clickStep whether the list belongs to a macro; EditDelay opens the
    // box on the step's delay number.
    const StepClick click = talvane68::clickStep(list, row, kind == ListKind::Macro);
    if (click == StepClick::EditDelay) {
        openFloatingEdit(FloatingEdit::Delay, kind, list.selectedIndex(),
                         delayNumberText(list.textAt(list.CursorPos)));
    }
    return click;
}

template <typename Change>
ClampedEntry ListEditor::settingChanged(ListKind kind, const std::string& key, Change change) {
    ScrollList& list = steps(kind);
    // The change runs on a copy. Only when the copy differs is a history step recorded, the list
    // replaced and the entry updated.
    ScrollList changed = list;
    const ClampedEntry entry = change(changed);
    if (!changed.equals(list)) {
        recordChange(key);
        list = std::move(changed);
        saveSteps(kind);
    }
    // The clamped entry is returned whether or not the list changed.
    return entry;
}

void ListEditor::setPlayMode(std::int32_t mode) {
    settingChanged(ListKind::Macro, {}, [&](ScrollList& list) {
        talvane68::setPlayMode(list, mode);
        return ClampedEntry{mode, false};
    });
}

ClampedEntry ListEditor::repeatCountChanged(std::u16string_view boxText) {
    return settingChanged(ListKind::Macro, "repeat",
                          [&](ScrollList& list) { return setRepeatCount(list, boxText); });
}

ClampedEntry ListEditor::intervalChanged(std::u16string_view boxText) {
    return settingChanged(ListKind::Macro, "interval",
                          [&](ScrollList& list) { return setInterval(list, boxText); });
}

ClampedEntry ListEditor::emulationDelayChanged(std::u16string_view boxText) {
    return settingChanged(ListKind::Emulation, "delay",
                          [&](ScrollList& list) { return setEmulationDelay(list, boxText); });
}

bool ListEditor::chooseFixedInterval(std::u16string_view intervalBox) {
    bool chosen = false;
    settingChanged(ListKind::Macro, {}, [&](ScrollList& list) {
        ClampedEntry interval{};
        // The interval to return comes back through the out-parameter.
        chosen = talvane68::chooseFixedInterval(list, intervalBox, interval);
        return interval;
    });
    return chosen;
}

bool ListEditor::chooseRecordedDelays() {
    bool chosen = false;
    settingChanged(ListKind::Macro, {}, [&](ScrollList& list) {
        chosen = talvane68::chooseRecordedDelays(list);
        // Delay is read from the copy after the change.
        return ClampedEntry{list.Delay, false};
    });
    return chosen;
}

bool ListEditor::openStepMenu(std::int64_t row) {
    const ScrollList& list = m_model.macroSteps;
    // row counts from the top of the view; adding ViewStartAt gives the list index. For example,
    // row 2 with the view starting at 10 is step 12.
    const std::int64_t index = std::int64_t{list.ViewStartAt} + row;
    if (row < 0 || index >= list.count()) {
        return false;
    }
    // Remembers the step that runStepMenuCommand will act on.
    m_model.menuRow = static_cast<int>(index);
    return true;
}

bool ListEditor::runStepMenuCommand(int command) {
    // Working on a copy means a refused command records no history and changes nothing.
    ScrollList changed = m_model.macroSteps;
    if (!runMacroMenuCommand(changed, m_model.menuRow, command, m_keyNames, m_codeToVk)) {
        return false;
    }
    recordChange();
    m_model.macroSteps = std::move(changed);
    saveSteps(ListKind::Macro);
    return true;
}

bool ListEditor::undo() {
    // While busy() holds, the history is not touched.
    return !busy() && m_history.undo(historyLists());
}

bool ListEditor::redo() {
    return !busy() && m_history.redo(historyLists());
}

std::u16string ListEditor::fullnessText(ListKind kind) const {
    const ScrollList& list = steps(kind);
    // Example: 12 steps under a limit of 48 read "12/48".
    return decimalText(list.count()) + u"/" + decimalText(stepLimit(kind, list));
}

bool ListEditor::full(ListKind kind) const {
    const ScrollList& list = steps(kind);
    // The list is full once its count reaches the limit or passes it.
    return list.count() >= stepLimit(kind, list);
}

}  // namespace talvane68
