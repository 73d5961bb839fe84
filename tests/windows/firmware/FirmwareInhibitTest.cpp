// The firmware window keeps the machine awake while it downloads: a logind
// inhibitor (a mock logind on a private bus) held from the start of a
// download to its end, however it ends, and nothing said where there is no
// logind.

#include <QApplication>
#include <QMouseEvent>
#include <fstream>

#include "deviceops/FirmwareWorker.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "firmware/FirmwareItems.h"
#include "platform/LogindInhibitor.h"
#include "tests/qtsupport/GatedKeyboard.h"
#include "tests/qtsupport/MockLogind.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

// Three CRLF-ended lines in Intel HEX form, the last an end-of-file record. The gate below stops
// the transfer at the second one.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
// The what, who, why and mode that logind's Inhibit call is expected to record for a download.
const QStringList kDownloadLock = {QStringLiteral("sleep:shutdown:idle"), QStringLiteral("Talvane68"),
                                   QStringLiteral("Firmware is being downloaded"), QStringLiteral("block")};

class FirmwareInhibitTest : public WindowTestFixture {
protected:
    // Writes the image file in binary mode, so the CRLF line ends reach the file unchanged.
    void SetUp() override {
        WindowTestFixture::SetUp();
        setPictures(kFirmwareSpec, {385, 256});
        profile->language = "en-US";
        FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
        image = (dir / "image.hex").string();
        std::ofstream(image, std::ios::binary) << kImage;
    }
    void TearDown() override {
        // The shared worker is awaited, and its queued events delivered, before the window is
        // destroyed. The inhibitor is unregistered before the fixture's member that owns it is
        // destroyed.
        FirmwareWorker::shared().wait();
        QCoreApplication::processEvents();
        window.reset();
        setSleepInhibitor(nullptr);
        WindowTestFixture::TearDown();
    }
    // The window, downloading through an inhibitor on bus.
    void open(const QDBusConnection& bus) {
        // The inhibitor is registered before the window is built.
        inhibitor = std::make_unique<LogindInhibitor>(bus);
        setSleepInhibitor(inhibitor.get());
        window = std::make_unique<CVrelDialogFirmwareUpdate>(resources, *profile);
        window->initialise();
        // The file answer must be queued before Open is clicked, since Open asks the dialog
        // service for a path.
        dialogs.answerFile(QString::fromStdString(image));
        click(FirmwareItem::Open);
    }
    void click(int id) {
        const SkinItem* item = window->findItem(id);
        ASSERT_NE(item, nullptr);
        // Aims at the item's centre: a rect from left 10 to right 30 gives x = 20. Only a button
        // release is sent.
        const QPoint point((item->rect.left + item->rect.right) / 2,
                           (item->rect.top + item->rect.bottom) / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window->mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    // Waits for the download's end and its messages.
    void finish() {
        // Once the worker has stopped, events are pumped for 200 ms with a predicate that is never
        // true. This lets the worker's posted results reach the window.
        ASSERT_TRUE(processUntil([] { return !FirmwareWorker::shared().isRunning(); }));
        processUntil([] { return false; }, 200);
    }

    std::string image;
    std::unique_ptr<LogindInhibitor> inhibitor;
    std::unique_ptr<CVrelDialogFirmwareUpdate> window;
};

TEST_F(FirmwareInhibitTest, HeldFromStartToEndHoweverTheDownloadEnds) {
    MockLogind logind;
    if (!logind.available()) {
        GTEST_SKIP() << logind.why().toStdString();
    }
    enum class End { Downloaded, ReportFails, BackupQuestionAnsweredNo };
    const struct {
        const char* name;
        End end;
        QString message;
    } cases[] = {
        {"downloaded", End::Downloaded, QStringLiteral("The Firmware is downloaded successfully.")},
        {"a report fails", End::ReportFails, QStringLiteral("Firmware download failed.")},
        {"backup fails, No", End::BackupQuestionAnsweredNo, QString()},
    };
    // Counts Inhibit calls across all cases, so each download must add exactly one.
    int calls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        keyboard->reset();
        // Held at the second firmware record: the version query, the key
        // and light requests of the backup and the first record go first.
        GatedKeyboard gated(5, *profile, dir.string());
        // The keyboard was reset above, so the device is created again and its type detected again
        // for each case.
        ASSERT_TRUE(profile->device.__createDev());
        profile->deviceType = profile->device.DetectDeviceType();
        if (c.end == End::BackupQuestionAnsweredNo) {
            // A plain file named backups-file sits where the backup folder's parent must be.
            // Creating the folder beneath it fails, which makes the backup fail.
            std::ofstream(dir / "backups-file") << "x";
            FirmwareWorker::shared().setBackupFolder((dir / "backups-file" / "b").string());
        } else {
            FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
        }
        if (c.end == End::ReportFails) {
            // Arms a write failure so that this download ends with the failure message.
            keyboard->failWrite(6);
        }
        open(logind.bus());
        click(FirmwareItem::Update);
        // No event has been handled since: the worker's end, if it came,
        // has not reached the window yet.
        EXPECT_EQ(logind.inhibitors(), QList<QStringList>{kDownloadLock});
        gated.gate.open();
        finish();
        EXPECT_TRUE(processUntil([&] { return logind.inhibitors().isEmpty(); }, 5000));
        EXPECT_EQ(logind.inhibitCalls(), ++calls);
        // The backup case produces no message, only one yes/no question.
        if (c.message.isEmpty()) {
            EXPECT_EQ(countRequests(ScriptedDialogService::Kind::YesNo), 1);
            EXPECT_TRUE(messages().isEmpty());
        } else {
            ASSERT_FALSE(messages().isEmpty());
            EXPECT_TRUE(messages()[0].startsWith(c.message)) << messages()[0].toStdString();
        }
        // The window is dropped before the next case builds a new one. The gated keyboard goes out
        // of scope at the end of each iteration.
        window.reset();
    }
}

TEST_F(FirmwareInhibitTest, InChineseTheReasonIsChinese) {
    MockLogind logind;
    if (!logind.available()) {
        GTEST_SKIP() << logind.why().toStdString();
    }
    profile->language = "zh-CN";
    keyboard->setRestartAfterFirmware(std::chrono::milliseconds(1500));
    ASSERT_TRUE(profile->device.__createDev());
    open(logind.bus());
    click(FirmwareItem::Update);
    // Waits for the inhibitor to appear, since nothing here holds the download back.
    ASSERT_TRUE(processUntil([&] { return !logind.inhibitors().isEmpty(); }, 5000));
    // Index 2 of the recorded arguments is the why string.
    EXPECT_EQ(logind.inhibitors().value(0).value(2), QStringLiteral("固件正在下载"));
    finish();
    EXPECT_TRUE(processUntil([&] { return logind.inhibitors().isEmpty(); }, 5000));
}

TEST_F(FirmwareInhibitTest, WithoutLogindTheDownloadGoesOnAndNothingIsSaid) {
    MockLogind busOnly(false);
    if (!busOnly.available()) {
        GTEST_SKIP() << busOnly.why().toStdString();
    }
    // A connection to a path that does not exist stands for a machine with no system bus. busOnly
    // stands for a bus that has no logind.
    const QDBusConnection noBus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    const std::pair<const char*, QDBusConnection> buses[] = {{"no system bus", noBus},
                                                             {"a bus without logind", busOnly.bus()}};
    for (const auto& [name, bus] : buses) {
        SCOPED_TRACE(name);
        dialogs.clear();
        keyboard->reset();
        ASSERT_TRUE(profile->device.__createDev());
        open(bus);
        click(FirmwareItem::Update);
        finish();
        // On both buses the whole image still reaches the keyboard, and only the success message
        // is shown.
        EXPECT_EQ(keyboard->firmware(), kImage);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The Firmware is downloaded successfully.")));
        window.reset();
    }
    // Releases the named connection so a later test can open "no-bus" again.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

}  // namespace
}  // namespace talvane68
