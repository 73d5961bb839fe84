#pragma once

// The keyboard hook's event source on X11: an active keyboard grab on a
// connection of its own, so no other client gets a key while it is held and
// the X server drops it whenever the process ends, however it ends. Key
// events are read on the UI thread and fed to the hook by physical key.
// After the idle time without a key the grab lets go by itself and the hooked
// window is told (WM_HOOK_RELEASED).

#include <chrono>
#include <memory>

#include "hwi/KeyboardHook.h"

class QSocketNotifier;
class QTimer;
struct xcb_connection_t;

namespace talvane68 {

class X11KeyboardGrab : public KeyboardEventSource {
public:
    static constexpr std::chrono::milliseconds kDefaultIdleTime = std::chrono::minutes(5);

    explicit X11KeyboardGrab(std::chrono::milliseconds idleTime = kDefaultIdleTime);
    ~X11KeyboardGrab() override;
    X11KeyboardGrab(const X11KeyboardGrab&) = delete;
    X11KeyboardGrab& operator=(const X11KeyboardGrab&) = delete;

    // Connects to the display named by DISPLAY and grabs the keyboard. False,
    // with nothing held, when there is no display or another client holds a
    // grab.
    bool start() override;
    void stop() override;

private:
    void readEvents();
    void disconnect();

    std::chrono::milliseconds m_idleTime;
    xcb_connection_t* m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_idle;
};

}  // namespace talvane68
