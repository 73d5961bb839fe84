// The device operation worker over the virtual keyboard: the messages it
// posts, failed transfers, cancelling, and one operation at a time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "deviceops/DeviceOperationWorker.h"
#include "hwi/Talvane68HWI.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

using namespace std::chrono_literals;

// Records what reaches a window; can cancel the worker after some progress.
class RecordingSink : public MessageSink {
public:
    // Runs on whichever thread the worker posts from, and the mutex guards the vectors. After the
    // cancelAfter-th progress message it cancels the shared worker from inside the delivery, so
    // the cancel lands mid-transfer at a known point.
    void deliver(MessageId message, WParam wParam, LParam) override {
        std::lock_guard lock(mutex);
        if (message == WM_DEVICE_PROGRESS) {
            progress.push_back(static_cast<int>(wParam));
            if (cancelAfter > 0 && static_cast<int>(progress.size()) == cancelAfter) {
                DeviceOperationWorker::shared().cancel();
            }
        } else if (message == WM_DEVICE_DONE) {
            done.push_back(static_cast<int>(wParam));
        }
        // Woken on every message; waitForDone's predicate returns only once a done message has
        // arrived.
        changed.notify_all();
    }

    bool waitForDone(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return !done.empty(); });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> progress;
    std::vector<int> done;
    // Zero means the sink never cancels.
    int cancelAfter = 0;
};

class DeviceOperationWorkerTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named from the pid and the test name and cleared first, and
    // the device variable points there. This way leftovers from an earlier run or from another
    // test are not seen.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("talvane68-worker-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        ::setenv("TALVANE68_DEVICE", ("sim:" + m_dir.string()).c_str(), 1);
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        // The profile's device must open before any operation starts, and the registered handle is
        // where the worker posts progress and done messages.
        ASSERT_TRUE(profile->device.__createDev());
        handle = registerWindow(&sink);
        profile->progressWindow = handle;
        // The worker is one shared instance for the whole process, so the short finish delay set
        // here and the longer one restored in TearDown carry over between tests.
        DeviceOperationWorker::shared().setFinishDelay(10ms);
    }

    void TearDown() override {
        // Waiting first lets a running operation end before the window and profile it posts to are
        // destroyed.
        DeviceOperationWorker::shared().wait();
        DeviceOperationWorker::shared().setFinishDelay(1000ms);
        unregisterWindow(handle);
        profile.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<KeyboardProfile> profile;
    RecordingSink sink;
    WindowHandle handle = nullptr;
};

TEST_F(DeviceOperationWorkerTest, KeyTransfersReportEverySlotThenSuccess) {
    for (DeviceOperation operation : {DeviceOperation::WriteKeys, DeviceOperation::ReadKeys}) {
        SCOPED_TRACE(static_cast<int>(operation));
        // The sink is cleared between operations because the same fixture runs both of them in
        // turn.
        sink.progress.clear();
        sink.done.clear();
        ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, operation),
                  DeviceOperationWorker::StartResult::Started);
        ASSERT_TRUE(sink.waitForDone(20s));
        DeviceOperationWorker::shared().wait();
        // Key transfers post one progress message per slot, 138 in all, then a done with 0 for
        // success. Light transfers, tested next, post a single progress message of 150.
        EXPECT_EQ(sink.progress.size(), 138u);
        EXPECT_EQ(sink.done, std::vector<int>{0});
    }
}

TEST_F(DeviceOperationWorkerTest, LightTransfersReport150ThenSuccess) {
    for (DeviceOperation operation : {DeviceOperation::WriteLights, DeviceOperation::ReadLights}) {
        SCOPED_TRACE(static_cast<int>(operation));
        sink.progress.clear();
        sink.done.clear();
        ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, operation),
                  DeviceOperationWorker::StartResult::Started);
        ASSERT_TRUE(sink.waitForDone(20s));
        DeviceOperationWorker::shared().wait();
        EXPECT_EQ(sink.progress, std::vector<int>{150});
        EXPECT_EQ(sink.done, std::vector<int>{0});
    }
}

TEST_F(DeviceOperationWorkerTest, TransferToAHeldKeyboardReportsFailure) {
    // The first instance holds the keyboard; every write of the second fails.
    profile->device.__closeDev();
    KeyboardProfile other;
    ASSERT_TRUE(other.device.__createDev());
    ASSERT_TRUE(profile->device.__createDev());

    ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, DeviceOperation::WriteKeys),
              DeviceOperationWorker::StartResult::Started);
    ASSERT_TRUE(sink.waitForDone(20s));
    EXPECT_EQ(sink.done, std::vector<int>{1});
}

TEST_F(DeviceOperationWorkerTest, CancelStopsTheTransferAndSkipsTheWait) {
    // A 60 s finish delay would outlast the 20 s checks, so finishing in time shows that cancel
    // also cuts that wait short.
    DeviceOperationWorker::shared().setFinishDelay(60s);
    sink.cancelAfter = 10;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, DeviceOperation::WriteKeys),
              DeviceOperationWorker::StartResult::Started);
    ASSERT_TRUE(sink.waitForDone(20s));
    DeviceOperationWorker::shared().wait();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // Cancelling after 10 progress messages stops before all 138 slots are sent, and the done
    // message reports 1.
    EXPECT_LT(sink.progress.size(), 138u);
    EXPECT_EQ(sink.done, std::vector<int>{1});
    // The next operation starts with the cancel flag cleared.
    sink.cancelAfter = 0;
    sink.progress.clear();
    sink.done.clear();
    DeviceOperationWorker::shared().setFinishDelay(10ms);
    // A full run after the cancelled one shows that the cancel does not carry over to the next
    // start.
    ASSERT_EQ(DeviceOperationWorker::shared().start(*profile, DeviceOperation::WriteKeys),
              DeviceOperationWorker::StartResult::Started);
    ASSERT_TRUE(sink.waitForDone(20s));
    EXPECT_EQ(sink.progress.size(), 138u);
    EXPECT_EQ(sink.done, std::vector<int>{0});
}

TEST_F(DeviceOperationWorkerTest, OnlyOneOperationAtATime) {
    // The long delay keeps the first operation running, so the second start meets it and is
    // refused as Busy instead of racing its end.
    DeviceOperationWorker::shared().setFinishDelay(60s);
    auto& worker = DeviceOperationWorker::shared();
    ASSERT_EQ(worker.start(*profile, DeviceOperation::ReadLights),
              DeviceOperationWorker::StartResult::Started);
    EXPECT_TRUE(worker.isRunning());
    EXPECT_EQ(worker.start(*profile, DeviceOperation::WriteKeys),
              DeviceOperationWorker::StartResult::Busy);
    worker.cancel();
    worker.wait();
    EXPECT_FALSE(worker.isRunning());
    // Once the worker has stopped, an operation value it does not handle and a value-initialised
    // one are both refused without starting.
    EXPECT_EQ(worker.start(*profile, DeviceOperation{2}), DeviceOperationWorker::StartResult::UnknownOperation);
    EXPECT_EQ(worker.start(*profile, DeviceOperation{}), DeviceOperationWorker::StartResult::UnknownOperation);
}

}  // namespace
}  // namespace talvane68
