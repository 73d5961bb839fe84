/*
 * Gives each virtual-keyboard test its own temporary folder and VirtualKeyboard, and moves 64-byte
 * payloads over a DeviceChannel. send and receive wrap each payload in a 65-byte report: the first
 * byte stays zero on write and is dropped on read. macroRecord and normalRecord build record
 * bytes, and blocksOf cuts them into payloads for send. SimFolderTest creates the folder and
 * keyboard in SetUp and removes the folder in TearDown. openConfig opens the second of the two
 * interface paths that the keyboard's enumerator lists.
 */
#pragma once

// Helpers shared by the virtual keyboard's tests: a fresh keyboard folder per
// test, and reports built and exchanged as 64-byte payloads.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hwi/DeviceChannel.h"
#include "sim/VirtualKeyboard.h"

namespace talvane68::sim::test {

using Payload = std::array<std::uint8_t, 64>;

// The command byte goes at index 1 and every other byte stays zero, so command(0x10) gives {0,
// 0x10, 0, ...}.
inline Payload command(std::uint8_t cmd) {
    Payload payload{};
    payload[1] = cmd;
    return payload;
}

inline bool send(DeviceChannel& channel, const Payload& payload) {
    std::uint8_t report[65] = {0};
    // The payload fills report[1..64], and report[0] stays the zero leading byte of the 65-byte
    // report.
    std::copy(payload.begin(), payload.end(), report + 1);
    return channel.write(report, sizeof report);
}

// The next reply, or nothing when the read timed out or failed.
inline std::optional<Payload> receive(DeviceChannel& channel, int timeoutMs = 0) {
    std::uint8_t report[65];
    // Anything but a full 65-byte report counts as no reply, and that includes a short read.
    if (channel.read(report, sizeof report, timeoutMs) != 65) {
        return std::nullopt;
    }
    Payload payload;
    std::copy(report + 1, report + 65, payload.begin());
    return payload;
}

inline std::vector<Payload> receiveAll(DeviceChannel& channel) {
    std::vector<Payload> replies;
    // Each read uses the default timeout of 0 and the loop ends at the first read that doesn't
    // fill a report, so only replies already waiting are collected.
    while (auto reply = receive(channel)) {
        replies.push_back(*reply);
    }
    return replies;
}

// A macro record without delays: events codes 1..n (mod 256), cut into blocks.
inline std::vector<std::uint8_t> macroRecord(int layer, int key, int events) {
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < events; ++i) {
        // The cast wraps, so the 256th event code is 0.
        stream.push_back(static_cast<std::uint8_t>(i + 1));
    }
    // This is ceiling division, since each block carries 53 event bytes at offsets 11..63: 120
    // events give (120+52)/53 = 3 blocks holding 53, 53 and 14 bytes.
    const std::size_t blocks = (stream.size() + 52) / 53;
    std::vector<std::uint8_t> bytes(blocks * 64, 0);
    for (std::size_t b = 0; b < blocks; ++b) {
        std::uint8_t* block = bytes.data() + b * 64;
        block[1] = 0xF0;
        block[2] = static_cast<std::uint8_t>(layer);
        block[3] = static_cast<std::uint8_t>(key);
        block[4] = 0x02;  // play mode 0
        block[5] = 3;     // cycles
        // Every block repeats the header and the total stream length, high byte first, so 300
        // events put 0x01 and 0x2C in bytes 9 and 10.
        block[9] = static_cast<std::uint8_t>(stream.size() >> 8);
        block[10] = static_cast<std::uint8_t>(stream.size());
        // The second bound stops the last block at the end of the stream and leaves the rest of
        // that block zero.
        for (std::size_t i = 0; i < 53 && b * 53 + i < stream.size(); ++i) {
            block[11 + i] = stream[b * 53 + i];
        }
    }
    return bytes;
}

inline std::vector<std::uint8_t> normalRecord(int layer, int key, std::vector<std::uint8_t> codes) {
    std::vector<std::uint8_t> bytes(64, 0);
    bytes[1] = 0xF0;
    bytes[2] = static_cast<std::uint8_t>(layer);
    bytes[3] = static_cast<std::uint8_t>(key);
    // Byte 4 stays 0 here, where macroRecord writes 0x02; byte 5 holds the code count, and the
    // codes follow from byte 6.
    bytes[5] = static_cast<std::uint8_t>(codes.size());
    std::copy(codes.begin(), codes.end(), bytes.begin() + 6);
    return bytes;
}

inline std::vector<Payload> blocksOf(const std::vector<std::uint8_t>& bytes) {
    // Only whole 64-byte blocks are kept, so a trailing partial block is dropped.
    std::vector<Payload> blocks(bytes.size() / 64);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        std::copy_n(bytes.begin() + b * 64, 64, blocks[b].begin());
    }
    return blocks;
}

// Each test gets its own keyboard folder, removed afterwards.
class SimFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvane68-sim-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why m_dir is taken from pattern
        // afterwards; on failure the assert leaves SetUp before any keyboard is made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_keyboard = std::make_unique<VirtualKeyboard>(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // With the error_code overload, a failed removal neither throws nor fails the test.
        std::filesystem::remove_all(m_dir, ignored);
    }

    VirtualKeyboard& keyboard() { return *m_keyboard; }
    const std::string& dir() const { return m_dir; }

    // A channel to the configuration interface, as the library opens it.
    std::unique_ptr<DeviceChannel> openConfig() {
        auto enumerator = keyboard().enumerator();
        const auto paths = enumerator->interfacePaths();
        // A wrong count is only recorded here, and at(1) throws if fewer than two paths came back.
        EXPECT_EQ(paths.size(), 2u);
        return enumerator->open(paths.at(1));
    }

private:
    std::string m_dir;
    std::unique_ptr<VirtualKeyboard> m_keyboard;
};

}  // namespace talvane68::sim::test
