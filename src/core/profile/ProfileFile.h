#pragma once

// The .prf profile file: the three predefined lists, every key's colour and
// every key's assignment on both layers, as an XML document written and read
// through XmlDocument.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileData.h"
#include "profile/ProfileFileError.h"
#include "profile/ProfileLimits.h"
#include "profile/ReplaceFile.h"

namespace talvane68 {

// The root element of a profile file, which the save writes and the reader
// looks for.
inline constexpr std::u16string_view kProfileRootElement = u"Talvane68";

// Why a profile was not saved: a value it holds that the file may not (the
// first one, and where), or the file could not be written.
struct ProfileSaveError {
    std::optional<LimitViolation> limit;
    // Where the value lies: a key (keyId, layer), a key's colour (keyId,
    // layer -1), or an entry of the library of libraryMode (Combo, Macro or
    // Emulation), by its name, or the library itself when entry is empty.
    int keyId = 0;
    int layer = 0;
    std::int32_t libraryMode = 0;
    std::u16string entry;
    FileWriteFailure file;
};

// The reason as one line in "zh-CN" or (any other code) English, e.g. "no
// space left on device" or "key 5, Fn layer: play mode 12 is outside 0..2".
std::u16string describeProfileSaveError(const ProfileSaveError& error, std::string_view language);

// Writes the profile to path, replacing any file there (see replaceFile):
// the old file stays whole when anything fails. A profile holding a value
// that loadProfile would refuse is not written. False on any failure, with
// error (when given) saying why; the profile is never changed.
bool saveProfile(const KeyboardProfile& profile, const std::string& path, ProfileSaveError* error = nullptr);
bool saveProfileData(const ProfileData& data, const std::string& path, ProfileSaveError* error = nullptr);
// The bytes saveProfile would write, handed to sink piece by piece; false
// when the profile holds a value the file may not, or the sink fails.
bool writeProfileBytes(const KeyboardProfile& profile, const std::function<bool(std::string_view)>& sink,
                       ProfileSaveError* error = nullptr);
bool writeProfileBytes(const ProfileData& data, const std::function<bool(std::string_view)>& sink,
                       ProfileSaveError* error = nullptr);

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
