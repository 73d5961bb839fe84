/*
 * Opens the main window's secondary windows as modal dialogs. Each function builds its window on
 * the stack with the shared skin resources and profile, runs it with exec, and destroys it when
 * exec returns. The firmware update window is never built: only a message box in the profile's
 * language is shown.
 */
#include "mainwindow/SecondaryWindows.h"

#include <QString>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "deviceops/CVrelDialogProgress.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "platform/ui/DialogService.h"
#include "profile/InterfaceLanguage.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

void notAvailableYet(QWidget* parent, const KeyboardProfile& profile) {
    // The Chinese or English text is picked by profile.language, while the box title stays fixed.
    constexpr Bilingual kText{u"该窗口暂未提供!", u"This window is not available yet!"};
    dialogService().messageBox(parent, QString::fromUtf16(kText.in(profile.language)),
                               QStringLiteral("Talvane68"));
}

}  // namespace

int runProgressWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile,
                      DeviceOperation operation) {
    // The operation must be set before exec runs. exec's result is returned so the caller can tell
    // how the progress window ended.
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

void openFirmwareUpdateWindow(QWidget* parent, const SkinResources&, KeyboardProfile& profile) {
    notAvailableYet(parent, profile);
}

}  // namespace talvane68
