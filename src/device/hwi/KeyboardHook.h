#pragma once

// The keyboard hook: while it is installed every key press and release of the
// desktop goes to one window as a posted WM_HOOK_KEY and to no other program.
//
// The library holds no GUI code, so the keys come from an event source that
// the program plugs in (an X11 keyboard grab, see platform/ui). The source
// calls feedHookKey with the physical key; the library turns it into the
// virtual-key code and flags a Windows low-level hook reports and runs
// KeyBoardProc, which posts the message. Everything here runs on the UI
// thread, except KeyBoardProc and hookKeyDown, which are safe from any thread.

#include <cstdint>

#include "hwi/Export.h"
#include "hwi/Messaging.h"

// Posted to the hooked window for every key event. wParam: the virtual-key
// code in bits 0..29, bit 31 for a release, bit 30 for a system-key event
// (Alt held, or F10). lParam: 0x01000000 for an extended key, else 0.
constexpr talvane68::MessageId WM_HOOK_KEY = 0x466;
// Posted to the hooked window when the hook removed itself (after seeing no
// key for 5 minutes, or when the display went away; wParam and lParam 0). The window stops its capture
// as if the user had clicked.
constexpr talvane68::MessageId WM_HOOK_RELEASED = 0x469;

// Message identifiers KeyBoardProc is called with.
constexpr talvane68::WParam WM_KEYDOWN = 0x100;
constexpr talvane68::WParam WM_KEYUP = 0x101;
constexpr talvane68::WParam WM_SYSKEYDOWN = 0x104;
constexpr talvane68::WParam WM_SYSKEYUP = 0x105;

// One low-level key event, laid out like the Windows hook's event record.
struct KeyboardHookEvent {
    std::uint32_t vkCode = 0;    // virtual-key code, 1..254
    std::uint32_t scanCode = 0;  // the physical key (evdev code)
    std::uint32_t flags = 0;     // kHookFlag* bits
    std::uint32_t time = 0;      // milliseconds, from the event source
    std::uintptr_t extraInfo = 0;
};
constexpr std::uint32_t kHookFlagExtended = 0x01;
constexpr std::uint32_t kHookFlagAltDown = 0x20;
constexpr std::uint32_t kHookFlagUp = 0x80;

// Hooks the keyboard for window. True when the keys are now taken. False, and
// nothing is installed, when no event source is plugged in or the source
// cannot take the keyboard (another program holds it). Called again while
// installed, it keeps the keyboard and only changes the window.
TALVANE68HWI_EXPORT bool InstallHook(talvane68::WindowHandle window);
// Releases the keyboard. Harmless when nothing is installed.
TALVANE68HWI_EXPORT void UninstallHook();
// The hook procedure. message is one of WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN,
// WM_SYSKEYUP; event points to a KeyboardHookEvent. Posts WM_HOOK_KEY to the
// hooked window (nothing while the hook is not installed) and returns 1: the
// event is swallowed. The hook code is not looked at.
TALVANE68HWI_EXPORT std::intptr_t KeyBoardProc(int code, talvane68::WParam message, talvane68::LParam event);

namespace talvane68 {

// Where the keys come from. The library calls start and stop on the UI
// thread; while started the source feeds every key event to feedHookKey and
// keeps the keys from every other program.
class KeyboardEventSource {
public:
    virtual ~KeyboardEventSource() = default;
    // Takes the keyboard. False when it cannot; nothing is then held.
    virtual bool start() = 0;
    // Lets the keyboard go. Only called after a successful start.
    virtual void stop() = 0;
};

// Plugs a source in (nullptr: none); an installed hook is removed first. The
// source must stay alive until it is replaced. Returns the previous source.
TALVANE68HWI_EXPORT KeyboardEventSource* setKeyboardEventSource(KeyboardEventSource* source);

// True between a successful InstallHook and UninstallHook (or a release by
// the source).
TALVANE68HWI_EXPORT bool isHookInstalled();
// The window the installed hook posts to; nullptr when none is installed.
TALVANE68HWI_EXPORT WindowHandle hookWindow();

// Called by the source for every key event: evdevCode is the physical key
// (X keycode - 8), press is false for a release. An auto-repeated key comes
// as another press. Keys without a virtual-key code are swallowed unreported.
TALVANE68HWI_EXPORT void feedHookKey(unsigned evdevCode, bool press, std::uint32_t timeMs);

// Called by the source when it lets the keyboard go on its own (no key for
// its idle time, display gone): removes the hook and posts WM_HOOK_RELEASED
// to the window that had it.
TALVANE68HWI_EXPORT void releaseHookBySource();

// Whether the key with this virtual-key code (sided modifiers: 160..165) is
// down as the hook last saw it; the stand-in for the asynchronous key state.
TALVANE68HWI_EXPORT bool hookKeyDown(int vk);

// The translation of one physical key: its virtual-key code (0 when it has
// none) and whether the hook reports it as an extended key.
struct HookKey {
    std::uint8_t vk = 0;
    bool extended = false;
};
TALVANE68HWI_EXPORT HookKey hookKeyForEvdev(unsigned evdevCode);

}  // namespace talvane68
