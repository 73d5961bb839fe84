#pragma once

// Every picture of the skin file, window by window. Each window lists its
// pictures once, beside its item table (its SkinWindowSpec, and the pictures
// its parts draw from); this registry gathers them for the program, which
// checks the skin file against it at start-up, for the skin generator, which
// draws them, and for the tests. Standard library only.

#include <string>
#include <vector>

#include "skin/SkinItem.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

// One set of a window's three pictures with the items drawn on them: a
// window, or one page of a window with pages.
struct WindowSkin {
    std::string name;  // "main window", "key assignment page 2", ...
    SkinWindowSpec spec;
    std::vector<SkinItem> items;  // the items shown on these pictures, every button present
};

std::vector<WindowSkin> windowSkins();

// Pictures that no window is drawn from but one of its parts is (the key
// assignment window's scroll bars).
std::vector<int> partPictureIds();

// Every bitmap id of the skin file, ascending, each once.
std::vector<int> skinPictureIds();

}  // namespace talvane68
