#include "progress/CVrelDialogProgress.h"

#include <QKeyEvent>
#include <QPainter>

#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/TransferGate.h"
#include "language/InterfaceLanguage.h"
#include "platform/DialogResult.h"
#include "platform/DialogService.h"
#include "profile/KeyboardProfile.h"
#include "progress/ProgressItems.h"

namespace talvane68 {
namespace {

// The bar reaches its full length of 400 pixels at progress 88.
constexpr int kBarFullLength = 400;
constexpr int kBarFullProgress = 88;

}  // namespace

CVrelDialogProgress::CVrelDialogProgress(const SkinResources& resources, KeyboardProfile& profile,
                                         QWidget* parent)
    : SkinnedDialog(resources, kProgressSpec, progressSkinRules(), profile.language, parent),
      m_profile(profile) {}

CVrelDialogProgress::~CVrelDialogProgress() {
    // A window destroyed while its transfer runs must not leave it running
    // unattended; the worker itself keeps going until the transfer stops.
    if (m_started && result() != kDialogOk && result() != kProgressFailed) {
        DeviceOperationWorker::shared().cancel();
    }
}

int CVrelDialogProgress::barWidth() const {
    return m_progress * kBarFullLength / kBarFullProgress;
}

void CVrelDialogProgress::initDialog() {
    SkinnedDialog::initDialog();
    if (parentWidget() != nullptr) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    items() = progressItems();
    m_progress = 1;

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
        dialogService().messageBox(parentWidget(), QString::fromStdU16String(text),
                                   QStringLiteral("Talvane68"));
    }
    done(kDialogCancel);
    return true;
}

void CVrelDialogProgress::cancelOperation() {
    m_progress = 0;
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
        m_progress = static_cast<int>(wParam);
        ++m_progressUpdates;
        update();
    } else if (message == WM_DEVICE_DONE) {
        done(wParam == kDeviceDoneOk ? kDialogOk : kProgressFailed);
    }
}

void CVrelDialogProgress::paintEvent(QPaintEvent* event) {
    SkinnedDialog::paintEvent(event);
    const int width = barWidth();
    if (width <= 0) {
        return;
    }
    QPainter painter(this);
    const QRect bar(kProgressBarArea.left, kProgressBarArea.top, width, kProgressBarArea.height());
    painter.drawImage(bar.topLeft(), resources().bitmap(kProgressSpec.active), bar);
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
