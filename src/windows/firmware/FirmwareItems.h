#pragma once

// Item table of the firmware update window, shared by the window and the skin
// generator.

#include <vector>

#include "skin/EditBoxSpec.h"
#include "skin/SkinItem.h"
#include "skin/SkinProgressBar.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

inline constexpr SkinWindowSpec kFirmwareSpec{107, 128, 129, 130, rgb(255, 0, 0)};

// The bar, copied from the active picture: the percentage of the download.
inline constexpr SkinProgressBar kFirmwareBar{{40, 150, 40 + 290, 150 + 22}, 100};

// Item ids of the firmware update window.
namespace FirmwareItem {
enum Id : int {
    Close = 89,
    GetVersion = 90,
    Open = 91,
    Update = 92,
    Cancel = 93,
    FileLabel = 187,
    TitleLabel = 188,
    GetVersionLabel = 190,
    OpenLabel = 191,
    UpdateLabel = 192,
    CancelLabel = 193,
};
}  // namespace FirmwareItem

// The firmware window's version and path boxes show text only.
namespace FirmwareControl {
enum Id : int {
    VersionBox = 1001,
    PathBox = 1002,
};
}  // namespace FirmwareControl

inline constexpr EditBoxSpec kFirmwareEditBoxes[] = {
    {FirmwareControl::VersionBox, {44, 78, 44 + 162, 78 + 18}, 13, rgb(255, 111, 0), false, true, false},
    {FirmwareControl::PathBox, {112, 116, 112 + 143, 116 + 19}, 13, rgb(255, 111, 0), false, true, false},
};

// Every label is drawn, centred, in the fixed active and inactive colours.
constexpr SkinRules firmwareSkinRules() {
    SkinRules r;
    r.captions = SkinRules::Captions::AllLabels;
    r.centreCaptions = true;
    r.fixedCaptionColours = true;
    return r;
}

std::vector<SkinItem> firmwareItems();

}  // namespace talvane68
