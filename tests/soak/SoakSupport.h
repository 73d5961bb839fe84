#pragma once

// What the soak tests share: the seeds of their rounds, a virtual keyboard
// per test, and faults planned to strike inside one transfer.
//
// Seeds: TALVANE68_SOAK_SEED=N replays round N alone. Otherwise
// TALVANE68_SOAK_ROUNDS rounds (default 50, 10 in a sanitizer build) run,
// from the seed TALVANE68_SOAK_FIRST_SEED (default 1). A failing round stops
// the test and prints its seed with the command that replays it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProfileGenerator.h"
#include "sim/VirtualKeyboard.h"

namespace talvane68::soak {

// How long a transfer waits for a report that a silenced keyboard never
// sends. The virtual keyboard queues its replies at once, so a clean
// exchange never waits.
constexpr int kSoakReadTimeoutMs = 50;

std::vector<std::uint64_t> soakSeeds();
void runRounds(const std::function<void(std::uint64_t seed)>& round);

// The reports of one transfer, counted in the keyboard's log since it was
// last cleared.
struct Exchange {
    int writes = 0;
    int replies = 0;
};
Exchange loggedExchange(const sim::VirtualKeyboard& keyboard);

enum class FaultKind { FailedWrite, Unplug, Silence };
struct Fault {
    FaultKind kind = FaultKind::FailedWrite;
    int at = 0;
    std::string describe() const;
};

// A fault that strikes inside an exchange: its at-th write fails, or the
// keyboard is unplugged after `at` reports (before the last), or it goes
// silent after `at` replies.
Fault planFault(Dice& dice, const Exchange& exchange);
void arm(sim::VirtualKeyboard& keyboard, const Fault& fault);
// Removes every fault and plugs the keyboard in again.
void heal(sim::VirtualKeyboard& keyboard);

// A profile as the program has it after start-up, with a generated
// configuration when seeded. It holds a device, so it lives on the heap.
std::unique_ptr<KeyboardProfile> startedProfile();

// Each test gets a virtual keyboard of its own, which the library finds
// through TALVANE68_DEVICE.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    sim::VirtualKeyboard& keyboard() { return *m_keyboard; }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
    std::unique_ptr<sim::VirtualKeyboard> m_keyboard;
};

}  // namespace talvane68::soak
