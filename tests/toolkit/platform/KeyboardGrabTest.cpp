// The keyboard hook on a real X display: keys typed with XTest while the hook
// holds the keyboard arrive as WM_HOOK_KEY and reach no other client, and the
// keyboard is free again on every way out. Skipped without a display.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/KeyboardEventSources.h"
#include "platform/X11KeyboardGrab.h"
#include "tests/toolkit/platform/OtherXClient.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

using Posted = std::tuple<MessageId, WParam, LParam>;

// Registers itself on construction and unregisters on destruction, so its handle stays valid for
// the whole fixture. Each delivered message is appended in arrival order, and the tests clear the
// vector and compare it whole.
class RecordingWindow : public MessageSink {
public:
    RecordingWindow() : m_handle(registerWindow(this)) {}
    ~RecordingWindow() override { unregisterWindow(m_handle); }
    void deliver(MessageId message, WParam wParam, LParam lParam) override {
        messages.emplace_back(message, wParam, lParam);
    }
    WindowHandle handle() const { return m_handle; }
    std::vector<Posted> messages;

private:
    WindowHandle m_handle;
};

// Runs the Qt event loop until done() holds or two seconds have passed.
bool waitFor(const std::function<bool()>& done) {
    // done is checked before each pass, so a condition that already holds returns true without
    // running the loop. Each pass processes events for at most 5 ms, so the 2000 ms limit is
    // checked often.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 2000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The server notices a closed connection on its own time.
bool keyboardFreeSoon(OtherXClient& other) {
    // Each poll briefly grabs the keyboard and lets it go again. The loop repeats until the server
    // has dropped the closed client's grab or two seconds pass.
    return waitFor([&] { return other.keyboardFree(); });
}

// Members are built in declaration order: the X connection, the grab, then the window. SetUp skips
// when there is no display with XTest and otherwise routes keyboard events through grab. TearDown
// clears the source again before the members are destroyed.
class KeyboardGrab : public ::testing::Test {
protected:
    void SetUp() override {
        if (!other.usable()) {
            GTEST_SKIP() << "no X display with XTest (DISPLAY=" << qgetenv("DISPLAY").toStdString() << ")";
        }
        setKeyboardEventSource(&grab);
    }
    void TearDown() override { setKeyboardEventSource(nullptr); }

    OtherXClient other;
    X11KeyboardGrab grab;
    RecordingWindow window;
};

// lParam defaults to 0 for keys without the 0x01000000 flag.
Posted key(WParam wParam, LParam lParam = 0) {
    return {WM_HOOK_KEY, wParam, lParam};
}

}  // namespace

TEST_F(KeyboardGrab, TypedKeysArriveAsHookMessagesAndNowhereElse) {
    struct Case {
        unsigned evdev;
        WParam press;
        WParam release;
        LParam extended;
    };
    // Each release value is the press value plus 0x80000000. Right Control, Right Alt, the arrows,
    // the editing keys and keypad Enter expect 0x01000000 in lParam, and both Alts carry
    // 0x40000000 in wParam.
    std::vector<Case> cases = {
        {30, 0x41, 0x80000041, 0},           {48, 0x42, 0x80000042, 0},
        {44, 0x5A, 0x8000005A, 0},  // A B Z
        {11, 0x30, 0x80000030, 0},           {2, 0x31, 0x80000031, 0},
        {10, 0x39, 0x80000039, 0},                                                       // 0 1 9
        {42, 0xA0, 0x800000A0, 0},           {54, 0xA1, 0x800000A1, 0},                  // Shifts
        {29, 0xA2, 0x800000A2, 0},           {97, 0xA3, 0x800000A3, 0x01000000},         // Controls
        {56, 0x400000A4, 0xC00000A4, 0},     {100, 0x400000A5, 0xC00000A5, 0x01000000},  // Alts
        {103, 0x26, 0x80000026, 0x01000000}, {108, 0x28, 0x80000028, 0x01000000},        // Up Down
        {105, 0x25, 0x80000025, 0x01000000}, {106, 0x27, 0x80000027, 0x01000000},        // Left Right
        {110, 0x2D, 0x8000002D, 0x01000000}, {111, 0x2E, 0x8000002E, 0x01000000},        // Insert Delete
        {102, 0x24, 0x80000024, 0x01000000}, {107, 0x23, 0x80000023, 0x01000000},        // Home End
        {104, 0x21, 0x80000021, 0x01000000}, {109, 0x22, 0x80000022, 0x01000000},        // Page Up/Down
        {96, 0x0D, 0x8000000D, 0x01000000},                                              // keypad Enter
        {57, 0x20, 0x80000020, 0},           {1, 0x1B, 0x8000001B, 0},                   // Space Escape
    };
    for (unsigned f = 0; f < 12; ++f) {  // F1..F12; F10 is a system key
        // F1..F10 are evdev 59..68 and F11, F12 are 87, 88. For example, f = 9 gives evdev 68,
        // press 0x40000079 and release 0xC0000079, while f = 10 gives evdev 87 and press 0x7A.
        const unsigned evdev = f < 10 ? 59 + f : 87 + (f - 10);
        const WParam system = f == 9 ? 0x40000000u : 0;
        cases.push_back({evdev, (0x70 + f) | system, (0x80000070 + f) | system, 0});
    }

    // Baseline: without the hook the focused window gets both events. The later count of 0
    // therefore shows the hook took the keys, not that the window lacked the focus.
    other.openFocusedWindow();
    other.type(30, true);
    other.type(30, false);
    ASSERT_EQ(other.keysReceived(), 2) << "the focused window gets keys while nothing is hooked";

    ASSERT_TRUE(InstallHook(window.handle()));
    std::vector<double> roundTripsMs;
    for (const Case& c : cases) {
        // Cleared for each key, so size 1 means the press arrived and size 2 the release. The
        // release is typed only after the press has come through.
        window.messages.clear();
        // Timed from sending the press to its hook message. The result is only printed, never
        // asserted.
        const auto sent = std::chrono::steady_clock::now();
        other.type(c.evdev, true);
        ASSERT_TRUE(waitFor([&] { return window.messages.size() == 1; })) << "evdev " << c.evdev;
        roundTripsMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        other.type(c.evdev, false);
        ASSERT_TRUE(waitFor([&] { return window.messages.size() == 2; })) << "evdev " << c.evdev;
        EXPECT_EQ(window.messages,
                  (std::vector<Posted>{key(c.press, c.extended), key(c.release, c.extended)}))
            << "evdev " << c.evdev;
    }
    // keysReceived drains everything since the baseline call, so this covers every key typed under
    // the hook.
    EXPECT_EQ(other.keysReceived(), 0) << "another client got a key while the hook was installed";
    EXPECT_FALSE(other.keyboardFree());

    UninstallHook();
    // Checked without waiting: uninstalling must free the keyboard before it returns.
    EXPECT_TRUE(other.keyboardFree());
    other.type(30, true);
    other.type(30, false);
    EXPECT_EQ(other.keysReceived(), 2);

    // The median is the element at size / 2 of the sorted list. With 25 listed keys plus 12
    // function keys, that is index 18 of 37.
    std::sort(roundTripsMs.begin(), roundTripsMs.end());
    std::printf("key round trip over %zu keys: median %.2f ms, max %.2f ms\n", roundTripsMs.size(),
                roundTripsMs[roundTripsMs.size() / 2], roundTripsMs.back());
}

TEST_F(KeyboardGrab, AKeyboardHeldElsewhereInstallsNothing) {
    // While another client holds the keyboard, installing fails and leaves no hook. After the
    // ungrab the same call succeeds, so the failure left nothing behind to block a retry.
    ASSERT_TRUE(other.grab());
    EXPECT_FALSE(InstallHook(window.handle()));
    EXPECT_FALSE(isHookInstalled());
    other.ungrab();
    EXPECT_TRUE(InstallHook(window.handle()));
    UninstallHook();
}

TEST_F(KeyboardGrab, TheKeyboardIsFreeAfterEveryWayOutOfTheProgram) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<QWidget>&)> leave;
    };
    const Case cases[] = {
        {"UninstallHook", [](auto&) { UninstallHook(); }},
        {"the window closes", [](auto& w) { w->close(); }},
        {"the window is destroyed", [](auto& w) { w.reset(); }},
    };
    for (const Case& c : cases) {
        // A fresh widget for each case, tied to the window's handle. Each way out must both drop
        // the hook and free the keyboard by the time it returns.
        auto widget = std::make_unique<QWidget>();
        releaseHookWhenClosed(widget.get(), window.handle());
        widget->show();
        ASSERT_TRUE(InstallHook(window.handle())) << c.name;
        EXPECT_FALSE(other.keyboardFree()) << c.name;
        c.leave(widget);
        EXPECT_FALSE(isHookInstalled()) << c.name;
        EXPECT_TRUE(other.keyboardFree()) << c.name;
    }
}

TEST_F(KeyboardGrab, AnIdleGrabLetsGoAndTellsTheWindow) {
    // A grab with a 100 ms idle limit replaces the fixture's grab as the source. With no key typed
    // it lets go, and the window receives exactly one WM_HOOK_RELEASED with zero parameters.
    X11KeyboardGrab quick(std::chrono::milliseconds(100));
    setKeyboardEventSource(&quick);
    ASSERT_TRUE(InstallHook(window.handle()));
    ASSERT_TRUE(waitFor([&] { return !window.messages.empty(); }));
    EXPECT_EQ(window.messages, std::vector<Posted>{Posted(WM_HOOK_RELEASED, 0, 0)});
    EXPECT_FALSE(isHookInstalled());
    EXPECT_TRUE(other.keyboardFree());
}

TEST_F(KeyboardGrab, TheKeyboardIsFreeWhenTheProgramEnds) {
    struct Case {
        const char* name;
        int signal;  // 0: the program ends by itself
    };
    const Case cases[] = {{"normal end", 0}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGKILL", SIGKILL}};
    // Generous bounds: under ThreadSanitizer on a busy machine the holder
    // takes seconds to start and to end.
    constexpr int kWaitMs = 30000;
    for (const Case& c : cases) {
        QProcess holder;
        // The holder prints "holding" only after its hook is installed, so the keyboard must be
        // taken from here on.
        holder.start(QStringLiteral(TALVANE68_GRAB_HOLDER), {});
        ASSERT_TRUE(holder.waitForReadyRead(kWaitMs)) << c.name;
        ASSERT_EQ(holder.readLine().trimmed(), "holding") << c.name;
        EXPECT_FALSE(other.keyboardFree()) << c.name;
        if (c.signal == 0) {
            // Closing stdin ends the holder's getline, so it returns normally with the hook still
            // installed.
            holder.closeWriteChannel();
        } else {
            ::kill(static_cast<pid_t>(holder.processId()), c.signal);
        }
        ASSERT_TRUE(holder.waitForFinished(kWaitMs)) << c.name;
        // After SIGKILL the holder cannot clean up, so freeing depends on the server noticing the
        // closed connection. This is why the check polls instead of testing once.
        EXPECT_TRUE(keyboardFreeSoon(other)) << c.name;
    }
}
