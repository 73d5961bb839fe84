#pragma once

// Reading the LAYER, KEY and COLOUR arguments of the editing commands, and
// the way a key and layer start a line of output ("fn 30 ...").

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace talvane68::cli {

using Colour = std::array<int, 3>;

// "first" or "fn" (or "0", "1"), letter case aside.
std::optional<int> parseLayer(const std::string& text);
const char* layerWord(int layer);
// A key id 1..69, the key's name on the keyboard picture, or the name of its
// default function on the first layer (as the assignment text reads names:
// "Left CONTROL", "LCtrl"); nullopt with a message (the closest names, or the
// keys a shared name stands for).
std::optional<int> parseKey(const std::string& text, std::string& error);
// The caption of a key's default function on the first layer ("ESC").
std::string defaultCaption(int keyId);
// The name on the keyboard picture of a key id; empty for 69, which has none.
std::string keyPictureName(int keyId);
// The CSS colour names parseColour knows, in lower case.
std::vector<std::string> colourNames();
// "R G B" (three arguments), "#RRGGBB" or a CSS colour name (one argument).
std::optional<Colour> parseColour(const std::vector<std::string>& words, std::string& error);

}  // namespace talvane68::cli
