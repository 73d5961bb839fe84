#pragma once

// Where the 68 pictured keys sit on the main window and on the backlight
// window, with the name each key cap shows.

#include <span>

namespace talvane68 {

// A key cap's place in window coordinates; right and bottom lie outside it.
struct KeyCapRect {
    int left;
    int top;
    int right;
    int bottom;
};

struct KeyCap {
    int keyId;  // 1 to 68
    KeyCapRect rect;
    const char16_t* name;
};

std::span<const KeyCap> mainWindowKeyCaps();
std::span<const KeyCap> backlightKeyCaps();

}  // namespace talvane68
