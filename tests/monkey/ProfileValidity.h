#pragma once

// What a profile may hold while the program runs: every value in the range
// its editor, its file or the keyboard gives it, and every list within the
// limits of its kind.

#include <string>

#include "profile/KeyboardProfile.h"

namespace talvane68::monkey {

// The first value out of range, described; empty when the profile is sound.
std::string profileFault(const KeyboardProfile& profile);

}  // namespace talvane68::monkey
