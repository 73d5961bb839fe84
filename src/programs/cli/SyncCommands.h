#pragma once

#include "cli/CommandTable.h"

namespace talvane68::cli {

// diff and apply: a profile file against the keyboard.
void addSyncCommands(CommandTable& table);

}  // namespace talvane68::cli
