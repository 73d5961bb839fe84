// Every outcome of the --json commands is one JSON object on standard output:
// what they found, or "error" and "message" when they failed.

#include <functional>

#include "CtlTestSupport.h"
#include "JsonReader.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68::sim::test {
namespace {

using talvane68::test::Json;
using talvane68::test::parseJson;

class JsonOutcomes : public CtlTest {
protected:
    JsonOutcomes() : CtlTest("--timeout 300 ") {}

    // Builds a default profile and saves it as mine.prf in the test folder, for commands that need
    // an existing file. A failed save is flagged, but the path is still returned.
    std::string profileFile() {
        auto profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        const std::string path = dir() + "/mine.prf";
        EXPECT_TRUE(saveProfile(*profile, path));
        return path;
    }

    // Runs the command and reads its output as one JSON object.
    Json runJson(const std::string& command, int status) {
        // The exit status is checked first, then the whole of standard output must parse as one
        // JSON value.
        const CliRun result = run(command);
        EXPECT_EQ(result.status, status) << command << ": " << result.err;
        try {
            return parseJson(result.out);
        } catch (const std::exception& e) {
            // A parse error is recorded as a failure showing the raw output. An empty Json is
            // returned so the calling test can go on.
            ADD_FAILURE() << command << ": not JSON (" << e.what() << "): \"" << result.out << "\"";
            return {};
        }
    }

    // A failure must carry "error" equal to kind and a non-empty "message"; the exit status is
    // checked through runJson.
    void expectError(const std::string& command, int status, const std::string& kind) {
        const Json json = runJson(command, status);
        ASSERT_TRUE(json.has("error")) << command;
        EXPECT_EQ(json["error"].text, kind) << command;
        EXPECT_FALSE(json["message"].text.empty()) << command;
    }
};

TEST_F(JsonOutcomes, EveryFailureOfEveryCommandIsAnObjectWithItsKind) {
    const std::string file = profileFile();
    const std::string missing = dir() + "/none.prf";
    // Each case pairs one fault set on the virtual keyboard with the commands that must all fail
    // under it and the error kind they must report.
    struct Case {
        const char* what;
        std::function<void(VirtualKeyboard&)> setup;
        std::vector<std::string> commands;
        const char* kind;
    };
    const Case cases[] = {
        {"no keyboard",
         [](VirtualKeyboard& k) { k.unplug(); },
         {"version --json", "read-lights --json", "dump-keys --json", "dump-keys --json --raw",
          "diff --json " + file},
         "no-keyboard"},
        {"access refused",
         [](VirtualKeyboard& k) { k.denyAccess(true); },
         {"version --json", "read-lights --json", "dump-keys --json", "diff --json " + file},
         "refused"},
        {"silent",
         [](VirtualKeyboard& k) { k.stopAnswering(); },
         {"version --json", "read-lights --json"},
         "no-answer"},
        {"unplugged while reading",
         [](VirtualKeyboard& k) { k.unplugAfter(60); },
         {"dump-keys --json", "diff --json " + file},
         "gone"},
        {"a missing file",
         [](VirtualKeyboard&) {},
         {"show --json " + missing, "diff --json " + missing},
         "file"},
    };
    for (const Case& c : cases) {
        for (const std::string& command : c.commands) {
            SCOPED_TRACE(std::string(c.what) + ": " + command);
            // The faults, access refusal and unplugging left by the previous command are undone
            // here. That way each command sees only the setup of its own case.
            keyboard().clearFaults();
            keyboard().denyAccess(false);
            keyboard().plugIn();
            c.setup(keyboard());
            expectError(command, 1, c.kind);
        }
    }
}

// detect answers with "found" either way. When no keyboard is present it also exits with 1 and
// gives the no-keyboard error and its exact message.
TEST_F(JsonOutcomes, DetectSaysFoundOrNotAndABusyKeyboardIsNamed) {
    const Json found = runJson("detect --json", 0);
    EXPECT_TRUE(found["found"].flag);
    EXPECT_FALSE(found.has("error"));

    keyboard().unplug();
    const Json none = runJson("detect --json", 1);
    EXPECT_FALSE(none["found"].flag);
    EXPECT_EQ(none["error"].text, "no-keyboard");
    EXPECT_EQ(none["message"].text, "no keyboard found");
    keyboard().plugIn();

    // The test itself holds the configuration connection open and has sent a command on it.
    // Meanwhile, version and read-lights must report the keyboard as "busy".
    auto held = openConfig();
    ASSERT_TRUE(send(*held, command(0xF9)));
    expectError("version --json", 1, "busy");
    expectError("read-lights --json", 1, "busy");
}

TEST_F(JsonOutcomes, WrongCommandLinesAndSuccessesStayAsTheyWere) {
    // Command-line mistakes exit with status 2 and are still reported as a JSON object of kind
    // "usage".
    expectError("show --json", 2, "usage");
    expectError("version --json --raw", 2, "usage");
    // Without --json, a failed command leaves standard output empty, so scripts reading it get
    // nothing.
    const CliRun plain = run("show " + dir() + "/none.prf");
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(plain.out.empty()) << "without --json a failure prints nothing on standard output";
    const Json shown = runJson("show --json " + profileFile(), 0);
    EXPECT_FALSE(shown.has("error"));
    EXPECT_TRUE(shown.has("keys"));
    keyboard().unplug();
    // defaults --json still succeeds after the keyboard is unplugged, since it reads nothing from
    // it.
    const Json defaults = runJson("defaults --json", 0);
    EXPECT_TRUE(defaults.has("keys")) << "defaults needs no keyboard";
}

}  // namespace
}  // namespace talvane68::sim::test
