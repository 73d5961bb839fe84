#pragma once

// Reading a name someone typed against the names a place knows (a mode's
// function captions, the key names of lists): exactly, then letter case
// aside, then spaces and underscores aside too, then as an alias
// (keys/KeyNameAliases.h) of known names: "Ctrl" may be "Left CONTROL" or
// "Right CONTROL", "PgUp" is "PAGE UP". Unknown names get the closest known
// ones, aliases leading to the names they stand for.

#include <string>
#include <string_view>
#include <vector>

namespace talvane68 {

// The known names text may mean: one when it is clear, several when it is
// not, none when it is unknown.
std::vector<std::string> matchName(std::string_view text, const std::vector<std::string>& known);

// Up to three known names closest to an unknown one, closest first; a close
// alias stands for the known names it leads to.
std::vector<std::string> suggestNames(std::string_view text, const std::vector<std::string>& known);

// The up to three names closest to an unknown one, closest first, by letter
// case aside: names holding the text (or held by it), then by edit distance.
std::vector<std::string> closestNames(std::string_view unknown, const std::vector<std::string>& names);

// "A", "A" or "B", "A", "B" or "C": quoted names for a message.
std::string quotedChoice(const std::vector<std::string>& names, std::string_view conjunction = "or");

}  // namespace talvane68
