// Whether the profile holds edits that were kept nowhere: each part counts as
// kept only by what keeps that part.

#include <gtest/gtest.h>

#include <functional>

#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

using Part = KeptContent::Part;

// Each case makes one edit, keeps a part that does not cover it and checks the difference remains,
// then keeps the narrowest part that does cover it and checks the difference is gone.
TEST(KeptContentTest, AnEditCountsUntilThePartItChangedIsKept) {
    struct Case {
        const char* name;
        std::function<void(KeyboardProfile&)> edit;
        Part keptBy;     // the narrowest part that keeps the edit
        Part notKeptBy;  // a part that does not
    };
    // The library entries list Everything as their narrowest keeper, so neither KeyAssignments nor
    // Colours covers them.
    const Case cases[] = {
        {"key mode", [](KeyboardProfile& p) { p.keyMode[slot(3, 1)] = 2; }, Part::KeyAssignments,
         Part::Colours},
        {"key code", [](KeyboardProfile& p) { p.keyCode[slot(69, 0)] = 43; }, Part::KeyAssignments,
         Part::Colours},
        {"macro play setting", [](KeyboardProfile& p) { p.keyList[slot(5, 0)].Cycles = 4; },
         Part::KeyAssignments, Part::Colours},
        {"item in a child list",
         [](KeyboardProfile& p) {
             // Appends an item and then gives that item a child list holding its own item.
             p.keyList[slot(5, 0)].append(u"A");
             ScrollList child;
             child.append(u"B");
             p.keyList[slot(5, 0)].setChildAt(0, child);
         },
         Part::KeyAssignments, Part::Colours},
        {"colour",
         [](KeyboardProfile& p) {
             p.keyColor[69] = {0, 0, 1};
         },
         Part::Colours, Part::KeyAssignments},
        {"predefined macro", [](KeyboardProfile& p) { p.predefinedMacros.append(u"m"); }, Part::Everything,
         Part::KeyAssignments},
        {"predefined emulation delay", [](KeyboardProfile& p) { p.predefinedEmus.Delay = 99; },
         Part::Everything, Part::Colours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the tables, restores the defaults and keeps everything, giving each case the same
        // baseline, which the next check confirms matches.
        KeyboardProfile profile;
        profile.buildKeyTables();
        profile.restoreDefaults();
        profile.kept.keep(profile, Part::Everything);
        EXPECT_FALSE(profile.kept.differsFrom(profile));

        c.edit(profile);
        EXPECT_TRUE(profile.kept.differsFrom(profile));
        // Keeping a part that does not cover the edit must not hide it.
        profile.kept.keep(profile, c.notKeptBy);
        EXPECT_TRUE(profile.kept.differsFrom(profile));
        // Keeping the covering part records the edit, so nothing is left unkept.
        profile.kept.keep(profile, c.keptBy);
        EXPECT_FALSE(profile.kept.differsFrom(profile));
    }
}

TEST(KeptContentTest, FreshProfileAndViewStateAreNoEdits) {
    KeyboardProfile profile;
    // A profile that was never kept already agrees with its kept content.
    EXPECT_FALSE(profile.kept.differsFrom(profile));
    profile.keyList[slot(9, 0)].append(u"A");
    // Keeps the appended item so that the later changes are measured against a baseline that
    // includes it.
    profile.kept.keep(profile, Part::KeyAssignments);
    // Scrolling or selecting in a list changes nothing the user made.
    profile.keyList[slot(9, 0)].SizeOfView = 9;
    profile.keyList[slot(9, 0)].ViewStartAt = 1;
    profile.keyList[slot(9, 0)].CursorPos = 2;
    profile.predefinedCombos.CursorPos = 3;
    EXPECT_FALSE(profile.kept.differsFrom(profile));
    // Undoing an edit leaves nothing to lose.
    profile.keyColor[1] = {9, 9, 9};
    // Setting the colour back to its kept value removes the difference, so the comparison looks at
    // the values themselves and not at whether an edit happened.
    profile.keyColor[1] = {0, 0, 0};
    EXPECT_FALSE(profile.kept.differsFrom(profile));
}

// Asks whether restoring the defaults would lose work: only unkept key assignments or library
// entries count, and colours never do, matching restoreDefaults leaving keyColor alone.
TEST(KeptContentTest, DefaultsAskOnlyForUnkeptKeysAndLibraryEntriesTheyWouldReplace) {
    struct Case {
        const char* name;
        std::function<void(KeyboardProfile&)> edit;
        bool asks;
    };
    const Case cases[] = {
        {"a key kept nowhere", [](KeyboardProfile& p) { p.keyCode[slot(20, 0)] = 44; }, true},
        {"a library entry kept nowhere", [](KeyboardProfile& p) { p.predefinedCombos.append(u"c"); }, true},
        {"a colour kept nowhere",
         [](KeyboardProfile& p) {
             p.keyColor[4] = {1, 1, 1};
         },
         false},
        {"a key edit written to the keyboard",
         [](KeyboardProfile& p) {
             p.keyCode[slot(20, 0)] = 44;
             // Keeping key assignments right after the edit leaves nothing to lose.
             p.kept.keep(p, Part::KeyAssignments);
         },
         false},
        {"the defaults again over a kept profile",
         [](KeyboardProfile& p) {
             p.keyCode[slot(20, 0)] = 44;
             p.kept.keep(p, Part::Everything);
             // The edit was kept before the defaults replaced it, so a second restore has nothing
             // unkept to discard.
             p.restoreDefaults();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardProfile profile;
        profile.buildKeyTables();
        profile.restoreDefaults();
        // Every case starts from defaults kept as Everything, so only its own edit can make the
        // question be asked.
        profile.kept.keep(profile, Part::Everything);
        c.edit(profile);
        EXPECT_EQ(defaultsDiscardUnkeptEdits(profile), c.asks);
    }
}

}  // namespace
}  // namespace talvane68
