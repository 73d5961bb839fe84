#include "mainwindow/SecondaryWindows.h"

#include <QString>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "progress/CVrelDialogProgress.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "platform/DialogService.h"
#include "language/InterfaceLanguage.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

int runProgressWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile,
                      DeviceOperation operation) {
    CVrelDialogProgress progress(resources, profile, parent);
    progress.operation = operation;
    return progress.exec();
}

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
