#pragma once

// What the program needs around the keyboard hook: the event source it plugs
// into the device library, and the release of the hook when the window that
// holds it closes.

#include <QObject>
#include <memory>

#include "hwi/KeyboardHook.h"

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
// the program's own windows, taken before any widget sees them. Other
// programs are kept from the keys only while a window of this one has focus.
class FocusKeyboardSource : public KeyboardEventSource, private QObject {
public:
    bool start() override;
    void stop() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_started = false;
};

// Removes the hook when window hides, closes or is destroyed while the hook
// posts to handle (the window's own handle).
void releaseHookWhenClosed(QWidget* window, WindowHandle handle);

}  // namespace talvane68
