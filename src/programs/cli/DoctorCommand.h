#pragma once

// doctor: checks whether this account can use the keyboard and says how to
// fix what stands in the way.

#include "cli/CommandTable.h"

namespace talvane68::cli {

void addDoctorCommand(CommandTable& table);

}  // namespace talvane68::cli
