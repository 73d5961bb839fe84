#pragma once

#include "cli/CommandTable.h"

namespace talvane68::cli {

// set-key, clear-key and set-colour: on a profile file, or on the keyboard
// with --keyboard.
void addEditCommands(CommandTable& table);

}  // namespace talvane68::cli
