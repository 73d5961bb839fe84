// The assignment text form, both ways, and the JSON writer.

#include <gtest/gtest.h>

#include <memory>

#include "JsonReader.h"
#include "profile/AssignmentText.h"
#include "profile/JsonWriter.h"

namespace talvane68 {
namespace {

class AssignmentTextTest : public ::testing::Test {
protected:
    // The key tables are built once for the whole suite and shared by every test through the
    // static pointer; TearDownTestSuite frees them.
    static void SetUpTestSuite() {
        tables = new KeyboardProfile();
        tables->buildKeyTables();
    }
    static void TearDownTestSuite() { delete tables; }

    // Parses the text and records a failure, with the parser's error, if it is refused; the
    // returned assignment is used either way.
    static Assignment parsed(const std::string& text) {
        Assignment a;
        std::string error;
        EXPECT_TRUE(parseAssignment(*tables, text, a, error)) << text << ": " << error;
        return a;
    }
    // Expects a refusal and returns the error text the parser wrote.
    static std::string refusal(const std::string& text) {
        Assignment a;
        std::string error;
        EXPECT_FALSE(parseAssignment(*tables, text, a, error)) << text;
        return error;
    }
    // Prints mode, code and list back in the same text form the parser reads.
    static std::string format(const Assignment& a) { return formatAssignment(*tables, a.mode, a.code, a.list); }

    static ScrollList listOf(std::initializer_list<std::u16string> items) {
        ScrollList list;
        for (const auto& item : items) {
            // Each item gets an empty child list with the default view size.
            list.appendItem(item, ScrollList());
        }
        return list;
    }

    static KeyboardProfile* tables;
};

KeyboardProfile* AssignmentTextTest::tables = nullptr;

TEST_F(AssignmentTextTest, CodeModesReadNamesCodesAndLetterCase) {
    struct Case {
        const char* text;
        std::int32_t mode;
        std::int32_t code;
    };
    // Mode and key names match in any letter case, and extra spaces are ignored. A bare number is
    // read as a key name first, so "1" is the key 1 (code 15); a leading # forces a code, and a
    // quoted "+" is taken as a name rather than a separator.
    const Case cases[] = {
        {"Single ESC", 1, 1},
        {"single left control", 1, 67},
        {"Single Left CONTROL", 1, 67},
        {"Single <>|", 1, 160},
        {"Single 1", 1, 15},   // the key "1", not code 1
        {"Single #1", 1, 1},   // code 1
        {"Single \"+\"", 1, 26},
        {"Multimedia Mute", 5, 112},
        {"Multimedia 112", 5, 112},
        {"Mouse Mouse Key Left", 6, 130},
        {"Mouse Left Double Click", 6, 199},
        {"Function FN", 7, 156},
        {"Function Logo Switch", 7, 140},
        {"Power Sleep", 8, 76},
        {"  Power   Wake Up ", 8, 75},
    };
    for (const Case& c : cases) {
        const Assignment a = parsed(c.text);
        EXPECT_EQ(a.mode, c.mode) << c.text;
        EXPECT_EQ(a.code, c.code) << c.text;
    }
}

TEST_F(AssignmentTextTest, PrintedTextReadsBackToTheSameText) {
    // Every text here must be printed back unchanged, except "Single #5", which is printed by name
    // because code 5 has one.
    const char* const texts[] = {
        "NotSet",
        "Single ESC",
        "Single Left CONTROL",
        "Single 1",
        "Single #5",  // Single with code 5 is F4; printed by code only when it is no name
        "Single 170",
        "Multimedia Mute",
        "Multimedia 5",
        "Mouse Left Double Click",
        "Function BT/USB Mode Swap",
        "Power Power",
        "Combo",
        "Combo Left CONTROL + C",
        "Combo + + + + A",
        "Combo A + \"not a key\" + \"with \\\"quotes\\\"\"",
        "Macro times 3, recorded delays: A down, 100 ms, A up",
        "Macro times 1, recorded delays:",
        "Macro while held, fixed interval 50 ms: A down, A up, Mouse Key Left",
        "Macro toggle, cycles 4, recorded delays, interval 45 ms: , down, 0 ms, , up",
        "Macro toggle, fixed interval 0 ms: \"A  down\", \"[1 ms\"",
        "Macro times 1, recorded delays: A, 65535 ms, B",
        "Macro times 255, fixed interval 65535 ms: A",
        "Emulation delay 30 ms: A, B, ,",
        "Emulation delay 0 ms:",
        "Emulation delay 6000 ms, while held, cycles 2, fixed interval: \"\", SPACEBAR",
    };
    for (const char* text : texts) {
        const Assignment a = parsed(text);
        const std::string printed = format(a);
        // Since "Single #5" reads back as F4, the full round trip is checked only for texts
        // printed exactly as given.
        if (std::string(text) == "Single #5") {
            EXPECT_EQ(printed, "Single F4");
            continue;
        }
        EXPECT_EQ(printed, text);
        Assignment again;
        std::string error;
        // Parsing the printed text again must give the same mode, the same code and a list that
        // equals compares as equal, texts and play settings included.
        ASSERT_TRUE(parseAssignment(*tables, printed, again, error)) << printed << ": " << error;
        EXPECT_EQ(again.mode, a.mode);
        EXPECT_EQ(again.code, a.code);
        EXPECT_TRUE(again.list.equals(a.list)) << printed;
    }
}

TEST_F(AssignmentTextTest, ValuesAProfileFileMayNotHoldAreRefusedWithTheirLimit) {
    // One step plus 65536 more makes 65537, one past what a list may hold.
    const std::string manySteps = [] {
        std::string text = "Macro times 1, fixed interval 5 ms: A";
        for (int i = 1; i < 65537; ++i) {
            text += ", A";
        }
        return text;
    }();
    struct Case {
        std::string text;
        const char* error;
    };
    // Each error quotes the limit it breaks: repeat count 1..255, fixed interval and delay steps
    // 0..65535, play mode 0..2, emulation delay 0..6000, and Single code 0..255.
    const Case cases[] = {
        {"Macro times -5, recorded delays: A", "the repeat count -5 is outside 1..255"},
        {"Macro times 70000, recorded delays: A", "the repeat count 70000 is outside 1..255"},
        {"Macro times 2, fixed interval 70000 ms: A", "the fixed interval 70000 ms is outside 0..65535"},
        {"Macro times 2, fixed interval -1 ms: A", "the fixed interval -1 ms is outside 0..65535"},
        {"Macro play mode 12, recorded delays: A", "play mode 12 is outside 0..2"},
        {"Macro play mode -1, recorded delays: A", "play mode -1 is outside 0..2"},
        {"Macro times 1, recorded delays: A, 70000 ms, B", "step 2, a delay of 70000 ms, is outside 0..65535"},
        {"Emulation delay 300000 ms: A", "the delay 300000 ms is outside 0..6000"},
        {"Single #256", "code 256 is outside 0..255"},
        {manySteps, "65537 steps are more than the 65536 a list may hold"},
    };
    // Errors are compared whole; only the first 60 characters of a text go into the failure
    // message, so the long manySteps case stays readable.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.text), c.error) << c.text.substr(0, 60);
    }
    // Settings that do not reach the keyboard are not held to its limits:
    // the count of a macro played while held, the interval of recorded delays.
    parsed("Macro while held, cycles 0, recorded delays, interval 70000 ms: A");
}

TEST_F(AssignmentTextTest, ListsTheProgramBuildsSurviveTheTextForm) {
    // Steps with arrows, a delay step, a zero delay and a plain name, with Cycles and Delay at
    // large values, must all survive printing and parsing.
    ScrollList recorded = listOf({u"A  \u2193\u2193", u"[100 ms]", u"A  \u2191\u2191", u"[0 ms]", u"Mouse Key Left"});
    recorded.Cycles = 255;
    recorded.Delay = 60000;
    // odd holds texts that look like delay steps but are not in the exact form, a line break, a
    // control character, a literal backslash escape, a comma, a non-ASCII character and the
    // placeholder; each must come back unchanged.
    ScrollList odd = listOf({u"", u"[ 5 ms]", u"[05 ms]", u"x\ny\x01\\u0041", u"Left CTRL, then", u"\u4e2d", u"-- --"});
    odd.IsAutoInterval = true;
    odd.PlayMode = 2;
    // oddMacro is the macro form of odd, without the texts that look like delays.
    ScrollList oddMacro = listOf({u"", u"x\ny", u"Left CTRL, then", u"\u4e2d", u"-- --"});
    oddMacro.IsAutoInterval = true;
    oddMacro.PlayMode = 2;
    const std::pair<std::int32_t, ScrollList> lists[] = {
        {3, recorded}, {3, oddMacro}, {4, odd}, {2, listOf({u"Left CONTROL", u",", u"+", u"(+)"})}, {2, ScrollList()}};
    // For mode 2 only the texts are compared; the other modes must also match in play settings
    // through equals.
    for (const auto& [mode, list] : lists) {
        const std::string text = formatAssignment(*tables, mode, 0, list);
        const Assignment back = parsed(text);
        EXPECT_EQ(back.mode, mode);
        EXPECT_EQ(back.list.items(), list.items()) << text;
        if (mode != 2) {
            EXPECT_TRUE(back.list.equals(list)) << text;
        }
        // formatSteps gives one printed step for each list item.
        EXPECT_EQ(formatSteps(*tables, mode, list).size(), list.items().size());
    }
}

TEST_F(AssignmentTextTest, UnknownNamesAreRefusedWithTheClosestNames) {
    struct Case {
        const char* text;
        const char* says;
    };
    // A misspelled name is refused with the nearest known names. Only a fragment of each error is
    // searched for, so the rest of its wording can change without breaking the test.
    const Case cases[] = {
        {"Singel ESC", "unknown mode \"Singel\" (closest: \"Single\""},
        {"Multimedia Mte", "unknown Multimedia name \"Mte\" (closest: \"Mute\""},
        {"Multimedia ESC", "unknown Multimedia name \"ESC\""},
        {"Combo Left CONTRL + C", "unknown key name \"Left CONTRL\" (closest: \"Left CONTROL\""},
        {"Emulation delay 30 ms: A, Spacebar2", "\"SPACEBAR\""},
        {"Single", "Single needs a name or a code"},
        {"Combo clear", "names several"},
        {"NotSet A", "NotSet takes nothing"},
        {"Macro forever: A", "unknown Macro setting \"forever\""},
        {"Macro times x: A", "unknown Macro setting \"times x\""},
        {"Macro times 1, recorded delays: A, B", "steps alternate: key, delay, key ... (step 2)"},
        {"Macro times 1, recorded delays: 5 ms, A", "(step 1)"},
        {"Macro times 1, fixed interval 5 ms: A, 5 ms", "no delay steps (step 2)"},
        {"Combo A + \"B", "no closing quote"},
        {"Combo \"A\" B", "expected \"+\" after a quoted step"},
        {"", "unknown mode \"\""},
    };
    // Steps are numbered from 1: a recorded-delay macro must alternate key and delay and start
    // with a key, and a fixed-interval macro may hold no delay steps.
    for (const Case& c : cases) {
        const std::string error = refusal(c.text);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(AssignmentTextTest, NamesPeopleTypeLeadToTheCataloguesNames) {
    struct Case {
        const char* text;
        const char* reads;  // the text printed back
    };
    // Short and spaced forms that people type are mapped to the catalogue's names, and those names
    // are what gets printed back.
    const Case cases[] = {
        {"Single PgUp", "Single PAGE UP"},
        {"Single page_up", "Single PAGE UP"},
        {"Single pagedown", "Single PAGE DOWN"},
        {"Single LCtrl", "Single Left CONTROL"},
        {"Single Esc", "Single ESC"},
        {"Single Del", "Single DEL"},
        {"Single Space", "Single SPACEBAR"},
        {"Single Enter", "Single ENTER"},
        {"Single Win", "Single Left Windows"},  // the picture's one Windows key
        {"Multimedia Volume Up", "Multimedia VolumeUp"},
        {"Multimedia volup", "Multimedia VolumeUp"},
        {"Multimedia Play Pause", "Multimedia Play/Pause"},
        {"Multimedia \xe9\x9d\x99\xe9\x9f\xb3", "Multimedia Mute"},
        {"Combo LCtrl + RAlt + Del", "Combo Left CONTROL + Right Alt + DEL"},
        {"Macro times 1, recorded delays: LShift down, 5 ms, LShift up", "Macro times 1, recorded delays: Left SHIFT down, 5 ms, Left SHIFT up"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(parsed(c.text)), c.reads) << c.text;
    }
    // A name that fits several keys is refused with each candidate named, rather than one being
    // picked; a near miss lists the closest names.
    const Case refused[] = {
        {"Single Ctrl", "\"Ctrl\" names several Single functions: \"Left CONTROL\" or \"Right CONTROL\""},
        {"Combo Ctrl + A", "\"Ctrl\" names several keys: \"Left CONTROL\" or \"Right CONTROL\""},
        {"Macro times 1, recorded delays: Alt down", "\"Alt\" names several keys: \"Left Alt\" or \"Right Alt\""},
        {"Single Ctrk", "(closest: \"Left CONTROL\", \"Right CONTROL\""},
        {"Single PgUpp", "(closest: \"PAGE UP\""},
    };
    for (const Case& c : refused) {
        const std::string error = refusal(c.text);
        EXPECT_NE(error.find(c.reads), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(AssignmentTextTest, AssigningFnCoversBothLayersAndListsClearTheCode) {
    auto profile = std::make_unique<KeyboardProfile>();
    profile->buildKeyTables();
    profile->restoreDefaults();
    // Assigning FN on layer 1 also sets layer 0, so FN sits on both layers of key 10.
    assignKey(*profile, 1, 10, parsed("Function FN"));
    EXPECT_EQ(profile->keyCode[slot(10, 0)], 156);
    EXPECT_EQ(profile->keyCode[slot(10, 1)], 156);

    // A list mode stores its steps in keyList and sets the code to 0, while the other layer keeps
    // its own mode.
    assignKey(*profile, 0, 2, parsed("Combo A + B"));
    EXPECT_EQ(profile->keyMode[slot(2, 0)], 2);
    EXPECT_EQ(profile->keyCode[slot(2, 0)], 0);
    EXPECT_EQ(profile->keyList[slot(2, 0)].count(), 2);
    EXPECT_EQ(profile->keyMode[slot(2, 1)], 1) << "the other layer is left alone";

    assignKey(*profile, 0, 2, parsed("NotSet"));
    EXPECT_EQ(profile->keyMode[slot(2, 0)], 0);
    // formatKeyAssignment reads a stored slot back as text; after restoreDefaults, key 30 on layer
    // 1 prints as Multimedia Mute.
    EXPECT_EQ(formatKeyAssignment(*profile, 1, 30), "Multimedia Mute");
}

TEST_F(AssignmentTextTest, LibraryEntriesReadWithOrWithoutTheModeWord) {
    ScrollList with;
    ScrollList without;
    std::string error;
    // The mode is passed as the number 3, so the leading mode word is optional and both texts give
    // equal lists.
    ASSERT_TRUE(parseLibraryEntry(*tables, 3, "Macro times 2, recorded delays: A down, 5 ms, A up", with, error));
    ASSERT_TRUE(parseLibraryEntry(*tables, 3, "times 2, recorded delays: A down, 5 ms, A up", without, error));
    EXPECT_TRUE(with.equals(without));
    EXPECT_EQ(with.Cycles, 2);
    // A key name that does not exist makes the entry fail.
    EXPECT_FALSE(parseLibraryEntry(*tables, 2, "Combo A + Bee", with, error));
}

TEST_F(AssignmentTextTest, FunctionsOfAModeAreItsNamedCodes) {
    // Lists each named code of a mode as a pair of code and name; Power has three of them.
    const auto power = functionsOfMode(*tables, 8);
    ASSERT_EQ(power.size(), 3u);
    EXPECT_EQ(power[1], (std::pair<std::int32_t, std::string>{76, "Sleep"}));
    const auto mouse = functionsOfMode(*tables, 6);
    EXPECT_EQ(mouse.back().first, 199);
    EXPECT_EQ(functionsOfMode(*tables, 5).size(), 18u);
}

TEST(JsonWriterTest, NestedValuesReadBack) {
    JsonWriter json;
    // The name holds a quote, a backslash, a newline and a control character, so each must be
    // escaped for the parser to read it back.
    json.beginObject().member("name", "a \"b\"\\\n\x01").member("n", -5).member("ok", true);
    // An empty object, an empty array and a null are nested in one array to check the separators
    // after each kind of value.
    json.key("list").beginArray().value(1).beginObject().endObject().beginArray().endArray().null().endArray();
    json.endObject();
    const test::Json back = test::parseJson(json.text());
    EXPECT_EQ(back["name"].text, "a \"b\"\\\n\x01");
    EXPECT_EQ(back["n"].number, -5);
    EXPECT_TRUE(back["ok"].flag);
    ASSERT_EQ(back["list"].items.size(), 4u);
    EXPECT_EQ(back["list"][1].kind, test::Json::Kind::Object);
    EXPECT_EQ(back["list"][3].kind, test::Json::Kind::Null);
}

}  // namespace
}  // namespace talvane68
