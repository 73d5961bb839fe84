#pragma once

// What the program needs around the keyboard hook: the event source it plugs
// into the device library, and the release of the hook when the window that
// holds it closes.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

#include "hwi/KeyboardHook.h"
#include "platform/WaylandShortcutsInhibitor.h"

class QWidget;

namespace talvane68 {

// Plugs the keyboard event source for the running Qt platform into the device
// library for its lifetime: the X11 grab on X11 (also under XWayland), else
// the keys the program's own windows receive while they have focus.
class PlatformKeyboardSource {
public:
    PlatformKeyboardSource();
    ~PlatformKeyboardSource();
    PlatformKeyboardSource(const PlatformKeyboardSource&) = delete;
    PlatformKeyboardSource& operator=(const PlatformKeyboardSource&) = delete;

private:
    std::unique_ptr<KeyboardEventSource> m_source;
};

// The source used where no X11 grab is possible (Wayland): the key events of
// the program's own windows, taken before any widget sees them, translated
// from their evdev codes by the same table as the X11 grab's. Other programs
// are kept from the keys only while a window of this one has focus; the
// compositor is asked to pass its own shortcuts to that window while the
// capture runs. After the idle time without a key it lets go by itself.
class FocusKeyboardSource : public KeyboardEventSource, private QObject {
public:
    static constexpr std::chrono::milliseconds kDefaultIdleTime = std::chrono::minutes(5);

    explicit FocusKeyboardSource(std::chrono::milliseconds idleTime = kDefaultIdleTime);
    bool start() override;
    void stop() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_started = false;
    QTimer m_idle;
    WaylandShortcutsInhibitor m_inhibitor;
};

// Whether the capture that runs (or the last one) takes the desktop's own
// shortcuts too: true with the X11 grab and where a Wayland compositor was
// asked to pass them; false where only the keys sent to the window arrive.
bool captureTakesDesktopShortcuts();

// Removes the hook when window hides, closes or is destroyed while the hook
// posts to handle (the window's own handle).
void releaseHookWhenClosed(QWidget* window, WindowHandle handle);

}  // namespace talvane68
