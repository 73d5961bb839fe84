/*
 * Opens each secondary window as a modal dialog built on the stack over parent, with the shared
 * skin resources and the profile. Each call returns only after the window closes, and the dialog's
 * result is dropped.
 */
#include "mainwindow/SecondaryWindows.h"

#include "backlight/CVrelDialogBkLightSettings.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

void openKeyAssignmentWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile) {
    CVrelDialogKeyMapSettings window(resources, profile, parent);
    window.exec();
}

void openBacklightWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile) {
    CVrelDialogBkLightSettings window(resources, profile, parent);
    window.exec();
}

void openFirmwareUpdateWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile) {
    CVrelDialogFirmwareUpdate window(resources, profile, parent);
    window.exec();
}

}  // namespace talvane68
