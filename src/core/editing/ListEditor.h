#pragma once

// What the list pages of the key assignment window do (combinations, macros,
// emulations), without the window: library commands, the floating edit for
// renaming and delay editing, recording from the keyboard capture, macro
// step and setting commands, the step context menu, and undo and redo of
// every change to the working lists. It works on the window's model: its
// lists, its recording, renaming and delay-editing flags, its record of key
// events and its menu row. The window turns clicks, edit box changes and
// WM_HOOK_KEY messages into these calls and paints the lists.

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/EntryLibrary.h"
#include "editing/KeyMapSettingsModel.h"
#include "keys/KeyRecorder.h"
#include "editing/ListHistory.h"
#include "editing/MacroSettings.h"

namespace talvane68 {

class ListEditor {
public:
    // keyNames and codeToVk give the texts of keys and mouse events.
    ListEditor(KeyMapSettingsModel& model, const KeyNameMap& keyNames, const CodeTable& codeToVk,
               EventClock clock = EventClock());

    ScrollList& library(ListKind kind) { return *m_model.library(pageOf(kind)); }
    ScrollList& steps(ListKind kind) { return *m_model.steps(pageOf(kind)); }
    const ScrollList& steps(ListKind kind) const {
        return *const_cast<ListEditor*>(this)->m_model.steps(pageOf(kind));
    }

    // --- Library (left list) ---
    // A click on a library row. Rename means the floating edit is now open
    // on the entry (floatingEditText gives its name).
    EntryClick clickEntry(ListKind kind, std::int64_t row);
    // New entry, selected, with the floating edit open on it holding the
    // proposed name; the entry keeps an empty name until the edit is committed.
    void newEntry(ListKind kind, std::string_view language);
    // Deletes the selected entry; false when there is none.
    bool deleteEntry(ListKind kind);

    // --- Floating edit (box 1003) ---
    enum class FloatingEdit { None, Rename, Delay };
    FloatingEdit floatingEdit() const { return m_edit; }
    ListKind floatingEditList() const { return m_editList; }
    // Absolute index of the entry or step being edited.
    std::int64_t floatingEditIndex() const { return m_editIndex; }
    // The text the box opens with.
    const std::u16string& floatingEditText() const { return m_editText; }
    // Stores the box's text (a name as it is, a delay read and clamped) and
    // closes the edit. False when no edit was open.
    bool commitFloatingEdit(const std::u16string& boxText);
    // Closes the edit without taking the box's text: the entry or step keeps
    // what it held, and an entry just made by New takes the proposed name.
    void cancelFloatingEdit();

    // --- Recording ---
    // Starts recording into the selected entry's steps. Refused (false) when
    // the library is empty or, for a combination, single-key mode is chosen.
    bool startRecording(ListKind kind, bool singleMode = false);
    bool recording() const { return m_recorder.running(); }
    // Makes the next change a step of its own in undo, even when it changes
    // the same setting as the last one.
    void breakUndoMerge() { m_history.breakMerge(); }
    ListKind recordingKind() const { return m_recorder.kind(); }
    // Handles a WM_HOOK_KEY while recording, with the Shift keys as the
    // capture last saw them; the number of items appended.
    int handleHookKey(std::uint64_t wParam, std::uint64_t lParam, ShiftSides& shift);
    // Stops the recording and saves the steps into the selected entry.
    void stopRecording();
    // Ends a recording that could not get the keyboard: the steps are put
    // back as they were and nothing is saved.
    void abortRecording();
    // Events of the last recording dropped because the list was full.
    int droppedEvents() const { return m_recorder.dropped(); }

    // --- Steps (right list) and settings ---
    // A click on a step row; EditDelay opens the floating edit on a macro delay.
    StepClick clickStep(ListKind kind, std::int64_t row);
    void setPlayMode(std::int32_t mode);
    // Edit box changes; the result says whether the box must show the
    // clamped value. A value that does not change the list is no change.
    ClampedEntry repeatCountChanged(std::u16string_view boxText);
    ClampedEntry intervalChanged(std::u16string_view boxText);
    ClampedEntry emulationDelayChanged(std::u16string_view boxText);
    // Fixed interval (with the interval box's text) and recorded delays;
    // false when that mode was already chosen and nothing changed.
    bool chooseFixedInterval(std::u16string_view intervalBox);
    bool chooseRecordedDelays();

    // --- Context menu of macro steps ---
    // A right click on macro step row: true (and the row remembered) when it
    // holds a step, so the menu opens.
    bool openStepMenu(std::int64_t row);
    // Runs a menu command on the remembered step; false when nothing changed.
    bool runStepMenuCommand(int command);

    // --- Undo and redo (refused while a recording or a floating edit runs) ---
    bool undo();
    bool redo();
    bool canUndo() const { return !busy() && m_history.canUndo(); }
    bool canRedo() const { return !busy() && m_history.canRedo(); }

    // How full a step list is, "count/limit" (for example "799/799").
    std::u16string fullnessText(ListKind kind) const;
    bool full(ListKind kind) const;

private:
    bool busy() const { return recording() || m_edit != FloatingEdit::None; }
    // Takes the state before a change for undo.
    void recordChange(const std::string& mergeKey = {});
    void openFloatingEdit(FloatingEdit edit, ListKind kind, std::int64_t index, std::u16string text);
    void closeFloatingEdit();
    // Saves the steps of kind back into its selected entry.
    void saveSteps(ListKind kind);
    void setRecordingFlag(ListKind kind, bool on);
    // Stops a recording, keeping what it recorded or putting the steps back.
    void endRecording(bool keep);
    HistoryLists historyLists();
    template <typename Change>
    ClampedEntry settingChanged(ListKind kind, const std::string& key, Change change);

    KeyMapSettingsModel& m_model;
    const KeyNameMap& m_keyNames;
    const CodeTable& m_codeToVk;
    KeyRecorder m_recorder;
    ListHistory m_history;
    FloatingEdit m_edit = FloatingEdit::None;
    ListKind m_editList = ListKind::Combo;
    std::int64_t m_editIndex = -1;
    std::u16string m_editText;
    // A New whose name is not committed yet: its rename joins the New in undo.
    bool m_renamingNewEntry = false;
    ScrollList m_stepsBeforeRecording;
};

}  // namespace talvane68
