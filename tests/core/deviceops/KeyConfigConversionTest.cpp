/*
 * Checks the conversion between a profile's per-key assignments and the integer blocks exchanged
 * with the keyboard, and between per-key colours and the light area. Each test starts from a
 * default profile, sets modes, codes and scroll lists through the fixture, and then either builds
 * blocks with keyConfigBlockOf or applies them with applyKeyConfigBlock and compares the result.
 * Text items map to codes through codeForText, and the same codes appear in both directions: "A"
 * is 43 in a block and is read back as "A".
 */
#include <gtest/gtest.h>

#include <vector>

#include "deviceops/KeyConfigConversion.h"

namespace talvane68 {
namespace {

// Suffixes that mark a macro item as a press or a release. codeForText strips them only when they
// follow the name directly, so "A" with either suffix gives 43, but "A " with kDown gives 0.
const std::u16string kDown = kPressArrows;
const std::u16string kUp = kReleaseArrows;

// Builds a list constructed with 7 and fills it with the items in order. After a read-back the
// view size comes from the mode (6 for a combo, 9 for emulation and macro), not from this 7.
ScrollList listOf(std::initializer_list<std::u16string> items) {
    ScrollList list(7);
    for (const auto& item : items) {
        list.append(item);
    }
    return list;
}

class KeyConfigConversionTest : public ::testing::Test {
protected:
    // The tables are built before the defaults are restored, so every test starts from the default
    // assignments, and keys a test does not assign keep them.
    void SetUp() override {
        profile.buildKeyTables();
        profile.restoreDefaults();
    }

    // Sets all three per-slot values at once. The list defaults to an empty one, so a slot given
    // only a code never keeps a list from the defaults.
    void assign(int keyId, int layer, KeyMode mode, std::int32_t code,
                const ScrollList& list = ScrollList()) {
        profile.keyMode[slot(keyId, layer)] = toInt(mode);
        profile.keyCode[slot(keyId, layer)] = code;
        profile.keyList[slot(keyId, layer)] = list;
    }
    // The library takes the layer before the key id. These wrappers take the key id first, like
    // assign and slot.
    std::vector<int> blockOf(int keyId, int layer) const { return keyConfigBlockOf(profile, layer, keyId); }
    void apply(int keyId, int layer, const std::vector<int>& block) {
        applyKeyConfigBlock(profile, layer, keyId, block);
    }
    std::int32_t mode(int keyId, int layer) const { return profile.keyMode[slot(keyId, layer)]; }
    const ScrollList& list(int keyId, int layer) const { return profile.keyList[slot(keyId, layer)]; }

    KeyboardProfile profile;
};

// Names must match exactly, so lower-case "a" gives 0. "[N ms]" is read as a delay of N clamped to
// 0..65535: 65536 and a 20-digit number both give 65535, and -5 gives 0. A missing number or a
// missing opening bracket also gives 0.
TEST_F(KeyConfigConversionTest, CodeForText) {
    const struct {
        std::u16string text;
        std::int32_t code;
    } cases[] = {
        {u"A", 43},
        {u"A" + kDown, 43},
        {u"A" + kUp, 43},
        {u"Left Double Click", 199},
        {u"<>|", 160},
        {u"Sleep", 0},  // the first "Sleep" is virtual key 95, which has no code
        {u"Mute", 112},
        {u"-- --", 0},
        {u"a", 0},
        {u"A " + kDown, 0},
        {u"[100 ms]", 100},
        {u"[0 ms]", 0},
        {u"[65535 ms]", 65535},
        {u"[65536 ms]", 65535},
        {u"[99999999999999999999 ms]", 65535},
        {u"[-5 ms]", 0},
        {u"[ ms]", 0},
        {u"[abc ms]", 0},
        {u"ms]", 0},
        {u"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeForText(profile, c.text), c.code);
    }
}

// The expected layouts are as follows. A single key is {0, 1, code}. A combo is {0, count, codes},
// with an unknown name written as 0. Emulation is {1, delay, count, codes}. A macro is {2, play
// mode, cycles, 1 for per-step or 0 for fixed interval, fixed delay, key count}, followed by the
// keys with their delays between them.
TEST_F(KeyConfigConversionTest, BlocksOfEveryMode) {
    ScrollList macro = listOf({u"A" + kDown, u"[100 ms]", u"A" + kUp});
    macro.Cycles = 3;
    ScrollList fixedMacro = listOf({u"A" + kDown, u"B" + kDown, u"B" + kUp, u"A" + kUp});
    fixedMacro.IsAutoInterval = true;
    fixedMacro.Delay = 50;
    fixedMacro.PlayMode = 1;
    fixedMacro.Cycles = 4;
    ScrollList emulation = listOf({u"H", u"I"});
    emulation.Delay = 20;

    assign(1, 0, KeyMode::Single, 43);
    assign(2, 0, KeyMode::Combo, 0, listOf({u"Left CONTROL", u"C", u"nothing"}));
    assign(3, 0, KeyMode::Macro, 0, macro);
    assign(4, 0, KeyMode::Macro, 0, fixedMacro);
    assign(5, 0, KeyMode::Emulation, 0, emulation);
    assign(6, 1, KeyMode::Mouse, 199);
    assign(7, 1, KeyMode::Function, 199);
    assign(8, 1, KeyMode::Power, 76);
    assign(9, 1, static_cast<KeyMode>(12), 44);
    assign(10, 1, KeyMode::NotSet, 44);
    assign(11, 1, static_cast<KeyMode>(-1), 44);

    EXPECT_EQ(blockOf(1, 0), (std::vector<int>{0, 1, 43}));
    EXPECT_EQ(blockOf(2, 0), (std::vector<int>{0, 3, 67, 58, 0}));
    // With cycles 3 and per-step timing, the key count is 2, followed by A, the 100 ms delay, and
    // A again. The press and release suffixes do not change the code.
    EXPECT_EQ(blockOf(3, 0), (std::vector<int>{2, 0, 3, 1, 0, 2, 43, 100, 43}));
    // Play mode 1 sends 0 in place of the 4 cycles. With a fixed interval, the 50 goes in the
    // delay field and the codes 43, 60, 60, 43 follow with no delays between them.
    EXPECT_EQ(blockOf(4, 0), (std::vector<int>{2, 1, 0, 0, 50, 4, 43, 60, 60, 43}));
    EXPECT_EQ(blockOf(5, 0), (std::vector<int>{1, 20, 2, 48, 36}));
    // Code 199 in mouse or function mode is written as the two-entry block {0, 2, 0x82, 0x82}, and
    // that block reads back as mouse 199.
    EXPECT_EQ(blockOf(6, 1), (std::vector<int>{0, 2, 0x82, 0x82}));
    EXPECT_EQ(blockOf(7, 1), (std::vector<int>{0, 2, 0x82, 0x82}));
    EXPECT_EQ(blockOf(8, 1), (std::vector<int>{0, 1, 76}));
    // An out-of-range mode 12 is written like a single key, while NotSet and -1 give no block at
    // all.
    EXPECT_EQ(blockOf(9, 1), (std::vector<int>{0, 1, 44}));
    EXPECT_TRUE(blockOf(10, 1).empty());
    EXPECT_TRUE(blockOf(11, 1).empty());
}

// What the keyboard gives back for these is an empty key and a macro
// without the last delay; their blocks say so, so that diff finds a file
// just written the same as the keyboard.
TEST_F(KeyConfigConversionTest, BlocksHoldOnlyWhatTheKeyboardKeeps) {
    ScrollList emptyMacro = listOf({});
    emptyMacro.IsAutoInterval = true;
    // The combo's code 5 is not written: with no items there is nothing for the keyboard to keep.
    assign(1, 0, KeyMode::Combo, 5, listOf({}));
    assign(2, 0, KeyMode::Emulation, 0, listOf({}));
    assign(3, 0, KeyMode::Macro, 0, listOf({}));
    assign(4, 0, KeyMode::Macro, 0, emptyMacro);
    // The trailing 7 ms delay follows the last key, so the block ends at the second A with a key
    // count of 2.
    assign(5, 0, KeyMode::Macro, 0, listOf({u"A" + kDown, u"[100 ms]", u"A" + kUp, u"[7 ms]"}));
    for (int keyId = 1; keyId <= 4; ++keyId) {
        EXPECT_TRUE(blockOf(keyId, 0).empty()) << keyId;
    }
    EXPECT_EQ(blockOf(5, 0), (std::vector<int>{2, 0, 1, 1, 0, 2, 43, 100, 43}));
}

// Only {0, 1, code} blocks are applied here, and the mode is chosen from the code's value: 76
// reads as power, 112 as multimedia, 130 as mouse, 140 as function, and 43 or 160 to 255 as
// single.
TEST_F(KeyConfigConversionTest, SingleCodesReadBackByRange) {
    const struct {
        int code;
        KeyMode mode;
    } cases[] = {
        {43, KeyMode::Single},  {76, KeyMode::Power},     {112, KeyMode::Multimedia},
        {130, KeyMode::Mouse},  {140, KeyMode::Function}, {160, KeyMode::Single},
        {166, KeyMode::Single}, {199, KeyMode::Single},   {255, KeyMode::Single},
    };
    for (const auto& c : cases) {
        apply(20, 1, {0, 1, c.code});
        EXPECT_EQ(mode(20, 1), toInt(c.mode)) << c.code;
        EXPECT_EQ(profile.keyCode[slot(20, 1)], c.code);
    }
    // The two-entry block written for 199 reads back as mouse 199 even though both of its entries
    // are 0x82.
    apply(20, 1, {0, 2, 0x82, 0x82});
    EXPECT_EQ(mode(20, 1), toInt(KeyMode::Mouse));
    EXPECT_EQ(profile.keyCode[slot(20, 1)], 199);
}

// Read-back items carry no press or release suffixes, a delay of 0 becomes "[0 ms]" and a code of
// 0 becomes "-- --". The view size is set by the mode.
TEST_F(KeyConfigConversionTest, ListsReadBackWithTheirViewSizes) {
    apply(1, 0, {0, 3, 67, 55, 43});
    EXPECT_EQ(mode(1, 0), toInt(KeyMode::Combo));
    EXPECT_EQ(list(1, 0).items(), (std::vector<std::u16string>{u"Left CONTROL", u"Left SHIFT", u"A"}));
    EXPECT_EQ(list(1, 0).SizeOfView, 6);
    EXPECT_EQ(list(1, 0).children().size(), 3u);

    apply(2, 0, {1, 25, 2, 36, 0});
    EXPECT_EQ(mode(2, 0), toInt(KeyMode::Emulation));
    EXPECT_EQ(list(2, 0).items(), (std::vector<std::u16string>{u"I", u"-- --"}));
    EXPECT_EQ(list(2, 0).Delay, 25);
    EXPECT_EQ(list(2, 0).SizeOfView, 9);

    apply(3, 0, {2, 0, 3, 1, 0, 3, 43, 100, 44, 0, 43});
    EXPECT_EQ(mode(3, 0), toInt(KeyMode::Macro));
    EXPECT_EQ(list(3, 0).items(), (std::vector<std::u16string>{u"A", u"[100 ms]", u"S", u"[0 ms]", u"A"}));
    EXPECT_EQ(list(3, 0).Cycles, 3);
    EXPECT_FALSE(list(3, 0).IsAutoInterval);
    EXPECT_EQ(list(3, 0).SizeOfView, 9);

    // The second field gives play mode 2, and a zero fourth field gives a fixed interval whose
    // delay of 40 comes from the fifth field. The keys follow with no delays between them.
    apply(4, 0, {2, 2, 0, 0, 40, 2, 43, 44});
    EXPECT_EQ(list(4, 0).items(), (std::vector<std::u16string>{u"A", u"S"}));
    EXPECT_TRUE(list(4, 0).IsAutoInterval);
    EXPECT_EQ(list(4, 0).Delay, 40);
    EXPECT_EQ(list(4, 0).PlayMode, 2);
}

// A zero or negative count, an empty block and the unknown type 7 all set NotSet. None of them
// touches the slot's list, so "kept" survives all six.
TEST_F(KeyConfigConversionTest, EmptyAndUnknownBlocksClearTheModeButKeepTheList) {
    profile.keyList[slot(5, 0)] = listOf({u"kept"});
    for (const std::vector<int>& block :
         {std::vector<int>{0, 0}, {1, 30, 0}, {2, 0, 1, 1, 0, 0}, {7, 1, 2}, {}, {0, -4, 1}}) {
        profile.keyMode[slot(5, 0)] = toInt(KeyMode::Single);
        apply(5, 0, block);
        EXPECT_EQ(mode(5, 0), toInt(KeyMode::NotSet));
    }
    EXPECT_EQ(list(5, 0).items(), std::vector<std::u16string>{u"kept"});
}

// A count larger than what follows is cut to the entries present: 1000 becomes 2, 500 becomes 1,
// and a macro claiming 60000 keys reads only the keys and delays that are there.
TEST_F(KeyConfigConversionTest, CountsPastTheBlockAreCut) {
    apply(1, 0, {0, 1000, 43, 44});
    EXPECT_EQ(list(1, 0).count(), 2);
    apply(2, 0, {1, 30, 500, 43});
    EXPECT_EQ(list(2, 0).count(), 1);
    apply(3, 0, {2, 0, 1, 1, 0, 60000, 43, 10, 44});
    EXPECT_EQ(list(3, 0).items(), (std::vector<std::u16string>{u"A", u"[10 ms]", u"S"}));
    apply(4, 0, {2, 0, 1, 0, 0, 60000, 43});
    EXPECT_EQ(list(4, 0).items(), std::vector<std::u16string>{u"A"});
}

// keyColor is indexed by key id, and the area holds three values per key for keys 1 to 69 only.
// Key 1 fills indices 0 to 2 with 1, 101 and 254, and key 69's third value sits at index 206 as
// 186.
TEST_F(KeyConfigConversionTest, LightAreaCoversKeysOneToSixtyNine) {
    for (int keyId = 0; keyId < kKeyRows; ++keyId) {
        profile.keyColor[keyId] = {keyId, 100 + keyId, 255 - keyId};
    }
    const LightArea area = lightAreaOf(profile);
    EXPECT_EQ(area[0], 1);
    EXPECT_EQ(area[1], 101);
    EXPECT_EQ(area[2], 254);
    EXPECT_EQ(area[206], 255 - 69);

    LightArea other{};
    for (int i = 0; i < kLightAreaSize; ++i) {
        other[i] = i;
    }
    // Applying the area writes keys 1 to 69 from consecutive triples, so key 69 gets 204, 205 and
    // 206. Key 0 keeps the colour set above.
    applyLightArea(profile, other);
    EXPECT_EQ(profile.keyColor[1], (std::array<std::int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(profile.keyColor[69], (std::array<std::int32_t, 3>{204, 205, 206}));
    EXPECT_EQ(profile.keyColor[0], (std::array<std::int32_t, 3>{0, 100, 255}));
}

}  // namespace
}  // namespace talvane68
