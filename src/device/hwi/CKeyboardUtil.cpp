/*
 * Wraps the owned DeviceChannel for single-report exchanges and records in m_fault why the latest
 * exchange failed. Each call resets the fault first, so lastFault describes only the last call.
 */
#include "hwi/CKeyboardUtil.h"

#include <algorithm>
#include <cstring>

namespace talvane68 {

CKeyboardUtil::CKeyboardUtil(std::unique_ptr<DeviceChannel> channel) : m_channel(std::move(channel)) {}

CKeyboardUtil::~CKeyboardUtil() = default;

bool CKeyboardUtil::WriteReport(const std::uint8_t* report, std::size_t length) {
    m_fault = ExchangeFault{};
    if (!m_channel || report == nullptr) {
        m_fault.kind = ExchangeFault::Kind::NotSent;
        return false;
    }
    if (m_channel->write(report, length)) {
        return true;
    }
    m_fault.kind = ExchangeFault::Kind::NotSent;
    m_fault.systemError = m_channel->lastError();
    // The lock holder is looked up only when the failed write lacked write access.
    if (!m_channel->hasWriteAccess()) {
        // Recorded when the keyboard was opened: the holder is named even if
        // it has let go since.
        m_fault.holder = m_channel->lockHolder();
    }
    return false;
}

bool CKeyboardUtil::ReadReport(std::uint8_t* payload, int* length, int timeoutMs) {
    m_fault = ExchangeFault{};
    if (!m_channel || payload == nullptr || length == nullptr) {
        m_fault.kind = ExchangeFault::Kind::NotReceived;
        return false;
    }
    // Zeroed so that the payload of a short report reads as zeros past its end.
    std::uint8_t report[kReportSize] = {};
    const int received = m_channel->read(report, sizeof report, timeoutMs);
    if (received == 0) {
        m_fault.kind = ExchangeFault::Kind::NoAnswer;
        return false;
    }
    if (received < 0) {
        m_fault.kind = ExchangeFault::Kind::NotReceived;
        m_fault.systemError = m_channel->lastError();
        return false;
    }
    // Byte 0 of the report is the report id. For example, a *length of 10 with 65 bytes received
    // copies 10 bytes and sets *length to 64.
    const int requested = std::clamp(*length, 0, static_cast<int>(kPayloadSize));
    std::memcpy(payload, report + 1, static_cast<std::size_t>(requested));
    *length = std::max(requested, received - 1);
    return true;
}

}  // namespace talvane68
