/*
 * Performs the program's start-up and shutdown in a fixed order: load the skin's pictures or stop,
 * prepare fonts, brush and key tables, choose the interface language, run the main window modally,
 * turn how the keyboard failed to open into an exit status, and free the bitmaps.
 */
#include "app/CVrelApp.h"

#include <QApplication>

#include "app/AppIcon.h"
#include "language/InterfaceLanguage.h"
#include "mainwindow/CVrelDlg.h"
#include "platform/DataFiles.h"
#include "platform/Messages.h"
#include "platform/QtTranslations.h"
#include "skins/SkinRegistry.h"

namespace talvane68 {

int CVrelApp::initInstance(const QString& programDir) {
    const QString skinFile = dataFilePath(programDir, skinFileName());
    const QString error = m_resources.loadBitmaps(skinFile, skinPictureIds());
    if (!error.isEmpty()) {
        // Every window takes its size from its pictures: without them nothing
        // can be shown, so say why and stop before any window opens.
        messages::show(nullptr, error + QStringLiteral("\nTalvane68 cannot start without it."));
        return kExitNoSkin;
    }
    // The drawing resources and key tables need the loaded pictures, so these steps run only after
    // loading succeeded.
    SkinResources::useCaptionFace();
    m_resources.createDrawingResources();
    m_profile.buildKeyTables();
    m_profile.language = kChineseCode;
    useQtTranslations(m_profile.language);

    int status = kExitOk;
    {
        // The window is kept in a block so it is destroyed, along with its references to
        // m_resources, before freeBitmaps runs.
        CVrelDlg window(m_resources, m_profile);
        window.setWindowIcon(appIcon());
        runMainWindow(window);
        // Both access refused and no answer give the same status, 3.
        switch (window.openFailure()) {
            case CVrelDlg::OpenFailure::None:
                break;
            case CVrelDlg::OpenFailure::NoKeyboard:
                status = kExitNoKeyboard;
                break;
            case CVrelDlg::OpenFailure::AccessRefused:
            case CVrelDlg::OpenFailure::NotAnswering:
                status = kExitCannotOpen;
                break;
        }
    }
    m_resources.freeBitmaps();
    return status;
}

int CVrelApp::runMainWindow(QDialog& window) {
    // initInstance ignores exec's result; the status comes from openFailure.
    return window.exec();
}

}  // namespace talvane68
