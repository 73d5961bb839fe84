#pragma once

// A virtual keyboard whose writes can be held part-way, so that a test can
// act while a transfer is still running.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QTimer>

#include "deviceops/DeviceOperationWorker.h"
#include "hwi/DeviceChannel.h"
#include "hwi/VirtualKeyboardEnumerator.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

// The virtual keyboard behind a gate: the write with the given number waits
// until the gate opens, so a transfer can be held part-way.
class Gate {
public:
    explicit Gate(int holdAtWrite) : m_holdAt(holdAtWrite) {}

    void passWrite() {
        std::unique_lock lock(m_mutex);
        if (++m_writes == m_holdAt) {
            m_held = true;
            // Bounded, so that a failing test cannot hang on a closed gate.
            m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
        }
    }
    bool isHolding() {
        std::lock_guard lock(m_mutex);
        return m_held && !m_open;
    }
    void open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    int writes() {
        std::lock_guard lock(m_mutex);
        return m_writes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_holdAt;
    int m_writes = 0;
    bool m_held = false;
    bool m_open = false;
};

class GatedEnumerator : public DeviceEnumerator {
    struct Channel : DeviceChannel {
        std::unique_ptr<DeviceChannel> inner;
        Gate* gate = nullptr;
        bool write(const std::uint8_t* report, std::size_t length) override {
            gate->passWrite();
            return inner->write(report, length);
        }
        int read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
            return inner->read(buffer, capacity, timeoutMs);
        }
    };

public:
    GatedEnumerator(std::shared_ptr<DeviceEnumerator> inner, Gate& gate)
        : m_inner(std::move(inner)), m_gate(gate) {}
    std::vector<std::u16string> interfacePaths() override { return m_inner->interfacePaths(); }
    std::unique_ptr<DeviceChannel> open(const std::u16string& path) override {
        auto channel = std::make_unique<Channel>();
        channel->inner = m_inner->open(path);
        channel->gate = &m_gate;
        return channel;
    }

private:
    std::shared_ptr<DeviceEnumerator> m_inner;
    Gate& m_gate;
};

// Puts the profile's device behind a gate for one test, and takes it away
// again however the test ends.
struct GatedKeyboard {
    GatedKeyboard(int holdAtWrite, KeyboardProfile& keyboardProfile, const std::string& dir)
        : gate(holdAtWrite), profile(keyboardProfile) {
        profile.device.__closeDev();
        setDeviceEnumerator(std::make_shared<GatedEnumerator>(sim::makeEnumerator(dir), gate));
    }
    ~GatedKeyboard() {
        gate.open();
        if (opener.joinable()) {
            opener.join();
        }
        DeviceOperationWorker::shared().wait();
        profile.device.__closeDev();
        setDeviceEnumerator(nullptr);
    }
    // Opens the gate from another thread once the transfer has been told to
    // stop, for a window that waits for a cancelled transfer to end.
    void openWhenCancelled() {
        opener = std::thread([this] {
            for (int i = 0; i < 2000 && !profile.device.isCancelled(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            gate.open();
        });
    }

    // Runs `unplug` once a transfer is held at the gate, then lets the
    // cut-off transfer end; call it before starting the transfer.
    void unplugWhenHeld(std::function<void()> unplug) {
        QObject::connect(&poll, &QTimer::timeout, [this, unplug = std::move(unplug)] {
            if (gate.isHolding()) {
                poll.stop();
                unplug();
            }
        });
        poll.start(5);
        openWhenCancelled();
    }

    Gate gate;
    KeyboardProfile& profile;
    std::thread opener;
    QTimer poll;
};

}  // namespace talvane68
