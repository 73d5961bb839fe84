#pragma once

// The application object: it owns the skin's drawing resources for the whole
// run and performs start-up. The Qt application object and the one
// KeyboardProfile exist before it and outlive it.

#include <QString>

#include "profile/KeyboardProfile.h"
#include "skin/SkinResources.h"

class QDialog;

namespace talvane68 {

class CVrelApp {
public:
    // Exit statuses of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitNoSkin = 1;      // the skin file is missing or incomplete
    static constexpr int kExitNoKeyboard = 2;  // no keyboard when the main window opened
    static constexpr int kExitCannotOpen = 3;  // found, but access refused or it does not answer

    explicit CVrelApp(KeyboardProfile& profile) : m_profile(profile) {}
    virtual ~CVrelApp() = default;
    CVrelApp(const CVrelApp&) = delete;
    CVrelApp& operator=(const CVrelApp&) = delete;

    // Start-up: loads the skin Talvane68RES.rcc (beside the program, else in
    // ../share/talvane68/, see dataFilePath), creates the
    // brush and the fonts, builds the key tables (the language becomes
    // "zh-CN"), runs the main window modally and frees the skin when it has
    // closed. Returns the process exit status (kExit...); whenever it is not
    // 0 the user has been told why.
    int initInstance(const QString& programDir);

    const SkinResources& resources() const { return m_resources; }
    KeyboardProfile& profile() { return m_profile; }

    static QString skinFileName() { return QStringLiteral("Talvane68RES.rcc"); }

protected:
    // Runs the main window; tests replace the modal loop.
    virtual int runMainWindow(QDialog& window);

private:
    KeyboardProfile& m_profile;
    SkinResources m_resources;
};

}  // namespace talvane68
