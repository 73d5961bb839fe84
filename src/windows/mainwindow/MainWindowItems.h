#pragma once

// Item table of the main window, shared by the window and the skin generator.

#include <span>
#include <vector>

#include "skin/EditBoxSpec.h"
#include "skin/SkinItem.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

inline constexpr SkinWindowSpec kMainWindowSpec{93, 101, 102, 103, rgb(255, 2, 2)};

// Item ids of the main window. A button's id is its command. A label below
// FnLayerLabel shares its hover look with the button 20 ids above it.
namespace MainItem {
enum Id : int {
    LanguageLabel = 69,
    ExportLabel = 70,
    ImportLabel = 71,
    DefaultsLabel = 72,
    WriteKeysLabel = 73,
    BacklightLabel = 74,
    SwitchLayerLabel = 75,
    ReadKeysLabel = 76,
    FnLayerLabel = 77,
    FirstLayerLabel = 78,
    VersionLabel = 80,
    Help = 86,
    Hide = 87,
    Exit = 88,
    Language = 89,
    SaveProfile = 90,
    LoadProfile = 91,
    Defaults = 92,
    WriteKeys = 93,
    Backlight = 94,  // only on keyboards with a backlight (hwi/KeyboardModel.h)
    SwitchLayer = 95,
    ReadKeys = 96,
    FirmwareUpdate = 97,  // round button left of Hide
    WebSite = 99,
    FirstKey = 100,  // the key items: FirstKey - 1 + key id
};
}  // namespace MainItem

// A label below FnLayerLabel takes the hover look of the button 20 ids above it.
constexpr SkinRules mainWindowSkinRules() {
    SkinRules r;
    r.hoverPartnerOffset = MainItem::Language - MainItem::LanguageLabel;
    r.hoverPartnerBelowId = MainItem::FnLayerLabel;
    return r;
}

// The hint box: the assignment of the key under the pointer, text only.
inline constexpr int kMainHintBox = 1001;
inline constexpr EditBoxSpec kMainEditBoxes[] = {
    {kMainHintBox, {670, 120, 670 + 230, 120 + 38}, 17, rgb(255, 230, 0), true, true, true},
};

// Key items of the main and backlight windows: id 100 for key 1 to 167 for key 68.
constexpr int keyItemId(int keyId) {
    return MainItem::FirstKey - 1 + keyId;
}

// The 93 items in index order. The backlight button exists only on keyboards
// with a backlight (hwi/KeyboardModel.h); without it every later item moves
// up one slot and the last slot stays absent.
std::vector<SkinItem> mainWindowItems(int deviceType);

// The same table with every button present, as the skin pictures show it.
std::vector<SkinItem> mainWindowSkinItems();

}  // namespace talvane68
