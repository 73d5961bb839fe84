#pragma once

#include "cli/CommandTable.h"

namespace talvane68::cli {

// macro, combo and emu export/import: one library entry of a profile file in
// the assignment text form.
void addLibraryCommands(CommandTable& table);

}  // namespace talvane68::cli
