#pragma once

// The firmware update window: reads the keyboard's version, lets the user
// pick an Intel HEX file and downloads it on the firmware worker, with a bar
// (0..100 %) and a message at the end; the window then stays open.
//
// While a download runs, Update, Get Version, Cancel, the close button, Enter
// and Esc only say that the firmware is being downloaded: a second download
// or a version read would interleave its reports with the first, and a
// closed window would hide the result. Update and Get Version are refused
// likewise while any other transfer runs (TransferGate). When the backup
// before the download fails, the user is asked whether to download without
// one.

#include <QLineEdit>

#include "skin/SkinnedDialog.h"

namespace talvane68 {

class KeyboardProfile;

class CVrelDialogFirmwareUpdate : public SkinnedDialog {
public:
    CVrelDialogFirmwareUpdate(const SkinResources& resources, KeyboardProfile& profile, QWidget* parent = nullptr);

    // The percentage the bar shows, 0..100.
    int progress() const { return progressValue(); }
    // Width of the bar in pixels: progress x 290 / 100.
    int barWidth() const { return progressBarWidth(); }
    const QString& path() const { return m_path; }
    QLineEdit* versionBox() const { return m_versionBox; }
    QLineEdit* pathBox() const { return m_pathBox; }

    // What Enter does, and what the close and Cancel buttons and Esc do.
    void accept() override;
    void reject() override;

protected:
    void initDialog() override;
    void onItemClicked(int id) override;
    void onPostedMessage(MessageId message, WParam wParam, LParam lParam) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // True, after saying so, while another transfer (or any download) runs.
    bool refuseWhileBusy();
    bool refuseWhileDownloading();
    void getVersion();
    void chooseFile();
    void startDownload(bool withBackup);
    void downloadEnded(WParam result);
    void tell(const std::u16string& text);

    KeyboardProfile& m_profile;
    QString m_path;
    QLineEdit* m_versionBox = nullptr;
    QLineEdit* m_pathBox = nullptr;
};

}  // namespace talvane68
