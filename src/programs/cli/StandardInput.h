#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace talvane68::cli {

// What reading standard input came to.
enum class InputRead {
    kRead,      // all of it, at most the limit
    kTooLarge,  // more than the limit: reading stopped there
    kFailed,    // a read error, or the sink refused a piece
};

// Reads standard input to its end, handing it to `sink` piece by piece, and
// stops as soon as it holds more than maxBytes, so that an input without an
// end (/dev/zero, a pipe that never closes with data) fills neither memory
// nor the disk.
InputRead readStandardInput(std::uint64_t maxBytes, const std::function<bool(std::string_view)>& sink);

// The same into a string.
InputRead readStandardInput(std::uint64_t maxBytes, std::string& text);

// "larger than N MiB", as the file readers word it.
std::string tooLargeText(std::uint64_t maxBytes);

}  // namespace talvane68::cli
