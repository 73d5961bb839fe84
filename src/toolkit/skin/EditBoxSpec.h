#pragma once

// An edit box of a skinned window as data: where it sits, its font and text
// colour, and how it behaves. The windows create their boxes from these
// records (SkinEditBoxes) and the skin generator frames them from the same.

#include "skin/SkinItem.h"

namespace talvane68 {

struct EditBoxSpec {
    int id = -1;    // the box's control id (1001, 1002, ...)
    SkinRect rect;  // client rectangle; left -1: placed later by the window
    int fontIndex = 13;
    Colour text = rgb(255, 111, 0);  // on the application's dark brush
    bool multiLine = false;
    // Shows text only: read-only, and no caret when it has the focus.
    bool textOnly = false;
    bool hidden = false;  // hidden and disabled when created

    bool placed() const { return rect.left >= 0; }
};

// Where a page of a window wants one of its controls (edit box or scroll bar).
struct ControlState {
    int id = -1;
    bool shown = false;
    bool enabled = false;
    SkinRect rect;  // left -1: stays where it is
};

}  // namespace talvane68
