#pragma once

// The profile's virtual keyboard behind a gate (GatedDevice.h) for one
// window test.

#include <QTimer>
#include <functional>
#include <thread>

#include "deviceops/DeviceOperationWorker.h"
#include "hwi/VirtualKeyboardEnumerator.h"
#include "profile/KeyboardProfile.h"
#include "tests/qtsupport/GatedDevice.h"

namespace talvane68 {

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
