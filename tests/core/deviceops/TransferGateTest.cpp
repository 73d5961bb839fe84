// One exchange with the keyboard at a time: the gate itself, and the workers
// refusing to start while a transfer held part-way runs on a gated virtual
// keyboard, with nothing of theirs reaching the keyboard.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/FirmwareWorker.h"
#include "deviceops/TransferGate.h"
#include "hwi/VirtualKeyboardEnumerator.h"
#include "profile/KeyboardProfile.h"
#include "sim/VirtualKeyboard.h"
#include "tests/qtsupport/GatedDevice.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Written to image.hex in SetUp and expected back unchanged as the virtual keyboard's firmware
// after a download.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";

// A Pass converts to true while it holds the gate. Every tryEnter, even for another Firmware
// transfer, fails until the last owner releases the pass or is destroyed.
TEST(TransferGateTest, OnePassAtATime) {
    TransferGate gate;
    EXPECT_FALSE(gate.running());
    TransferGate::Pass download = gate.tryEnter(Transfer::Firmware);
    ASSERT_TRUE(download);
    EXPECT_TRUE(gate.firmwareRuns());
    for (Transfer other : {Transfer::DeviceOperation, Transfer::VersionRead, Transfer::Firmware}) {
        EXPECT_FALSE(gate.tryEnter(other));
    }
    // A moved pass still holds the gate; the last owner gives it back.
    TransferGate::Pass moved = std::move(download);
    EXPECT_FALSE(download);
    EXPECT_EQ(gate.running(), Transfer::Firmware);
    moved.release();
    EXPECT_FALSE(gate.running());
    {
        const TransferGate::Pass version = gate.tryEnter(Transfer::VersionRead);
        EXPECT_EQ(gate.running(), Transfer::VersionRead);
    }
    // The version pass was freed at the end of its block, so this entry succeeds. Its own pass is
    // a temporary, freed at the end of the statement.
    EXPECT_TRUE(gate.tryEnter(Transfer::DeviceOperation));

    // Gives the refusal text for the running transfer in the language asked for.
    EXPECT_EQ(transferBusyText(Transfer::Firmware, "en-US"),
              u"The firmware is being downloaded. Do not close the window or unplug the keyboard.");
    EXPECT_EQ(transferBusyText(Transfer::DeviceOperation, "zh-CN"), u"上一个操作尚未结束，请稍后再试!");
}

// Keeps only the wParam of each WM_DEVICE_DONE and wakes waitForDone. That wait gives up after 20
// s and returns false, so a lost message fails the test instead of hanging it.
class DoneSink : public MessageSink {
public:
    void deliver(MessageId message, WParam wParam, LParam) override {
        if (message == WM_DEVICE_DONE) {
            std::lock_guard lock(mutex);
            done.push_back(static_cast<int>(wParam));
            changed.notify_all();
        }
    }
    bool waitForDone() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 20s, [this] { return !done.empty(); });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> done;
};

// A profile on a virtual keyboard whose next write can be held.
class HeldTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("talvane68-gate-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        keyboard = std::make_unique<sim::VirtualKeyboard>(dir.string());
        // The gated enumerator wraps the virtual keyboard's own, so every exchange passes a gate
        // the test can hold. The firmware file, the backup folder and a short finish delay are set
        // on the shared workers, which keep them across tests.
        setDeviceEnumerator(std::make_shared<GatedEnumerator>(sim::makeEnumerator(dir.string()), gate));
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        ASSERT_TRUE(profile->device.__createDev());
        profile->progressWindow = registerWindow(&sink);
        std::ofstream(dir / "image.hex", std::ios::binary) << kImage;
        profile->firmwarePath = TextCodec::utf16FromUtf8((dir / "image.hex").string());
        FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
        DeviceOperationWorker::shared().setFinishDelay(10ms);
    }
    // The gate opens first so a held transfer can finish, and the workers are waited on before the
    // profile they use is destroyed. The finish delay goes back to 1000 ms for later tests.
    void TearDown() override {
        gate.open();
        FirmwareWorker::shared().wait();
        DeviceOperationWorker::shared().wait();
        DeviceOperationWorker::shared().setFinishDelay(1000ms);
        unregisterWindow(profile->progressWindow);
        profile.reset();
        setDeviceEnumerator(nullptr);
        keyboard.reset();
        fs::remove_all(dir);
    }

    // Waits until the transfer just started is held at its next write.
    bool held() {
        // Polls every 5 ms, up to 2000 times, which is about 10 s.
        for (int i = 0; i < 2000 && !gate.isHolding(); ++i) {
            std::this_thread::sleep_for(5ms);
        }
        return gate.isHolding();
    }

    // Every other exchange tried through the worker API and the gate.
    void tryEverythingElse() {
        // Every attempt must be refused, as Busy or false. The tests then check the keyboard's log
        // to confirm that none of them sent anything.
        for (DeviceOperation operation :
             {DeviceOperation::WriteKeys, DeviceOperation::ReadKeys, DeviceOperation::WriteLights,
              DeviceOperation::ReadLights, DeviceOperation::CheckKeys}) {
            SCOPED_TRACE(static_cast<int>(operation));
            EXPECT_EQ(DeviceOperationWorker::shared().start(*profile, operation),
                      DeviceOperationWorker::StartResult::Busy);
        }
        EXPECT_FALSE(FirmwareWorker::shared().start(*profile, true));
        EXPECT_FALSE(FirmwareWorker::shared().start(*profile, false));
        EXPECT_FALSE(TransferGate::shared().tryEnter(Transfer::VersionRead));
    }

    fs::path dir;
    Gate gate{0};
    std::unique_ptr<sim::VirtualKeyboard> keyboard;
    std::unique_ptr<KeyboardProfile> profile;
    DoneSink sink;
};

TEST_F(HeldTransferTest, NothingElseStartsWhileADownloadRuns) {
    keyboard->clearLog();
    gate.holdNext();  // the backup's first request
    ASSERT_TRUE(FirmwareWorker::shared().start(*profile, true));
    ASSERT_TRUE(held());
    tryEverythingElse();
    // The held request and every refused attempt leave the log empty, and no done message has been
    // posted yet.
    EXPECT_TRUE(keyboard->reportLog().empty());
    EXPECT_TRUE(sink.done.empty());

    // The download goes on to its end, undisturbed, and its end reaches the
    // window that started it.
    gate.open();
    ASSERT_TRUE(sink.waitForDone());
    EXPECT_EQ(sink.done, std::vector<int>{static_cast<int>(FirmwareResult::Downloaded)});
    EXPECT_EQ(keyboard->firmware(), kImage);
    FirmwareWorker::shared().wait();
    EXPECT_FALSE(TransferGate::shared().running());
}

TEST_F(HeldTransferTest, NoDownloadStartsWhileAKeyTransferRuns) {
    gate.holdNext();
    ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, DeviceOperation::WriteKeys),
              DeviceOperationWorker::StartResult::Started);
    ASSERT_TRUE(held());
    // Counted once the write is held, so any later growth could only come from a refused attempt.
    const std::size_t sent = keyboard->reportLog().size();
    tryEverythingElse();
    EXPECT_EQ(keyboard->reportLog().size(), sent);

    gate.open();
    ASSERT_TRUE(sink.waitForDone());
    DeviceOperationWorker::shared().wait();
    // The key write reports 0 as its outcome and no firmware was written. Once the worker has
    // finished, the gate admits a download again.
    EXPECT_EQ(sink.done, std::vector<int>{0});
    EXPECT_EQ(keyboard->firmware(), "");
    EXPECT_TRUE(TransferGate::shared().tryEnter(Transfer::Firmware));
}

}  // namespace
}  // namespace talvane68
