#pragma once

// The texts of list steps that are not key names, and the numbers the
// window reads from its edit boxes.

#include <cstdint>
#include <string>
#include <string_view>

namespace talvane68 {

// "[%d ms]": a recorded delay between two macro events.
std::u16string delayText(std::int64_t ms);
// A step that begins with "[" and ends with "]" is a delay.
bool isDelayText(std::u16string_view text);
// The number part of a delay step as the edit box shows it: the text without
// its first character and its last four (" ms]"); empty when it is shorter.
std::u16string delayNumberText(std::u16string_view text);

// Reads a decimal number the way an edit box is read: leading blanks, an
// optional sign, then digits up to the first other character; 0 when there
// are none. Saturates instead of overflowing.
std::int64_t readDecimal(std::u16string_view text);
std::u16string decimalText(std::int64_t value);

// A number read from an edit box and clamped; changed says the box must be
// set to the clamped value.
struct ClampedEntry {
    std::int32_t value;
    bool changed;
};
ClampedEntry clampEntry(std::u16string_view text, std::int32_t low, std::int32_t high);

}  // namespace talvane68
