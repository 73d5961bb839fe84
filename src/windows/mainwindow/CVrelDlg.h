#pragma once

// The main window: the keyboard picture with the assignment of the key under
// the pointer, and the program's commands as skinned buttons. It opens the
// keyboard when it opens, watches for the keyboard being unplugged, hides to
// the notification area, and ends the program when it closes.

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <span>
#include <string>

#include "mainwindow/ProfileGuard.h"
#include "skin/SkinnedDialog.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QUrl;

namespace talvane68 {

class KeyboardProfile;

class CVrelDlg : public SkinnedDialog {
public:
    // Why opening ended the window, if it did.
    enum class OpenFailure { None, NoKeyboard, AccessRefused, NotAnswering };

    // The maker's web site (MainItem::WebSite).
    static constexpr const char* kWebSite = "https://talvane68.example.org/";

    CVrelDlg(const SkinResources& resources, KeyboardProfile& profile, QWidget* parent = nullptr);
    ~CVrelDlg() override;

    // Opens (see initDialog), shows the window and runs until it is ended.
    // Hiding the window to the notification area does not end it.
    int exec() override;
    void done(int result) override;
    // Enter, Esc and the close button: the way out of command 88, with its
    // save question (and refused while a firmware download runs).
    void accept() override { exitCommand(); }
    void reject() override { exitCommand(); }

    // Acts on a command id (MainItem) as a click on its item does (-1:
    // nothing; a key item id: that key).
    void command(int id);

    // The keyboard watch: ends the program when the keyboard is gone.
    void checkKeyboard();

    OpenFailure openFailure() const { return m_openFailure; }

    // What the hint box shows (line ends as "\r\n").
    const std::u16string& hintText() const { return m_hint; }
    QPlainTextEdit* hintBox() const { return m_hintBox; }
    // Over a key or the box, a cut hint shows whole.
    QString toolTipAt(QPoint clientPoint) const override;
    // For screen readers: the web site link by its address, a key by both
    // layers' assignments.
    QString accessibleName(const SkinItem& item) const override;
    QString accessibleDescription(const SkinItem& item) const override;
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    // Restores the window from the notification area (the icon's double click).
    void restoreFromNotificationArea();
    // A later start of the program asks this one to show itself: back from
    // the notification area, raised and activated, with a window opened
    // from it still on top.
    void showFromElsewhere();
    // The icon menu's exit entry: the way out of command 88.
    void exitFromNotificationArea();

    // Undo and redo of the commands that replace the profile wholesale
    // (Default, Load profile, Read keys): Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
    void undoProfile();
    void redoProfile();
    // Ctrl+P and the notification-area menu: the layout as a picture file.
    void saveLayout();
    const ProfileHistory& profileHistory() const { return m_guard.history(); }

    // Opens help files and web sites; tests replace it. Returns false when
    // nothing could be opened.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static void setUrlOpener(UrlOpener opener);

protected:
    void initDialog() override;
    void prepareForPaint() override;
    void onItemClicked(int id) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The key item under a client point, nullptr for none.
    const SkinItem* keyItemAt(QPoint clientPoint) const;
    // A key the window acts on, with the modifiers it must come with
    // (the keypad modifier is not told apart): an action, or else the
    // command of a button.
    struct Shortcut {
        int key;
        Qt::KeyboardModifiers modifiers;
        void (CVrelDlg::*action)();
        int commandId = -1;
    };
    // Every key of the main window, in one table.
    static std::span<const Shortcut> shortcuts();

    void showMessage(const QString& text);
    // Puts m_hint into the hint box, each line fitted to the box.
    void showHint();
    void keyboardNotAnswering();
    void setLayerShown(int layer);
    void prepareTrayIcon();
    void hideToNotificationArea();
    // Help file and web site; when nothing opens them, a message gives the
    // path or the address to open by hand.
    void openHelp();
    void openWebSite();
    void exitCommand();
    // True, after saying so, while a firmware download runs: the window stays.
    bool firmwareDownloadRuns();
    bool confirmWrite();
    void writeKeys();
    void readKeys();
    void closeModalWindows();

    const SkinResources& m_resources;
    KeyboardProfile& m_profile;
    ProfileGuard m_guard;
    QPlainTextEdit* m_hintBox = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_trayFirmware = nullptr;
    QAction* m_trayLayout = nullptr;
    QAction* m_trayExit = nullptr;
    QTimer m_keyboardWatch;
    QEventLoop m_loop;
    std::u16string m_hint;
    bool m_hintElided = false;
    bool m_finished = false;
    OpenFailure m_openFailure = OpenFailure::None;
};

}  // namespace talvane68
