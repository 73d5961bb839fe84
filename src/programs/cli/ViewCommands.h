#pragma once

#include "cli/CommandTable.h"

namespace talvane68::cli {

// show, functions and keys: what a profile holds and what a key can be given.
void addViewCommands(CommandTable& table);

}  // namespace talvane68::cli
