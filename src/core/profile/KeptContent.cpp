/*
 * Keeps a ProfileData snapshot of the parts last kept and compares the live profile with it
 * through copyParts and sameParts. keep overwrites only the parts it is given, so the other parts
 * of the snapshot keep their earlier values.
 */
#include "profile/KeptContent.h"

#include "profile/KeyboardProfile.h"
#include "profile/ProfileData.h"

namespace talvane68 {

// The snapshot starts as a value-initialised ProfileData.
KeptContent::KeptContent() : m_kept(std::make_unique<ProfileData>()) {}

KeptContent::~KeptContent() = default;

void KeptContent::keep(const KeyboardProfile& profile, Part part) {
    copyParts(profile, *m_kept, part);
}

bool KeptContent::differsFrom(const KeyboardProfile& profile, Part part) const {
    return !sameParts(*m_kept, profile, part);
}

bool defaultsDiscardUnkeptEdits(const KeyboardProfile& profile) {
    constexpr ProfilePart replaced = ProfilePart::KeyAssignments | ProfilePart::Libraries;
    // This is the cheap check first: if nothing differs from what was kept, there are no unkept
    // edits, and no defaults are built.
    if (!profile.kept.differsFrom(profile, replaced)) {
        return false;
    }
    // Edits that the defaults would give back unchanged are not lost.
    auto defaults = std::make_unique<KeyboardProfile>();
    defaults->restoreDefaults();
    ProfileData data;
    copyParts(*defaults, data, replaced);
    // Edits are lost only when the defaults differ from the current content as well. A key edited
    // and then set back to its default value counts as nothing lost.
    return !sameParts(data, profile, replaced);
}

}  // namespace talvane68
