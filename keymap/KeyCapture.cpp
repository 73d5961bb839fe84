#include "keymap/KeyCapture.h"

namespace talvane68 {

// No hook in this build yet: nothing is taken, nothing arrives.
bool startKeyCapture(WindowHandle) {
    return false;
}

void stopKeyCapture() {}

bool shiftDown(bool) {
    return false;
}

}  // namespace talvane68
