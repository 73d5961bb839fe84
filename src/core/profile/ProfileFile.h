#pragma once

// The .prf profile file: the three predefined lists, every key's colour and
// every key's assignment on both layers, as an XML document written and read
// through XmlDocument.

#include <cstdint>
#include <string>
#include <string_view>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileData.h"
#include "profile/ProfileFileError.h"

namespace talvane68 {

// Writes the profile to path, replacing any file there. The file is written
// beside the target under a temporary name and renamed over it, so the old
// file stays whole when anything fails. False on any failure; the profile is
// never changed.
bool saveProfile(const KeyboardProfile& profile, const std::string& path);
bool saveProfileData(const ProfileData& data, const std::string& path);

// Reads the file at path into the profile's predefined lists, colours and key
// assignments. The file is taken whole or not at all: a file that is not a
// regular file of at most 256 MiB, is not UTF-8 where it should be, is not
// well formed, has no root element "Talvane68", or holds a value that is not
// a number where a number belongs or lies outside its range is refused with
// the profile untouched and error (when given) saying why. Sections the file
// lacks, and keys or colours it does not list, keep their previous values. A
// loaded profile sets keyTableKnown.
bool loadProfile(KeyboardProfile& profile, const std::string& path, ProfileFileError* error = nullptr);
bool loadProfileData(ProfileData& data, const std::string& path, ProfileFileError* error = nullptr);

}  // namespace talvane68
