#pragma once

// What the profile held when its content was last kept somewhere: written to
// or read from the keyboard, saved to or loaded from a profile file. The
// program compares the profile with it to tell whether the user's edits would
// be lost (the keyboard unplugged before they were written or saved).

#include <memory>

#include "profile/ProfilePart.h"

namespace talvane68 {

class KeyboardProfile;
struct ProfileData;

class KeptContent {
public:
    // The parts of the profile that are kept separately (ProfilePart.h):
    // the keyboard holds the key assignments and the colours; a file holds
    // those and the predefined lists.
    using Part = ProfilePart;

    // Starts as what a newly constructed profile holds.
    KeptContent();
    ~KeptContent();
    KeptContent(const KeptContent&) = delete;
    KeptContent& operator=(const KeptContent&) = delete;

    // Records the part as the profile holds it now.
    void keep(const KeyboardProfile& profile, Part part);

    // True when the profile holds something in the parts (all of them when
    // none are given) that differs from what was kept. The view state of
    // lists (visible rows, scroll position, selection) is no content and is
    // not compared.
    bool differsFrom(const KeyboardProfile& profile, Part part = Part::Everything) const;

private:
    std::unique_ptr<ProfileData> m_kept;
};

// True when restoreDefaults would replace key assignments or library entries
// that are kept nowhere (it changes nothing else).
bool defaultsDiscardUnkeptEdits(const KeyboardProfile& profile);

}  // namespace talvane68
