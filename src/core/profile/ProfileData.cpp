/*
 * Copies and compares the parts of ProfileData chosen by a ProfilePart mask. A copy assigns whole
 * arrays and lists, view state included. Comparison goes through sameContent, which looks only at
 * a list's settings, items and children, so differences in view state never count.
 */
#include "profile/ProfileData.h"

#include <algorithm>

namespace talvane68 {
namespace {

// Compares Cycles, IsAutoInterval, Delay, PlayMode and items, then the children recursively. The
// four-iterator std::equal also fails when the child counts differ. View fields such as SizeOfView
// are left out.
bool sameContent(const ScrollList& a, const ScrollList& b) {
    return a.Cycles == b.Cycles && a.IsAutoInterval == b.IsAutoInterval && a.Delay == b.Delay &&
           a.PlayMode == b.PlayMode && a.items() == b.items() &&
           std::equal(a.children().begin(), a.children().end(), b.children().begin(), b.children().end(),
                      [](const ScrollList& x, const ScrollList& y) { return sameContent(x, y); });
}

// Both arrays have the same fixed N, so the three-iterator std::equal covers every pair.
template <std::size_t N>
bool sameContent(const std::array<ScrollList, N>& a, const std::array<ScrollList, N>& b) {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const ScrollList& x, const ScrollList& y) { return sameContent(x, y); });
}

}  // namespace

// Each part whose bit is set is copied whole; the parts of to that are not selected stay as they
// were.
void copyParts(const ProfileData& from, ProfileData& to, ProfilePart parts) {
    if (includes(parts, ProfilePart::KeyAssignments)) {
        to.keyMode = from.keyMode;
        to.keyCode = from.keyCode;
        to.keyList = from.keyList;
    }
    if (includes(parts, ProfilePart::Colours)) {
        to.keyColor = from.keyColor;
    }
    if (includes(parts, ProfilePart::Libraries)) {
        to.predefinedMacros = from.predefinedMacros;
        to.predefinedCombos = from.predefinedCombos;
        to.predefinedEmus = from.predefinedEmus;
    }
}

bool sameParts(const ProfileData& data, const ProfileData& profile, ProfilePart parts) {
    // keyMode and keyCode are compared entry by entry with array ==, and the lists by content
    // only.
    if (includes(parts, ProfilePart::KeyAssignments) &&
        (data.keyMode != profile.keyMode || data.keyCode != profile.keyCode ||
         !sameContent(data.keyList, profile.keyList))) {
        return false;
    }
    if (includes(parts, ProfilePart::Colours) && data.keyColor != profile.keyColor) {
        return false;
    }
    // An empty mask compares nothing and returns true.
    return !includes(parts, ProfilePart::Libraries) ||
           (sameContent(data.predefinedMacros, profile.predefinedMacros) &&
            sameContent(data.predefinedCombos, profile.predefinedCombos) &&
            sameContent(data.predefinedEmus, profile.predefinedEmus));
}

}  // namespace talvane68
