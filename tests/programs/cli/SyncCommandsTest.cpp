// talvane68ctl diff and apply: a profile file against the keyboard.

#include "CtlTestSupport.h"
#include "JsonReader.h"
#include "profile/AssignmentText.h"
#include "profile/ProfileFile.h"

namespace talvane68::sim::test {
namespace {

// Fixture comparing profile files with the keyboard. SetUp puts the keyboard at the defaults with
// every key black, so a profileFile with no changes and a black key 5 matches it exactly, as the
// first diff checks.
class SyncCommands : public CtlTest {
protected:
    SyncCommands() : CtlTest("--timeout 500 ") {}

    void SetUp() override {
        CtlTest::SetUp();
        ASSERT_EQ(run("write-defaults").status, 0);
        ASSERT_EQ(run("set-colour --keyboard all black").status, 0);
    }

    // The defaults with the given changes (layer, key, text) and colour of key 5.
    std::string profileFile(const std::string& name, const std::vector<std::tuple<int, int, std::string>>& keys,
                            std::array<std::int32_t, 3> colour5 = {0, 0, 0}) {
        auto profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        // A text that fails to parse is only reported with its error, and whatever the Assignment
        // holds is still assigned.
        for (const auto& [layer, key, text] : keys) {
            Assignment a;
            std::string error;
            EXPECT_TRUE(parseAssignment(*profile, text, a, error)) << error;
            assignKey(*profile, layer, key, a);
        }
        // Only key 5's colour is set; all others keep the profile's defaults, which the first diff
        // shows match the all-black keyboard.
        profile->keyColor[5] = colour5;
        const std::string path = dir() + "/" + name;
        EXPECT_TRUE(saveProfile(*profile, path));
        return path;
    }

    // Reports the library sent that write a table (begin, record, end of keys or lights).
    std::size_t tableWrites() {
        // Counts the logged reports whose first six characters match one of the six table-write
        // prefixes, so a count of 0 means neither table was written.
        std::size_t count = 0;
        for (const std::string& line : keyboard().reportLog()) {
            const std::string command = line.substr(0, 6);
            for (const char* write : {"> 00F1", "> 00F0", "> 00F6", "> 00E1", "> 00E0", "> 00E6"}) {
                count += command == write ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(SyncCommands, DiffPrintsEachDifferenceWithItsOwnStatus) {
    const std::string same = profileFile("same.prf", {});
    // Status 0 with empty output means the file and the keyboard agree.
    const CliRun equal = run("diff " + same);
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_EQ(equal.out, "");

    const std::string changed =
        profileFile("changed.prf", {{1, 30, "NotSet"}, {0, 2, "Combo Left CONTROL + C"}}, {255, 0, 0});
    const CliRun differs = run("diff " + changed);
    // Status 3 marks a difference. One line is printed per difference: first-layer keys, then fn
    // keys, then colours, each showing the file's value before the keyboard's.
    EXPECT_EQ(differs.status, 3) << differs.err;
    EXPECT_EQ(differs.out,
              "first 2 file: Combo Left CONTROL + C | keyboard: Single 1\n"
              "fn 30 file: NotSet | keyboard: Multimedia Mute\n"
              "colour 5 file: 255 0 0 | keyboard: 0 0 0\n");
    EXPECT_TRUE(differs.err.empty());

    const CliRun json = run("diff --json " + changed);
    EXPECT_EQ(json.status, 3);
    const auto parsed = talvane68::test::parseJson(json.out);
    EXPECT_FALSE(parsed["same"].flag);
    // lights is true because this keyboard has per-key colours; keys[1] is the fn 30 difference,
    // in the same order as the text.
    EXPECT_TRUE(parsed["lights"].flag);
    ASSERT_EQ(parsed["keys"].items.size(), 2u);
    EXPECT_EQ(parsed["keys"][1]["layer"].number, 1);
    EXPECT_EQ(parsed["keys"][1]["keyboard"].text, "Multimedia Mute");
    EXPECT_EQ(parsed["colours"][0]["file"]["r"].number, 255);
    EXPECT_TRUE(talvane68::test::parseJson(run("diff --json " + same).out)["same"].flag);
}

TEST_F(SyncCommands, ApplySendsOnlyTheTablesThatDifferAndDryRunSendsNothing) {
    // The press and release marks of a macro are not kept by the keyboard, so
    // once applied the file is the same as the keyboard.
    const std::string file = profileFile(
        "mine.prf", {{0, 4, "Macro times 2, recorded delays: A down, 30 ms, A up"}, {1, 7, "Power Sleep"}}, {1, 2, 3});
    keyboard().clearLog();
    const CliRun dry = run("apply --dry-run " + file);
    EXPECT_EQ(dry.status, 0) << dry.err;
    // A dry run prints the same lines as diff and writes neither table.
    EXPECT_EQ(dry.out, run("diff " + file).out);
    EXPECT_EQ(tableWrites(), 0u);

    const CliRun applied = run("apply " + file);
    ASSERT_EQ(applied.status, 0) << applied.err;
    // Two keys and one colour differ, so both tables are sent; a diff straight after returns 0.
    EXPECT_EQ(applied.out, "keys: 2 differed, key table sent\ncolours: 1 differed, light table sent\n");
    EXPECT_EQ(run("diff " + file).status, 0);

    keyboard().clearLog();
    const CliRun again = run("apply " + file);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "keys: 0 differed, nothing sent\ncolours: 0 differed, nothing sent\n");
    EXPECT_EQ(tableWrites(), 0u);

    // Only a colour differs: only the light table goes.
    const std::string recoloured = profileFile(
        "recoloured.prf", {{0, 4, "Macro times 2, recorded delays: A, 30 ms, A"}, {1, 7, "Power Sleep"}}, {9, 9, 9});
    keyboard().clearLog();
    // The macro is given without press and release marks, matching what the keyboard kept, so only
    // the colour differs and only the light table is sent.
    EXPECT_EQ(run("apply " + recoloured).out, "keys: 0 differed, nothing sent\ncolours: 1 differed, light table sent\n");
    for (const std::string& line : keyboard().reportLog()) {
        // 00F0 is one of the key-table prefixes counted by tableWrites, so no key table was sent.
        EXPECT_NE(line.substr(0, 6), "> 00F0");
    }
}

// Lists with nothing to play and a macro ending on a delay: the keyboard
// keeps an empty key and the macro without that delay, which is the same.
TEST_F(SyncCommands, AFileJustAppliedIsTheSame) {
    auto profile = std::make_unique<KeyboardProfile>();
    profile->buildKeyTables();
    profile->restoreDefaults();
    ScrollList macro(7);
    for (const char16_t* step : {u"A", u"[20 ms]", u"A", u"[30 ms]"}) {
        macro.append(step);
    }
    // Empty lists for a combo, an emulation and a macro, and a macro ending on a delay, are all
    // written straight into the profile without the text parser.
    for (const auto& [keyId, mode, list] : {std::tuple{2, KeyMode::Combo, ScrollList(5)},
                                            std::tuple{3, KeyMode::Emulation, ScrollList(7)},
                                            std::tuple{4, KeyMode::Macro, ScrollList(7)},
                                            std::tuple{5, KeyMode::Macro, macro}}) {
        profile->keyMode[slot(keyId, 0)] = toInt(mode);
        profile->keyList[slot(keyId, 0)] = list;
    }
    const std::string file = dir() + "/lists.prf";
    ASSERT_TRUE(saveProfile(*profile, file));
    ASSERT_EQ(run("apply " + file).status, 0);
    const CliRun again = run("diff " + file);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out, "");
}

TEST_F(SyncCommands, KeyboardsWithoutColoursCompareKeysAlone) {
    // With this product id the keyboard has no per-key colours, so key 5's red is left out of diff
    // and apply.
    keyboard().setProductId(0x4026);
    const std::string file = profileFile("mine.prf", {{1, 30, "NotSet"}}, {255, 0, 0});
    const CliRun differs = run("diff " + file);
    EXPECT_EQ(differs.status, 3) << differs.err;
    EXPECT_EQ(differs.out, "fn 30 file: NotSet | keyboard: Multimedia Mute\n");
    keyboard().clearLog();
    EXPECT_EQ(run("apply " + file).out, "keys: 1 differed, key table sent\ncolours: this keyboard has no per-key colours\n");
    for (const std::string& line : keyboard().reportLog()) {
        // Not even a light table read is sent, since every report starting with 00E is refused.
        EXPECT_NE(line.substr(0, 4), "> 00E") << "no light report at all";
    }
    EXPECT_EQ(run("diff " + file).status, 0);
    // set-colour on such a keyboard is a refusal, status 1, not a usage error.
    const CliRun paint = run("set-colour --keyboard 1 red");
    EXPECT_EQ(paint.status, 1);
    EXPECT_NE(paint.err.find("no per-key colours"), std::string::npos);
}

TEST_F(SyncCommands, BadFilesAndMissingKeyboardsAreFailures) {
    keyboard().clearLog();
    for (const char* command : {"diff", "apply", "apply --dry-run"}) {
        const CliRun missing = run(std::string(command) + " " + dir() + "/none.prf");
        EXPECT_EQ(missing.status, 1) << command;
        EXPECT_NE(missing.err.find("none.prf: no such file"), std::string::npos) << missing.err;
    }
    EXPECT_TRUE(keyboard().reportLog().empty());
    const std::string file = profileFile("mine.prf", {});
    // With the keyboard unplugged, diff fails with status 1 and says no keyboard was found,
    // although the file loads.
    keyboard().unplug();
    const CliRun unplugged = run("diff " + file);
    EXPECT_EQ(unplugged.status, 1);
    EXPECT_NE(unplugged.err.find("no keyboard found"), std::string::npos);
}

}  // namespace
}  // namespace talvane68::sim::test
