// Talvane68: configuration software for the 68-key RGB keyboard.

#include <QApplication>

#include "app/CVrelApp.h"
#include "platform/KeyboardEventSources.h"

int main(int argc, char** argv) {
    // The profile (and the keyboard behind it) outlives every window and the
    // Qt application object.
    static talvane68::KeyboardProfile profile;
    QApplication qtApp(argc, argv);
    // Ties the windows to the desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(TALVANE68_APP_ID));
    // The keyboard hook's keys: an X11 grab, or the program's own key events.
    talvane68::PlatformKeyboardSource keyboardSource;
    talvane68::CVrelApp app(profile);
    return app.initInstance(QCoreApplication::applicationDirPath());
}
