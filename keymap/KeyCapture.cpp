#include "keymap/KeyCapture.h"

#include "hwi/KeyboardHook.h"
#include "keymap/HookEvent.h"

namespace talvane68 {

bool startKeyCapture(WindowHandle window) {
    return InstallHook(window);
}

void stopKeyCapture() {
    UninstallHook();
}

bool shiftDown(bool left) {
    return hookKeyDown(left ? kVkLeftShift : kVkRightShift);
}

}  // namespace talvane68
