#pragma once

// Turning a WM_HOOK_KEY message into the event code the key assignment window
// works with: the virtual-key code (low 8 bits), plus 512 for a release. The
// generic Shift (16) is told apart by side from the key states of the left
// and right Shift; a press of Enter with the extended flag is the keypad
// Enter (269).

#include <cstdint>

namespace talvane68 {

// Bits of a WM_HOOK_KEY message.
inline constexpr std::uint32_t kHookReleaseBit = 0x80000000u;   // wParam
inline constexpr std::uint32_t kHookSystemBit = 0x40000000u;    // wParam
inline constexpr std::uint32_t kHookExtendedBit = 0x01000000u;  // lParam

inline constexpr int kVkShift = 16;
inline constexpr int kVkLeftShift = 160;
inline constexpr int kVkRightShift = 161;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkKeypadEnter = 269;

// The two Shift keys as the keyboard grab last saw them, and as they were at
// the previous Shift event: a release belongs to the side that went up since.
struct ShiftSides {
    bool leftDown = false;
    bool rightDown = false;
    bool leftAtLastEvent = false;
    bool rightAtLastEvent = false;
};

struct HookEvent {
    int code = 0;  // event code: virtual-key code, plus 512 for a release
    bool release = false;
    int vk = 0;  // virtual-key code after the Shift side and keypad Enter rules
};

// The Shift states of the whole process: the single-key capture and every
// recording tell Shift sides apart with the same two saved states.
ShiftSides& processShiftSides();

// The event of a message. A Shift release updates the saved release states.
HookEvent hookEventOf(std::uint64_t wParam, std::int64_t lParam, ShiftSides& shift);

}  // namespace talvane68
