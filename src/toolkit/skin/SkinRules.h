#pragma once

// The points where the skinned windows differ from one another, as data. Each
// window keeps its rules beside its item table; the shared painting, hover and
// click code reads them.

#include <climits>

namespace talvane68 {

struct SkinRules {
    enum class Captions {
        VisibleLabels,              // labels with textVisible set
        VisibleLabelsAndCaptioned,  // labels or captioned items, with textVisible set
        AllLabels,                  // every label, textVisible ignored
    };

    Captions captions = Captions::VisibleLabels;
    // Labels can be clicked (otherwise a click falls through to later items).
    bool labelsClickable = false;
    // A label shares the hover look of the button whose id is the label's id
    // plus this offset (0: no partners), for labels whose id is below the limit.
    int hoverPartnerOffset = 0;
    int hoverPartnerBelowId = INT_MAX;
    // Only items whose id is below this get the hover picture.
    int hoverLookBelowId = INT_MAX;
    // Every caption centred, whatever its textFormat.
    bool centreCaptions = false;
    // Captions in RGB(0, 0, 190) when active and RGB(200, 200, 200) otherwise,
    // whatever the item's colours.
    bool fixedCaptionColours = false;
};

}  // namespace talvane68
