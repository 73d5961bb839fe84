// Generated profiles written to the virtual keyboard and read back through
// the device library, the device operation worker and talvane68ctl: what
// comes back is what the keyboard keeps (KeyboardKeeps.h). Each round then
// breaks one transfer at a random report (a failed write, an unplugged or a
// silent keyboard): that transfer reports failure, a failed read leaves the
// profile as it was, and the next clean write and read agree again.

#include <sys/wait.h>

#include <array>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "KeyboardKeeps.h"
#include "SoakSupport.h"
#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/KeyConfigConversion.h"
#include "deviceops/ProfileTransfers.h"
#include "profile/ProfileFile.h"

namespace talvane68::soak {
namespace {

using namespace std::chrono_literals;

// Fault choices of a round come from their own stream of the round's seed.
std::uint64_t faultSeed(std::uint64_t seed) {
    return seed * 0x9E3779B97F4A7C15ull + 1;
}

// A profile whose content differs from what the keyboard holds, so that a
// read that changes it shows.
std::unique_ptr<KeyboardProfile> otherProfile(std::uint64_t seed) {
    auto profile = startedProfile();
    generateProfile(seed ^ 0x5A5A5A5Aull, *profile);
    return profile;
}

// ---- Through the library: the profile transfers on the calling thread.

class LibrarySoak : public SoakTest {
protected:
    enum Transfer { WriteKeys, WriteLights, ReadKeys, ReadLights, TransferCount };

    bool run(Transfer transfer, KeyboardProfile& profile) {
        switch (transfer) {
            case WriteKeys:
                return writeKeysToDevice(profile, device, nullptr);
            case WriteLights: {
                LightArea area = lightAreaOf(profile);
                return device.setKeyboardLightArea(area.data());
            }
            case ReadKeys:
                return readKeysFromDevice(profile, device, nullptr);
            default:
                return readLightsFromDevice(profile, device);
        }
    }

    void reopen() {
        device.__closeDev();
        ASSERT_TRUE(device.__createDev());
        device.setReadTimeout(kSoakReadTimeoutMs);
    }

    // Writes the profile, reads it into a fresh one, and compares; the
    // reports of each transfer are counted into exchanges.
    void roundTrip(KeyboardProfile& written, std::array<Exchange, TransferCount>* exchanges = nullptr) {
        auto read = startedProfile();
        for (Transfer t : {WriteKeys, WriteLights, ReadKeys, ReadLights}) {
            keyboard().clearLog();
            ASSERT_TRUE(run(t, t <= WriteLights ? written : *read)) << "transfer " << t;
            if (exchanges != nullptr) {
                (*exchanges)[t] = loggedExchange(keyboard());
            }
        }
        EXPECT_EQ(readBackDifference(written, *read, true), "");
    }

    CVrelHWI device;
};

TEST_F(LibrarySoak, RoundTripsAndFaults) {
    runRounds([&](std::uint64_t seed) {
        auto written = startedProfile();
        generateProfile(seed, *written);
        reopen();
        std::array<Exchange, TransferCount> exchanges;
        roundTrip(*written, &exchanges);

        Dice dice(faultSeed(seed));
        const auto transfer = static_cast<Transfer>(dice.between(0, TransferCount - 1));
        const Fault fault = planFault(dice, exchanges[transfer]);
        SCOPED_TRACE("transfer " + std::to_string(transfer) + ", " + fault.describe());
        auto reader = otherProfile(seed);
        const ProfileData before = snapshot(*reader);
        arm(keyboard(), fault);
        EXPECT_FALSE(run(transfer, transfer <= WriteLights ? *written : *reader));
        EXPECT_EQ(fileDifference(before, snapshot(*reader)), "") << "a failed read changed the profile";

        heal(keyboard());
        reopen();
        roundTrip(*written);
    });
}

// ---- Through the worker thread the progress window runs.

class RecordingSink : public MessageSink {
public:
    void deliver(MessageId message, WParam wParam, LParam) override {
        std::lock_guard lock(mutex);
        (message == WM_DEVICE_DONE ? done : progress).push_back(static_cast<int>(wParam));
    }
    void clear() {
        std::lock_guard lock(mutex);
        progress.clear();
        done.clear();
    }
    std::mutex mutex;
    std::vector<int> progress;
    std::vector<int> done;
};

class WorkerSoak : public SoakTest {
protected:
    static constexpr DeviceOperation kTransfers[] = {DeviceOperation::WriteKeys, DeviceOperation::WriteLights,
                                                     DeviceOperation::ReadKeys, DeviceOperation::ReadLights};

    void SetUp() override {
        SoakTest::SetUp();
        DeviceOperationWorker::shared().setFinishDelay(0ms);
        handle = registerWindow(&sink);
    }
    void TearDown() override {
        DeviceOperationWorker::shared().wait();
        DeviceOperationWorker::shared().setFinishDelay(1000ms);
        unregisterWindow(handle);
        SoakTest::TearDown();
    }

    // Opens the profile's device (closing the other holder first: one
    // writer at a time) and runs the operation; the result WM_DEVICE_DONE
    // carried.
    bool run(KeyboardProfile& profile, DeviceOperation operation) {
        if (holder != &profile) {
            if (holder != nullptr) {
                holder->device.__closeDev();
            }
            EXPECT_TRUE(profile.device.__createDev());
            profile.device.setReadTimeout(kSoakReadTimeoutMs);
            profile.deviceType = 1;
            profile.progressWindow = handle;
            holder = &profile;
        }
        sink.clear();
        EXPECT_EQ(DeviceOperationWorker::shared().start(profile, operation),
                  DeviceOperationWorker::StartResult::Started);
        DeviceOperationWorker::shared().wait();
        std::lock_guard lock(sink.mutex);
        EXPECT_EQ(sink.done.size(), 1u);
        return sink.done == std::vector<int>{kDeviceDoneOk};
    }

    // The progress a clean transfer posts: every slot in order, or the full bar.
    void expectProgress(DeviceOperation operation) {
        std::vector<int> expected{static_cast<int>(kLightsProgress)};
        if (operation == DeviceOperation::WriteKeys || operation == DeviceOperation::ReadKeys) {
            expected.clear();
            for (int slot = 0; slot < 138; ++slot) {
                expected.push_back(slot);
            }
        }
        std::lock_guard lock(sink.mutex);
        EXPECT_EQ(sink.progress, expected) << "operation " << static_cast<int>(operation);
    }

    void roundTrip(KeyboardProfile& written, std::map<DeviceOperation, Exchange>* exchanges = nullptr) {
        auto read = startedProfile();
        for (DeviceOperation operation : kTransfers) {
            keyboard().clearLog();
            const bool writes = operation == DeviceOperation::WriteKeys || operation == DeviceOperation::WriteLights;
            ASSERT_TRUE(run(writes ? written : *read, operation));
            expectProgress(operation);
            if (exchanges != nullptr) {
                (*exchanges)[operation] = loggedExchange(keyboard());
            }
        }
        EXPECT_EQ(readBackDifference(written, *read, true), "");
        release();
    }

    void release() {
        if (holder != nullptr) {
            holder->device.__closeDev();
            holder = nullptr;
        }
    }

    RecordingSink sink;
    WindowHandle handle = nullptr;
    KeyboardProfile* holder = nullptr;
};

TEST_F(WorkerSoak, RoundTripsAndFaults) {
    runRounds([&](std::uint64_t seed) {
        auto written = startedProfile();
        generateProfile(seed, *written);
        std::map<DeviceOperation, Exchange> exchanges;
        roundTrip(*written, &exchanges);

        Dice dice(faultSeed(seed));
        const DeviceOperation operation = kTransfers[dice.between(0, 3)];
        const Fault fault = planFault(dice, exchanges[operation]);
        SCOPED_TRACE("operation " + std::to_string(static_cast<int>(operation)) + ", " + fault.describe());
        const bool writes = operation == DeviceOperation::WriteKeys || operation == DeviceOperation::WriteLights;
        auto reader = otherProfile(seed);
        KeyboardProfile& target = writes ? *written : *reader;
        // Open first, so that a fault set for the transfer strikes only it.
        holder = nullptr;
        ASSERT_TRUE(target.device.__createDev());
        target.device.setReadTimeout(kSoakReadTimeoutMs);
        target.deviceType = 1;
        target.progressWindow = handle;
        holder = &target;
        const ProfileData before = snapshot(*reader);
        arm(keyboard(), fault);
        EXPECT_FALSE(run(target, operation));
        EXPECT_EQ(fileDifference(before, snapshot(*reader)), "") << "a failed read changed the profile";
        heal(keyboard());
        release();
        roundTrip(*written);
    });
}

// ---- Through talvane68ctl, a process of its own per command.

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliSoak : public SoakTest {
protected:
    CliResult ctl(const std::string& args) {
        const std::string out = dir() + "/.out";
        const std::string err = dir() + "/.err";
        const std::string line = "XDG_DATA_HOME=" + dir() + "/data " + std::string(TALVANE68CTL_PATH) +
                                 " --device sim:" + dir() + " --timeout " + std::to_string(kSoakReadTimeoutMs) +
                                 " " + args + " >" + out + " 2>" + err + " </dev/null";
        const int raw = std::system(line.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    // write-keys and write-lights of the file, then read-keys into another
    // file, which must hold what the keyboard keeps of the written profile.
    void roundTrip(const KeyboardProfile& written, const std::string& file,
                   std::vector<Exchange>* exchanges = nullptr) {
        const std::string readBack = dir() + "/read.prf";
        for (const std::string& command : {"write-keys " + file, "write-lights " + file, "read-keys " + readBack}) {
            keyboard().clearLog();
            const CliResult result = ctl(command);
            ASSERT_EQ(result.status, 0) << command << ": " << result.err;
            if (exchanges != nullptr) {
                exchanges->push_back(loggedExchange(keyboard()));
            }
        }
        auto read = startedProfile();
        ProfileFileError error;
        ASSERT_TRUE(loadProfile(*read, readBack, &error));
        EXPECT_EQ(readBackDifference(written, *read, true), "");
    }
};

TEST_F(CliSoak, RoundTripsAndFaults) {
    runRounds([&](std::uint64_t seed) {
        auto written = startedProfile();
        generateProfile(seed, *written);
        const std::string file = dir() + "/written.prf";
        ASSERT_TRUE(saveProfile(*written, file));
        // The file holds the whole profile, libraries and unused fields too.
        auto loaded = startedProfile();
        ASSERT_TRUE(loadProfile(*loaded, file));
        EXPECT_EQ(fileDifference(snapshot(*written), snapshot(*loaded)), "");

        std::vector<Exchange> exchanges;
        roundTrip(*written, file, &exchanges);
        // What was just written is what the keyboard holds, but for the keys
        // it gives back in another form.
        const CliResult same = ctl("diff " + file);
        const auto unsettled = unsettledKeys(*written);
        EXPECT_EQ(same.status, unsettled.empty() ? 0 : 3) << same.out << same.err;
        std::string expectedKeys;
        for (const auto& [layer, keyId] : unsettled) {
            expectedKeys += (layer == 0 ? "first " : "fn ") + std::to_string(keyId) + "\n";
        }
        std::string diffKeys;
        std::istringstream lines(same.out);
        for (std::string line; std::getline(lines, line);) {
            diffKeys += line.substr(0, line.find(" file:")) + "\n";
        }
        EXPECT_EQ(diffKeys, expectedKeys) << same.out;

        Dice dice(faultSeed(seed));
        const std::string readBack = dir() + "/read.prf";
        const std::string commands[] = {"write-keys " + file, "write-lights " + file, "read-keys " + readBack};
        const int which = dice.between(0, 2);
        const Fault fault = planFault(dice, exchanges[static_cast<std::size_t>(which)]);
        SCOPED_TRACE(commands[which] + ", " + fault.describe());
        const std::string oldReadBack = slurp(readBack);
        arm(keyboard(), fault);
        const CliResult failed = ctl(commands[which]);
        EXPECT_EQ(failed.status, 1) << failed.err;
        EXPECT_NE(failed.err, "");
        EXPECT_EQ(slurp(readBack), oldReadBack) << "a failed read-keys touched its file";

        heal(keyboard());
        roundTrip(*written, file);
    });
}

}  // namespace
}  // namespace talvane68::soak
