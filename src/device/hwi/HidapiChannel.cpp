#include "hwi/HidapiChannel.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace talvane68 {

HidapiChannel::HidapiChannel(const std::string& hidapiPath, const std::string& lockDirectory)
    : m_lock(hidapiPath, lockDirectory) {
    if (hid_init() == 0) {
        m_device = hid_open_path(hidapiPath.c_str());
    }
    if (m_device == nullptr) {
        // hidapi keeps no errno; opening the node the same way tells why.
        const int fd = ::open(hidapiPath.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        m_openError = fd < 0 ? errno : EIO;
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

HidapiChannel::~HidapiChannel() {
    if (m_device != nullptr) {
        hid_close(m_device);
    }
}

bool HidapiChannel::write(const std::uint8_t* report, std::size_t length) {
    if (m_device == nullptr || !m_lock.held()) {
        m_lastError = m_device == nullptr ? (m_openError != 0 ? m_openError : ENODEV) : EBUSY;
        return false;
    }
    // hidraw takes the report id as the first byte and strips id 0. hidapi
    // keeps the errno of its write(); a short write has none.
    errno = 0;
    const int written = hid_write(m_device, report, length);
    if (written == static_cast<int>(length)) {
        return true;
    }
    m_lastError = written < 0 && errno != 0 ? errno : EIO;
    return false;
}

int HidapiChannel::read(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
    if (m_device == nullptr || capacity == 0) {
        m_lastError = m_device == nullptr ? (m_openError != 0 ? m_openError : ENODEV) : EINVAL;
        return -1;
    }
    // The interface has no numbered reports: hidraw hands over the bare
    // payload, which goes out behind report id 0.
    std::uint8_t payload[kPayloadSize] = {};
    errno = 0;
    const int n = hid_read_timeout(m_device, payload, sizeof payload, timeoutMs);
    if (n < 0) {
        m_lastError = errno != 0 ? errno : EIO;
    }
    if (n <= 0) {
        return n;
    }
    buffer[0] = 0;
    const std::size_t copied = std::min(static_cast<std::size_t>(n), capacity - 1);
    std::memcpy(buffer + 1, payload, copied);
    return static_cast<int>(copied + 1);
}

}  // namespace talvane68
