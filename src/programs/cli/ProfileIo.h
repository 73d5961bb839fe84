#pragma once

// Profiles as the commands take them: from a file or standard input ("-"),
// to a file (replaced whole) or standard output, or read from the keyboard.

#include <memory>
#include <string>

#include "cli/Context.h"
#include "profile/KeyboardProfile.h"

namespace talvane68::cli {

// The defaults overlaid with the file at path ("-": standard input); nullptr
// after a message ending with consequence when the file is missing or cannot
// be read as a profile.
std::unique_ptr<KeyboardProfile> loadProfileArgument(Context& context, const std::string& path,
                                                     const std::string& consequence);
// Saves to path ("-": standard output); false after a message.
bool saveProfileArgument(Context& context, const KeyboardProfile& profile, const std::string& path);
// The keyboard's key table (and light table when withLights) over the
// defaults. The keyboard must be open; nullptr after a message on failure.
std::unique_ptr<KeyboardProfile> readKeyboardProfile(Context& context, bool withLights);

}  // namespace talvane68::cli
