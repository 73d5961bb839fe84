#pragma once

// The modal windows the main window opens, each from here and nowhere else,
// so that a window that is not built yet is replaced in one place.

#include "deviceops/DeviceOperation.h"

class QWidget;

namespace talvane68 {

class KeyboardProfile;
class SkinResources;

// The progress window running the operation; its result
// (kDialogOk, kProgressFailed or kDialogCancel).
int runProgressWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile,
                      DeviceOperation operation);

// The key assignment window for profile.editKeyId on profile.currentLayer.
void openKeyAssignmentWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile);

// The backlight window.
void openBacklightWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile);

// The firmware update window.
void openFirmwareUpdateWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile);

}  // namespace talvane68
