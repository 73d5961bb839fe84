#include "keymap/KeyMapListEditing.h"

namespace talvane68 {

// List commands answer nothing yet.
std::unique_ptr<KeyMapListEditing> makeKeyMapListEditing(CVrelDialogKeyMapSettings&) {
    return std::make_unique<KeyMapListEditing>();
}

}  // namespace talvane68
