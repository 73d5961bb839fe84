#pragma once

// The two skinned scroll bars of the key assignment window: 1006 beside the
// left list of pages 1 to 3 and 1007 beside the right list of pages 2 and 3.

#include "editing/KeyMapSettingsModel.h"

namespace talvane68 {

class CSkinScrollBar;
class SkinnedDialog;

struct KeyMapScrollBars {
    CSkinScrollBar* left = nullptr;
    CSkinScrollBar* right = nullptr;

    // Creates both bars as children of window, drawn from kKeyMapScrollBarPicture.
    void create(SkinnedDialog& window);
    // Places, shows and hides the bars and sets their ranges.
    void apply(const PageControls& controls) const;
};

void applyScrollBar(CSkinScrollBar& bar, const ScrollBarState& state);

}  // namespace talvane68
