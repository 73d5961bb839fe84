/*
 * Runs the firmware window. Item clicks lead to getVersion, chooseFile, startDownload or reject,
 * and each of these checks TransferGate so it does not overlap a running transfer. The download
 * runs on FirmwareWorker, which learns the window's message handle through
 * m_profile.progressWindow. The worker then posts WM_DEVICE_PROGRESS and WM_DEVICE_DONE back:
 * onPostedMessage scales progress onto the bar, and downloadEnded either reports the outcome or
 * offers a download without backup. Two read-only line edits show the version and the chosen path.
 */
#include "firmware/CVrelDialogFirmwareUpdate.h"

#include <QKeyEvent>

#include "deviceops/FirmwareMessages.h"
#include "deviceops/FirmwareWorker.h"
#include "deviceops/TransferGate.h"
#include "firmware/FirmwareItems.h"
#include "platform/DialogResult.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

constexpr Colour kBoxText = rgb(255, 111, 0);
// Example: progress 75 fills the bar to 75 * 100 / 150 = 50 %, and 150 fills it to 100 %.
constexpr int kDownloadEnd = 150;  // the last WM_DEVICE_PROGRESS of a download

// The box is parented to the window, placed at the skin rectangle mapped to window coordinates,
// and given font size 13 scaled by fit().
QLineEdit* makeTextOnlyBox(SkinnedDialog& window, QRect place) {
    auto* box = new QLineEdit(&window);
    box->setGeometry(window.windowRect(place));
    box->setFont(window.resources().font(qRound(13 * window.fit())));
    box->setFrame(false);
    // Read-only line edits draw no caret, whatever has the focus.
    box->setReadOnly(true);
    window.styleEditBox(*box, kBoxText);
    return box;
}

}  // namespace

CVrelDialogFirmwareUpdate::CVrelDialogFirmwareUpdate(const SkinResources& resources, KeyboardProfile& profile,
                                                     QWidget* parent)
    : SkinnedDialog(resources, kFirmwareSpec, firmwareSkinRules(), profile.language, parent),
      m_profile(profile) {
    setProgressBar(kFirmwareBar);
}

void CVrelDialogFirmwareUpdate::initDialog() {
    SkinnedDialog::initDialog();
    items() = firmwareItems();
    setProgressValue(0);
    // The window names itself to the workers only when its download starts:
    // a cancelled transfer may still be ending and would post its end here.
    m_versionBox = makeTextOnlyBox(*this, toQRect(kFirmwareEditBoxes[0].rect));
    m_pathBox = makeTextOnlyBox(*this, toQRect(kFirmwareEditBoxes[1].rect));
}

// Refuses while any transfer runs and names that transfer to the user.
bool CVrelDialogFirmwareUpdate::refuseWhileBusy() {
    const std::optional<Transfer> running = TransferGate::shared().running();
    if (!running) {
        return false;
    }
    tell(transferBusyText(*running, m_profile.language));
    return true;
}

// Refuses only while a firmware download runs.
bool CVrelDialogFirmwareUpdate::refuseWhileDownloading() {
    if (!TransferGate::shared().firmwareRuns()) {
        return false;
    }
    tell(firmwareText(FirmwareText::Busy, m_profile.language));
    return true;
}

void CVrelDialogFirmwareUpdate::accept() {
    if (!refuseWhileDownloading()) {
        done(kDialogOk);
    }
}

// The bar is reset to 0 before the window closes.
void CVrelDialogFirmwareUpdate::reject() {
    if (refuseWhileDownloading()) {
        return;
    }
    setProgressValue(0);
    done(kDialogCancel);
}

void CVrelDialogFirmwareUpdate::onItemClicked(int id) {
    switch (id) {
        case FirmwareItem::GetVersion:
            getVersion();
            break;
        case FirmwareItem::Open:
            chooseFile();
            break;
        case FirmwareItem::Update:
            startDownload(true);
            break;
        case FirmwareItem::Close:
        case FirmwareItem::Cancel:
            reject();
            break;
        default:
            break;
    }
}

void CVrelDialogFirmwareUpdate::getVersion() {
    // The version query would interleave with another transfer's reports.
    const TransferGate::Pass pass = TransferGate::shared().tryEnter(Transfer::VersionRead);
    if (!pass) {
        // The gate is held by another transfer, which refuseWhileBusy names.
        refuseWhileBusy();
        return;
    }
    char16_t text[64] = {};
    if (!m_profile.device.ReadKeyboardVersion(text)) {
        tell(firmwareText(FirmwareText::VersionReadFailed, m_profile.language));
        return;
    }
    // The last slot is forced to zero, so the text ends inside the 64-unit buffer even when the
    // reader filled it.
    text[63] = u'\0';
    m_versionBox->setText(QString::fromUtf16(text));
}

void CVrelDialogFirmwareUpdate::chooseFile() {
    // No filter: firmware files come with several extensions.
    const std::optional<QString> chosen = dialogService().openFile(this, FileDialogOptions{});
    // A cancelled file dialog keeps the previous path. The box is refreshed either way.
    if (chosen) {
        m_path = *chosen;
    }
    m_pathBox->setText(m_path);
}

void CVrelDialogFirmwareUpdate::startDownload(bool withBackup) {
    if (refuseWhileBusy()) {
        return;
    }
    // The worker reads the path and the window handle from the profile, so both must be set before
    // start.
    m_profile.firmwarePath = m_path.toStdU16String();
    m_profile.progressWindow = messageHandle();
    if (!FirmwareWorker::shared().start(m_profile, withBackup)) {
        // A refused start is reported through the gate's running transfer.
        refuseWhileBusy();
        return;
    }
    // A value of 1 shows that the download has begun before the first report arrives.
    setProgressValue(1);
}

void CVrelDialogFirmwareUpdate::onPostedMessage(MessageId message, WParam wParam, LParam) {
    if (message == WM_DEVICE_PROGRESS) {
        setProgressValue(static_cast<int>(wParam) * 100 / kDownloadEnd);
    } else if (message == WM_DEVICE_DONE) {
        downloadEnded(wParam);
    }
}

void CVrelDialogFirmwareUpdate::downloadEnded(WParam result) {
    const FirmwareOutcome outcome = FirmwareWorker::shared().lastOutcome();
    if (static_cast<FirmwareResult>(result) == FirmwareResult::BackupFailed) {
        const std::u16string question = firmwareText(FirmwareText::BackupQuestion, m_profile.language);
        // An empty question, from a language without texts, counts as No.
        if (!question.empty() &&
            messages::askYesNo(this, QString::fromStdU16String(question))) {
            startDownload(false);
            return;
        }
        // No: nothing was sent; the bar goes back to empty.
        setProgressValue(0);
        return;
    }
    // Every result other than a failed backup is reported with the outcome taken from the worker.
    tell(firmwareOutcomeMessage(outcome, m_profile.language));
}

void CVrelDialogFirmwareUpdate::tell(const std::u16string& text) {
    // A language without texts shows nothing.
    if (!text.empty()) {
        messages::show(this, QString::fromStdU16String(text));
    }
}

void CVrelDialogFirmwareUpdate::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc go through accept() and reject(), which refuse while a
    // download runs.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            SkinnedDialog::keyPressEvent(event);
    }
}

}  // namespace talvane68
