// The firmware update window over the virtual keyboard: choosing a file, the
// version, the bar, the result messages, and what it refuses while a
// download runs.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <fstream>

#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "deviceops/FirmwareWorker.h"
#include "platform/DialogResult.h"
#include "firmware/FirmwareItems.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

// The last record, ":00000001FF\r\n", is 13 characters long. Cutting 13 characters in
// ResultMessages therefore removes exactly that record.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
// The refusal shown once for each action attempted while a download runs.
const QString kBusyEn =
    QStringLiteral("The firmware is being downloaded. Do not close the window or unplug the keyboard.");

class FirmwareWindowTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        setPictures(kFirmwareSpec, {385, 256});
        profile->language = "en-US";
        // The device exists before the window is built, so the window can reach it from initialise
        // onward.
        ASSERT_TRUE(profile->device.__createDev());
        FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
        window = std::make_unique<CVrelDialogFirmwareUpdate>(resources, *profile);
        window->initialise();
    }
    void TearDown() override {
        // Waits for the worker and delivers its queued events before the window is destroyed.
        FirmwareWorker::shared().wait();
        QCoreApplication::processEvents();
        window.reset();
        WindowTestFixture::TearDown();
    }

    QString file(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // Binary mode keeps the CRLF line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        return QString::fromStdString(path.string());
    }
    void click(int id) {
        const SkinItem* item = window->findItem(id);
        ASSERT_NE(item, nullptr);
        // Clicks the item's centre with a release event alone.
        const QPoint point((item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window->mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &release);
    }
    // Chooses the file through the open dialog and presses Update, then waits
    // for the result.
    void download(const QString& path) {
        dialogs.answerFile(path);
        click(FirmwareItem::Open);
        click(FirmwareItem::Update);
        ASSERT_TRUE(processUntil([] { return !FirmwareWorker::shared().isRunning(); }));
        // The worker's last message, and a second download after a question.
        processUntil([] { return false; }, 300);
        ASSERT_TRUE(processUntil([] { return !FirmwareWorker::shared().isRunning(); }));
        processUntil([] { return false; }, 100);
    }
    int firmwareReports() const {
        int count = 0;
        for (const std::string& line : keyboard->reportLog()) {
            // Counts sent lines beginning "> 003A". The tests expect zero whenever a file is
            // refused.
            count += line.rfind("> 003A", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CVrelDialogFirmwareUpdate> window;
};

TEST_F(FirmwareWindowTest, CancelledFileDialogKeepsThePath) {
    const QString first = file("a.hex", kImage);
    dialogs.answerFile(first);
    click(FirmwareItem::Open);
    dialogs.answerFile(std::nullopt);
    click(FirmwareItem::Open);
    // The second, cancelled dialog keeps the first path in both the window and its box.
    EXPECT_EQ(window->path(), first);
    EXPECT_EQ(window->pathBox()->text(), first);
    EXPECT_EQ(countRequests(ScriptedDialogService::Kind::OpenFile), 2);
    EXPECT_TRUE(window->pathBox()->isReadOnly());
    EXPECT_TRUE(window->versionBox()->isReadOnly());
}

TEST_F(FirmwareWindowTest, ProgressMessagesMoveTheBar) {
    // 50, 100 and 150 give 33, 66 and 100 percent, so 150 is the full count. The bar is 290 pixels
    // wide: 33 * 290 / 100 = 95, and 66 gives 191.
    for (auto [value, percent] : {std::pair{50, 33}, std::pair{100, 66}, std::pair{150, 100}}) {
        postMessage(window->messageHandle(), WM_DEVICE_PROGRESS, static_cast<WParam>(value), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->progress(), percent);
        EXPECT_EQ(window->barWidth(), percent * 290 / 100);
    }
}

TEST_F(FirmwareWindowTest, ThreeLineFileDownloadsAfterABackup) {
    download(file("image.hex", kImage));
    EXPECT_EQ(keyboard->firmware(), kImage);
    EXPECT_EQ(window->progress(), 100);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("The Firmware is downloaded successfully.\r\n")));
    // The backup path comes from the worker's last outcome. The message must name that path, and
    // the file must exist.
    const std::string backup = FirmwareWorker::shared().lastOutcome().backupPath;
    EXPECT_TRUE(messages()[0].endsWith(
        QStringLiteral("\r\nThe key and light settings were saved to ") + QString::fromStdString(backup)));
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_TRUE(window->isVisible() || window->result() == 0);  // the window stays open
}

TEST_F(FirmwareWindowTest, ResultMessages) {
    struct Case {
        const char* name;
        std::string language;
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no file chosen", "en-US", QString(), QStringLiteral("Can't open firmware file")},
        {"no file chosen, Chinese", "zh-CN", QString(), QStringLiteral("打开固件文件失败")},
        {"truncated file", "en-US", file("cut.hex", kImage.substr(0, kImage.size() - 13)),
         QStringLiteral("The firmware file was not downloaded: line 2: the file has no end-of-file record; it "
                        "may be cut short.\r\nNothing was sent to the keyboard.")},
        {"another language", "fr-FR", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        keyboard->clearLog();
        profile->language = c.language;
        download(c.path);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty());
        } else {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages()[0], c.message);
        }
        // Firmware reports are zero in every case, including the truncated file.
        EXPECT_EQ(firmwareReports(), 0);
    }
}

TEST_F(FirmwareWindowTest, UnpluggedDuringTheDownloadFails) {
    keyboard->unplugAfter(1);
    dialogs.answerYesNo(true);  // the backup fails at once; download without it
    download(file("image.hex", kImage));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Firmware download failed."));
}

TEST_F(FirmwareWindowTest, VersionReadAndItsFailure) {
    click(FirmwareItem::GetVersion);
    // The simulated keyboard answers with this version string.
    EXPECT_EQ(window->versionBox()->text(), QStringLiteral("Talvane68 VK 1.00"));
    EXPECT_TRUE(messages().isEmpty());
    keyboard->unplug();
    click(FirmwareItem::GetVersion);
    // After the failure, the box keeps the version read before.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Failed on reading keyboard version infomation")});
    EXPECT_EQ(window->versionBox()->text(), QStringLiteral("Talvane68 VK 1.00"));
}

TEST_F(FirmwareWindowTest, NothingStartsOrClosesWhileADownloadRuns) {
    // A keyboard that does not answer holds the backup's first read.
    profile->device.setReadTimeout(1500);
    keyboard->stopAnswering();
    dialogs.answerFile(file("image.hex", kImage));
    click(FirmwareItem::Open);
    click(FirmwareItem::Update);
    ASSERT_TRUE(FirmwareWorker::shared().isRunning());
    click(FirmwareItem::Update);
    click(FirmwareItem::GetVersion);
    click(FirmwareItem::Cancel);
    click(FirmwareItem::Close);
    for (const int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
    }
    // Seven attempts (Update, GetVersion, Cancel, Close, Escape, Return and Enter) give seven busy
    // messages.
    EXPECT_EQ(messages(), QStringList(7, kBusyEn));
    EXPECT_EQ(window->result(), 0);  // still open

    // The backup fails; No ends it with nothing sent, and the window can close.
    dialogs.answerYesNo(false);
    ASSERT_TRUE(processUntil([] { return !FirmwareWorker::shared().isRunning(); }));
    processUntil([] { return false; }, 300);
    EXPECT_EQ(countRequests(ScriptedDialogService::Kind::YesNo), 1);
    EXPECT_EQ(firmwareReports(), 0);
    EXPECT_EQ(window->progress(), 0);
    // Once the download has ended, reject closes the window with kDialogCancel.
    window->reject();
    EXPECT_EQ(window->result(), kDialogCancel);
}

TEST_F(FirmwareWindowTest, FailedBackupAsksAndYesDownloads) {
    // A file at the backup folder's path makes the backup fail, which triggers the yes/no
    // question.
    std::ofstream(dir / "backups") << "a file where the backup folder should be";
    dialogs.answerYesNo(true);
    download(file("image.hex", kImage));
    // Waits again for the download that Yes started after the failed backup.
    ASSERT_TRUE(processUntil([] { return !FirmwareWorker::shared().isRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(countRequests(ScriptedDialogService::Kind::YesNo), 1);
    EXPECT_EQ(keyboard->firmware(), kImage);
    ASSERT_EQ(messages().size(), 1);
    // The backup failed, so the message names no saved settings.
    EXPECT_EQ(messages()[0].count(QStringLiteral("saved to")), 0);
}

}  // namespace
}  // namespace talvane68
