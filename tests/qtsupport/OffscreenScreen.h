#pragma once

// The offscreen platform's screen for window tests and benchmarks: the
// build's offscreen-screen.json beside the program (3840 x 2160), instead of
// the platform's default of 800 x 600 that a 1080 x 690 window would not fit.

#include <QByteArray>
#include <QtGlobal>
#include <string>

namespace talvane68 {

// When QT_QPA_PLATFORM is unset or plain "offscreen", points it at the
// screen file beside programPath (argv[0]). Call before the QApplication.
inline void useLargeOffscreenScreen(const char* programPath) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") {
        return;
    }
    std::string dir(programPath);
    const auto slash = dir.rfind('/');
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
    qputenv("QT_QPA_PLATFORM",
            QByteArray("offscreen:configfile=") + QByteArray::fromStdString(dir) + "/offscreen-screen.json");
}

}  // namespace talvane68
