#pragma once

// A progress bar of a skinned window: it grows from the left of its area as
// its value rises, copied from the window's active picture, where the bar is
// drawn full. A value of fullValue fills the area; larger values run past it.

#include "skin/SkinItem.h"

namespace talvane68 {

struct SkinProgressBar {
    SkinRect area;
    int fullValue = 100;

    // The bar's width in pixels for a value.
    int width(int value) const { return value * area.width() / fullValue; }
};

}  // namespace talvane68
