/*
 * Decodes a hook message into an event code, telling the generic Shift apart by comparing the
 * current side states with those saved at the previous Shift event.
 */
#include "keys/HookEvent.h"

#include "keys/KeyCatalogue.h"

namespace talvane68 {

ShiftSides& processShiftSides() {
    static ShiftSides sides;
    return sides;
}

HookEvent hookEventOf(std::uint64_t wParam, std::int64_t lParam, ShiftSides& shift) {
    HookEvent event;
    event.release = (wParam & kHookReleaseBit) != 0;
    int vk = static_cast<int>(wParam & 0xFF);
    if (vk == kVkShift) {
        if (!event.release) {
            vk = shift.leftDown ? kVkLeftShift : shift.rightDown ? kVkRightShift : kVkShift;
        } else if (shift.leftDown != shift.leftAtLastEvent) {
            vk = kVkLeftShift;
        } else if (shift.rightDown != shift.rightAtLastEvent) {
            vk = kVkRightShift;
        }
        shift.leftAtLastEvent = shift.leftDown;
        shift.rightAtLastEvent = shift.rightDown;
    }
    // Only presses become keypad Enter; an extended Enter release keeps 13, code 525.
    if (!event.release && vk == kVkReturn && (static_cast<std::uint64_t>(lParam) & kHookExtendedBit) != 0) {
        vk = kVkKeypadEnter;
    }
    event.vk = vk;
    event.code = vk + (event.release ? kReleaseFlag : 0);
    return event;
}

}  // namespace talvane68
