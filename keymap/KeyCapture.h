#pragma once

// The key assignment window's way to the keyboard hook: while a capture or a
// recording runs, every key goes to the window as a posted WM_HOOK_KEY.

#include "hwi/Messaging.h"

namespace talvane68 {

inline constexpr MessageId kHookKeyMessage = 0x466;
// Posted when the hook let the keyboard go by itself (idle).
inline constexpr MessageId kHookReleasedMessage = 0x469;

// Takes the keyboard for window; false when it cannot.
bool startKeyCapture(WindowHandle window);
// Lets the keyboard go; harmless when nothing is held.
void stopKeyCapture();
// Whether the left or right Shift is down as the capture last saw it.
bool shiftDown(bool left);

}  // namespace talvane68
