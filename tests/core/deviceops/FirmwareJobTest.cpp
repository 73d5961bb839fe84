// Firmware downloads from a file over the virtual keyboard: the file check
// before anything goes out, the backup of the keyboard's settings, the
// results and their messages, and the worker thread.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>

#include "deviceops/FirmwareBackup.h"
#include "deviceops/FirmwareJob.h"
#include "deviceops/FirmwareMessages.h"
#include "deviceops/FirmwareWorker.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"
#include "sim/VirtualKeyboard.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A short firmware image that the file check accepts; the fixture writes it to the job's file.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";

class DoneSink : public MessageSink {
public:
    // Only a done message wakes a waiter; progress values are just recorded, under the same mutex.
    void deliver(MessageId message, WParam wParam, LParam) override {
        std::lock_guard lock(mutex);
        if (message == WM_DEVICE_PROGRESS) {
            progress.push_back(static_cast<int>(wParam));
        } else if (message == WM_DEVICE_DONE) {
            done.push_back(static_cast<int>(wParam));
            changed.notify_all();
        }
    }
    bool waitForDone() {
        std::unique_lock lock(mutex);
        // Returns false after 10 s without a done message, so a stuck job fails the test instead
        // of hanging it.
        return changed.wait_for(lock, 10s, [this] { return !done.empty(); });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> progress;
    std::vector<int> done;
};

class FirmwareJobTest : public ::testing::Test {
protected:
    // Each test has its own folder, with the keyboard in kbd where the device variable points. The
    // fixture's device is opened on that keyboard, and the job gets a good image and a backup
    // folder that does not exist yet.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("talvane68-fwjob-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "kbd");
        ::setenv("TALVANE68_DEVICE", ("sim:" + (m_dir / "kbd").string()).c_str(), 1);
        keyboard = std::make_unique<sim::VirtualKeyboard>((m_dir / "kbd").string());
        ASSERT_TRUE(device.__createDev());
        job.path = write("image.hex", kImage);
        job.backupFolder = (m_dir / "backups").string();
    }
    void TearDown() override {
        device.__closeDev();
        fs::remove_all(m_dir);
    }

    // Writes in binary, so the text keeps its \r\n line ends exactly as given, and returns the
    // file's full path.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return (m_dir / name).string();
    }
    // Firmware reports the keyboard received.
    int firmwareReports() const {
        // Counts the log lines that begin with "> 003A" as firmware reports; rfind from position 0
        // matches only at the start of a line.
        int count = 0;
        for (const std::string& line : keyboard->reportLog()) {
            count += line.rfind("> 003A", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    fs::path m_dir;
    std::unique_ptr<sim::VirtualKeyboard> keyboard;
    CVrelHWI device;
    FirmwareJob job;
};

TEST_F(FirmwareJobTest, BacksUpTheKeyboardThenDownloads) {
    sim::LightTable lights{};
    // The light table holds three bytes per key from key 1 on, red then green then blue. So key
    // 1's red is byte 0, and key 69's blue is byte (69 − 1) × 3 + 2 = 206.
    lights[0] = 12;    // key 1 red
    lights[206] = 34;  // key 69 blue
    keyboard->setLightTable(lights);

    const FirmwareOutcome outcome = runFirmwareJob(device, job);
    ASSERT_EQ(outcome.result, FirmwareResult::Downloaded);
    // The keyboard ends up holding the image exactly as the file has it.
    EXPECT_EQ(keyboard->firmware(), kImage);
    EXPECT_TRUE(std::regex_match(fs::path(outcome.backupPath).filename().string(),
                                 std::regex(R"(backup-\d{8}-\d{6}\.prf)")));
    EXPECT_EQ(fs::path(outcome.backupPath).parent_path(), m_dir / "backups");

    // The backup is a profile file with the keyboard's tables.
    auto restored = std::make_unique<KeyboardProfile>();
    restored->buildKeyTables();
    // Loading the backup as a profile and reading its colours back proves that it holds the
    // keyboard's tables: byte 0 becomes key 1's red, and byte 206 becomes key 69's blue.
    ASSERT_TRUE(loadProfile(*restored, outcome.backupPath));
    EXPECT_EQ(restored->keyColor[1][0], 12);
    EXPECT_EQ(restored->keyColor[69][2], 34);

    // A second backup in the same second keeps the first.
    const FirmwareOutcome again = runFirmwareJob(device, job);
    // The second job runs straight after the first, so it likely falls within the same second. Its
    // backup still gets a path of its own, and the first file stays.
    EXPECT_NE(again.backupPath, outcome.backupPath);
    EXPECT_TRUE(fs::exists(outcome.backupPath));

    const std::u16string message = firmwareOutcomeMessage(outcome, "en-US");
    EXPECT_NE(message.find(u"downloaded successfully"), std::u16string::npos);
    EXPECT_NE(message.find(TextCodec::utf16FromUtf8(outcome.backupPath)), std::u16string::npos);
}

TEST_F(FirmwareJobTest, NothingIsSentWithoutAGoodFileAndABackup) {
    fs::create_directories(m_dir / "folder");
    write("not-a-folder", "x");
    // A FIFO exists but is not a regular file, and neither is /dev/zero, a device; both must be
    // refused before anything is read from them.
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::string backupFolder;
        FirmwareResult result;
        const char16_t* message = nullptr;  // English, when there is something to check
    };
    const std::string good = job.path;
    const std::string backups = job.backupFolder;
    // These cases cover a file that is missing, a folder, a FIFO, a device or an empty path, all
    // refused at open with the reason in the message. They also cover an image cut short, refused
    // by the file check, and a backup folder that cannot be made, either under a regular file or
    // left empty while a backup is wanted.
    const Case cases[] = {
        {"missing file", (m_dir / "missing.hex").string(), backups, FirmwareResult::CannotOpen,
         u"Can't open firmware file: no such file"},
        {"a folder", (m_dir / "folder").string(), backups, FirmwareResult::CannotOpen,
         u"Can't open firmware file: is a directory"},
        {"a FIFO", (m_dir / "fifo").string(), backups, FirmwareResult::CannotOpen,
         u"Can't open firmware file: not a regular file"},
        {"a device", "/dev/zero", backups, FirmwareResult::CannotOpen,
         u"Can't open firmware file: not a regular file"},
        {"no path", "", backups, FirmwareResult::CannotOpen, u"Can't open firmware file"},
        {"truncated", write("cut.hex", kImage.substr(0, kImage.size() - 13)), backups,
         FirmwareResult::Refused},
        {"backup folder cannot be made", good, (m_dir / "not-a-folder" / "b").string(),
         FirmwareResult::BackupFailed},
        {"no backup folder at all", good, "", FirmwareResult::BackupFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.path = c.path;
        job.backupFolder = c.backupFolder;
        const FirmwareOutcome outcome = runFirmwareJob(device, job);
        EXPECT_EQ(outcome.result, c.result);
        if (c.message != nullptr) {
            EXPECT_EQ(firmwareOutcomeMessage(outcome, "en-US"), c.message);
        }
        // After every case the keyboard has received no firmware report, so each failure happens
        // before anything is sent.
        EXPECT_EQ(firmwareReports(), 0);
    }
    // Unplugged, the backup cannot be read.
    job.path = good;
    job.backupFolder = backups;
    // An unplugged keyboard fails the backup's read. The backups folder must then be absent or
    // empty, so no partial backup is left behind.
    keyboard->unplug();
    EXPECT_EQ(runFirmwareJob(device, job).result, FirmwareResult::BackupFailed);
    EXPECT_FALSE(fs::exists(m_dir / "backups") && !fs::is_empty(m_dir / "backups"));
}

TEST_F(FirmwareJobTest, WithoutBackupOrOnAFailingKeyboard) {
    // Turning the backup off lets an empty backup folder pass.
    job.backup = false;
    job.backupFolder = "";
    EXPECT_EQ(runFirmwareJob(device, job).result, FirmwareResult::Downloaded);
    EXPECT_EQ(keyboard->firmware(), kImage);

    keyboard->reset();
    // After the reset the keyboard is made to fail a write. The download then fails, and the
    // keyboard keeps no firmware, not even part of the image.
    keyboard->failWrite(2);
    EXPECT_EQ(runFirmwareJob(device, job).result, FirmwareResult::Failed);
    EXPECT_EQ(keyboard->firmware(), "");
    // Losing the keyboard partway through also ends as Failed.
    keyboard->unplugAfter(1);
    EXPECT_EQ(runFirmwareJob(device, job).result, FirmwareResult::Failed);
}

TEST_F(FirmwareJobTest, OversizeFilesAreNotRead) {
    std::string text;
    // The size limit is inclusive: a limit equal to the file's size reads the file whole, while
    // one byte less refuses it and leaves the output string empty.
    EXPECT_TRUE(readFirmwareFile(job.path, text, kImage.size()));
    EXPECT_EQ(text, kImage);
    EXPECT_FALSE(readFirmwareFile(job.path, text, kImage.size() - 1));
    EXPECT_TRUE(text.empty());
}

TEST(FirmwareMessagesTest, RefusalNamesTheLineAndSaysNothingWasSent) {
    FirmwareOutcome refused;
    refused.result = FirmwareResult::Refused;
    // A refusal carries the problem and the line it was found on, and the message adds that
    // nothing was sent.
    refused.check = {FirmwareProblem::BadChecksum, 12};
    EXPECT_EQ(firmwareOutcomeMessage(refused, "en-US"),
              u"The firmware file was not downloaded: line 12: the checksum is wrong.\r\n"
              u"Nothing was sent to the keyboard.");
    EXPECT_EQ(firmwareOutcomeMessage(refused, "zh-CN"),
              u"固件文件有误，未下载：第 12 行：校验和错误。\r\n未向键盘发送任何数据。");
    // A language with no texts gives an empty message.
    EXPECT_EQ(firmwareOutcomeMessage(refused, "fr-FR"), u"");
    EXPECT_EQ(firmwareCheckText({FirmwareProblem::ZeroByte, 3}, "en-US"), u"line 3: a zero byte");
    EXPECT_EQ(firmwareCheckText({FirmwareProblem::ZeroByte, 3}, "zh-CN"), u"第 3 行：含有零字节");

    FirmwareOutcome failed;
    failed.result = FirmwareResult::CannotOpen;
    EXPECT_EQ(firmwareOutcomeMessage(failed, "en-US"), u"Can't open firmware file");
    failed.result = FirmwareResult::Failed;
    EXPECT_EQ(firmwareOutcomeMessage(failed, "zh-CN"), u"固件下载失败!");
    // Every problem has a text in both languages.
    for (int p = static_cast<int>(FirmwareProblem::Empty);
         p <= static_cast<int>(FirmwareProblem::ZeroByte); ++p) {
        // The loop takes Empty and ZeroByte as the first and last problems, so a problem outside
        // that range would go unchecked.
        for (const char* language : {"zh-CN", "en-US"}) {
            EXPECT_FALSE(firmwareCheckText({static_cast<FirmwareProblem>(p), 3}, language).empty()) << p;
        }
    }
}

TEST(FirmwareBackupTest, FolderAndName) {
    // std::tm counts years from 1900 and months from zero, and the name undoes both offsets. Day,
    // hour, minute and second are each padded to two digits.
    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 11;
    time.tm_mday = 2;
    time.tm_hour = 7;
    time.tm_min = 5;
    time.tm_sec = 9;
    EXPECT_EQ(backupFileName(time), "backup-20261202-070509.prf");

    const char* home = std::getenv("HOME");
    // savedHome keeps HOME so it can be put back at the end; a HOME that was unset comes back as
    // empty.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", "/home/u", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    // An absolute XDG_DATA_HOME is used as given. A relative one is ignored like an unset one,
    // falling back to .local/share under HOME, and with no HOME there is no folder at all.
    EXPECT_EQ(defaultBackupFolder(), "/data/talvane68/backups");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(defaultBackupFolder(), "/home/u/.local/share/talvane68/backups");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultBackupFolder(), "/home/u/.local/share/talvane68/backups");
    ::unsetenv("HOME");
    EXPECT_EQ(defaultBackupFolder(), "");
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(FirmwareJobTest, OnlyABacklitKeyboardHasItsLightTableBackedUp) {
    // The fixture's device is closed because the profile's own device has to open the same
    // keyboard.
    device.__closeDev();
    sim::LightTable lights{};
    // Key 5's red is byte (5 − 1) × 3 = 12 of the light table.
    lights[12] = 50;  // key 5 red
    keyboard->setLightTable(lights);
    auto profile = std::make_unique<KeyboardProfile>();
    profile->buildKeyTables();
    ASSERT_TRUE(profile->device.__createDev());
    // The profile's colour differs from the keyboard's, which shows which of the two the backup
    // took.
    profile->keyColor[5] = {7, 8, 9};
    profile->firmwarePath = TextCodec::utf16FromUtf8(job.path);
    FirmwareWorker worker;
    worker.setBackupFolder(job.backupFolder);
    // Only device type 1 reads the keyboard's light table into the backup, giving key 5 the
    // keyboard's red. Types 2 and 3 keep the profile's colour and send no light request.
    const struct {
        int type;
        std::array<std::int32_t, 3> colour;  // key 5 in the backup
        bool lightsRead;
    } cases[] = {{1, {50, 0, 0}, true}, {2, {7, 8, 9}, false}, {3, {7, 8, 9}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        profile->deviceType = c.type;
        // The log is cleared for each case, so the count of "> 00E2" lines covers only this run.
        keyboard->clearLog();
        // Passing true gives a run whose backupPath loads as a profile below.
        ASSERT_TRUE(worker.start(*profile, true));
        worker.wait();
        const FirmwareOutcome outcome = worker.lastOutcome();
        ASSERT_EQ(outcome.result, FirmwareResult::Downloaded);
        auto backup = std::make_unique<KeyboardProfile>();
        backup->buildKeyTables();
        ASSERT_TRUE(loadProfile(*backup, outcome.backupPath));
        EXPECT_EQ(backup->keyColor[5], c.colour);
        int lightRequests = 0;
        for (const std::string& line : keyboard->reportLog()) {
            lightRequests += line.rfind("> 00E2", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(lightRequests, c.lightsRead ? 1 : 0);
    }
}

TEST_F(FirmwareJobTest, WorkerPostsTheResultAndRefusesASecondStart) {
    device.__closeDev();  // the keyboard takes one writer
    auto profile = std::make_unique<KeyboardProfile>();
    profile->buildKeyTables();
    ASSERT_TRUE(profile->device.__createDev());
    DoneSink sink;
    profile->progressWindow = registerWindow(&sink);
    profile->firmwarePath = TextCodec::utf16FromUtf8(job.path);
    FirmwareWorker worker;
    worker.setBackupFolder(job.backupFolder);

    // A keyboard that does not answer holds the backup's first read.
    profile->device.setReadTimeout(1000);
    // With the keyboard silent and a 1000 ms read timeout, the backup's first read keeps the job
    // running long enough for the second start to be refused.
    keyboard->stopAnswering();
    ASSERT_TRUE(worker.start(*profile, true));
    EXPECT_TRUE(worker.isRunning());
    EXPECT_FALSE(worker.start(*profile, false));
    ASSERT_TRUE(sink.waitForDone());
    worker.wait();
    // The done message carries the FirmwareResult as an integer, here BackupFailed, and no
    // firmware report went out.
    EXPECT_EQ(sink.done, (std::vector<int>{static_cast<int>(FirmwareResult::BackupFailed)}));
    EXPECT_EQ(firmwareReports(), 0);

    keyboard->resumeAnswering();
    sink.done.clear();
    ASSERT_TRUE(worker.start(*profile, false));
    ASSERT_TRUE(sink.waitForDone());
    worker.wait();
    EXPECT_EQ(sink.done, (std::vector<int>{static_cast<int>(FirmwareResult::Downloaded)}));
    // Sending the image posts progress values 50, 100 and 150 before the done message with
    // Downloaded.
    EXPECT_EQ(sink.progress, (std::vector<int>{50, 100, 150}));
    EXPECT_EQ(keyboard->firmware(), kImage);
    EXPECT_FALSE(worker.isRunning());
    // The window is unregistered before the sink goes out of scope, so nothing is posted to it
    // afterwards.
    unregisterWindow(profile->progressWindow);
}

}  // namespace
}  // namespace talvane68
