#pragma once

// The key assignment window's capture: while a single key is captured or a
// list recorded, the window holds the keyboard hook (hwi/KeyboardHook.h), and
// every key goes to it as a posted WM_HOOK_KEY, fed by the platform's event
// source (platform/KeyboardEventSources.h); WM_HOOK_RELEASED says the hook
// let go by itself. The recorder (keys/KeyRecorder.h) turns the keys into
// list entries.

#include <string>

#include "hwi/KeyboardHook.h"

class QWidget;

namespace talvane68 {

// What takes the keyboard; tests put their own in place.
class KeyCaptureBackend {
public:
    virtual ~KeyCaptureBackend() = default;
    virtual bool start(WindowHandle window) = 0;
    virtual void stop() = 0;
    // Whether the key (160, 161: left and right Shift) is down.
    virtual bool keyDown(int vk) const = 0;
    // Whether the running capture also takes the desktop's own shortcuts
    // (Super, Alt+Tab, Print): false under a Wayland compositor that cannot
    // be asked to pass them.
    virtual bool takesDesktopShortcuts() const { return true; }
};

// Replaces the backend (not owned); nullptr goes back to the keyboard hook.
void setKeyCaptureBackend(KeyCaptureBackend* backend);

// Takes the keyboard for window; false when it cannot.
bool startKeyCapture(WindowHandle window);
// The same, telling the user when the keyboard cannot be taken, and, once in
// a run, when the desktop keeps its own shortcuts from the capture.
bool startKeyCaptureOrSay(QWidget& window, WindowHandle handle, const std::string& language);
// Forgets that the user was told about the desktop's shortcuts (tests).
void resetDesktopShortcutsNotice();
// Lets the keyboard go; harmless when nothing is held.
void stopKeyCapture();
// Whether the left or right Shift is down as the capture last saw it.
bool shiftDown(bool left);

}  // namespace talvane68
