#pragma once

// A profile as talvane68ctl prints it: one line per key and layer in the
// assignment text form ("fn 30 Multimedia Mute"), one per colour ("colour 1
// 255 0 0"), one per library entry ("macro \"Name\" Macro ..."); or the
// same as JSON members.

#include <ostream>
#include <string>

#include "profile/JsonWriter.h"
#include "profile/KeyboardProfile.h"

namespace talvane68::cli {

// "fn 30 Multimedia Mute"
std::string keyLine(const KeyboardProfile& profile, int layer, int keyId);
std::string colourLine(const KeyboardProfile& profile, int keyId);

void printKeyLines(std::ostream& out, const KeyboardProfile& profile);
void printColourLines(std::ostream& out, const KeyboardProfile& profile);
void printLibraryLines(std::ostream& out, const KeyboardProfile& profile);

// One key and layer: {"layer", "key", "name", "mode", "code", "caption",
// "text", "steps", and for list modes "settings"}.
void writeKeyJson(JsonWriter& json, const KeyboardProfile& profile, int layer, int keyId);
// "keys": every key and layer, by layer then key id.
void writeKeysJson(JsonWriter& json, const KeyboardProfile& profile);
// "colours": [{"key", "r", "g", "b"}, ...]
void writeColoursJson(JsonWriter& json, const KeyboardProfile& profile);
// "libraries": {"combos": [{"name", "text", "steps", "settings"}], "macros": ..., "emulations": ...}
void writeLibrariesJson(JsonWriter& json, const KeyboardProfile& profile);

// The library of a mode (Combo, Macro, Emulation) and its command word.
ScrollList& libraryOf(KeyboardProfile& profile, std::int32_t mode);
const ScrollList& libraryOf(const KeyboardProfile& profile, std::int32_t mode);

}  // namespace talvane68::cli

namespace talvane68::cli {

// Every key's line, or with json one object {"keys": [...]}.
void printKeys(std::ostream& out, const KeyboardProfile& profile, bool json);

}  // namespace talvane68::cli
