#pragma once

// Item table of the progress window, shared by the window and the skin generator.

#include <vector>

#include "skin/SkinItem.h"
#include "skin/SkinProgressBar.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

inline constexpr SkinWindowSpec kProgressSpec{107, 139, 140, 141, rgb(166, 250, 57)};

// The bar, copied from the active picture: it reaches its full length of
// 400 pixels at progress 88.
inline constexpr SkinProgressBar kProgressBar{{30, 153, 30 + 400, 153 + 20}, 88};

// Item ids of the progress window.
namespace ProgressItem {
enum Id : int {
    Close = 89,
    Cancel = 93,
    MessageLabel = 187,
    TitleLabel = 188,
    CancelLabel = 193,
};
}  // namespace ProgressItem

// Every label is drawn, centred, in the fixed active and inactive colours.
constexpr SkinRules progressSkinRules() {
    SkinRules r;
    r.captions = SkinRules::Captions::AllLabels;
    r.centreCaptions = true;
    r.fixedCaptionColours = true;
    return r;
}

std::vector<SkinItem> progressItems();

}  // namespace talvane68
