#pragma once

// The text form of a key's assignment, the same both ways (what
// formatAssignment writes, parseAssignment reads back to the same value):
//
//   NotSet
//   Single ESC                 Multimedia Mute, Mouse Mouse Key Left,
//   Single Left CONTROL        Function FN, Power Sleep (or the code: Multimedia 112)
//   Combo Left CONTROL + C
//   Macro times 3, recorded delays: A down, 100 ms, A up
//   Macro while held, fixed interval 50 ms: A down, A up
//   Emulation delay 30 ms: A, B, C
//
// Names are the catalogue's captions, matched exactly or, failing that, by
// letter case, spaces or a common alias when only one name fits
// (profile/NameMatch.h): "Single PgUp" is "Single PAGE UP". A list step is a key name, a
// key name with "down" or "up" (the macro's press and release marks), a
// delay "N ms", or any other text in double quotes, escaped as in JSON.
// Settings a mode does not use are printed only when they are not the
// defaults, so nothing the list holds is lost; combinations print none.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keys/ScrollList.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

struct Assignment {
    std::int32_t mode = 0;
    std::int32_t code = 0;
    ScrollList list;
};

// The tables come from a profile whose buildKeyTables has run.
std::string formatAssignment(const KeyboardProfile& tables, std::int32_t mode, std::int32_t code,
                             const ScrollList& list);
std::string formatKeyAssignment(const KeyboardProfile& profile, int layer, int keyId);
// The steps of a list mode as they appear in the text form, one each.
std::vector<std::string> formatSteps(const KeyboardProfile& tables, std::int32_t mode, const ScrollList& list);

// Reads the text form; false with a message (naming the closest known names
// for an unknown one) when it does not read.
bool parseAssignment(const KeyboardProfile& tables, std::string_view text, Assignment& out, std::string& error);
// A library entry's steps: the text form of a combination, macro or
// emulation, with or without its leading mode word.
bool parseLibraryEntry(const KeyboardProfile& tables, std::int32_t mode, std::string_view text, ScrollList& out,
                       std::string& error);

// Gives the key the assignment as the key window does: list modes set the
// code to 0, code modes keep the list, and the Fn function goes to both layers.
void assignKey(KeyboardProfile& profile, int layer, int keyId, const Assignment& assignment);

// Mode of a mode word ("Single", letter case aside), or -1.
std::int32_t modeOfWord(std::string_view word);
// The word of a mode, "Single"; mode must be 0..kModeCount-1.
const char* modeWord(std::int32_t mode);
// The key names a combo, macro or emulation step may hold, once each.
std::vector<std::string> stepKeyNames(const KeyboardProfile& tables);
// The functions a key can be given in a code mode: code and caption, by code.
std::vector<std::pair<std::int32_t, std::string>> functionsOfMode(const KeyboardProfile& tables, std::int32_t mode);
// Text in double quotes, escaped as a JSON string is (\", \\, \n, \uXXXX).
std::string quoteText(std::string_view text);

}  // namespace talvane68
