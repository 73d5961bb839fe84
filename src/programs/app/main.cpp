// Talvane68: configuration software for the 68-key RGB keyboard.

#include <QApplication>
#include <cstdio>

#include "app/CVrelApp.h"
#include "platform/KeyboardEventSources.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
    // The profile (and the keyboard behind it) outlives every window and the
    // Qt application object.
    static talvane68::KeyboardProfile profile;
    QApplication qtApp(argc, argv);
    // One program per user: a later start shows the running one's window
    // and ends.
    talvane68::SingleInstance instance;
    if (instance.start() == talvane68::SingleInstance::Role::Second) {
        return 0;
    }
    if (!instance.problem().isEmpty()) {
        std::fprintf(stderr, "Talvane68: %s\n", qPrintable(instance.problem()));
    }
    // Ties the windows to the desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TALVANE68_APP_ID));
    // The keyboard hook's keys: an X11 grab, or the program's own key events.
    talvane68::PlatformKeyboardSource keyboardSource;
    talvane68::CVrelApp app(profile);
    app.setSingleInstance(&instance);
    return app.initInstance(QCoreApplication::applicationDirPath());
}
