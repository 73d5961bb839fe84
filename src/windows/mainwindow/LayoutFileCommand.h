#pragma once

// The main window's layout command (Ctrl+P, and the notification-area
// menu): the profile's keyboard layout, both layers, drawn in the interface
// language as a PDF (one A4 page), SVG or PNG file chosen with the save
// dialog. A file that cannot be written is reported.

#include "platform/DialogService.h"

class QWidget;

namespace talvane68 {

class KeyboardProfile;

// Default extension "pdf", an initial name, the three formats as filters,
// and a question before replacing a file.
FileDialogOptions layoutFileDialogOptions(const KeyboardProfile& profile);

// True when a file was written; false when cancelled or failed (after a message).
bool saveLayoutWithDialog(QWidget* parent, const KeyboardProfile& profile);

}  // namespace talvane68
