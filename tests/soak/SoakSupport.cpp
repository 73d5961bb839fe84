/*
 * Each soak round runs under a seed taken from the environment, and the first failing round stops
 * its test with a replay hint. A transfer's reports are counted from the virtual keyboard's log,
 * and a fault is planned inside that count, armed, and later healed. Each test gets a fresh
 * temporary directory holding its own virtual keyboard, which the library finds through
 * TALVANE68_DEVICE.
 */
#include "SoakSupport.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace talvane68::soak {

namespace {

// An unset or empty variable gives the fallback, and text with no leading digits gives 0.
std::uint64_t number(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace

std::vector<std::uint64_t> soakSeeds() {
    // A set seed wins over the range even when it is empty, and an empty one replays seed 1.
    if (std::getenv("TALVANE68_SOAK_SEED") != nullptr) {
        return {number("TALVANE68_SOAK_SEED", 1)};
    }
    const std::uint64_t first = number("TALVANE68_SOAK_FIRST_SEED", 1);
    const std::uint64_t rounds = number("TALVANE68_SOAK_ROUNDS", TALVANE68_SOAK_DEFAULT_ROUNDS);
    std::vector<std::uint64_t> seeds;
    // Seeds are consecutive: FIRST_SEED=5 and ROUNDS=3 give 5, 6 and 7, while ROUNDS=0 runs
    // nothing.
    for (std::uint64_t i = 0; i < rounds; ++i) {
        seeds.push_back(first + i);
    }
    return seeds;
}

void runRounds(const std::function<void(std::uint64_t seed)>& round) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (const std::uint64_t seed : soakSeeds()) {
        {
            SCOPED_TRACE("soak seed " + std::to_string(seed));
            round(seed);
        }
        // HasFailure sees failures anywhere in the test, but earlier rounds have passed, so any
        // failure here is this round's.
        if (::testing::Test::HasFailure()) {
            std::cerr << "soak round failed: seed " << seed << "; replay with TALVANE68_SOAK_SEED=" << seed
                      << " test_soak --gtest_filter=" << name << "\n";
            return;
        }
    }
}

Exchange loggedExchange(const sim::VirtualKeyboard& keyboard) {
    Exchange exchange;
    for (const std::string& line : keyboard.reportLog()) {
        if (line.starts_with(">")) {
            ++exchange.writes;
        } else if (line.starts_with("<")) {
            ++exchange.replies;
        }
    }
    return exchange;
}

std::string Fault::describe() const {
    switch (kind) {
        case FaultKind::FailedWrite:
            return "write " + std::to_string(at) + " fails";
        case FaultKind::Unplug:
            return "unplugged after report " + std::to_string(at);
        case FaultKind::Silence:
            return "silent after reply " + std::to_string(at);
    }
    return {};
}

Fault planFault(Dice& dice, const Exchange& exchange) {
    const int total = exchange.writes + exchange.replies;
    // Silence needs a reply to stop after, so an exchange with no replies draws only failed writes
    // or unplugs.
    const int kinds = exchange.replies > 0 ? 3 : 2;
    Fault fault;
    fault.kind = static_cast<FaultKind>(dice.between(0, kinds - 1));
    // An unplug falls after a report and before the last one, so it needs two reports; with one,
    // between(1, 0) would be empty.
    if (fault.kind == FaultKind::Unplug && total < 2) {
        fault.kind = FaultKind::FailedWrite;
    }
    switch (fault.kind) {
        case FaultKind::FailedWrite:
            fault.at = dice.between(1, exchange.writes);
            break;
        case FaultKind::Unplug:
            // With 5 reports, at is 1 to 4, so the last report is never sent.
            fault.at = dice.between(1, total - 1);
            break;
        case FaultKind::Silence:
            // With 2 replies, at 0 silences the keyboard before its first reply and at 1 before
            // its second.
            fault.at = dice.between(0, exchange.replies - 1);
            break;
    }
    return fault;
}

void arm(sim::VirtualKeyboard& keyboard, const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::FailedWrite:
            keyboard.failWrite(fault.at);
            break;
        case FaultKind::Unplug:
            keyboard.unplugAfter(fault.at);
            break;
        case FaultKind::Silence:
            keyboard.stopAnswering(fault.at);
            break;
    }
}

void heal(sim::VirtualKeyboard& keyboard) {
    keyboard.clearFaults();
    keyboard.plugIn();
}

std::unique_ptr<KeyboardProfile> startedProfile() {
    auto profile = std::make_unique<KeyboardProfile>();
    // generateProfile needs a profile whose key tables are built.
    profile->buildKeyTables();
    profile->restoreDefaults();
    return profile;
}

void SoakTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvane68-soak-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then names the new directory, and a failure
    // leaves SetUp before any keyboard is made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_keyboard = std::make_unique<sim::VirtualKeyboard>(m_dir);
    ::setenv("TALVANE68_DEVICE", ("sim:" + m_dir).c_str(), 1);
}

void SoakTest::TearDown() {
    std::error_code ignored;
    // The error code keeps a missing or half-removed directory from throwing in teardown.
    std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace talvane68::soak
