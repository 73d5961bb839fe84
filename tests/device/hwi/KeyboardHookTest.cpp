/*
 * Tests the keyboard hook, which turns key events from a pluggable keyboard event source into
 * WM_HOOK_KEY messages for one window. KeyBoardProc reads a KeyboardHookEvent and posts the
 * virtual key in wParam, with bit 31 for a release and bit 30 for a system key, and 0x01000000 in
 * lParam for an extended key. feedHookKey starts from an evdev code, translated by
 * hookKeyForEvdev, and works out release and system state itself. InstallHook starts the source
 * once and can move the hook to another window. UninstallHook, releaseHookBySource, a vanished
 * window or a replaced source each stop it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "hwi/KeyboardHook.h"
#include "tests/device/hwi/FakeDevice.h"
#include "tests/device/hwi/FakeKeyboardSource.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

using Posted = std::tuple<MessageId, WParam, LParam>;

class KeyboardHook : public ::testing::Test {
protected:
    // Types a sequence of (evdev code, press) into an installed hook and
    // returns what the window received.
    std::vector<Posted> type(std::initializer_list<std::pair<unsigned, bool>> keys) {
        EXPECT_TRUE(InstallHook(window.handle()));
        for (const auto& [code, press] : keys) {
            feedHookKey(code, press, 0);
        }
        // Uninstalling before returning stops the source, so each case starts from a fresh hook
        // with no keys down.
        UninstallHook();
        return window.messages;
    }

    FakeKeyboardSource source;
    RecordingWindow window;
};

// Expected message: wParam is the code plus release and system bits; lParam is 0 or the extended
// bit.
Posted key(WParam wParam, LParam lParam = 0) {
    return {WM_HOOK_KEY, wParam, lParam};
}

std::intptr_t callProc(WParam message, std::uint32_t vk, std::uint32_t flags) {
    KeyboardHookEvent event;
    event.vkCode = vk;
    event.flags = flags;
    // The event travels by address in lParam, and KeyBoardProc reads it back from there.
    return KeyBoardProc(0, message, reinterpret_cast<LParam>(&event));
}

// evdev codes used below
constexpr unsigned kA = 30, kLeftCtrl = 29, kLeftShift = 42, kRightShift = 54, kLeftAlt = 56, kRightAlt = 100,
                   kF4 = 62, kF10 = 68, kDelete = 111, kX = 45;

}  // namespace

TEST_F(KeyboardHook, ProcPostsTheCodeWithReleaseSystemAndExtendedBits) {
    ASSERT_TRUE(InstallHook(window.handle()));
    // KeyBoardProc returns 1 for each event, also after the hook is gone.
    EXPECT_EQ(callProc(WM_KEYDOWN, 0x41, 0), 1);
    EXPECT_EQ(callProc(WM_KEYUP, 0x41, kHookFlagUp), 1);
    EXPECT_EQ(callProc(WM_KEYDOWN, 0xA3, kHookFlagExtended), 1);
    // WM_SYSKEYDOWN sets bit 30, so 0x73 becomes 0x40000073; its key-up adds bit 31 for
    // 0xC0000073.
    EXPECT_EQ(callProc(WM_SYSKEYDOWN, 0x73, kHookFlagAltDown), 1);
    EXPECT_EQ(callProc(WM_SYSKEYUP, 0x73, kHookFlagAltDown | kHookFlagUp), 1);
    // Only the extended flag reaches lParam.
    EXPECT_EQ(callProc(WM_KEYUP, 0x26, kHookFlagExtended | kHookFlagAltDown | kHookFlagUp), 1);
    // In the last event the Alt-down flag on a WM_KEYUP sets no system bit, giving 0x80000026: the
    // system bit follows the message, not the flag.
    EXPECT_EQ(window.messages,
              (std::vector<Posted>{key(0x41), key(0x80000041), key(0xA3, 0x01000000), key(0x40000073),
                                   key(0xC0000073), key(0x80000026, 0x01000000)}));

    // A null event, or an event after the hook is gone, is swallowed and posts nothing.
    EXPECT_EQ(KeyBoardProc(0, WM_KEYDOWN, 0), 1);
    UninstallHook();
    // After UninstallHook nothing is posted, so the count stays at the six above.
    EXPECT_EQ(callProc(WM_KEYDOWN, 0x41, 0), 1);
    EXPECT_EQ(window.messages.size(), 6u);
}

TEST(KeyboardHookTable, PhysicalKeysTranslateToHookCodes) {
    struct Case {
        unsigned evdev;
        int vk;
        bool extended;
    };
    // Letters, digits, function keys, modifiers, navigation and keypad keys map to their virtual
    // keys. Right Control, right Alt, the arrows, the navigation block, keypad Enter, keypad slash
    // and the left logo key are extended. A code without an entry gives vk 0, not extended.
    const Case cases[] = {
        {30, 'A', false},
        {44, 'Z', false},
        {11, '0', false},
        {2, '1', false},
        {59, 0x70, false},
        {68, 0x79, false},
        {87, 0x7A, false},
        {88, 0x7B, false},
        {42, 0xA0, false},
        {54, 0xA1, false},
        {29, 0xA2, false},
        {97, 0xA3, true},
        {56, 0xA4, false},
        {100, 0xA5, true},
        {103, 0x26, true},
        {108, 0x28, true},
        {105, 0x25, true},
        {106, 0x27, true},
        {110, 0x2D, true},
        {111, 0x2E, true},
        {102, 0x24, true},
        {107, 0x23, true},
        {104, 0x21, true},
        {109, 0x22, true},
        {28, 0x0D, false},
        {96, 0x0D, true},
        {98, 0x6F, true},
        {55, 0x6A, false},
        {82, 0x60, false},
        {57, 0x20, false},
        {1, 0x1B, false},
        {14, 0x08, false},
        {58, 0x14, false},
        {41, 0xC0, false},
        {125, 0x5B, true},
        // Browser, mail, media select, the two application keys and sleep.
        {158, 0xA6, true},
        {159, 0xA7, true},
        {173, 0xA8, true},
        {128, 0xA9, true},
        {217, 0xAA, true},
        {156, 0xAB, true},
        {364, 0xAB, true},
        {172, 0xAC, true},
        {155, 0xB4, true},
        {215, 0xB4, true},
        {171, 0xB5, true},
        {226, 0xB5, true},
        {144, 0xB6, true},
        {157, 0xB6, true},
        {140, 0xB7, true},
        {142, 0x5F, true},
        {0, 0, false},
        {84, 0, false},
        {255, 0, false},
        {256, 0, false},
        {100000, 0, false},
    };
    for (const Case& c : cases) {
        const HookKey k = hookKeyForEvdev(c.evdev);
        EXPECT_EQ(k.vk, c.vk) << "evdev " << c.evdev;
        EXPECT_EQ(k.extended, c.extended) << "evdev " << c.evdev;
    }
    // Every key of the catalogue's sleep, browser, volume, media, mail and
    // application run comes from some physical key.
    std::vector<int> reached(256, 0);
    for (unsigned evdev = 0; evdev < 1024; ++evdev) {
        ++reached[hookKeyForEvdev(evdev).vk];
    }
    for (int vk = 0xA6; vk <= 0xB7; ++vk) {
        EXPECT_GT(reached[vk], 0) << "virtual key " << vk;
    }
    // 0x5F, from evdev 142, belongs to the same run but lies outside 0xA6..0xB7.
    EXPECT_GT(reached[0x5F], 0);
}

TEST_F(KeyboardHook, FedKeysBecomePressReleaseAndSystemEvents) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<unsigned, bool>> keys;
        std::vector<Posted> expected;
    };
    // A key pressed while Alt is held, and F10, posts with bit 30. Alt's own release keeps bit 30
    // only if no non-Alt key came while it was down, as Alt+F4 and Alt alone show. Held Control
    // drops the bit for Alt and the keys after it. With both Alts down, releasing one leaves the
    // other still making X a system key.
    const Case cases[] = {
        {"A", {{kA, true}, {kA, false}}, {key(0x41), key(0x80000041)}},
        {"auto-repeat comes as presses",
         {{kA, true}, {kA, true}, {kA, true}, {kA, false}},
         {key(0x41), key(0x41), key(0x41), key(0x80000041)}},
        {"Alt+F4",
         {{kLeftAlt, true}, {kF4, true}, {kF4, false}, {kLeftAlt, false}},
         {key(0x400000A4), key(0x40000073), key(0xC0000073), key(0x800000A4)}},
        {"Alt alone",
         {{kRightAlt, true}, {kRightAlt, false}},
         {key(0x400000A5, 0x01000000), key(0xC00000A5, 0x01000000)}},
        {"Control+Alt+Delete is no system key",
         {{kLeftCtrl, true}, {kLeftAlt, true}, {kDelete, true}, {kDelete, false}},
         {key(0xA2), key(0xA4), key(0x2E, 0x01000000), key(0x8000002E, 0x01000000)}},
        {"F10", {{kF10, true}, {kF10, false}}, {key(0x40000079), key(0xC0000079)}},
        {"both Alts, the first released while the other is held",
         {{kLeftAlt, true}, {kRightAlt, true}, {kLeftAlt, false}, {kX, true}},
         {key(0x400000A4), key(0x400000A5, 0x01000000), key(0xC00000A4), key(0x40000058)}},
        {"shifts", {{kLeftShift, true}, {kRightShift, true}}, {key(0xA0), key(0xA1)}},
        {"a key without a code is swallowed unreported", {{240, true}, {240, false}}, {}},
    };
    // type() returns window.messages, so they are cleared before each case.
    for (const Case& c : cases) {
        window.messages.clear();
        EXPECT_EQ(type(c.keys), c.expected) << c.name;
    }
}

TEST_F(KeyboardHook, InstallFailsCleanlyWhenTheKeyboardCannotBeTaken) {
    setKeyboardEventSource(nullptr);
    // Without a source there is nothing to start, so InstallHook fails.
    EXPECT_FALSE(InstallHook(window.handle()));

    setKeyboardEventSource(&source);
    source.available = false;
    EXPECT_FALSE(InstallHook(window.handle()));
    EXPECT_FALSE(isHookInstalled());
    // The unavailable source was asked to start once and refused. The hook stays out, fed keys
    // post nothing, and UninstallHook has nothing to stop.
    EXPECT_EQ(source.starts, 1);
    feedHookKey(kA, true, 0);
    UninstallHook();
    EXPECT_EQ(source.stops, 0);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(KeyboardHook, InstallTwiceMovesTheHookAndUninstallReleasesOnce) {
    RecordingWindow other;
    ASSERT_TRUE(InstallHook(window.handle()));
    ASSERT_TRUE(InstallHook(other.handle()));
    // The second install only moves the hook to the other window; the source is started once.
    EXPECT_EQ(source.starts, 1);
    EXPECT_EQ(hookWindow(), other.handle());
    feedHookKey(kA, true, 0);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(other.messages, std::vector<Posted>{key(0x41)});
    // Key state is kept by virtual key: 0x41 for evdev A.
    EXPECT_TRUE(hookKeyDown(0x41));

    UninstallHook();
    UninstallHook();
    // The second UninstallHook finds no hook and stops nothing more.
    EXPECT_EQ(source.stops, 1);
    EXPECT_FALSE(isHookInstalled());
    EXPECT_EQ(hookWindow(), nullptr);
    // Uninstalling also forgets which keys were down.
    EXPECT_FALSE(hookKeyDown(0x41));
}

TEST_F(KeyboardHook, ShiftStateFollowsTheFedKeys) {
    ASSERT_TRUE(InstallHook(window.handle()));
    feedHookKey(kRightShift, true, 0);
    EXPECT_TRUE(hookKeyDown(0xA1));
    EXPECT_FALSE(hookKeyDown(0xA0));
    feedHookKey(kRightShift, false, 0);
    EXPECT_FALSE(hookKeyDown(0xA1));
    // Codes outside 0..255 report not down.
    EXPECT_FALSE(hookKeyDown(-1));
    EXPECT_FALSE(hookKeyDown(256));
}

TEST_F(KeyboardHook, IdleReleaseTellsTheWindow) {
    ASSERT_TRUE(InstallHook(window.handle()));
    releaseHookBySource();
    EXPECT_FALSE(isHookInstalled());
    EXPECT_EQ(source.stops, 1);
    // The release posts WM_HOOK_RELEASED with both parameters 0; the second release finds no hook
    // and posts nothing.
    EXPECT_EQ(window.messages, std::vector<Posted>{Posted(WM_HOOK_RELEASED, 0, 0)});
    releaseHookBySource();
    EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(KeyboardHook, AWindowThatHasGoneReleasesTheKeyboardAtTheNextKey) {
    auto gone = std::make_unique<RecordingWindow>();
    ASSERT_TRUE(InstallHook(gone->handle()));
    gone.reset();
    // The window's handle is gone, so this key removes the hook and stops the source.
    feedHookKey(kA, true, 0);
    EXPECT_FALSE(isHookInstalled());
    EXPECT_EQ(source.stops, 1);
}

TEST_F(KeyboardHook, ReplacingTheSourceRemovesTheHook) {
    ASSERT_TRUE(InstallHook(window.handle()));
    FakeKeyboardSource next;  // plugs itself in
    // setKeyboardEventSource returns the source it replaces. Plugging in another source already
    // removed the hook from the first source and stopped it.
    EXPECT_EQ(setKeyboardEventSource(&source), &next);
    EXPECT_FALSE(isHookInstalled());
    EXPECT_EQ(source.stops, 1);
}
