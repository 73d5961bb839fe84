#pragma once

// What a profile may hold while the program runs: everything a profile file
// may hold (ProfileLimits), and no list with more steps than the editor lets
// its kind have.

#include <string>

#include "profile/KeyboardProfile.h"

namespace talvane68::monkey {

// The first value out of range, described; empty when the profile is sound.
std::string profileFault(const KeyboardProfile& profile);

}  // namespace talvane68::monkey
