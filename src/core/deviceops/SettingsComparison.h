#pragma once

// Where two sets of keyboard settings differ, compared by what the keyboard
// keeps: keys by their key definitions (so press and release marks of macro
// steps and texts that are no key do not count), colours by value.

#include <utility>
#include <vector>

#include "profile/KeyboardProfile.h"

namespace talvane68 {

struct SettingsDifferences {
    std::vector<std::pair<int, int>> keys;  // layer, key id
    std::vector<int> colours;               // key ids
    bool lights = true;                     // false: colours were not compared
    bool none() const { return keys.empty() && colours.empty(); }
};

// Every key and layer of a and b whose definitions differ, then, when
// lights, every key id 1..69 whose colour differs.
SettingsDifferences compareSettings(const KeyboardProfile& a, const KeyboardProfile& b, bool lights);

}  // namespace talvane68
