#include "progress/CVrelDialogProgress.h"

#include <QKeyEvent>

#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/TransferGate.h"
#include "language/InterfaceLanguage.h"
#include "platform/DialogResult.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"
#include "progress/ProgressItems.h"

namespace talvane68 {

int runProgressWindow(QWidget* parent, const SkinResources& resources, KeyboardProfile& profile,
                      DeviceOperation operation) {
    CVrelDialogProgress progress(resources, profile, parent);
    progress.operation = operation;
    return progress.exec();
}

CVrelDialogProgress::CVrelDialogProgress(const SkinResources& resources, KeyboardProfile& profile,
                                         QWidget* parent)
    : SkinnedDialog(resources, kProgressSpec, progressSkinRules(), profile.language, parent),
      m_profile(profile) {
    setProgressBar(kProgressBar);
}

CVrelDialogProgress::~CVrelDialogProgress() {
    // A window destroyed while its transfer runs must not leave it running
    // unattended; the worker itself keeps going until the transfer stops.
    if (m_started && result() != kDialogOk && result() != kProgressFailed) {
        DeviceOperationWorker::shared().cancel();
    }
}

void CVrelDialogProgress::initDialog() {
    SkinnedDialog::initDialog();
    centreOnParent();
    items() = progressItems();
    setProgressValue(1);

    auto& worker = DeviceOperationWorker::shared();
    if (!isDeviceOperation(operation)) {
        done(kDialogCancel);
        return;
    }
    // An earlier, cancelled transfer may still be stopping, or a firmware
    // download runs; their messages must not reach this window, so the
    // handle is handed over only when no transfer runs.
    if (refuseWhileBusy()) {
        return;
    }
    m_profile.progressWindow = messageHandle();
    if (worker.start(m_profile, operation) != DeviceOperationWorker::StartResult::Started) {
        if (!refuseWhileBusy()) {
            done(kDialogCancel);
        }
        return;
    }
    m_started = true;
}

bool CVrelDialogProgress::refuseWhileBusy() {
    const std::optional<Transfer> running = TransferGate::shared().running();
    if (!running) {
        return false;
    }
    const std::u16string text = transferBusyText(*running, m_profile.language);
    if (!text.empty()) {
        messages::show(parentWidget(), QString::fromStdU16String(text));
    }
    done(kDialogCancel);
    return true;
}

void CVrelDialogProgress::cancelOperation() {
    setProgressValue(0);
    if (m_started) {
        DeviceOperationWorker::shared().cancel();
    }
    done(kDialogCancel);
}

void CVrelDialogProgress::onItemClicked(int id) {
    if (id == ProgressItem::Close || id == ProgressItem::Cancel) {
        cancelOperation();
    }
}

void CVrelDialogProgress::onPostedMessage(MessageId message, WParam wParam, LParam) {
    if (message == WM_DEVICE_PROGRESS) {
        setProgressValue(static_cast<int>(wParam));
        ++m_progressUpdates;
    } else if (message == WM_DEVICE_DONE) {
        done(wParam == kDeviceDoneOk ? kDialogOk : kProgressFailed);
    }
}

void CVrelDialogProgress::keyPressEvent(QKeyEvent* event) {
    // Esc cancels like the Cancel button; Enter must not pass for success
    // while the transfer is still running.
    switch (event->key()) {
        case Qt::Key_Escape:
            cancelOperation();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return;
        default:
            SkinnedDialog::keyPressEvent(event);
    }
}

}  // namespace talvane68
