/*
 * Checks the profile's start state, the factory table that restoreDefaults writes, the two default
 * code tables, the classification of codes into modes and the caption lookups. The fixture builds
 * the key tables in SetUp. Its mode and code helpers read the flat keyMode and keyCode arrays
 * through slot(keyId, layer).
 */
#include <gtest/gtest.h>

#include <memory>

#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

class KeyboardProfileTest : public ::testing::Test {
protected:
    // The tables are built before each test; the fresh profile in the first test is not, which
    // shows what building them changes.
    void SetUp() override { profile.buildKeyTables(); }

    std::int32_t mode(int keyId, int layer) const { return profile.keyMode[slot(keyId, layer)]; }
    std::int32_t code(int keyId, int layer) const { return profile.keyCode[slot(keyId, layer)]; }

    KeyboardProfile profile;
};

// Contrasts a profile that was never built, whose language is empty, with the fixture's profile,
// which after building has zh-CN and 240 key names.
TEST_F(KeyboardProfileTest, StartsEmptyAndBuildingTheTablesChoosesChinese) {
    KeyboardProfile fresh;
    EXPECT_TRUE(fresh.language.empty());
    EXPECT_EQ(fresh.keyList[slot(1, 0)].Delay, 30);
    EXPECT_EQ(fresh.keyList[slot(1, 0)].SizeOfView, 0);
    EXPECT_EQ(fresh.progressWindow, nullptr);
    EXPECT_EQ(profile.language, "zh-CN");
    EXPECT_EQ(profile.keyNames.size(), 240u);
}

// restoreDefaults rewrites key modes, codes and list contents and resets the library view sizes to
// 7, 5 and 7. It leaves colours, the current layer, the language and each key list's SizeOfView
// untouched.
TEST_F(KeyboardProfileTest, RestoreDefaultsAssignsTheFactoryTable) {
    profile.keyColor[5] = {10, 20, 30};
    profile.keyColor[0] = {1, 2, 3};
    profile.keyList[slot(7, 1)].SizeOfView = 9;
    profile.keyList[slot(7, 1)].append(u"A");
    profile.keyList[slot(7, 1)].Cycles = 5;
    profile.predefinedMacros.append(u"old");
    profile.currentLayer = 1;
    profile.language = "en-US";

    profile.restoreDefaults();

    const struct {
        int keyId, layer;
        KeyMode mode;
        std::int32_t code;
    } cases[] = {
        {64, 0, KeyMode::Function, 156}, {64, 1, KeyMode::Function, 156},   {69, 0, KeyMode::Single, 160},
        {69, 1, KeyMode::NotSet, 0},     {30, 1, KeyMode::Multimedia, 112}, {1, 0, KeyMode::Single, 1},
        {1, 1, KeyMode::Function, 135},  {22, 1, KeyMode::Function, 147},   {0, 0, KeyMode::NotSet, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mode(c.keyId, c.layer), toInt(c.mode)) << c.keyId << "/" << c.layer;
        EXPECT_EQ(code(c.keyId, c.layer), c.code) << c.keyId << "/" << c.layer;
    }
    // Every key slot is emptied and its repeat count reset to 1, not only the slot that was
    // edited.
    for (const ScrollList& list : profile.keyList) {
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.Cycles, 1);
    }
    EXPECT_EQ(profile.keyList[slot(7, 1)].SizeOfView, 9);
    EXPECT_EQ(profile.predefinedMacros.SizeOfView, 7);
    EXPECT_EQ(profile.predefinedCombos.SizeOfView, 5);
    EXPECT_EQ(profile.predefinedEmus.SizeOfView, 7);
    EXPECT_TRUE(profile.predefinedMacros.empty());
    EXPECT_EQ(profile.predefinedMacros.CursorPos, 0);

    EXPECT_EQ(profile.keyColor[5], (std::array<std::int32_t, 3>{10, 20, 30}));
    EXPECT_EQ(profile.keyColor[0], (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(profile.currentLayer, 1);
    EXPECT_EQ(profile.language, "en-US");
}

// The type 2 table matches the main table except on the Fn layer of keys 22, 35 and 43, where it
// holds 0; defaultKeyCodesFor returns the type 2 table for 2 and the main table for 3.
TEST(DefaultKeyCodesTest, TypeTwoLacksThreeLightingFunctions) {
    for (int keyId = 0; keyId < kKeyRows; ++keyId) {
        const bool differs = keyId == 22 || keyId == 35 || keyId == 43;
        EXPECT_EQ(DefaultKeyCodesType2[keyId][0], DefaultKeyCodes[keyId][0]);
        EXPECT_EQ(DefaultKeyCodesType2[keyId][1], differs ? 0 : DefaultKeyCodes[keyId][1]) << keyId;
    }
    EXPECT_EQ(DefaultKeyCodes[35][1], 165);
    EXPECT_EQ(&defaultKeyCodesFor(2), &DefaultKeyCodesType2);
    EXPECT_EQ(&defaultKeyCodesFor(3), &DefaultKeyCodes);
}

// The cases sit on range edges: 74 is Single and 75 Power, 77 Power and 78 Single, 107/108,
// 125/126 and 134/135 cross into the next mode, and 160 is Single while 156 and 165 are Function;
// 200 and -3 come back as Single.
TEST(ModeForCodeTest, ClassifiesByRangeWith160AsAKey) {
    const struct {
        std::int64_t code;
        KeyMode mode;
    } cases[] = {
        {0, KeyMode::NotSet},       {1, KeyMode::Single},     {74, KeyMode::Single},
        {75, KeyMode::Power},       {76, KeyMode::Power},     {77, KeyMode::Power},
        {78, KeyMode::Single},      {107, KeyMode::Single},   {108, KeyMode::Multimedia},
        {125, KeyMode::Multimedia}, {126, KeyMode::Mouse},    {134, KeyMode::Mouse},
        {135, KeyMode::Function},   {156, KeyMode::Function}, {160, KeyMode::Single},
        {165, KeyMode::Function},   {166, KeyMode::Function}, {199, KeyMode::Function},
        {200, KeyMode::Single},     {-3, KeyMode::Single},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardProfile::modeForCode(c.code), c.mode) << c.code;
    }
}

// codeCaption gives "-- --" for 0, negative codes, 1023 and 1024; modeCaption follows the language
// and gives an empty string for modes 9 and -1.
TEST_F(KeyboardProfileTest, CaptionsAndEventTextsReadTheTables) {
    EXPECT_EQ(profile.codeCaption(156), u"FN");
    EXPECT_EQ(profile.codeCaption(0), u"-- --");
    EXPECT_EQ(profile.codeCaption(-1), u"-- --");
    EXPECT_EQ(profile.codeCaption(1023), u"-- --");
    EXPECT_EQ(profile.codeCaption(1024), u"-- --");
    // Adding kReleaseFlag to the code for A adds the two up arrows after the key's caption.
    EXPECT_EQ(profile.keyEventText(65 + kReleaseFlag, true), u"A  \u2191\u2191");
    EXPECT_EQ(profile.modeCaption(2), u"组合键");
    profile.language = "en-US";
    EXPECT_EQ(profile.modeCaption(8), u"Power");
    EXPECT_EQ(profile.modeCaption(9), u"");
    EXPECT_EQ(profile.modeCaption(-1), u"");
}

}  // namespace
}  // namespace talvane68
