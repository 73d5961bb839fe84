#pragma once

#include <array>
#include <cstdint>

#include "keys/ScrollList.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfilePart.h"

namespace talvane68 {

// The part of a KeyboardProfile that a profile file holds, under the same
// field names. Copyable, unlike the profile itself (which owns the device).
struct ProfileData {
    ScrollList predefinedMacros;
    ScrollList predefinedCombos;
    ScrollList predefinedEmus;
    ColourTable keyColor{};
    std::array<std::int32_t, kKeySlots> keyMode{};
    std::array<std::int32_t, kKeySlots> keyCode{};
    std::array<ScrollList, kKeySlots> keyList;
};

// Copies the parts between a profile and a ProfileData.
void copyParts(const KeyboardProfile& from, ProfileData& to, ProfilePart parts);
void copyParts(const ProfileData& from, KeyboardProfile& to, ProfilePart parts);

// True when the parts hold the same content in both. The view state of lists
// (visible rows, scroll position, selection) is no content and is not
// compared.
bool sameParts(const ProfileData& data, const KeyboardProfile& profile, ProfilePart parts);

}  // namespace talvane68
