// Undo and redo of the commands that replace the profile wholesale: only the
// parts a command replaced go back, and nothing edited in between is lost.

#include <gtest/gtest.h>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileHistory.h"

namespace talvane68 {
namespace {

class ProfileHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile.buildKeyTables();
        profile.restoreDefaults();
    }
    // Runs a command the way the main window does: the parts before it go
    // into the history when it changed them.
    template <typename Command>
    void replace(ProfilePart parts, Command command) {
        ProfileHistory::Snapshot before = ProfileHistory::snapshot(profile, parts);
        command();
        if (!ProfileHistory::unchanged(before, profile)) {
            history.push(std::move(before));
        }
    }
    std::int32_t code(int keyId) const { return profile.keyCode[slot(keyId, 0)]; }

    KeyboardProfile profile;
    ProfileHistory history;
};

TEST_F(ProfileHistoryTest, UndoPutsBackWhatTheCommandReplacedAndRedoWhatUndoTook) {
    profile.keyCode[slot(20, 0)] = 44;
    profile.predefinedMacros.append(u"mine");
    profile.keyColor[3] = {1, 2, 3};
    replace(ProfilePart::KeyAssignments | ProfilePart::Libraries, [&] { profile.restoreDefaults(); });
    ASSERT_EQ(code(20), 32);
    // Edits after the command: a key and a colour the command does not replace.
    profile.keyCode[slot(21, 0)] = 45;
    profile.keyColor[3] = {4, 5, 6};

    ASSERT_TRUE(history.undo(profile));
    EXPECT_EQ(code(20), 44);
    EXPECT_EQ(code(21), 33);
    EXPECT_EQ(profile.predefinedMacros.count(), 1);
    EXPECT_EQ(profile.keyColor[3], (std::array<std::int32_t, 3>{4, 5, 6}));
    EXPECT_FALSE(history.undo(profile));

    ASSERT_TRUE(history.redo(profile));
    EXPECT_EQ(code(20), 32);
    EXPECT_EQ(code(21), 45);  // the edit made after the command is back
    EXPECT_EQ(profile.predefinedMacros.count(), 0);
    EXPECT_FALSE(history.redo(profile));
    EXPECT_TRUE(history.canUndo());
}

TEST_F(ProfileHistoryTest, StepsGoBackInTurnAndANewCommandEndsRedo) {
    for (const std::int32_t next : {50, 51, 52}) {
        replace(ProfilePart::Everything, [&] { profile.keyCode[slot(1, 0)] = next; });
    }
    // A command that changes nothing is no step.
    replace(ProfilePart::Everything, [&] { profile.keyList[slot(1, 0)].CursorPos = 3; });
    ASSERT_TRUE(history.undo(profile));
    ASSERT_TRUE(history.undo(profile));
    EXPECT_EQ(code(1), 50);
    EXPECT_TRUE(history.canRedo());
    replace(ProfilePart::Everything, [&] { profile.keyCode[slot(1, 0)] = 60; });
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo(profile));
    EXPECT_EQ(code(1), 50);
    ASSERT_TRUE(history.undo(profile));
    EXPECT_EQ(code(1), 1);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(ProfileHistoryTest, KeepsOnlyTheLatestSteps) {
    ProfileHistory shallow(2);
    for (const std::int32_t next : {50, 51, 52}) {
        ProfileHistory::Snapshot before = ProfileHistory::snapshot(profile, ProfilePart::KeyAssignments);
        profile.keyCode[slot(1, 0)] = next;
        shallow.push(std::move(before));
    }
    EXPECT_TRUE(shallow.undo(profile));
    EXPECT_TRUE(shallow.undo(profile));
    EXPECT_FALSE(shallow.undo(profile));
    EXPECT_EQ(code(1), 50);
}

}  // namespace
}  // namespace talvane68
