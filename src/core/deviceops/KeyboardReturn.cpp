#include "deviceops/KeyboardReturn.h"

#include <algorithm>
#include <thread>

#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

constexpr std::chrono::milliseconds kPollStep{200};
constexpr int kQueryTimeoutMs = 1000;

}  // namespace

std::optional<std::string> readVersionText(CVrelHWI& device) {
    char16_t text[64] = {};
    if (!device.ReadKeyboardVersion(text)) {
        return std::nullopt;
    }
    text[63] = u'\0';
    return TextCodec::utf8FromUtf16(std::u16string(text));
}

std::optional<std::string> awaitKeyboard(CVrelHWI& device, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    // A keyboard that is restarting may stay silent; a query must not use up
    // the whole wait.
    const int readTimeout = device.readTimeout();
    device.setReadTimeout(std::min(readTimeout, kQueryTimeoutMs));
    std::optional<std::string> version;
    while (true) {
        if (device.__createDev()) {
            version = readVersionText(device);
            if (version) {
                break;
            }
            // The handle of a keyboard that restarted stays dead.
            device.__closeDev();
        }
        const Clock::duration left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            break;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(kPollStep, left));
    }
    device.setReadTimeout(readTimeout);
    return version;
}

}  // namespace talvane68
