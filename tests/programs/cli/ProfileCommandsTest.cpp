// read-keys, write-keys, write-lights and show on .prf files.

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "CtlTestSupport.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68::sim::test {
namespace {

class ProfileCommands : public CtlTest {
protected:
    // Runs here use --timeout 500.
    ProfileCommands() : CtlTest("--timeout 500 ") {}

    // Gives a fresh profile with its key tables built and then the defaults restored, in that
    // order, as a base for the tests to change.
    static std::unique_ptr<KeyboardProfile> defaults() {
        auto p = std::make_unique<KeyboardProfile>();
        p->buildKeyTables();
        p->restoreDefaults();
        return p;
    }
};

TEST_F(ProfileCommands, WrittenProfileReadsBackFromTheKeyboard) {
    auto profile = defaults();
    // slot(key, layer) uses layer 0 for first and 1 for fn. Modes 1 and 5 show up later as Single
    // and Multimedia, in the lines "first 2 Single A" and "fn 21 Multimedia VolumeUp".
    profile->keyMode[slot(2, 0)] = 1;
    profile->keyCode[slot(2, 0)] = 43;  // A
    profile->keyMode[slot(21, 1)] = 5;
    profile->keyCode[slot(21, 1)] = 113;  // VolumeUp
    for (int key = 1; key <= kLastKeyId; ++key) {
        // Each key gets the colour (key, 2·key, 255−key). Key 3, for example, becomes 3, 6, 252,
        // which show prints as "colour 3 3 6 252".
        profile->keyColor[key] = {key, 2 * key, 255 - key};
    }
    const std::string file = dir() + "/mine.prf";
    ASSERT_TRUE(saveProfile(*profile, file));

    // Keys and lights are written by separate commands. read-keys then reads the keyboard back
    // into a second file, which is compared with the saved profile.
    ASSERT_EQ(run("write-keys " + file).status, 0);
    ASSERT_EQ(run("write-lights " + file).status, 0);
    const std::string back = dir() + "/back.prf";
    const CliRun read = run("read-keys " + back);
    ASSERT_EQ(read.status, 0) << read.err;

    auto loaded = std::make_unique<KeyboardProfile>();
    ASSERT_TRUE(loadProfile(*loaded, back));
    for (int key = 1; key <= kLastKeyId; ++key) {
        EXPECT_EQ(loaded->keyColor[key], profile->keyColor[key]) << key;
        for (int layer = 0; layer < 2; ++layer) {
            EXPECT_EQ(loaded->keyMode[slot(key, layer)], profile->keyMode[slot(key, layer)]) << key;
            // Modes must match for every slot, but codes are compared only where the mode is
            // non-zero.
            if (profile->keyMode[slot(key, layer)] != 0) {
                EXPECT_EQ(loaded->keyCode[slot(key, layer)], profile->keyCode[slot(key, layer)]) << key;
            }
        }
    }

    const CliRun shown = run("show " + back);
    ASSERT_EQ(shown.status, 0);
    EXPECT_NE(shown.out.find("first 2 Single A\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("fn 21 Multimedia VolumeUp\n"), std::string::npos);
    EXPECT_NE(shown.out.find("colour 3 3 6 252\n"), std::string::npos);
}

TEST_F(ProfileCommands, BadFilesLeaveTheKeyboardAlone) {
    const std::string bad = dir() + "/bad.prf";
    std::ofstream(bad) << "<NotAProfile/>";
    const std::string missing = dir() + "/missing.prf";
    // The report log is cleared here and must still be empty at the end. This proves that none of
    // the bad or missing files made any command talk to the keyboard.
    keyboard().clearLog();
    // A file that exists but does not parse is refused by both write commands with status 1. The
    // message must also say the keyboard was left untouched.
    for (const std::string& command : {"write-keys " + bad, "write-lights " + bad}) {
        const CliRun result = run(command);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_NE(result.err.find("cannot be read as a profile"), std::string::npos)
            << command << ": " << result.err;
        EXPECT_NE(result.err.find("the keyboard was not touched"), std::string::npos);
    }
    for (const std::string& command : {"write-keys " + missing, "write-lights " + missing, "show " + missing}) {
        const CliRun result = run(command);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_NE(result.err.find(missing + ": no such file"), std::string::npos) << command << ": " << result.err;
    }
    EXPECT_NE(run("show " + bad).err.find("cannot be read as a profile"), std::string::npos);
    EXPECT_TRUE(keyboard().reportLog().empty());

    // read-keys into a place it cannot write keeps the file that is there.
    const std::string folder = dir() + "/folder.prf";
    std::filesystem::create_directory(folder);
    const CliRun result = run("read-keys " + folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot write"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(ProfileCommands, RefusedFilesSayWhereAndWhy) {
    const std::string base = dir() + "/base.prf";
    ASSERT_TRUE(saveProfile(*defaults(), base));
    // The saved default profile is read back as text. Each variant copies it with only the first
    // match of from replaced by to, so each file has exactly one fault.
    std::ifstream in(base, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    const auto variant = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        std::ofstream(dir() + "/" + name, std::ios::binary) << text;
        return dir() + "/" + name;
    };
    const std::string fifo = dir() + "/fifo.prf";
    // A named pipe: opening one for reading blocks until a writer appears. show must refuse it as
    // not a regular file instead of reading it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The inserts land in front of existing values. Red "0" becomes "abc0" (not a number) or "990"
    // (above 255), and the mode gains a leading 1 that puts it outside 0..8. The cut case drops
    // everything from </CurrentSettings> to the end.
    const std::pair<std::string, std::string> cases[] = {
        {variant("abc.prf", "<AREA ID=\"3\" Red=\"", "<AREA ID=\"3\" Red=\"abc"),
         ": Red=\"abc0\" is not a number)"},
        {variant("mode.prf", "<KEY ID=\"1\" Level=\"0\" Mode=\"", "<KEY ID=\"1\" Level=\"0\" Mode=\"1"),
         "is outside 0..8)"},
        {variant("cut.prf", good.substr(good.find("</CurrentSettings>")), ""), "is never closed"},
        {variant("colour.prf", "<AREA ID=\"3\" Red=\"", "<AREA ID=\"3\" Red=\"99"),
         "Red=\"990\" is outside 0..255"},
        {fifo, fifo + ": not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {dir(), dir() + ": is a directory"},
    };
    for (const auto& [file, message] : cases) {
        const CliRun result = run("show " + file);
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_TRUE(result.out.empty()) << file;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        // Only the edited .prf text files reach the parser, so only they report "(line ". The
        // FIFO, /dev/zero and the directory are refused before any line is read.
        EXPECT_EQ(result.err.find("cannot be read as a profile (line ") != std::string::npos,
                  file.find(".prf") != std::string::npos && file != fifo)
            << result.err;
    }
}

}  // namespace
}  // namespace talvane68::sim::test
