#pragma once

// Brings the key assignment window's items in line with its model before a
// paint: the captured key, the chosen buttons and the Record/Stop labels (the
// list rows are the list views'). Standard library only.

#include <string>
#include <vector>

#include "skin/SkinItem.h"

namespace talvane68 {

class KeyboardProfile;
class KeyMapSettingsModel;
class ScrollList;

// Whether an item belongs to the page shown (ids below 100 are on every page).
bool isOnPage(const SkinItem& item, int page);

// Refreshes the items of the page shown from the model.
void refreshPageItems(std::vector<SkinItem>& items, const KeyMapSettingsModel& model,
                      const KeyboardProfile& profile);

// The keys of a combination as edit box 1005 shows them: "A + B + C".
std::u16string joinedKeys(const ScrollList& keys);

}  // namespace talvane68
