#pragma once

// What a printed layout of a profile shows, decided without drawing: every
// pictured key with its name, its colour and a short text of its assignment
// on the chosen layers, and a legend of the combinations, macros and
// emulations those keys use (each with its name and its steps in the
// assignment text form). The renderer (toolkit/render) lays it out on a page
// and draws it; texts too long for a key cap are cut there, which is why
// every list-mode key refers to a legend entry that holds the full text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keys/KeyCaps.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

enum class SheetLayers { First, Fn, Both };

// The layers a sheet shows, in order.
std::vector<int> layersOf(SheetLayers layers);

// One layer of one key.
struct SheetAssignment {
    int layer = 0;
    std::int32_t mode = 0;
    // The short text on the key cap: the function's caption, the keys of a
    // combination joined by "+", or the name of a macro or emulation; empty
    // for a key without an assignment.
    std::u16string text;
    // The legend entry of a combination, macro or emulation, or -1.
    int legendEntry = -1;
};

struct SheetKey {
    int keyId = 0;
    KeyCapRect place;     // on the keyboard, relative to its top left corner
    std::u16string name;  // as the keyboard picture names the key ("ESC")
    std::array<std::int32_t, 3> colour{};
    std::vector<SheetAssignment> layers;  // one per layer shown, in order
};

struct SheetLegendEntry {
    std::int32_t mode = 0;
    // A library entry's name when a library holds the same list, else the
    // mode and a number ("Macro 1").
    std::u16string name;
    // The whole list in the assignment text form ("Macro times 1, recorded
    // delays: A down, 100 ms, A up").
    std::u16string text;
    // Where it is used: "ESC (Fn layer)", ...
    std::vector<std::pair<int, int>> usedBy;  // layer, key id
};

struct LayoutSheet {
    std::string language;  // of the headings
    SheetLayers layers = SheetLayers::Both;
    std::u16string title;          // "Keyboard layout: first layer and Fn layer"
    std::u16string layerNote;      // how a cap shows its layers (both layers only)
    std::u16string legendHeading;  // "Combinations, macros and emulations"
    std::vector<SheetKey> keys;    // the 68 pictured keys, by key id
    int keyboardWidth = 0;         // the keyboard's extent in sheet units
    int keyboardHeight = 0;
    std::vector<SheetLegendEntry> legend;  // in the order keys first use them
    // A line for what the key without a place on the picture (69) does on
    // the layers shown, when it does anything.
    std::u16string unpicturedKeys;
};

// The sheet of a profile (its tables built) in the given interface language.
LayoutSheet buildLayoutSheet(const KeyboardProfile& profile, SheetLayers layers, std::string_view language);

// "ESC (first layer), Q (Fn layer)" for a legend entry.
std::u16string usedByText(const LayoutSheet& sheet, const SheetLegendEntry& entry);

// "First layer" / "Fn layer" in the sheet's language.
std::u16string layerName(int layer, std::string_view language);

}  // namespace talvane68
