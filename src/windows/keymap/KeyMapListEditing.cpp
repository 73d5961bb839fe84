/*
 * Builds the window's list editing as a KeyMapListPages bound to that window.
 */
#include "keymap/KeyMapListEditing.h"

#include "keymap/KeyMapListPages.h"

namespace talvane68 {

std::unique_ptr<KeyMapListEditing> makeKeyMapListEditing(CVrelDialogKeyMapSettings& window) {
    return std::make_unique<KeyMapListPages>(window);
}

}  // namespace talvane68
