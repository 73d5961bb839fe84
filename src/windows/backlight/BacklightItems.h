#pragma once

// Item table of the backlight window, shared by the window and the skin generator.

#include <vector>

#include "skin/EditBoxSpec.h"
#include "skin/SkinItem.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

// The one state picture serves both as hover and as active look.
inline constexpr SkinWindowSpec kBacklightSpec{85, 131, 132, 132, rgb(255, 2, 2)};

// Item ids of the backlight window. Each button's text is on a label whose id
// is the button's id minus 10; the keys are items FirstKey to FirstKey + 67.
namespace BacklightItem {
enum Id : int {
    ReadLabel = 79,
    SetAllLabel = 80,
    WriteLabel = 81,
    CancelLabel = 82,
    ConfirmLabel = 84,
    DefaultLabel = 85,
    ColourSetLabel = 87,
    Close = 88,
    Read = 89,
    SetAll = 90,
    Write = 91,
    Cancel = 92,
    Confirm = 94,
    Default = 95,
    ColourSet = 97,
    FirstKey = 100,  // key item id = FirstKey - 1 + key id, as on the main window
};
}  // namespace BacklightItem

// The label partner of a button: label id = button id - offset.
inline constexpr int kBacklightLabelOffset = BacklightItem::Read - BacklightItem::ReadLabel;

// Every label is drawn, centred, and can be clicked; each button's label
// shares its hover look; the keys get no hover picture.
constexpr SkinRules backlightSkinRules() {
    SkinRules r;
    r.captions = SkinRules::Captions::AllLabels;
    r.labelsClickable = true;
    r.hoverPartnerOffset = kBacklightLabelOffset;
    r.hoverLookBelowId = BacklightItem::FirstKey;
    r.centreCaptions = true;
    return r;
}

// The window's one edit box holds nothing and is never shown.
inline constexpr int kBacklightUnusedBox = 1001;
inline constexpr EditBoxSpec kBacklightEditBoxes[] = {
    {kBacklightUnusedBox, {}, 13, rgb(255, 111, 0), false, false, true},
};

std::vector<SkinItem> backlightItems();

}  // namespace talvane68
