#pragma once

// The keyboard's types, one row each: the USB product ID that names the type,
// the type number the library reports (CVrelHWI::DetectDeviceType) and what
// keyboards of that type have. Whatever depends on the type reads this table;
// nothing else compares product IDs or type numbers. Also the one reading of
// a HID interface path.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvane68 {

inline constexpr std::uint16_t kKeyboardVendorId = 0x0483;

// The factory key table a type starts from (keys/DefaultKeyCodes.h).
enum class DefaultKeySet {
    Standard,
    WithoutFnLighting,  // keys 22, 35 and 43 have no lighting function on the Fn layer
};

struct KeyboardModel {
    std::uint16_t productId;  // 0: a keyboard of no known type
    int type;                 // 1, 2, 3; 0 for no known type
    bool backlight;           // per-key colours: the backlight window, light table transfers
    bool allBrightFunction;   // the "100% all bright" lighting function can be given to a key
    DefaultKeySet defaultKeys;
};

inline constexpr KeyboardModel kKeyboardModels[] = {
    {0x4025, 1, true, true, DefaultKeySet::Standard},
    {0x4026, 2, false, true, DefaultKeySet::WithoutFnLighting},
    {0x4027, 3, false, false, DefaultKeySet::Standard},
};

// What the program assumes of a keyboard whose type it does not know.
inline constexpr KeyboardModel kUnknownKeyboard{0, 0, false, true, DefaultKeySet::Standard};

// The row of a type number; kUnknownKeyboard for any other number.
constexpr const KeyboardModel& keyboardModel(int type) {
    for (const KeyboardModel& model : kKeyboardModels) {
        if (model.type == type) {
            return model;
        }
    }
    return kUnknownKeyboard;
}

// The row of a product ID; nullptr when no type has it.
constexpr const KeyboardModel* keyboardModelOfProduct(std::uint16_t productId) {
    for (const KeyboardModel& model : kKeyboardModels) {
        if (model.productId == productId) {
            return &model;
        }
    }
    return nullptr;
}

constexpr bool hasBacklight(int type) {
    return keyboardModel(type).backlight;
}

// A HID interface path as the enumerators list it, in the lower-case Windows
// form "\\?\hid#vid_0483&pid_4025&mi_01#NODE", taken apart. Fields that are
// missing are empty (or -1); nothing is checked here.
struct InterfacePath {
    std::u16string_view vendor;   // the four characters after the first "vid_"
    std::u16string_view product;  // the four characters after the first "pid_"
    int interfaceNumber = -1;     // the two decimal digits after the first "mi_"
    // "mi_01" occurs somewhere past the path's first character, which is what
    // discovery asks of the configuration interface.
    bool configurationMark = false;
    // After the '#' that follows "mi_", up to the next '#' or the end: the
    // hidraw node, or the virtual keyboard's instance.
    std::u16string_view node;
};

constexpr InterfacePath readInterfacePath(std::u16string_view path) {
    constexpr auto npos = std::u16string_view::npos;
    InterfacePath parts;
    const auto field = [path](std::u16string_view token) -> std::u16string_view {
        const std::size_t at = path.find(token);
        if (at == npos || path.size() - at - token.size() < 4) {
            return {};
        }
        return path.substr(at + token.size(), 4);
    };
    parts.vendor = field(u"vid_");
    parts.product = field(u"pid_");
    const std::size_t mark = path.find(u"mi_01");
    parts.configurationMark = mark != npos && mark != 0;
    const std::size_t mi = path.find(u"mi_");
    if (mi != npos && mi + 5 <= path.size()) {
        const char16_t tens = path[mi + 3];
        const char16_t ones = path[mi + 4];
        const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
        if (digit(tens)) {
            parts.interfaceNumber = digit(ones) ? (tens - u'0') * 10 + (ones - u'0') : tens - u'0';
        }
        const std::size_t hash = path.find(u'#', mi);
        if (hash != npos) {
            const std::size_t end = path.find(u'#', hash + 1);
            parts.node = path.substr(hash + 1, end == npos ? npos : end - hash - 1);
        }
    }
    return parts;
}

// Whether a four-character field holds the number in lower-case hexadecimal
// ("0483"), as the enumerators write it. Matching is case-sensitive.
constexpr bool fieldIs(std::u16string_view field, std::uint16_t value) {
    if (field.size() != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const int nibble = (value >> (12 - 4 * i)) & 0xF;
        const char16_t expected = static_cast<char16_t>(nibble < 10 ? u'0' + nibble : u'a' + nibble - 10);
        if (field[i] != expected) {
            return false;
        }
    }
    return true;
}

// The number a hexadecimal field starts with (in either case), 0 for none.
constexpr unsigned hexValue(std::u16string_view field) {
    unsigned value = 0;
    for (char16_t c : field) {
        int nibble = -1;
        if (c >= u'0' && c <= u'9') {
            nibble = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            nibble = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            nibble = c - u'A' + 10;
        }
        if (nibble < 0) {
            break;
        }
        value = value * 16 + static_cast<unsigned>(nibble);
    }
    return value;
}

}  // namespace talvane68
