#pragma once

// After a firmware download the keyboard may restart: it leaves the bus and
// comes back as a new device. These wait for it and read its version.

#include <chrono>
#include <optional>
#include <string>

#include "hwi/Talvane68HWI.h"

namespace talvane68 {

// How long a keyboard may take to answer again after a download.
constexpr std::chrono::milliseconds kKeyboardReturnTimeout{10000};

// The keyboard's version text in UTF-8, or nothing when the query failed.
std::optional<std::string> readVersionText(CVrelHWI& device);

// Waits up to timeout for the keyboard to answer the version query: first
// through the open device, then, after closing it, by opening it afresh
// every few hundred milliseconds (a restarted keyboard is a new device).
// Each query waits at most a second for its answer. Returns the version
// text, or nothing when the keyboard did not answer in time (the device is
// then left closed).
std::optional<std::string> awaitKeyboard(CVrelHWI& device,
                                         std::chrono::milliseconds timeout = kKeyboardReturnTimeout);

}  // namespace talvane68
