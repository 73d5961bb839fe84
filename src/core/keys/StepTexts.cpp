/*
 * Formats and parses step texts and edit-box numbers with plain ASCII digit handling; each
 * function stands alone and shares no state.
 */
#include "keys/StepTexts.h"

#include <algorithm>
#include <limits>

namespace talvane68 {

namespace {

std::u16string ascii(const std::string& text) {
    // Widens each char to char16_t one to one, which holds for the digits and sign std::to_string
    // produces.
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::u16string delayText(std::int64_t ms) {
    return u"[" + ascii(std::to_string(ms)) + u" ms]";
}

bool isDelayText(std::u16string_view text) {
    return text.starts_with(u'[') && text.ends_with(u']');
}

std::u16string delayNumberText(std::u16string_view text) {
    if (text.size() < 5) {
        return {};
    }
    // Example: "[250 ms]" has 8 characters, so 3 are taken from index 1, giving "250".
    return std::u16string(text.substr(1, text.size() - 5));
}

std::int64_t readDecimal(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping at one past the int32 maximum stops overflow on long digit runs and lets a
        // negative value reach exactly INT32_MIN, while a positive one is cut to the maximum.
        value = std::min(kMax + 1, value * 10 + (text[i] - u'0'));
    }
    return negative ? -value : std::min(value, kMax);
}

std::u16string decimalText(std::int64_t value) {
    return ascii(std::to_string(value));
}

ClampedEntry clampEntry(std::u16string_view text, std::int32_t low, std::int32_t high) {
    const std::int64_t read = readDecimal(text);
    const std::int64_t value = std::clamp<std::int64_t>(read, low, high);
    return {static_cast<std::int32_t>(value), value != read};
}

}  // namespace talvane68
