#pragma once

// What the keyboard keeps of a profile: the one statement of what a round
// trip through the keyboard loses. The keyboard stores one key definition per
// key and layer (a few one-byte codes, or a macro's events) and the 207 bytes
// of the light table; everything else stays behind. Written and read back,
// a profile comes back with exactly these losses:
//
//  1. The mode does not travel. A key of a code mode (Single, Multimedia,
//     Mouse, Function, Power) comes back in the mode its code belongs to:
//     108..125 Multimedia, 126..134 Mouse, 135..165 but 160 Function, 75..77
//     Power, any other Single. Code 199 travels as 0x82 0x82 and comes back
//     as Mouse 199.
//  2. Codes travel as one byte, delays, the emulation delay and the macro
//     interval as 16 bits, macro cycles as one byte.
//  3. List steps travel as key function codes: press and release marks are
//     dropped, a key name comes back as the catalogue's caption of its code
//     (so names sharing a code come back as one of them), and a text that
//     names no key as "-- --" (code 0).
//  4. A list's length decides what it comes back as: a combination of one key
//     as that code (rule 1), of the two codes 0x82 0x82 as Mouse 199, and an
//     empty combination, emulation or macro as NotSet. A combination of the
//     one key Left Double Click goes out as the byte 199 and so comes back
//     as Single 199, which the program sends as 0x82 0x82: such a key is the
//     one that diff never finds the same after a write.
//  5. A macro keeps its play mode and whether it has a fixed interval; its
//     cycles only in play mode 0 and its interval only with a fixed interval.
//     With recorded delays its steps are events and delays in turn, so a
//     trailing delay step is dropped.
//  6. Nothing else of a list travels: its view fields (SizeOfView,
//     ViewStartAt, CursorPos), the children of its steps, and the settings of
//     combinations. Nor does what a key does not use (the code of a list
//     mode, the list of a code mode, both of a NotSet key), the libraries, or
//     colour row 0. Colours 1..69 come back as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "profile/KeyboardProfile.h"

namespace talvane68::soak {

// One key on one layer in the terms the keyboard keeps; fields it does not
// keep for the mode stay 0.
struct KeptKey {
    std::int32_t mode = 0;
    std::int32_t code = 0;              // the code modes
    std::vector<std::u16string> steps = {};  // Combo, Macro, Emulation
    std::int32_t playMode = 0;          // Macro
    std::int32_t cycles = 0;            // Macro in play mode 0
    bool fixedInterval = false;         // Macro
    std::int32_t delay = 0;             // Emulation; Macro with a fixed interval
    bool operator==(const KeptKey&) const = default;
};

// What the keyboard gives back for the key as the written profile holds it.
KeptKey keptByKeyboard(const KeyboardProfile& written, int layer, int keyId);
// The key as a profile read back from the keyboard holds it.
KeptKey asReadBack(const KeyboardProfile& read, int layer, int keyId);
std::string describe(const KeptKey& key);

// The keys (layer, key id) that diff finds different right after the
// profile was written (rule 4), in diff's order: layer, then key id.
std::vector<std::pair<int, int>> unsettledKeys(const KeyboardProfile& written);

// The first key (then colour 1..69, when withColours) where the read-back
// profile is not what the keyboard keeps of the written one; empty when it
// is exactly that.
std::string readBackDifference(const KeyboardProfile& written, const KeyboardProfile& read, bool withColours);

}  // namespace talvane68::soak
