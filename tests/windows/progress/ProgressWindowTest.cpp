// The progress window over the virtual keyboard: its bar, its results, and
// Cancel stopping the transfer.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "firmware/FirmwareItems.h"
#include "platform/DialogResult.h"
#include "progress/CVrelDialogProgress.h"
#include "tests/qtsupport/GatedKeyboard.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

class ProgressWindowTest : public WindowTestFixture {
protected:
    // The operation must be set before exec. The returned value is what the tests compare with
    // kDialogOk, kDialogCancel and kProgressFailed.
    int run(CVrelDialogProgress& window, DeviceOperation operation) {
        window.operation = operation;
        return window.exec();
    }

    static void clickCancel(QWidget& window) {
        // A fixed point in the window's own coordinates. Only a left-button release is sent there.
        const QPoint point(317, 208);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window.mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }

    // rfind(prefix, 0) can only match at position 0, so this is true just for a logged line that
    // begins with prefix, not one that contains it later.
    bool logHas(const std::string& prefix) const {
        for (const std::string& line : keyboard->reportLog()) {
            if (line.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    void SetUp() override {
        WindowTestFixture::SetUp();
        // Each test starts from default settings with a created device, and stops at once if
        // creation fails.
        profile->restoreDefaults();
        ASSERT_TRUE(profile->device.__createDev());
    }
};

TEST_F(ProgressWindowTest, KeyTransfersAdvanceTheBarOnEverySlot) {
    for (DeviceOperation operation : {DeviceOperation::WriteKeys, DeviceOperation::ReadKeys}) {
        SCOPED_TRACE(static_cast<int>(operation));
        CVrelDialogProgress window(resources, *profile);
        EXPECT_EQ(run(window, operation), kDialogOk);
        // 138 updates ending at 137 fit one update per slot, numbered 0 to 137.
        EXPECT_EQ(window.progressUpdates(), 138);
        EXPECT_EQ(window.progress(), 137);
        // The profile names this window as the one that receives progress messages.
        EXPECT_EQ(profile->progressWindow, window.messageHandle());
    }
    // Successful key transfers show no message.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProgressWindowTest, LightTransfersEndWithTheFullBar) {
    for (DeviceOperation operation : {DeviceOperation::WriteLights, DeviceOperation::ReadLights}) {
        SCOPED_TRACE(static_cast<int>(operation));
        CVrelDialogProgress window(resources, *profile);
        EXPECT_EQ(run(window, operation), kDialogOk);
        // Light transfers end at 150, not at a per-slot count.
        EXPECT_EQ(window.progress(), 150);
    }
}

TEST_F(ProgressWindowTest, BarIsCopiedFromTheActivePicture) {
    // An unknown operation ends the window at once, with its table filled.
    CVrelDialogProgress window(resources, *profile);
    // No worker starts, so progress can be driven below by posting messages by hand.
    EXPECT_EQ(run(window, DeviceOperation{2}), kDialogCancel);
    EXPECT_FALSE(DeviceOperationWorker::shared().isRunning());
    const struct {
        int progress;
        int width;
    } cases[] = {{1, 4}, {44, 200}, {70, 318}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        postMessage(window.messageHandle(), WM_DEVICE_PROGRESS, c.progress, 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.progress(), c.progress);
        const QImage shown = window.grab().toImage();
        EXPECT_EQ(shown.pixelColor(30, 160), kActiveColour);
        EXPECT_EQ(shown.pixelColor(30 + c.width - 1, 172), kActiveColour);
        EXPECT_EQ(shown.pixelColor(30 + c.width, 160), kBackgroundColour);
        // The bar's rows end at y = 172; y = 173 shows the background.
        EXPECT_EQ(shown.pixelColor(30, 173), kBackgroundColour);
    }
    // Past 88 the bar runs to the window's edge.
    postMessage(window.messageHandle(), WM_DEVICE_PROGRESS, 137, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.grab().toImage().pixelColor(384, 160), kActiveColour);
}

TEST_F(ProgressWindowTest, FailedTransferEndsWithTheFailedResult) {
    // failWrite(3) makes a virtual keyboard write fail, and the window ends with kProgressFailed
    // and no message of its own.
    keyboard->failWrite(3);
    CVrelDialogProgress window(resources, *profile);
    EXPECT_EQ(run(window, DeviceOperation::WriteKeys), kProgressFailed);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProgressWindowTest, CancelDuringAWriteStopsTheTransfer) {
    // The transfer is held at its 20th report while Cancel is pressed.
    GatedKeyboard gated(20, *profile, dir.string());
    Gate& gate = gated.gate;
    ASSERT_TRUE(profile->device.__createDev());
    CVrelDialogProgress window(resources, *profile);
    QTimer poll;
    // The timer fires every 5 ms inside exec's loop. Once the gate holds, it stops itself and
    // clicks Cancel, so the click lands while a report waits.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (gate.isHolding()) {
            poll.stop();
            clickCancel(window);
        }
    });
    poll.start(5);
    EXPECT_EQ(run(window, DeviceOperation::WriteKeys), kDialogCancel);
    // Cancel ends the window before any progress arrives, yet the worker is still blocked in the
    // gate.
    EXPECT_EQ(window.progress(), 0);
    EXPECT_TRUE(DeviceOperationWorker::shared().isRunning());
    // Opening the gate and waiting lets the worker finish before the counts are read.
    gate.open();
    DeviceOperationWorker::shared().wait();
    // The held report went out; nothing after it did.
    EXPECT_EQ(gate.writes(), 20);
    // No report beginning with "> 00F6" went out, so the write stopped early; the full write below
    // logs one.
    EXPECT_FALSE(logHas("> 00F6"));

    // The next operation starts afresh and completes.
    CVrelDialogProgress again(resources, *profile);
    // A new window right after the cancelled one must succeed, so the cancel left nothing running.
    EXPECT_EQ(run(again, DeviceOperation::WriteKeys), kDialogOk);
    EXPECT_TRUE(logHas("> 00F6"));
}

// A cancelled transfer still ending must not tell a firmware window opened
// meanwhile that it is done: that window would report a download.
TEST_F(ProgressWindowTest, ACancelledTransferDoesNotEndInAFirmwareWindowOpenedMeanwhile) {
    // The firmware window needs its pictures, and English text, to be opened and to show messages.
    setPictures(kFirmwareSpec, {385, 256});
    profile->language = "en-US";
    GatedKeyboard gated(3, *profile, dir.string());
    ASSERT_TRUE(profile->device.__createDev());
    CVrelDialogProgress window(resources, *profile);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (gated.gate.isHolding()) {
            poll.stop();
            clickCancel(window);
        }
    });
    poll.start(5);
    EXPECT_EQ(run(window, DeviceOperation::WriteLights), kDialogCancel);
    // Opened after the cancel but before the worker ends. When the worker's end arrives, this
    // window must show no message and stay at 0.
    CVrelDialogFirmwareUpdate firmware(resources, *profile);
    firmware.initialise();
    dialogs.clear();
    gated.gate.open();
    DeviceOperationWorker::shared().wait();
    // Delivers whatever the finished worker posted before the checks run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(firmware.progress(), 0);
}

TEST_F(ProgressWindowTest, NoSecondOperationWhileAWorkerRuns) {
    // A 60-second finish delay keeps the ReadLights worker running through the whole test.
    DeviceOperationWorker::shared().setFinishDelay(std::chrono::seconds(60));
    ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, DeviceOperation::ReadLights),
              DeviceOperationWorker::StartResult::Started);
    CVrelDialogProgress window(resources, *profile);
    // With a worker running, the window refuses to start and returns cancel, and it is never
    // registered as the progress window.
    EXPECT_EQ(run(window, DeviceOperation::WriteKeys), kDialogCancel);
    EXPECT_EQ(messages(), QStringList{"上一个操作尚未结束，请稍后再试!"});
    EXPECT_NE(profile->progressWindow, window.messageHandle());
}

TEST_F(ProgressWindowTest, EscCancelsAndEnterDoesNotPassForSuccess) {
    GatedKeyboard gated(5, *profile, dir.string());
    Gate& gate = gated.gate;
    ASSERT_TRUE(profile->device.__createDev());
    CVrelDialogProgress window(resources, *profile);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!gate.isHolding()) {
            return;
        }
        poll.stop();
        // Enter must leave the result at 0, so it does not end the window as a success; Esc then
        // ends it with cancel.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_EQ(window.result(), 0);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
    });
    poll.start(5);
    EXPECT_EQ(run(window, DeviceOperation::WriteKeys), kDialogCancel);
    gate.open();
    DeviceOperationWorker::shared().wait();
    // The held fifth report went out and nothing after it did.
    EXPECT_EQ(gate.writes(), 5);
}

}  // namespace
}  // namespace talvane68
