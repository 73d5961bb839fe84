// What follows a firmware download: the version before and after, a
// keyboard that restarts (or does not come back), and the keyboard's
// settings against the backup, written back when they differ.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "deviceops/DeviceOperation.h"
#include "deviceops/FirmwareJob.h"
#include "deviceops/FirmwareMessages.h"
#include "deviceops/ProfileTransfers.h"
#include "profile/KeyboardProfile.h"
#include "sim/VirtualKeyboard.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A short firmware image that the file check accepts; SetUp writes it to the job's file.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";

class FirmwareFollowUpTest : public ::testing::Test {
protected:
    // Each test works in its own folder. The device variable and the VirtualKeyboard both use its
    // kbd subfolder, so the profile's device talks to the keyboard the test drives. deviceType
    // comes from the opened device, and returnTimeout caps how long a job waits for a restarting
    // keyboard.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("talvane68-fwafter-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        ::setenv("TALVANE68_DEVICE", ("sim:" + (m_dir / "kbd").string()).c_str(), 1);
        keyboard = std::make_unique<sim::VirtualKeyboard>((m_dir / "kbd").string());
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        ASSERT_TRUE(profile->device.__createDev());
        profile->deviceType = profile->device.DetectDeviceType();
        job.path = (m_dir / "image.hex").string();
        std::ofstream(job.path, std::ios::binary) << kImage;
        job.backupFolder = (m_dir / "backups").string();
        job.returnTimeout = 3s;
    }
    void TearDown() override {
        profile.reset();
        fs::remove_all(m_dir);
    }

    // Gives the keyboard settings of its own: key 5 mutes, Fn+Q is a
    // combination, key 1 glows red.
    void setUpKeyboard() {
        // slot takes a key number and a layer, so these change layer 0 of key 5 and layer 1 of key
        // 17.
        profile->keyMode[slot(5, 0)] = toInt(KeyMode::Multimedia);
        profile->keyCode[slot(5, 0)] = 112;
        ScrollList combo(5);
        combo.append(u"Left CONTROL");
        combo.append(u"C");
        profile->keyMode[slot(17, 1)] = toInt(KeyMode::Combo);
        profile->keyList[slot(17, 1)] = combo;
        profile->keyColor[1] = {255, 0, 0};
        // Both tables are written, so the keyboard holds settings that differ from the defaults a
        // reset would bring.
        ASSERT_TRUE(writeKeysToDevice(*profile, nullptr));
        ASSERT_TRUE(writeLightsToDevice(*profile));
    }

    fs::path m_dir;
    std::unique_ptr<sim::VirtualKeyboard> keyboard;
    std::unique_ptr<KeyboardProfile> profile;
    FirmwareJob job;
};

TEST_F(FirmwareFollowUpTest, VersionBeforeAndAfterARestart) {
    keyboard->setVersionText("VK 1.00");
    keyboard->setVersionAfterFirmware("VK 1.01");
    const struct {
        const char* name;
        std::chrono::milliseconds restart;
        bool back;
    } cases[] = {
        {"stays on the bus", 0ms, true},
        {"restarts for 0.6 s", 600ms, true},
        {"stays away longer than the wait", 6000ms, false},
    };
    // Each case starts again from the old version and reopens the device, since the previous run
    // may have left it closed after the keyboard restarted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard->setVersionText("VK 1.00");
        keyboard->setRestartAfterFirmware(c.restart);
        ASSERT_TRUE(profile->device.__createDev());
        const auto start = std::chrono::steady_clock::now();
        const FirmwareOutcome outcome = runFirmwareJob(profile->device, job);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(outcome.result, FirmwareResult::Downloaded);
        EXPECT_EQ(outcome.versionBefore, "VK 1.00");
        EXPECT_EQ(outcome.keyboardBack(), c.back);
        const std::u16string message = firmwareOutcomeMessage(outcome, "en-US");
        if (c.back) {
            EXPECT_EQ(outcome.versionAfter, "VK 1.01");
            // A keyboard that comes back is waited for, so the job takes at least its restart
            // time. The message then shows the version change on a line of its own.
            EXPECT_GE(took, c.restart);
            EXPECT_EQ(versionChangeText(outcome, "zh-CN"), u"版本 VK 1.00 → VK 1.01");
            EXPECT_NE(message.find(u"\r\nVersion VK 1.00 → VK 1.01\r\n"), std::u16string::npos);
            EXPECT_EQ(outcome.settings, SettingsAfter::Same);
            // The device object is open on the keyboard again.
            char16_t version[64] = {};
            // Reading the version shows that the job reopened the device after the restart.
            EXPECT_TRUE(profile->device.ReadKeyboardVersion(version));
        } else {
            EXPECT_FALSE(outcome.versionAfter);
            // Being away for 6 s exceeds the 3 s returnTimeout, so the job gives up after about 3
            // s and before 5 s. It leaves versionAfter unset and does not compare the settings.
            EXPECT_GE(took, job.returnTimeout);
            EXPECT_LT(took, job.returnTimeout + 2s);
            EXPECT_EQ(outcome.settings, SettingsAfter::NotCompared);
            EXPECT_NE(message.find(u"has not answered"), std::u16string::npos);
        }
        // Whether or not the keyboard returns, the message names the backup file.
        EXPECT_NE(message.find(TextCodec::utf16FromUtf8(outcome.backupPath)), std::u16string::npos);
    }
}

TEST_F(FirmwareFollowUpTest, SettingsResetByTheFirmwareAreWrittenBack) {
    setUpKeyboard();
    const sim::LightTable before = keyboard->lightTable();
    const auto keysBefore = keyboard->keyRecords();

    // A firmware that keeps the tables leaves nothing to write back.
    FirmwareOutcome outcome = runFirmwareJob(profile->device, job);
    ASSERT_EQ(outcome.result, FirmwareResult::Downloaded);
    // When the tables are kept, the comparison against the backup finds them Same.
    EXPECT_EQ(outcome.settings, SettingsAfter::Same);

    // One that starts with empty tables (and restarts) is found out.
    keyboard->setResetOnFirmware(true);
    // The keyboard resets its tables and restarts for 300 ms, well inside the 3 s wait, so it
    // returns with empty key records. The comparison then reports Differ, and the job keeps the
    // backup for writing back.
    keyboard->setRestartAfterFirmware(300ms);
    outcome = runFirmwareJob(profile->device, job);
    ASSERT_EQ(outcome.result, FirmwareResult::Downloaded);
    ASSERT_TRUE(outcome.keyboardBack());
    EXPECT_EQ(outcome.settings, SettingsAfter::Differ);
    EXPECT_TRUE(keyboard->keyRecords().empty());
    ASSERT_NE(outcome.backup, nullptr);

    // Writing the backup back restores both tables and leaves the working
    // profile as it was.
    profile->keyColor[1] = {0, 0, 9};
    // Changing the working profile first shows that the restore writes from the backup and leaves
    // this colour in place.
    ASSERT_TRUE(performDeviceOperation(*profile, DeviceOperation::RestoreSettings, outcome.backup.get()));
    EXPECT_EQ(keyboard->lightTable(), before);
    EXPECT_EQ(keyboard->keyRecords(), keysBefore);
    EXPECT_EQ(compareWithKeyboard(profile->device, *outcome.backup, true), SettingsAfter::Same);
    EXPECT_EQ(profile->keyColor[1], (std::array<std::int32_t, 3>{0, 0, 9}));
    // Without a backup the restore operation fails.
    EXPECT_FALSE(performDeviceOperation(*profile, DeviceOperation::RestoreSettings, nullptr));
}

TEST_F(FirmwareFollowUpTest, AKeyboardWithoutBacklightComparesItsKeysOnly) {
    // The product id is changed before the device is reopened, so the keyboard is detected as the
    // new product.
    keyboard->setProductId(0x4026);
    profile->device.__closeDev();
    ASSERT_TRUE(profile->device.__createDev());
    setUpKeyboard();
    keyboard->setResetOnFirmware(true);
    // An empty colour table makes the backup's lights black.
    job.backupColours = ColourTable{};
    FirmwareOutcome outcome = runFirmwareJob(profile->device, job);
    EXPECT_EQ(outcome.settings, SettingsAfter::Differ);

    // Its light table (red here, black in the backup) is neither written
    // back nor compared.
    profile->deviceType = 2;
    // With deviceType 2 the restore writes keys only, so the red table set next survives it.
    sim::LightTable red{};
    red[0] = 255;
    keyboard->setLightTable(red);
    ASSERT_TRUE(performDeviceOperation(*profile, DeviceOperation::RestoreSettings, outcome.backup.get()));
    EXPECT_EQ(keyboard->lightTable(), red);
    keyboard->setResetOnFirmware(false);
    // Without the reset the keys match, and the red lights are not compared against the black
    // backup, so the result is Same.
    outcome = runFirmwareJob(profile->device, job);
    EXPECT_EQ(outcome.settings, SettingsAfter::Same);
}

}  // namespace
}  // namespace talvane68
