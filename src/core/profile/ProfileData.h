#pragma once

// ProfileData: what a profile file holds, the key assignments, colours and
// libraries. KeyboardProfile is a ProfileData with the rest of the program's
// working state; a ProfileData alone is a copyable snapshot of that part (what
// was last kept somewhere, an undo step, a file read before it is taken).
//
// Key ids run 1..69; tables by key have 70 rows (row 0 holds nothing). Tables
// by key and layer have 140 entries at keyId * 2 + layer (layer 0 is the
// first layer, 1 the Fn layer); use slot() to index them.

#include <array>
#include <cstdint>

#include "keys/DefaultKeyCodes.h"
#include "keys/ScrollList.h"
#include "profile/ProfilePart.h"

namespace talvane68 {

constexpr int kFirstKeyId = 1;
constexpr int kLastKeyId = 69;
constexpr int kLayerCount = 2;
constexpr int kKeySlots = kKeyRows * kLayerCount;  // 140

// Index of a key and layer in keyMode, keyCode and keyList.
constexpr int slot(int keyId, int layer) {
    return keyId * kLayerCount + layer;
}

// Red, green and blue (0..255) of each key id.
using ColourTable = std::array<std::array<std::int32_t, 3>, kKeyRows>;

struct ProfileData {
    // The user's libraries of predefined macros, combinations, emulations.
    ScrollList predefinedMacros;
    ScrollList predefinedCombos;
    ScrollList predefinedEmus;
    // Backlight colour of each key id: red, green, blue, each 0..255.
    ColourTable keyColor{};
    // Assignment of each key and layer: the KeyMode value, the key function
    // code (modes Single, Multimedia, Mouse, Function, Power), and the list
    // (modes Combo, Macro, Emulation). The unused one keeps its last value.
    std::array<std::int32_t, kKeySlots> keyMode{};
    std::array<std::int32_t, kKeySlots> keyCode{};
    std::array<ScrollList, kKeySlots> keyList;
};

// Copies the parts from one to the other (either may be a KeyboardProfile).
void copyParts(const ProfileData& from, ProfileData& to, ProfilePart parts);

// True when the parts hold the same content in both. The view state of lists
// (visible rows, scroll position, selection) is no content and is not
// compared.
bool sameParts(const ProfileData& a, const ProfileData& b, ProfilePart parts);

}  // namespace talvane68
