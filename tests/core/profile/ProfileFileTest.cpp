// The file as written, line for line, and the reader's rules.
#include <optional>

#include "ProfileFileFixture.h"
#include "profile/ProfileFileChecks.h"
#include "xml/TextCodec.h"

using namespace talvane68;
using talvane68::testing::expectSameList;
using talvane68::testing::ProfileFileTest;

namespace {

// Attributes of a list left at its defaults: Cycles 1, Delay 30, and 0 for the rest.
const std::string kDefaultList =
    "ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"1\" IsAutoInterval=\"0\" Delay=\"30\" PlayMode=\"0\"";

}  // namespace

TEST_F(ProfileFileTest, WritesTheExactLayout) {
    auto profile = defaults();
    // "<" and ">" must be escaped as entities, while "|" passes through unchanged.
    profile->predefinedCombos.append(u"<>|");
    ScrollList steps(5);
    steps.append(u"A & 'B'");
    steps.Cycles = 3;
    steps.IsAutoInterval = true;
    // The child list is attached to item 0. Its own single item is then written with an empty
    // child List of SizeOfView 5, so the expected layout nests three List levels.
    profile->predefinedCombos.setChildAt(0, steps);
    profile->keyColor[1] = {1, 2, 3};
    ASSERT_TRUE(saveProfile(*profile, path()));
    const std::string text = readFile(path());

    // Every line ends in CRLF, attributes use double quotes, and an apostrophe inside a value
    // becomes &apos;.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<Talvane68>\r\n"
        "<PredefinedCombo>\r\n"
        "<List SizeOfView=\"5\" " +
        kDefaultList +
        ">\r\n"
        "<x ID=\"0\" t1=\"&lt;&gt;|\">\r\n"
        "<List SizeOfView=\"5\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"3\" IsAutoInterval=\"1\" "
        "Delay=\"30\" PlayMode=\"0\">\r\n"
        "<x ID=\"0\" t1=\"A &amp; &apos;B&apos;\">\r\n"
        "<List SizeOfView=\"5\" " +
        kDefaultList +
        "/>\r\n"
        "</x>\r\n"
        "</List>\r\n"
        "</x>\r\n"
        "</List>\r\n"
        "</PredefinedCombo>\r\n"
        "<PredefinedMacro>\r\n"
        "<List SizeOfView=\"7\" " +
        kDefaultList +
        "/>\r\n"
        "</PredefinedMacro>\r\n"
        "<PredefinedEmu>\r\n"
        "<List SizeOfView=\"7\" " +
        kDefaultList +
        "/>\r\n"
        "</PredefinedEmu>\r\n"
        "<BackgroundLightSettings>\r\n"
        "<AREA ID=\"1\" Red=\"1\" Green=\"2\" Blue=\"3\"/>\r\n"
        "<AREA ID=\"2\" Red=\"0\" Green=\"0\" Blue=\"0\"/>\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // AREA 69 closes the colour section. Each key is then written once per level: 0 first, then 1,
    // each holding its ComboKey list.
    EXPECT_NE(text.find("<AREA ID=\"69\" Red=\"0\" Green=\"0\" Blue=\"0\"/>\r\n</BackgroundLightSettings>\r\n"
                        "<CurrentSettings>\r\n"
                        "<KEY ID=\"1\" Level=\"0\" Mode=\"1\" HWCode=\"1\">\r\n"
                        "<ComboKey>\r\n"
                        "<List SizeOfView=\"0\" " +
                        kDefaultList +
                        "/>\r\n"
                        "</ComboKey>\r\n"
                        "</KEY>\r\n"
                        "<KEY ID=\"1\" Level=\"1\" Mode=\"7\" HWCode=\"135\">\r\n"),
              std::string::npos);
    const std::string tail = "</KEY>\r\n</CurrentSettings>\r\n</Talvane68>\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // With no key id 0 and no KEY ID="70" at the start of a line, the written keys run from id 1
    // to id 69.
    EXPECT_EQ(text.find("ID=\"0\" Level"), std::string::npos);  // key id 0 is never written
    EXPECT_EQ(text.find("\n<KEY ID=\"70\""), std::string::npos);

    auto loaded = std::make_unique<KeyboardProfile>();
    ASSERT_TRUE(loadProfile(*loaded, path()));
    expectSameList(loaded->predefinedCombos, profile->predefinedCombos);
    // Reading back turns the entities into the original characters.
    EXPECT_EQ(loaded->predefinedCombos.items()[0], u"<>|");
}

TEST_F(ProfileFileTest, DefaultsRoundTrip) {
    auto profile = defaults();
    for (int key = 1; key <= kLastKeyId; ++key) {
        // A different colour for each key, so a colour read under the wrong ID would show up as a
        // mismatch.
        profile->keyColor[key] = {key, 255 - key, key * 3};
    }
    // A macro as the key window leaves it, with a child list per step.
    ScrollList macro(7);
    for (int i = 0; i < 10; ++i) {
        // Items alternate between plain text and text containing non-ASCII characters, so the
        // UTF-8 round trip is exercised.
        macro.append(i % 2 ? u"[30 ms]" : u"A  \u2193\u2193");
    }
    macro.PlayMode = 2;
    profile->keyMode[slot(5, 1)] = 3;
    profile->keyCode[slot(5, 1)] = 0;
    profile->keyList[slot(5, 1)] = macro;
    profile->predefinedMacros.append(u"\u5B8F 1");
    profile->predefinedMacros.setChildAt(0, macro);
    ASSERT_TRUE(saveProfile(*profile, path()));

    auto other = std::make_unique<KeyboardProfile>();
    // The target starts with mode 4 on every slot, so a slot the loader failed to set would differ
    // from the saved profile.
    other->keyMode.fill(4);
    ASSERT_TRUE(loadProfile(*other, path()));
    expectSameList(other->predefinedMacros, profile->predefinedMacros, "macros");
    expectSameList(other->predefinedCombos, profile->predefinedCombos, "combos");
    expectSameList(other->predefinedEmus, profile->predefinedEmus, "emus");
    for (int key = 1; key <= kLastKeyId; ++key) {
        EXPECT_EQ(other->keyColor[key], profile->keyColor[key]) << key;
        for (int layer = 0; layer < 2; ++layer) {
            EXPECT_EQ(other->keyMode[slot(key, layer)], profile->keyMode[slot(key, layer)]) << key;
            EXPECT_EQ(other->keyCode[slot(key, layer)], profile->keyCode[slot(key, layer)]) << key;
            expectSameList(other->keyList[slot(key, layer)], profile->keyList[slot(key, layer)],
                           "key " + std::to_string(key));
        }
    }
}

TEST_F(ProfileFileTest, ReaderRules) {
    // Attributes in any order, extra attributes, missing ones, numbers with white space around them.
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Talvane68>\n"
        "  <PredefinedCombo><List SizeOfView=\"5\"/></PredefinedCombo>\n"
        "  <PredefinedMacro>\n"
        "    <List SizeOfView='7' IsAutoInterval='-4' Cycles=' +2 '>\n"
        "      <x ID='2' t1='c'><List/></x>\n"
        "      <x t1='a' ID='0'/>\n"
        "    </List>\n"
        "  </PredefinedMacro>\n"
        "  <BackgroundLightSettings>\n"
        "    <AREA Blue='3' extra='1' Green='2' Red='1' ID='4'/>\n"
        "  </BackgroundLightSettings>\n"
        "  <CurrentSettings>\n"
        "    <KEY HWCode=' 12' Mode='5' Level='1' ID='7'><ComboKey><List Delay='99'/></ComboKey></KEY>\n"
        "  </CurrentSettings>\n"
        "</Talvane68>\n";
    auto profile = defaults();
    ASSERT_TRUE(loadProfile(*profile, writeFile(file)));

    const ScrollList& combos = profile->predefinedCombos;
    EXPECT_EQ(combos.SizeOfView, 5);
    // Attributes missing from the file read as 0; they do not fall back to the constructor
    // defaults.
    EXPECT_EQ(combos.Cycles, 0);  // absent: 0, not the default 1
    EXPECT_EQ(combos.Delay, 0);
    EXPECT_FALSE(combos.IsAutoInterval);
    EXPECT_EQ(combos.PlayMode, 0);

    const ScrollList& macros = profile->predefinedMacros;
    // IsAutoInterval='-4' reads as true, which shows that any nonzero value counts; Cycles=' +2 '
    // shows that spaces and a plus sign are allowed.
    EXPECT_TRUE(macros.IsAutoInterval);
    EXPECT_EQ(macros.Cycles, 2);
    // Items are placed by their ID, not by their order in the file: ID 0 is "a" and ID 2 is "c".
    // The gap at 1 gets an empty string and an empty child list.
    ASSERT_EQ(macros.count(), 3);
    EXPECT_EQ(macros.items()[0], u"a");
    EXPECT_EQ(macros.items()[1], u"");
    EXPECT_EQ(macros.items()[2], u"c");
    EXPECT_TRUE(macros.children()[1].empty());

    EXPECT_EQ(profile->keyColor[4], (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(profile->keyMode[slot(7, 1)], 5);
    EXPECT_EQ(profile->keyCode[slot(7, 1)], 12);
    EXPECT_EQ(profile->keyList[slot(7, 1)].Delay, 99);
    // Keys and colours the file does not list keep their values.
    EXPECT_EQ(profile->keyCode[slot(64, 0)], 156);
}

TEST(ProfileInteger, OnlyWholeNumbersAreNumbers) {
    const std::pair<const char16_t*, std::optional<std::int64_t>> cases[] = {
        {u"42", 42},
        {u"  -7 ", -7},
        {u"+3", 3},
        {u"\t\r\n 5", 5},
        {u"", 0},
        {u"abc", std::nullopt},
        {u"5z", std::nullopt},
        {u"- 1", std::nullopt},
        {u"1 2", std::nullopt},
        {u"1.5", std::nullopt},
        {u"-", std::nullopt},
        {u"99999999999", 99999999999},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(strictProfileInteger(text), value) << TextCodec::utf8FromUtf16(text);
    }
    // Digits past 64 bits do not wrap into range.
    EXPECT_GT(*strictProfileInteger(u"99999999999999999999999999"), 255);
}
