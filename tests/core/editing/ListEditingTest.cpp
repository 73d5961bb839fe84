/*
 * Tests ListEditor, which edits the macro, emulation and combination libraries held in a
 * KeyMapSettingsModel. It covers selecting, naming, creating and deleting entries, recording hook
 * keys into the selected entry, editing steps by clicks and by the macro step menu, clamping
 * edit-box values, and undo and redo. The shown steps are a working copy that is written back into
 * the selected entry's child list when another entry is selected, recording stops or a setting
 * changes. The fixture gives the editor a clock driven by nowMs, so recorded delays come out
 * exactly. runMacroMenuCommand and macroStepMenu are also tested on their own against the shared
 * key tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/ListEditor.h"
#include "editing/MacroStepMenu.h"
#include "profile/KeyboardProfile.h"
#include "tests/core/editing/KeyTables.h"

namespace talvane68 {
namespace {

using Texts = std::vector<std::u16string>;

// fixedInterval sets IsAutoInterval, the mode in which steps hold only events and no delay rows.
ScrollList stepsOf(const Texts& texts, bool fixedInterval = false) {
    ScrollList list(kMacroViewSize);
    for (const auto& text : texts) {
        list.append(text);
    }
    list.IsAutoInterval = fixedInterval;
    return list;
}

// An editor over lists whose macro library holds entries "M1" (with steps)
// and "M2" (empty), M1 selected, and one emulation and combination entry.
struct Editing : ::testing::Test {
    KeyMapSettingsModel lists;
    // Tests advance this to space recorded events; the clock turns it into nanoseconds.
    std::int64_t nowMs = 1000;
    ShiftSides shift;
    ListEditor editor{lists, keyTables().names, keyTables().codeToVk,
                      EventClock([this] { return nowMs * 1'000'000; })};

    // A press of A, a delay and its release, as stored in a macro with recorded delays.
    const Texts tap = {u"A  ↓↓", u"[85 ms]", u"A  ↑↑"};

    Editing() {
        lists.macros.append(u"M1");
        lists.macros.setChildAt(0, stepsOf(tap));
        lists.macros.append(u"M2");
        lists.macros.CursorPos = 0;
        // macroSteps starts as a copy of entry 0's steps, the working copy the editor changes.
        lists.macroSteps = lists.macros.childAt(0);
        lists.emus.append(u"E1");
        lists.combos.append(u"C1");
    }
    const Texts& steps() const { return lists.macroSteps.items(); }
    const ScrollList& savedMacro(int index) const { return lists.macros.children()[index]; }
    void menu(std::int64_t index, int command) {
        // openStepMenu takes a row within the view, so the list index is shifted by ViewStartAt.
        ASSERT_TRUE(editor.openStepMenu(index - lists.macroSteps.ViewStartAt));
        ASSERT_TRUE(editor.runStepMenuCommand(command));
    }
};

TEST_F(Editing, SelectingAnEntrySavesTheStepsBackFirst) {
    lists.macroSteps.append(u"B  ↓↓");
    // Selecting entry 1 saves the four shown steps into entry 0, then loads entry 1's empty list.
    // Row 5 lies past both entries and does nothing.
    EXPECT_EQ(editor.clickEntry(ListKind::Macro, 1), EntryClick::Selected);
    EXPECT_EQ(savedMacro(0).count(), 4);
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(editor.clickEntry(ListKind::Macro, 5), EntryClick::None);

    // A click on the selected row opens the rename on it.
    EXPECT_EQ(editor.clickEntry(ListKind::Macro, 1), EntryClick::Rename);
    EXPECT_EQ(editor.floatingEdit(), ListEditor::FloatingEdit::Rename);
    EXPECT_EQ(editor.floatingEditText(), u"M2");
    EXPECT_TRUE(editor.commitFloatingEdit(u""));  // empty names are taken as they are
    EXPECT_EQ(lists.macros.items(), (Texts{u"M1", u""}));
}

TEST_F(Editing, NewProposesTheFirstUnusedNumber) {
    // The offered name takes the lowest number no entry uses. The new entry is added and selected
    // at index 2 but stays unnamed until the commit.
    editor.newEntry(ListKind::Macro, "en-US");
    EXPECT_EQ(editor.floatingEditText(), u"New Macro 1");
    EXPECT_EQ(lists.macros.textAt(lists.macros.CursorPos), u"");  // named only on commit
    EXPECT_EQ(lists.macros.selectedIndex(), 2);
    EXPECT_TRUE(steps().empty());
    editor.commitFloatingEdit(editor.floatingEditText());

    editor.newEntry(ListKind::Macro, "en-US");
    EXPECT_EQ(editor.floatingEditText(), u"New Macro 2");
    editor.commitFloatingEdit(editor.floatingEditText());

    // Renaming the first frees its number.
    editor.clickEntry(ListKind::Macro, 2);
    editor.clickEntry(ListKind::Macro, 2);
    editor.commitFloatingEdit(u"Typing");
    editor.newEntry(ListKind::Macro, "en-US");
    EXPECT_EQ(editor.floatingEditText(), u"New Macro 1");
    editor.cancelFloatingEdit();

    // Captions follow the locale passed in, and each list kind counts its own numbers.
    editor.newEntry(ListKind::Combo, "zh-CN");
    EXPECT_EQ(editor.floatingEditText(), u"组合键1");
    editor.newEntry(ListKind::Emulation, "zh-CN");
    EXPECT_EQ(editor.floatingEditText(), u"模拟击键1");
    editor.newEntry(ListKind::Emulation, "en-US");
    EXPECT_EQ(editor.floatingEditText(), u"New Emu 1");
}

TEST_F(Editing, CancellingTheFloatingEditKeepsWhatWasThere) {
    // A new entry keeps the name it was offered, and the New is one undo step.
    editor.newEntry(ListKind::Macro, "en-US");
    editor.cancelFloatingEdit();
    EXPECT_EQ(editor.floatingEdit(), ListEditor::FloatingEdit::None);
    EXPECT_EQ(lists.macros.items(), (Texts{u"M1", u"M2", u"New Macro 1"}));
    // Undo removes the whole new entry, so adding and naming are one step.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(lists.macros.items(), (Texts{u"M1", u"M2"}));

    // A rename and a delay edit leave the text as it was.
    editor.clickEntry(ListKind::Macro, 0);
    ASSERT_EQ(editor.clickEntry(ListKind::Macro, 0), EntryClick::Rename);
    editor.cancelFloatingEdit();
    // The first click selects the delay step, the second opens its delay edit.
    editor.clickStep(ListKind::Macro, 1);
    ASSERT_EQ(editor.clickStep(ListKind::Macro, 1), StepClick::EditDelay);
    editor.cancelFloatingEdit();
    EXPECT_EQ(lists.macros.items(), (Texts{u"M1", u"M2"}));
    EXPECT_EQ(steps(), tap);
    EXPECT_FALSE(editor.canUndo());  // a cancelled edit is no change
}

TEST_F(Editing, DeleteRemovesTheSelectedEntryAndLoadsTheNextSelection) {
    // Deleting M2 selects M1 and loads its steps. Deleting M1 empties the library, so a third
    // delete returns false. The emptied step list keeps its macro view size.
    editor.clickEntry(ListKind::Macro, 1);
    EXPECT_TRUE(editor.deleteEntry(ListKind::Macro));
    EXPECT_EQ(lists.macros.items(), (Texts{u"M1"}));
    EXPECT_EQ(steps(), tap);
    EXPECT_TRUE(editor.deleteEntry(ListKind::Macro));
    EXPECT_FALSE(editor.deleteEntry(ListKind::Macro));
    EXPECT_EQ(lists.macroSteps.SizeOfView, kMacroViewSize);
}

TEST_F(Editing, RecordingIsRefusedWithoutAnEntryOrInSingleKeyMode) {
    // Combination recording is refused in single-key mode, and emulation recording with no entry
    // to record into. Once a combination records, no second recording starts.
    EXPECT_FALSE(editor.startRecording(ListKind::Combo, true));
    lists.emus = ScrollList(kEmulationViewSize);
    EXPECT_FALSE(editor.startRecording(ListKind::Emulation));
    ASSERT_TRUE(editor.startRecording(ListKind::Combo, false));
    EXPECT_FALSE(editor.startRecording(ListKind::Macro));  // one at a time
}

TEST_F(Editing, RecordingLandsInTheSelectedEntryOnStop) {
    ASSERT_TRUE(editor.startRecording(ListKind::Macro));
    // B is pressed and released 120 ms later, but the steps reach entry 0 only when stopRecording
    // writes them.
    editor.handleHookKey(0x42, 0, shift);
    nowMs += 120;
    editor.handleHookKey(0x80000042, 0, shift);
    EXPECT_EQ(savedMacro(0).items(), tap);  // not before the stop
    editor.stopRecording();
    EXPECT_EQ(savedMacro(0).items(), (Texts{u"B  ↓↓", u"[120 ms]", u"B  ↑↑"}));
    // The fullness text shows the steps used over the limit of a macro with recorded delays, 799.
    EXPECT_EQ(editor.fullnessText(ListKind::Macro), u"3/799");
    EXPECT_FALSE(lists.recordingMacro);

    // A recording that cannot get the keyboard leaves the steps as they were.
    ASSERT_TRUE(editor.startRecording(ListKind::Macro));
    EXPECT_TRUE(lists.recordingMacro);
    // Starting a recording clears the shown steps.
    EXPECT_TRUE(steps().empty());
    // Aborting brings the shown steps back. The following undo reaching tap shows that the aborted
    // recording added no undo step.
    editor.abortRecording();
    EXPECT_FALSE(lists.recordingMacro);
    EXPECT_EQ(steps(), (Texts{u"B  ↓↓", u"[120 ms]", u"B  ↑↑"}));
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(steps(), tap);  // the aborted one left no step in undo
}

TEST_F(Editing, DelayStepsAreEditedInPlace) {
    // On a delay step the first click selects and the second opens an edit holding just the
    // number.
    EXPECT_EQ(editor.clickStep(ListKind::Macro, 1), StepClick::Selected);
    EXPECT_EQ(editor.clickStep(ListKind::Macro, 1), StepClick::EditDelay);
    EXPECT_EQ(editor.floatingEditText(), u"85");
    struct Case {
        std::u16string typed, stored;
    };
    // Typed text becomes 0 to 65535: non-numbers and negatives give 0, larger values give 65535,
    // and a leading space and trailing letters are passed over, so " 12ms" gives 12. Each commit
    // is saved into entry 0 at once.
    for (const Case& c : {Case{u"250", u"[250 ms]"}, Case{u"abc", u"[0 ms]"}, Case{u"70000", u"[65535 ms]"},
                          Case{u"-3", u"[0 ms]"}, Case{u" 12ms", u"[12 ms]"}}) {
        editor.clickStep(ListKind::Macro, 1);
        editor.commitFloatingEdit(c.typed);
        EXPECT_EQ(savedMacro(0).items()[1], c.stored) << std::string(c.typed.begin(), c.typed.end());
    }
    // Key steps and emulation steps are only selected.
    editor.clickStep(ListKind::Macro, 0);
    EXPECT_EQ(editor.clickStep(ListKind::Macro, 0), StepClick::None);
    lists.emuSteps = stepsOf({u"[5 ms]", u"B"});
    EXPECT_EQ(editor.clickStep(ListKind::Emulation, 0), StepClick::Selected);
    EXPECT_EQ(editor.clickStep(ListKind::Emulation, 0), StepClick::None);
    EXPECT_EQ(editor.clickStep(ListKind::Emulation, 7), StepClick::None);
}

TEST_F(Editing, EditBoxesAreClamped) {
    struct Case {
        // Each case calls one of the three box handlers through a member pointer.
        ClampedEntry (ListEditor::*change)(std::u16string_view);
        std::u16string typed;
        std::int32_t value;
        bool boxReset;
    };
    // Repeat counts keep to 1 to 255, intervals to 0 to 60000 and emulation delays to at most
    // 6000. changed is true when the box must show the clamped value instead of the typed text. An
    // empty interval box reads as 0 with no reset.
    const Case cases[] = {
        {&ListEditor::repeatCountChanged, u"0", 1, true},
        {&ListEditor::repeatCountChanged, u"300", 255, true},
        {&ListEditor::repeatCountChanged, u"17", 17, false},
        {&ListEditor::intervalChanged, u"-5", 0, true},
        {&ListEditor::intervalChanged, u"60001", 60000, true},
        {&ListEditor::intervalChanged, u"", 0, false},
        {&ListEditor::emulationDelayChanged, u"7000", 6000, true},
        {&ListEditor::emulationDelayChanged, u"5999", 5999, false},
    };
    for (const Case& c : cases) {
        const ClampedEntry entry = (editor.*c.change)(c.typed);
        EXPECT_EQ(entry.value, c.value);
        EXPECT_EQ(entry.changed, c.boxReset);
    }
    // Each value is saved into the selected entry: the last repeat count, 17, the last interval,
    // the empty box's 0, and the last emulation delay, 5999.
    EXPECT_EQ(savedMacro(0).Cycles, 17);
    EXPECT_EQ(savedMacro(0).Delay, 0);
    EXPECT_EQ(lists.emus.children()[0].Delay, 5999);
}

TEST_F(Editing, IntervalModesConvertTheSteps) {
    lists.macroSteps.Delay = 777;
    // The fixed interval drops the delay rows and stores 30 in Delay, overriding the 777 set on
    // the working copy, and the limit becomes 1600.
    EXPECT_TRUE(editor.chooseFixedInterval(u"30"));
    EXPECT_EQ(steps(), (Texts{u"A  ↓↓", u"A  ↑↑"}));
    EXPECT_TRUE(savedMacro(0).IsAutoInterval);
    EXPECT_EQ(savedMacro(0).Delay, 30);
    EXPECT_EQ(editor.fullnessText(ListKind::Macro), u"2/1600");

    // Choosing it again does nothing: it would drop key events.
    EXPECT_FALSE(editor.chooseFixedInterval(u"30"));
    EXPECT_EQ(steps().size(), 2u);

    // Going back puts a delay row from Delay, here 30 ms, between each two events.
    EXPECT_TRUE(editor.chooseRecordedDelays());
    EXPECT_EQ(steps(), (Texts{u"A  ↓↓", u"[30 ms]", u"A  ↑↑"}));
    EXPECT_FALSE(savedMacro(0).IsAutoInterval);
    // And again does nothing: it would put delays between delays.
    EXPECT_FALSE(editor.chooseRecordedDelays());
    EXPECT_EQ(steps().size(), 3u);
}

// A full fixed-interval macro has 1600 events: with a delay between each two
// only the first 400 fit the 799 steps a macro with delays may hold.
TEST_F(Editing, RecordedDelaysKeepTheMacroWithinItsLimit) {
    ASSERT_TRUE(editor.chooseFixedInterval(u"30"));
    ScrollList full = lists.macroSteps;
    // Fills the list to 1600 events, alternating press and release.
    for (int i = full.count(); i < kMacroLimitFixedInterval; ++i) {
        full.append(i % 2 == 0 ? u"A  ↓↓" : u"A  ↑↑");
    }
    lists.macroSteps = full;
    // 400 events and 399 delays make 799 steps. The 400th event has index 399, an odd index, so it
    // is a release.
    EXPECT_TRUE(editor.chooseRecordedDelays());
    ASSERT_EQ(steps().size(), static_cast<std::size_t>(kMacroLimitRecordedDelays));
    EXPECT_EQ(steps().front(), u"A  ↓↓");
    EXPECT_EQ(steps()[1], u"[30 ms]");
    EXPECT_EQ(steps().back(), u"A  ↑↑");  // event 400
    EXPECT_EQ(editor.fullnessText(ListKind::Macro), u"799/799");
}

TEST_F(Editing, PlayModeIsSavedIntoTheEntry) {
    // The play mode goes straight into the selected entry.
    editor.setPlayMode(2);
    EXPECT_EQ(savedMacro(0).PlayMode, 2);
}

TEST(MacroStepMenu, MouseEventsGoBeforeTheClickedStep) {
    const auto& t = keyTables();
    struct Case {
        Texts steps;
        bool fixed;
        int index, command;
        Texts expected;
    };
    // A click inserts two events; with recorded delays each inserted event is followed by [0 ms].
    // On a delay step the new [0 ms] goes first, so rows still alternate, while fixed-interval
    // lists get the events alone.
    const Case cases[] = {
        // A click on a key step brings each event its own delay.
        {{u"A  ↓↓"},
         false,
         0,
         kMenuLeftClick,
         {u"Mouse Key Left", u"[0 ms]", u"Mouse Key Left", u"[0 ms]", u"A  ↓↓"}},
        // On a delay step the new delay goes first.
        {{u"A  ↓↓", u"[85 ms]", u"A  ↑↑"},
         false,
         1,
         kMenuRightPress,
         {u"A  ↓↓", u"[0 ms]", u"Mouse Key Right", u"[85 ms]", u"A  ↑↑"}},
        {{u"A  ↓↓", u"[85 ms]", u"A  ↑↑"},
         false,
         2,
         kMenuMiddleRelease,
         {u"A  ↓↓", u"[85 ms]", u"Mouse Key Middle", u"[0 ms]", u"A  ↑↑"}},
        {{u"A  ↓↓", u"A  ↑↑"}, true, 1, kMenuWheelDown, {u"A  ↓↓", u"Mouse Wheel Dn", u"A  ↑↑"}},
        {{u"A  ↓↓"}, true, 0, kMenuWheelUp, {u"Mouse Wheel Up", u"A  ↓↓"}},
        {{u"A  ↓↓"}, true, 0, kMenuRightClick, {u"Mouse Key Right", u"Mouse Key Right", u"A  ↓↓"}},
        // Delete takes the step and its partner so events and delays alternate:
        // an event's delay after it, the last event's before it, a delay's event.
        {{u"A  ↓↓", u"[1 ms]", u"B  ↓↓", u"[2 ms]", u"C  ↓↓"},
         false,
         2,
         kMenuDelete,
         {u"A  ↓↓", u"[1 ms]", u"C  ↓↓"}},
        {{u"A  ↓↓", u"[1 ms]", u"B  ↓↓", u"[2 ms]", u"C  ↓↓"},
         false,
         4,
         kMenuDelete,
         {u"A  ↓↓", u"[1 ms]", u"B  ↓↓"}},
        {{u"A  ↓↓", u"[1 ms]", u"B  ↓↓", u"[2 ms]", u"C  ↓↓"},
         false,
         3,
         kMenuDelete,
         {u"A  ↓↓", u"[1 ms]", u"C  ↓↓"}},
        {{u"A  ↓↓"}, false, 0, kMenuDelete, {}},
        {{u"A  ↓↓", u"B  ↓↓", u"C  ↓↓"}, false, 1, kMenuDelete, {u"A  ↓↓", u"C  ↓↓"}},  // no delay beside it
        {{u"A  ↓↓", u"B  ↓↓", u"C  ↓↓"}, true, 0, kMenuDelete, {u"B  ↓↓", u"C  ↓↓"}},
    };
    for (const Case& c : cases) {
        ScrollList steps = stepsOf(c.steps, c.fixed);
        EXPECT_TRUE(runMacroMenuCommand(steps, c.index, c.command, t.names, t.codeToVk));
        EXPECT_EQ(steps.items(), c.expected) << c.command << " at " << c.index;
    }
    ScrollList steps = stepsOf({u"A  ↓↓"});
    // Index 1 lies past the only step, and 1146 is past the menu's last command, so both return
    // false and change nothing.
    EXPECT_FALSE(runMacroMenuCommand(steps, 1, kMenuLeftPress, t.names, t.codeToVk));
    EXPECT_FALSE(runMacroMenuCommand(steps, 0, 1146, t.names, t.codeToVk));
    EXPECT_EQ(steps.count(), 1);
}

TEST(MacroStepMenu, InsertionsAreTrimmedToTheLimit) {
    const auto& t = keyTables();
    for (const bool fixed : {false, true}) {
        const int limit = fixed ? 1600 : 799;
        ScrollList steps = stepsOf({}, fixed);
        // Fills each list to its limit: 799 alternating steps, or 1600 events.
        for (int i = 0; i < limit; ++i) {
            steps.append(!fixed && i % 2 ? u"[5 ms]" : u"K");
        }
        EXPECT_TRUE(runMacroMenuCommand(steps, 0, kMenuLeftClick, t.names, t.codeToVk));
        // Inserting at the front keeps the count at the limit; the new event leads and the list
        // still ends on a K.
        EXPECT_EQ(steps.count(), limit);
        EXPECT_EQ(steps.items().front(), u"Mouse Key Left");
        EXPECT_EQ(steps.items().back(), u"K");
    }
}

TEST(MacroStepMenu, CaptionsInBothLanguages) {
    const auto menu = macroStepMenu();
    // Five menu entries with English and Chinese captions. Their actions carry commands 1135 to
    // 1145 in order, and the fifth entry is Delete with its own command.
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(std::u16string(menu[0].en), u"Left Click");
    EXPECT_EQ(std::u16string(menu[3].zh), u"滚轮");
    EXPECT_EQ(menu[4].command, kMenuDelete);
    EXPECT_EQ(std::u16string(menu[4].zh), u"删除");
    std::vector<int> commands;
    for (const auto& entry : menu) {
        for (const auto& action : entry.actions) {
            commands.push_back(action.command);
        }
    }
    EXPECT_EQ(commands, (std::vector<int>{1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144, 1145}));
    EXPECT_EQ(std::u16string(menu[2].actions[2].en), u"Click");
    EXPECT_EQ(std::u16string(menu[3].actions[1].zh), u"后翻");
}

TEST_F(Editing, EveryKindOfChangeUndoesAndRedoes) {
    const KeyMapSettingsModel start = lists;
    struct Change {
        const char* name;
        std::function<void()> run;
    };
    // Eleven changes of different kinds, each run on the state the one before left.
    const Change changes[] = {
        {"record",
         [&] {
             editor.startRecording(ListKind::Macro);
             editor.handleHookKey(0x43, 0, shift);
             nowMs += 50;
             editor.handleHookKey(0x80000043, 0, shift);
             editor.stopRecording();
         }},
        {"menu insert", [&] { menu(0, kMenuLeftPress); }},
        {"menu delete", [&] { menu(0, kMenuDelete); }},
        {"delay edit",
         [&] {
             editor.clickStep(ListKind::Macro, 1);
             editor.clickStep(ListKind::Macro, 1);
             editor.commitFloatingEdit(u"9");
         }},
        {"play mode", [&] { editor.setPlayMode(1); }},
        {"repeat count", [&] { editor.repeatCountChanged(u"12"); }},
        {"fixed interval", [&] { editor.chooseFixedInterval(u"40"); }},
        {"rename",
         [&] {
             editor.clickEntry(ListKind::Macro, 0);
             editor.commitFloatingEdit(u"Renamed");
         }},
        {"new",
         [&] {
             editor.newEntry(ListKind::Emulation, "en-US");
             editor.commitFloatingEdit(editor.floatingEditText());
         }},
        {"delete", [&] { editor.deleteEntry(ListKind::Combo); }},
        {"emulation delay", [&] { editor.emulationDelayChanged(u"100"); }},
    };
    for (const Change& change : changes) {
        const KeyMapSettingsModel before = lists;
        change.run();
        const KeyMapSettingsModel after = lists;
        // A change that left all three libraries equal would make the undo check meaningless.
        ASSERT_FALSE(identicalLists(after.macros, before.macros) && identicalLists(after.emus, before.emus) &&
                     identicalLists(after.combos, before.combos))
            << change.name << " changed nothing";
        ASSERT_TRUE(editor.undo()) << change.name;
        EXPECT_TRUE(identicalLists(lists.macros, before.macros)) << change.name;
        EXPECT_TRUE(lists.macroSteps.equals(before.macroSteps)) << change.name;  // selection is no change
        EXPECT_TRUE(identicalLists(lists.emus, before.emus)) << change.name;
        EXPECT_TRUE(identicalLists(lists.combos, before.combos)) << change.name;
        // Redo must give back the exact libraries taken just after the change.
        ASSERT_TRUE(editor.redo()) << change.name;
        EXPECT_TRUE(identicalLists(lists.macros, after.macros)) << change.name;
        EXPECT_TRUE(identicalLists(lists.emus, after.emus)) << change.name;
        EXPECT_TRUE(identicalLists(lists.combos, after.combos)) << change.name;
    }
    // Undoing everything returns to the start, one step per change.
    int steps = 0;
    while (editor.undo()) {
        ++steps;
    }
    // The count equals the number of changes, so each change was exactly one undo step.
    EXPECT_EQ(steps, static_cast<int>(std::size(changes)));
    EXPECT_TRUE(identicalLists(lists.macros, start.macros));
    EXPECT_TRUE(identicalLists(lists.emus, start.emus));
    EXPECT_TRUE(identicalLists(lists.combos, start.combos));
}

TEST_F(Editing, UndoJoinsTypingAndWaitsForRecordingAndEdits) {
    editor.repeatCountChanged(u"1");
    editor.repeatCountChanged(u"12");
    editor.repeatCountChanged(u"120");
    // The three typed values join into one undo step, and the repeated value adds none, so a
    // single undo returns Cycles to 1 and no more remain.
    editor.repeatCountChanged(u"120");  // the box set back by a repaint
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(savedMacro(0).Cycles, 1);
    EXPECT_FALSE(editor.undo());

    ASSERT_TRUE(editor.startRecording(ListKind::Macro));
    // While recording, undo is unavailable.
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.undo());
    editor.stopRecording();  // nothing recorded over nothing: still a change (steps emptied)
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(steps(), tap);

    editor.clickEntry(ListKind::Macro, 0);  // rename open
    EXPECT_FALSE(editor.undo());
    editor.commitFloatingEdit(u"M1");  // same name: no change
    // The unchanged name records nothing, so the redo step left by the earlier undo is still
    // there.
    EXPECT_TRUE(editor.canRedo());
}

}  // namespace
}  // namespace talvane68
