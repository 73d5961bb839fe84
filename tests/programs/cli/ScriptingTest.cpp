// talvane68ctl for scripts: the assignment text in show, dump-keys and
// set-key, the editing commands, --json, standard input and output.

#include <fstream>
#include <map>
#include <sstream>

#include "CtlTestSupport.h"
#include "JsonReader.h"
#include "profile/AssignmentText.h"
#include "profile/ProfileFile.h"

namespace talvane68::sim::test {
namespace {

using talvane68::test::Json;
using talvane68::test::parseJson;

// One key of every mode (layer, key id, text).
const std::tuple<int, int, const char*> kEveryMode[] = {
    {0, 2, "Single A"},
    {0, 3, "Combo Left CONTROL + C"},
    {0, 4, "Macro times 3, recorded delays: A down, 100 ms, A up"},
    {0, 5, "Macro while held, fixed interval 50 ms: B, Mouse Key Left"},
    {0, 6, "Emulation delay 20 ms: H, I"},
    {1, 7, "Multimedia Mute"},
    {1, 8, "Mouse Left Double Click"},
    {1, 9, "Function BT1"},
    {1, 10, "Power Sleep"},
    {1, 11, "NotSet"},
    {1, 12, "Combo + + \"not a key\""},
};

// Wraps the text in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s' and the whole text reaches set-key as one
// argument, spaces and double quotes included.
std::string shellWord(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// std::getline drops each newline, and a trailing newline adds no empty last line, so "a\nb\n"
// gives two lines while a last line without a newline is still kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Scripting : public CtlTest {
protected:
    Scripting() : CtlTest("--timeout 500 ") {}

    // The key tables are built before restoreDefaults runs, the same order every profile in these
    // tests is made with.
    static std::unique_ptr<KeyboardProfile> defaults() {
        auto p = std::make_unique<KeyboardProfile>();
        p->buildKeyTables();
        p->restoreDefaults();
        return p;
    }

    // The defaults with kEveryMode, a few colours and a library entry of each kind.
    std::string everyModeFile(const std::string& name) {
        auto profile = defaults();
        // EXPECT rather than ASSERT: a text that fails to parse is reported with its error, but
        // the Assignment is still given to assignKey and the file is still written.
        for (const auto& [layer, key, text] : kEveryMode) {
            Assignment a;
            std::string error;
            EXPECT_TRUE(parseAssignment(*profile, text, a, error)) << error;
            assignKey(*profile, layer, key, a);
        }
        // keyColor is indexed by key id, so these colour keys 1 and 69; show prints them as
        // "colour 1 …" and the JSON puts them at colours[0] and colours[68].
        profile->keyColor[1] = {255, 0, 0};
        profile->keyColor[69] = {1, 2, 3};
        // Parses the steps under the given mode number and appends the list to that library under
        // the name; each of the three libraries gets one entry.
        const auto entry = [&](ScrollList& library, std::int32_t mode, const char16_t* entryName, const char* steps) {
            ScrollList list;
            std::string error;
            EXPECT_TRUE(parseLibraryEntry(*profile, mode, steps, list, error)) << error;
            library.appendItem(entryName, list);
        };
        entry(profile->predefinedCombos, 2, u"Copy", "Left CONTROL + C");
        // The double quotes in the name are there to check their escaping in show (\" inside a
        // quoted name) and in the JSON.
        entry(profile->predefinedMacros, 3, u"Hi \"there\"", "times 1, recorded delays: H down, 5 ms, H up");
        entry(profile->predefinedEmus, 4, u"Ok", "delay 30 ms: O, K");
        const std::string path = dir() + "/" + name;
        EXPECT_TRUE(saveProfile(*profile, path));
        return path;
    }

    // Loads into a profile made the same way as defaults() does, so the two profiles compared
    // below start alike.
    static std::unique_ptr<KeyboardProfile> load(const std::string& path) {
        auto profile = defaults();
        EXPECT_TRUE(loadProfile(*profile, path)) << path;
        return profile;
    }
};

TEST_F(Scripting, ShowOutputFedToSetKeyRebuildsEveryMode) {
    const std::string source = everyModeFile("source.prf");
    const CliRun shown = run("show " + source);
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto lines = linesOf(shown.out);
    // At least three library lines must follow the keys and colours, one for each entry
    // everyModeFile adds.
    ASSERT_GE(lines.size(), 138u + 69u + 3u);
    EXPECT_EQ(lines[3], "first 4 Macro times 3, recorded delays: A down, 100 ms, A up");
    EXPECT_EQ(lines[69 + 11], "fn 12 Combo + + \"not a key\"");
    EXPECT_EQ(lines[138], "colour 1 255 0 0");
    EXPECT_EQ(lines[138 + 69 + 1], "macro \"Hi \\\"there\\\"\" Macro times 1, recorded delays: H down, 5 ms, H up");

    const std::string copy = dir() + "/copy.prf";
    // The copy starts as plain defaults, so only the set-key runs below can make it match the
    // source.
    ASSERT_TRUE(saveProfile(*defaults(), copy));
    for (const auto& [layer, key, text] : kEveryMode) {
        const std::string& line = lines[static_cast<std::size_t>(layer * 69 + key - 1)];
        // "fn 12 TEXT": the layer and key are set-key's next two arguments.
        const std::size_t textAt = line.find(' ', line.find(' ') + 1) + 1;
        const CliRun set = run("set-key " + copy + " " + line.substr(0, textAt) + shellWord(line.substr(textAt)));
        ASSERT_EQ(set.status, 0) << line << ": " << set.err;
    }
    const auto original = load(source);
    const auto rebuilt = load(copy);
    // Every slot from that of key 1 on the first layer is compared. List modes compare both the
    // item texts and equals(), other non-zero modes compare the code, and mode 0 compares only the
    // mode.
    for (int s = slot(1, 0); s < kKeySlots; ++s) {
        EXPECT_EQ(rebuilt->keyMode[s], original->keyMode[s]) << s;
        if (isListMode(original->keyMode[s])) {
            EXPECT_EQ(rebuilt->keyList[s].items(), original->keyList[s].items()) << s;
            EXPECT_TRUE(rebuilt->keyList[s].equals(original->keyList[s])) << s;
        } else if (original->keyMode[s] != 0) {
            EXPECT_EQ(rebuilt->keyCode[s], original->keyCode[s]) << s;
        }
    }
}

TEST_F(Scripting, SetKeyTakesNamesCodesAndKeyNamesAndRefusesUnknownOnes) {
    const std::string file = dir() + "/keys.prf";
    ASSERT_TRUE(saveProfile(*defaults(), file));
    // Layers given as words or numbers, keys as ids, short names or quoted function names,
    // function names in any letter case, and a Multimedia function given by its code: each must
    // succeed and print nothing.
    for (const char* args : {"fn Space Multimedia 112", "1 esc multimedia mute", "0 Fn Function FN",
                             "first 69 Single Left CONTROL", "first LCtrl Single Q", "fn 'Right CONTROL' Single W",
                             "first PgUp Single PgDn", "first Q Single RCtrl"}) {
        const CliRun result = run("set-key " + file + " " + args);
        EXPECT_EQ(result.status, 0) << args << ": " << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    auto profile = load(file);
    // The checks show which ids the names resolved to: Space is 62, ESC 1, Fn 64, LCtrl 59, Right
    // CONTROL 65, PgUp 44 and Q 17.
    EXPECT_EQ(profile->keyCode[slot(62, 1)], 112);
    EXPECT_EQ(profile->keyMode[slot(1, 1)], 5);
    EXPECT_EQ(profile->keyCode[slot(64, 0)], 156);
    EXPECT_EQ(profile->keyCode[slot(69, 0)], 67);
    EXPECT_EQ(formatKeyAssignment(*profile, 0, 59), "Single Q");
    EXPECT_EQ(formatKeyAssignment(*profile, 1, 65), "Single W");
    EXPECT_EQ(formatKeyAssignment(*profile, 0, 44), "Single PAGE DOWN");
    EXPECT_EQ(formatKeyAssignment(*profile, 0, 17), "Single Right CONTROL");

    const std::string before = slurp(file);
    struct Refusal {
        const char* args;
        const char* says;
    };
    const Refusal refusals[] = {
        {"fn 30 Multimedia Mte", "unknown Multimedia name \"Mte\" (closest: \"Mute\")"},
        {"first Shift Single A", "\"Shift\" is the name of keys 45 and 56; give the key id or its function's name, "
                                 "\"Left SHIFT\" or \"Right SHIFT\""},
        {"first Q Single Ctrl", "\"Ctrl\" names several Single functions: \"Left CONTROL\" or \"Right CONTROL\""},
        {"first Ctrk Single A", "closest: \"Ctrl\", \"Left CONTROL\", \"Right CONTROL\""},
        {"first Spase Single A", "closest: \"Space\""},
        {"second 1 Single A", "unknown layer \"second\""},
        {"first 70 Single A", "unknown key \"70\""},
        {"first 1 Combo A + Bee", "unknown key name \"Bee\""},
    };
    // Each refusal must exit with status 1, print nothing on standard output and put the quoted
    // message, with its closest matches or the names it could mean, on standard error.
    for (const Refusal& r : refusals) {
        const CliRun result = run("set-key " + file + " " + r.args);
        EXPECT_EQ(result.status, 1) << r.args;
        EXPECT_NE(result.err.find(r.says), std::string::npos) << r.args << ": " << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_EQ(slurp(file), before) << "a refused change leaves the file as it was";
    // Leaving out the function text is a usage error with status 2, set apart from the status 1 of
    // a refused value.
    EXPECT_EQ(run("set-key " + file + " first 1").status, 2);
    EXPECT_NE(run("set-key " + dir() + "/none.prf first 1 NotSet").err.find("none.prf: no such file"),
              std::string::npos);
}

TEST_F(Scripting, SetColourTakesEveryColourForm) {
    const std::string file = dir() + "/colours.prf";
    ASSERT_TRUE(saveProfile(*defaults(), file));
    struct Case {
        const char* args;
        int key;
        std::array<std::int32_t, 3> colour;
    };
    // Colours as three numbers, as #RRGGBB in mixed case (quoted so the shell keeps the #) or as a
    // name. Several keys can be given in one run: "ESC 2" sets keys 1 and 2, and "Space 3" sets
    // keys 3 and 62, which is why that case appears twice.
    const Case cases[] = {
        {"all black", 40, {0, 0, 0}},      {"1 255 0 7", 1, {255, 0, 7}},   {"ESC 2 '#00FF7f'", 2, {0, 255, 127}},
        {"Space 3 Teal", 3, {0, 128, 128}}, {"Space 3 Teal", 62, {0, 128, 128}},
    };
    for (const Case& c : cases) {
        const CliRun result = run("set-colour " + file + " " + c.args);
        ASSERT_EQ(result.status, 0) << c.args << ": " << result.err;
        EXPECT_EQ(load(file)->keyColor[c.key], c.colour) << c.args;
    }
    // In turn: a value above 255, a hex form one digit short, a misspelled colour name, a key name
    // shared by two keys, and no key at all.
    for (const char* bad : {"1 256 0 0", "1 '#12345'", "1 rde", "Shift red", "red"}) {
        EXPECT_NE(run("set-colour " + file + " " + bad).status, 0) << bad;
    }
    // Key 1 was last set by the ESC case, so it still holds 0 255 127 only if every bad run
    // changed nothing.
    EXPECT_EQ(load(file)->keyColor[1], (std::array<std::int32_t, 3>{0, 255, 127})) << "refusals change nothing";
}

TEST_F(Scripting, KeyboardEditsChangeOnlyTheirKeyOrColour) {
    // write-defaults puts the keyboard in a known state, so dump-keys can be compared line by line
    // with the output of defaults.
    ASSERT_EQ(run("write-defaults").status, 0);
    ASSERT_EQ(run("set-key --keyboard fn 62 Emulation delay 20 ms: H, I").status, 0);
    ASSERT_EQ(run("clear-key --keyboard first 2").status, 0);
    ASSERT_EQ(run("set-colour --keyboard 3 Space red").status, 0);
    const auto lines = linesOf(run("dump-keys").out);
    const auto defaultLines = linesOf(run("defaults").out);
    ASSERT_EQ(lines.size(), 138u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 1) {
            EXPECT_EQ(lines[i], "first 2 NotSet");
        } else if (i == 69 + 61) {
            EXPECT_EQ(lines[i], "fn 62 Emulation delay 20 ms: H, I");
        } else {
            EXPECT_EQ(lines[i], defaultLines[i]);
        }
    }
    // The light table holds three bytes per key from key 1, so key k's red is at (k-1)*3: key 3 at
    // 6, Space (62) at 183, and key 1 at 0, where red must still be 0.
    const LightTable lights = keyboard().lightTable();
    EXPECT_EQ(lights[6], 255);
    EXPECT_EQ(lights[61 * 3], 255);
    EXPECT_EQ(lights[0], 0);
}

TEST_F(Scripting, KeyboardEditsSendOtherKeysBackAsTheKeyboardHeldThem) {
    // Codes a list of the profile cannot hold: 170 has no name, and the
    // caption of 76 ("Sleep") reads back as another key of that name.
    const std::vector<KeyRecord> held = {
        KeyRecord{1, 5, normalRecord(1, 5, {170, 4})},
        KeyRecord{1, 6, normalRecord(1, 6, {76, 43})},
        KeyRecord{2, 7, normalRecord(2, 7, {30})},
    };
    // The keyboard starts with these three records, which the tool cannot rebuild from its own
    // profile.
    keyboard().setKeyRecords(held);
    ASSERT_EQ(run("set-key --keyboard first 2 Single B").status, 0);
    const std::vector<KeyRecord> records = keyboard().keyRecords();
    // One new record, for key 2, comes first; the three held ones follow, byte for byte as they
    // were sent.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].key, 2);
    EXPECT_EQ(std::vector<KeyRecord>(records.begin() + 1, records.end()), held);

    keyboard().clearLog();
    // Key 9 on the first layer already holds nothing here, so clearing it leaves the records
    // unchanged and no table record is written.
    ASSERT_EQ(run("clear-key --keyboard first 9").status, 0);
    EXPECT_EQ(keyboard().keyRecords(), records);
    for (const std::string& line : keyboard().reportLog()) {
        EXPECT_NE(line.substr(0, 6), "> 00F1") << "a change that changes nothing sends nothing";
    }
}

TEST_F(Scripting, WriteCutShortLeavesTheOldFileWhole) {
    const std::string file = everyModeFile("kept.prf");
    const std::string before = slurp(file);
    // The file size limit stops the write a few kilobytes in.
    const CliRun result = run("set-key " + file + " first 1 Single B", "/dev/null", "ulimit -f 8; ");
    EXPECT_NE(result.status, 0);
    // Failing is not enough: the file must still hold every byte it had before.
    EXPECT_EQ(slurp(file), before);
}

TEST_F(Scripting, ShowAndDumpKeysPrintTheSameLines) {
    const std::string file = everyModeFile("mine.prf");
    // write-keys sends the file's key table to the keyboard, so dump-keys reads back the keys from
    // the same file that show reads.
    ASSERT_EQ(run("write-keys " + file).status, 0);
    const auto shown = linesOf(run("show " + file).out);
    const CliRun dumped = run("dump-keys");
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const auto lines = linesOf(dumped.out);
    ASSERT_EQ(lines.size(), 138u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 3) {  // the keyboard keeps the codes of the macro's steps, not their marks
            EXPECT_EQ(lines[i], "first 4 Macro times 3, recorded delays: A, 100 ms, A");
        } else if (i == 69 + 11) {  // and code 0 for a text that is no key
            EXPECT_EQ(lines[i], "fn 12 Combo + + \"-- --\"");
        } else {
            EXPECT_EQ(lines[i], shown[i]);
        }
    }
}

TEST_F(Scripting, JsonOutputReadsBack) {
    const std::string file = everyModeFile("mine.prf");
    const CliRun shown = run("show --json " + file);
    ASSERT_EQ(shown.status, 0) << shown.err;
    const Json json = parseJson(shown.out);
    const Json& keys = json["keys"];
    ASSERT_EQ(keys.items.size(), 138u);
    // keys is ordered layer by layer, like the text form: index 70 is layer 1, key 2.
    for (std::size_t i = 0; i < 138; ++i) {
        EXPECT_EQ(keys[i]["layer"].number, static_cast<std::int64_t>(i / 69));
        EXPECT_EQ(keys[i]["key"].number, static_cast<std::int64_t>(i % 69 + 1));
    }
    EXPECT_EQ(keys[0]["text"].text, "Single ESC");
    EXPECT_EQ(keys[0]["code"].number, 1);
    EXPECT_EQ(keys[0]["name"].text, "ESC");
    EXPECT_EQ(keys[3]["mode"].text, "Macro");
    ASSERT_EQ(keys[3]["steps"].items.size(), 3u);
    EXPECT_EQ(keys[3]["steps"][1].text, "100 ms");
    EXPECT_EQ(keys[3]["settings"]["cycles"].number, 3);
    // Index 69 + 7 is fn key 8, the "Mouse Left Double Click" set by everyModeFile.
    EXPECT_EQ(keys[69 + 7]["code"].number, 199);
    EXPECT_EQ(keys[68]["name"].text, "");
    ASSERT_EQ(json["colours"].items.size(), 69u);
    EXPECT_EQ(json["colours"][0]["r"].number, 255);
    EXPECT_EQ(json["colours"][68]["b"].number, 3);
    EXPECT_EQ(json["libraries"]["macros"][0]["name"].text, "Hi \"there\"");
    // The combo's steps are split at " + ", so "Left CONTROL + C" has "C" second.
    EXPECT_EQ(json["libraries"]["combos"][0]["steps"][1].text, "C");
    EXPECT_EQ(json["libraries"]["emulations"][0]["settings"]["delay"].number, 30);

    // The same file's keys and colours go to the keyboard, so the keyboard-side JSON commands can
    // be checked against values known from it.
    ASSERT_EQ(run("write-keys " + file).status, 0);
    ASSERT_EQ(run("write-lights " + file).status, 0);
    const Json dumped = parseJson(run("dump-keys --json").out);
    EXPECT_EQ(dumped["keys"][1]["text"].text, "Single A");
    EXPECT_EQ(parseJson(run("defaults --json").out)["keys"][69 + 29]["text"].text, "Multimedia Mute");
    EXPECT_EQ(parseJson(run("read-lights --json").out)["colours"][0]["r"].number, 255);
    EXPECT_EQ(parseJson(run("detect --json").out)["type"].number, 1);
    EXPECT_EQ(parseJson(run("version --json").out)["version"].text, "Talvane68 VK 1.00");
    // keys takes no --json, and an option a command does not take is a usage error, status 2.
    EXPECT_EQ(run("keys --json").status, 2) << "only the listed commands take --json";
}

TEST_F(Scripting, CatalogueListsAndProgressOnlyWhenAsked) {
    const CliRun functions = run("functions");
    ASSERT_EQ(functions.status, 0);
    // Each line of functions reads mode, code and name, and each ends in a newline so that a match
    // cannot be a prefix of a longer name.
    for (const char* line : {"Single 1 ESC\n", "Multimedia 112 Mute\n", "Mouse 199 Left Double Click\n",
                             "Function 140 Logo Switch\n", "Power 76 Sleep\n", "Single 160 <>|\n"}) {
        EXPECT_NE(functions.out.find(line), std::string::npos) << line;
    }
    const auto keys = linesOf(run("keys").out);
    // One line per key id, "id name", and key 69 is listed though it has no place on the picture.
    ASSERT_EQ(keys.size(), 69u);
    EXPECT_EQ(keys[63], "64 Fn");
    EXPECT_EQ(keys[68], "69 (not on the picture)");

    ASSERT_EQ(run("write-defaults").status, 0);
    const CliRun quiet = run("dump-keys");
    EXPECT_EQ(quiet.status, 0);
    // Without --progress nothing goes to standard error, so a script can treat any text there as a
    // failure.
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
    // The count reaches 138, one for each key on both layers.
    EXPECT_NE(run("dump-keys --progress").err.find("reading keys 138/138"), std::string::npos);
    EXPECT_EQ(run("--version").out.rfind("talvane68ctl ", 0), 0u);
}

TEST_F(Scripting, LibraryEntriesExportAndImportInTheTextForm) {
    const std::string file = everyModeFile("library.prf");
    struct Case {
        const char* word;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"combo", "Copy", "Combo Left CONTROL + C"},
        {"macro", "'Hi \"there\"'", "Macro times 1, recorded delays: H down, 5 ms, H up"},
        {"emu", "Ok", "Emulation delay 30 ms: O, K"},
    };
    for (const Case& c : cases) {
        const CliRun exported = run(std::string(c.word) + " export " + file + " " + c.name);
        ASSERT_EQ(exported.status, 0) << c.word << ": " << exported.err;
        EXPECT_EQ(exported.out, std::string(c.text) + "\n");
        // The exported text comes back in under another name, and the same again replaces it.
        const std::string text = writeFile("entry.txt", exported.out);
        ASSERT_EQ(run(std::string(c.word) + " import " + file + " Again", text).status, 0);
        ASSERT_EQ(run(std::string(c.word) + " import " + file + " Again", text).status, 0);
        EXPECT_EQ(run(std::string(c.word) + " export " + file + " Again").out, exported.out);
    }
    const auto shown = run("show " + file).out;
    EXPECT_NE(shown.find("macro \"Again\" Macro times 1, recorded delays: H down, 5 ms, H up\n"), std::string::npos);
    EXPECT_EQ(load(file)->predefinedEmus.count(), 2);

    // Without the mode word, and replacing an entry.
    ASSERT_EQ(run("macro import " + file + " Again", writeFile("bare.txt", "while held, fixed interval 9 ms: Z\n")).status,
              0);
    EXPECT_EQ(run("macro export " + file + " Again").out, "Macro while held, fixed interval 9 ms: Z\n");

    const std::string before = slurp(file);
    const CliRun bad = run("combo import " + file + " Bad", writeFile("bad.txt", "Combo Left CTRRL\n"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("closest"), std::string::npos) << bad.err;
    // An unknown name lists the names the library does hold, in their order in the file.
    const CliRun unknown = run("emu export " + file + " Nope");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("no emu named \"Nope\" in " + file + " (it has \"Ok\", \"Again\")"), std::string::npos)
        << unknown.err;
    EXPECT_EQ(slurp(file), before);
    // An unknown library action is a usage error, status 2, not a refusal.
    EXPECT_EQ(run("macro frobnicate " + file + " X").status, 2);

    // What the file could not hold is refused with its limit, and the file
    // stays as it was (and loads).
    std::string manySteps = "times 1, fixed interval 5 ms: A";
    // The starting "A" plus 65536 more gives 65537 steps, one over the limit.
    for (int i = 1; i < 65537; ++i) {
        manySteps += ", A";
    }
    struct Refusal {
        std::string command;
        std::string input;
        std::string message;
    };
    const Refusal refusals[] = {
        {"macro import " + file + " Big", writeFile("big.txt", manySteps + "\n"),
         "65537 steps are more than the 65536 a list may hold; nothing was changed"},
        {"macro import " + file + " Slow", writeFile("slow.txt", "times 300, recorded delays: A\n"),
         "the repeat count 300 is outside 1..255; nothing was changed"},
        {"set-key " + file + " first 1 Emulation delay 300000 ms: A", "/dev/null",
         "the delay 300000 ms is outside 0..6000; nothing was changed"},
        {"set-key " + file + " first 1 Macro play mode 12, recorded delays: A", "/dev/null",
         "play mode 12 is outside 0..2; nothing was changed"},
    };
    // Each refusal prints exactly one line prefixed "talvane68ctl: " and leaves the bytes of the
    // file unchanged. The command is cut to 60 characters in failure messages because the Big case
    // is very long.
    for (const auto& [command, input, message] : refusals) {
        const CliRun result = run(command, input);
        EXPECT_EQ(result.status, 1) << command.substr(0, 60);
        EXPECT_EQ(result.err, "talvane68ctl: " + message + "\n");
        EXPECT_EQ(slurp(file), before);
    }
    // Proves that after all the refusals the file still loads and shows.
    EXPECT_EQ(run("show " + file).status, 0);
}

TEST_F(Scripting, DashReadsStandardInputAndWritesStandardOutput) {
    ASSERT_EQ(run("write-defaults").status, 0);
    ASSERT_EQ(run("set-key --keyboard fn 5 Power Sleep").status, 0);
    // "-" as the file of read-keys sends the profile to standard output, and the check shows it is
    // XML.
    const CliRun saved = run("read-keys -");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out.rfind("<?xml", 0), 0u);
    const std::string copy = writeFile("copy.prf", saved.out);
    // The second argument of run becomes standard input, so show - reads the profile saved from
    // the keyboard.
    const CliRun shown = run("show -", copy);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("fn 5 Power Sleep\n"), std::string::npos);
    // set-key - reads the profile from standard input and writes the edited one to standard
    // output, which is shown again to confirm fn 5 was cleared.
    const CliRun edited = run("set-key - fn 5 NotSet", copy);
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_NE(run("show -", writeFile("edited.prf", edited.out)).out.find("fn 5 NotSet\n"), std::string::npos);
}

// Standard input that never ends is read up to the command's limit and no
// further: the command fails with the limit instead of filling memory or disk.
TEST_F(Scripting, EndlessStandardInputStopsAtTheLimit) {
    const std::string file = everyModeFile("endless.prf");
    const std::string before = slurp(file);
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"firmware -", "standard input: larger than 16 MiB; nothing was sent"},
        {"macro import " + file + " Endless", "standard input: larger than 1 MiB; nothing was changed"},
        {"show -", "standard input: larger than 256 MiB; nothing was shown"},
    };
    for (const auto& c : cases) {
        // /dev/zero never ends, so each command has to stop at its own limit: 16 MiB for firmware,
        // 1 MiB for an import, 256 MiB for show.
        const CliRun result = run(c.args, "/dev/zero");
        EXPECT_EQ(result.status, 1) << c.args;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.args << ": " << result.err;
    }
    // The import aimed at the file must have failed before writing to it.
    EXPECT_EQ(slurp(file), before);
}

}  // namespace
}  // namespace talvane68::sim::test
