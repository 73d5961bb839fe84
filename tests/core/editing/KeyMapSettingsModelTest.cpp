/*
 * Tests the key-assignment dialog model against a KeyboardProfile. open reads the slot of
 * editKeyId on currentLayer into a page and per-page choices, page methods change only the model,
 * and applyOk writes the shown page's choice back into keyMode, keyCode and keyList. The fixture
 * resets the profile to defaults before each test, and helpers write and read the slot directly so
 * each case starts from a known stored assignment. It also tests hookEventOf, which turns keyboard
 * hook messages into event codes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "keys/HookEvent.h"
#include "editing/KeyMapSettingsModel.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;

// Builds a combination list with one row per key name, each row holding an empty child list of the
// same view size.
ScrollList keys(std::initializer_list<const char16_t*> names) {
    ScrollList list(5);
    for (const char16_t* name : names) {
        list.appendItem(name, ScrollList(5));
    }
    return list;
}

class KeyMapSettingsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key tables are built before the defaults are restored, and capture and keyEventText
        // read vkToCode from the profile. Key 5 on layer 0 is the edited key unless a test moves
        // it.
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        profile->editKeyId = 5;
        profile->currentLayer = 0;
    }

    // Writes the assignment straight into the slot, bypassing the model, so open sees it as the
    // stored state.
    void assign(KeyMode mode, int code, const ScrollList& list = ScrollList()) {
        const int s = slot(profile->editKeyId, profile->currentLayer);
        profile->keyMode[s] = toInt(mode);
        profile->keyCode[s] = code;
        profile->keyList[s] = list;
    }
    // Read the edited key's slot on any layer, for checks after applyOk.
    int mode(int layer = 0) const { return profile->keyMode[slot(profile->editKeyId, layer)]; }
    int code(int layer = 0) const { return profile->keyCode[slot(profile->editKeyId, layer)]; }

    std::unique_ptr<KeyboardProfile> profile;
    KeyMapSettingsModel model;
};

TEST_F(KeyMapSettingsModelTest, OpensOnThePageOfTheCurrentAssignment) {
    struct Case {
        KeyMode mode;
        int code;
        int page;
    };
    // Each mode opens on its own page, and mode 42, which has no page, falls back to the
    // single-key page. singleMode 1 is the single-key choice; a combination opens with 0.
    const Case cases[] = {
        {KeyMode::NotSet, 0, kPageSingle},           {KeyMode::Single, 4, kPageSingle},
        {KeyMode::Multimedia, 112, kPageMultimedia}, {KeyMode::Mouse, 130, kPageMouse},
        {KeyMode::Function, 148, kPageFunction},     {KeyMode::Power, 76, kPagePower},
        {static_cast<KeyMode>(42), 4, kPageSingle},
    };
    for (const Case& c : cases) {
        assign(c.mode, c.code);
        model.open(*profile);
        EXPECT_EQ(model.page, c.page) << toInt(c.mode);
        EXPECT_EQ(model.singleMode, 1);
        // chosenCode is null on pages with no chosen code, and then the case checks only the page.
        if (const int* chosen = model.chosenCode(c.page)) {
            EXPECT_EQ(*chosen, c.code);
        }
    }
    // The stored code is the one vkToCode gives for kVkA, and open finds the virtual key back from
    // it.
    assign(KeyMode::Single, profile->vkToCode[kVkA]);
    model.open(*profile);
    EXPECT_EQ(model.capturedVk, kVkA);
    EXPECT_EQ(model.multimediaCode, -1);  // reset by the next opening
}

TEST_F(KeyMapSettingsModelTest, OpeningOnAListSelectsItsEntryOrAppendsDefault) {
    // The stored combination matches the second library entry, so open selects index 1 and loads
    // its keys.
    profile->predefinedCombos.appendItem(u"ctrl-a", keys({u"Left Ctrl", u"A"}));
    profile->predefinedCombos.appendItem(u"ctrl-b", keys({u"Left Ctrl", u"B"}));

    assign(KeyMode::Combo, 0, keys({u"Left Ctrl", u"B"}));
    // A combination is shown on the single-key page with singleMode 0, not on a page of its own.
    model.open(*profile);
    EXPECT_EQ(model.page, kPageSingle);
    EXPECT_EQ(model.singleMode, 0);
    EXPECT_EQ(model.combos.count(), 2);
    EXPECT_EQ(model.combos.selectedIndex(), 1);
    EXPECT_EQ(model.comboKeys.items(), keys({u"Left Ctrl", u"B"}).items());

    // No entry holds it: "default" is added, selected, and kept by OK.
    assign(KeyMode::Combo, 0, keys({u"Left Alt", u"F4"}));
    model.open(*profile);
    ASSERT_EQ(model.combos.count(), 3);
    EXPECT_EQ(model.combos.items()[2], u"default");
    EXPECT_EQ(model.combos.selectedIndex(), 2);
    EXPECT_EQ(model.comboKeys.items(), keys({u"Left Alt", u"F4"}).items());
    // OK writes the shown keys into keyList and keeps the added "default" entry in the profile's
    // library at index 2.
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::Combo));
    EXPECT_EQ(profile->keyList[slot(5, 0)].items(), keys({u"Left Alt", u"F4"}).items());
    EXPECT_EQ(profile->predefinedCombos.items()[2], u"default");

    // The macro library is empty, so "default" is its only entry and holds the stored step.
    ScrollList macro(7);
    macro.appendItem(u"A  \u2193\u2193", ScrollList());
    assign(KeyMode::Macro, 0, macro);
    model.open(*profile);
    EXPECT_EQ(model.page, kPageMacro);
    EXPECT_EQ(model.macros.items(), std::vector<std::u16string>{u"default"});
    EXPECT_EQ(model.macroSteps.count(), 1);

    // An emulation list opens on its own page, again with one added entry holding it.
    assign(KeyMode::Emulation, 0, keys({u"A"}));
    model.open(*profile);
    EXPECT_EQ(model.page, kPageEmulation);
    EXPECT_EQ(model.emus.count(), 1);
}

TEST_F(KeyMapSettingsModelTest, OkWritesTheShownPageOnly) {
    // One stored macro, so any write of the model's macro library would change the count.
    profile->predefinedMacros.appendItem(u"m", ScrollList(7));
    assign(KeyMode::NotSet, 0);
    model.open(*profile);

    // Page 1, single key mode, nothing captured: NotSet, combos copied back.
    model.macros.append(u"dropped");
    model.combos.append(u"kept");
    // On page 1 the combination library is written back, with "kept" as its only entry, while the
    // macro library keeps its one entry, so "dropped" is lost.
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));
    EXPECT_EQ(profile->predefinedCombos.items(), std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(profile->predefinedMacros.count(), 1);

    // Combination mode with an empty combination: NotSet, library still copied.
    model.open(*profile);
    model.clickSingleChoice(false);
    model.combos.append(u"empty");
    model.comboKeys = ScrollList(5);
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));
    // Reopening loads "kept" from the profile, and "empty" makes the count 2.
    EXPECT_EQ(profile->predefinedCombos.count(), 2);

    // A macro with steps on page 2.
    model.open(*profile);
    model.showPage(kPageMacro);
    // On the macro page a macro with at least one step is assigned with code 0 and its steps
    // stored in keyList.
    model.macroSteps.append(u"A  \u2193\u2193");
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::Macro));
    EXPECT_EQ(code(), 0);
    EXPECT_EQ(profile->keyList[slot(5, 0)].count(), 1);
}

TEST_F(KeyMapSettingsModelTest, FunctionPagesChooseAndDeselect) {
    model.open(*profile);
    model.showPage(kPageMouse);
    // A second code replaces the first rather than adding to it.
    model.clickFunction(kPageMouse, 130);
    model.clickFunction(kPageMouse, 131);
    EXPECT_EQ(model.mouseCode, 131);
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::Mouse));
    EXPECT_EQ(code(), 131);

    // Reopening shows the stored code as chosen on the mouse page.
    model.open(*profile);
    EXPECT_EQ(model.mouseCode, 131);
    model.clickFunction(kPageMouse, 131);  // a second click deselects
    EXPECT_EQ(model.mouseCode, -1);
    // With nothing chosen on the shown page, OK assigns NotSet.
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));
}

TEST_F(KeyMapSettingsModelTest, FnFunctionIsWrittenToBothLayers) {
    // Editing layer 1: the Fn function must still reach layer 0.
    profile->currentLayer = 1;
    model.open(*profile);
    model.showPage(kPageFunction);
    model.clickFunction(kPageFunction, kFnFunctionCode);
    model.applyOk(*profile);
    for (int layer : {0, 1}) {
        EXPECT_EQ(mode(layer), toInt(KeyMode::Function));
        EXPECT_EQ(code(layer), kFnFunctionCode);
    }
    // Another function touches the edited layer only.
    model.clickFunction(kPageFunction, 148);
    model.applyOk(*profile);
    EXPECT_EQ(code(1), 148);
    EXPECT_EQ(code(0), kFnFunctionCode);
}

TEST_F(KeyMapSettingsModelTest, SingleKeyCaptureNormalisesThroughTheCodeTables) {
    model.open(*profile);
    EXPECT_FALSE(model.captureKey(kVkA, *profile).counted);  // not capturing yet
    // toggleSingleCapture returns whether capture is now on.
    ASSERT_TRUE(model.toggleSingleCapture());

    // counted tells whether the event replaced the captured key; mismatch is set only for a key
    // that has a name but no code.
    CaptureOutcome a = model.captureKey(kVkA, *profile);
    EXPECT_TRUE(a.counted);
    EXPECT_FALSE(a.mismatch);
    EXPECT_EQ(model.capturedVk, kVkA);
    EXPECT_FALSE(model.captureKey(kVkA, *profile).counted);                 // auto-repeat
    EXPECT_FALSE(model.captureKey(kVkA + kReleaseFlag, *profile).counted);  // release
    // A different key replaces the capture.
    EXPECT_TRUE(model.captureKey(kVkB, *profile).counted);

    // A key with a name but no key function code: shown as "-- --", reported,
    // and not assigned by OK.
    constexpr int kNoCodeVk = 0x5F;  // Sleep key
    // The assertion guards the case: the tables must map this key to code 0.
    ASSERT_EQ(profile->vkToCode[kNoCodeVk], 0);
    CaptureOutcome none = model.captureKey(kNoCodeVk, *profile);
    ASSERT_TRUE(none.mismatch);
    // The report carries the virtual key, its code 0 and 1023.
    EXPECT_EQ(*none.mismatch, (std::array<int, 3>{kNoCodeVk, 0, 1023}));
    EXPECT_EQ(profile->keyEventText(model.capturedVk, false), u"-- --");
    // With capture stopped, OK sees no key with a code and assigns NotSet.
    model.stopSingleCapture();
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));

    // A captured key with a code is assigned.
    model.toggleSingleCapture();
    model.captureKey(kVkA, *profile);
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::Single));
    EXPECT_EQ(code(), profile->vkToCode[kVkA]);

    // No capture in combination mode.
    model.stopSingleCapture();
    model.clickSingleChoice(true);
    EXPECT_FALSE(model.toggleSingleCapture());
}

TEST_F(KeyMapSettingsModelTest, DefaultShowsTheFactoryAssignment) {
    struct Case {
        int key;
        int layer;
        int deviceType;
        int page;
        int capturedVk;  // page 1 only
    };
    // Each case leaves the mouse page shown first, so the page that applyDefault switches to is
    // visible. Devices of type 2 get no lighting function on key 22.
    const Case cases[] = {
        {21, 1, 0, kPageSingle, 1023},    // default 0: "-- --"
        {30, 1, 0, kPageMultimedia, -1},  // 112, Mute
        {1, 1, 0, kPageFunction, -1},     // 135
        {22, 1, 0, kPageFunction, -1},    // 147
        {22, 1, 2, kPageSingle, 1023},    // type 2 has no lighting function here
        {-1, 0, 0, kPageSingle, -1},      // no key
    };
    for (const Case& c : cases) {
        profile->editKeyId = c.key;
        profile->currentLayer = c.layer;
        profile->deviceType = c.deviceType;
        model.open(*profile);
        model.showPage(kPageMouse);
        // applyDefault changes only the model; the later OK calls write it.
        model.applyDefault(*profile);
        EXPECT_EQ(model.page, c.page) << c.key << "/" << c.layer;
        if (c.page == kPageSingle) {
            EXPECT_EQ(model.capturedVk, c.capturedVk) << c.key;
            EXPECT_EQ(model.singleMode, 1);
        }
    }
    // Key 30 on layer 1 defaults to multimedia code 112, and OK stores it as Multimedia.
    profile->editKeyId = 30;
    profile->currentLayer = 1;
    profile->deviceType = 0;
    model.open(*profile);
    model.applyDefault(*profile);
    EXPECT_EQ(model.multimediaCode, 112);
    model.applyOk(*profile);
    EXPECT_EQ(profile->keyMode[slot(30, 1)], toInt(KeyMode::Multimedia));

    // A key whose factory default is 0 ends NotSet after OK.
    profile->editKeyId = 21;
    model.open(*profile);
    model.applyDefault(*profile);
    model.applyOk(*profile);
    EXPECT_EQ(profile->keyMode[slot(21, 1)], toInt(KeyMode::NotSet));
}

TEST_F(KeyMapSettingsModelTest, EmptyClearsThePageOneChoice) {
    assign(KeyMode::Combo, 0, keys({u"A"}));
    model.open(*profile);
    model.showPage(kPageMouse);
    // applyEmpty returns to page 1 in single-key mode with nothing captured, whichever page was
    // shown.
    model.applyEmpty();
    EXPECT_EQ(model.page, kPageSingle);
    EXPECT_EQ(model.singleMode, 1);
    EXPECT_EQ(model.capturedVk, -1);
    EXPECT_EQ(mode(), toInt(KeyMode::Combo));  // only OK changes the key
    model.applyOk(*profile);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));
}

TEST_F(KeyMapSettingsModelTest, PageControlsAndScrollBars) {
    // Ten library macros, the first holding "first" and the rest "other", so the bars have a range
    // and a scroll lands on a known entry.
    for (int i = 0; i < 10; ++i) {
        ScrollList steps(7);
        steps.appendItem(i == 0 ? u"first" : u"other", ScrollList());
        profile->predefinedMacros.appendItem(u"m", steps);
    }
    model.open(*profile);
    PageControls c = model.pageControls();
    EXPECT_TRUE(c.comboKeys.shown && c.comboKeys.enabled);
    EXPECT_FALSE(c.count.shown);
    EXPECT_TRUE(c.left.shown);
    // The expected maxima match count plus page minus one: no combinations with a page of 5 give
    // 4, ten macros with a page of 7 give 16, and one step with a page of 7 gives 7.
    EXPECT_EQ(c.left.maximum, 4);
    EXPECT_FALSE(c.right.shown);

    model.showPage(kPageMacro);
    c = model.pageControls();
    EXPECT_TRUE(c.count.shown && c.count.enabled);
    // The interval box is shown but disabled, as the library's macros use recorded delays.
    EXPECT_TRUE(c.interval.shown && !c.interval.enabled);
    EXPECT_FALSE(c.comboKeys.shown);
    EXPECT_EQ(c.left.maximum, 16);
    EXPECT_EQ(c.left.page, 7);
    EXPECT_EQ(c.right.maximum, 7);

    // Scrolling the library selects another entry: the edited steps stay
    // with their own entry.
    model.macroSteps.append(u"edited");
    // Scrolling the left bar to 3 selects macro 3 and loads its "other" step; the edited steps
    // were first saved into entry 0, which now has 2 steps.
    model.scrollTo(false, 3);
    EXPECT_EQ(model.macros.selectedIndex(), 3);
    EXPECT_EQ(model.macroSteps.items(), std::vector<std::u16string>{u"other"});
    EXPECT_EQ(model.macros.children()[0].count(), 2);
    EXPECT_EQ(model.pageControls().left.position, 3);

    model.showPage(kPagePower);
    c = model.pageControls();
    // The power page shows neither bars nor the count nor the combination keys.
    EXPECT_FALSE(c.left.shown || c.right.shown || c.count.shown || c.comboKeys.shown);
}

TEST(HookEventTest, EventCodesOfHookMessages) {
    struct Case {
        std::uint64_t wParam;
        std::int64_t lParam;
        bool leftShift;
        bool rightShift;
        int code;
    };
    // Bit 31 of wParam marks a release and adds 512; the extended bit in lParam turns Enter 13
    // into 269, that is 13 + 256; Shift, 16, becomes 160 or 161 when ShiftSides says which side is
    // down.
    const Case cases[] = {
        {0x41, 0, false, false, 0x41},
        {0x80000041, 0, false, false, 0x41 + 512},
        {0x40000073, 0, false, false, 0x73},    // Alt+F4: system bit ignored
        {0x0D, 0x01000000, false, false, 269},  // keypad Enter
        {0x8000000D, 0x01000000, false, false, 13 + 512},
        {0x10, 0, true, false, 160},
        {0x10, 0, false, true, 161},
        {0x10, 0, false, false, 16},
    };
    for (const Case& c : cases) {
        ShiftSides shift{c.leftShift, c.rightShift, false, false};
        EXPECT_EQ(hookEventOf(c.wParam, c.lParam, shift).code, c.code) << std::hex << c.wParam;
    }
    // A release is told apart by which side changed since the last release.
    ShiftSides shift;
    shift.leftDown = true;
    // The press with the left side down is recorded. At the release both sides are up, so the
    // first release reports the side that changed, 160 + 512, and a second one, finding no change,
    // reports plain 16 + 512.
    hookEventOf(0x10, 0, shift);
    shift.leftDown = false;
    EXPECT_EQ(hookEventOf(0x80000010, 0, shift).code, 160 + 512);
    EXPECT_EQ(hookEventOf(0x80000010, 0, shift).code, 16 + 512);
}

}  // namespace
}  // namespace talvane68
