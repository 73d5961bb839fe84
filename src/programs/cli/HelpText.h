#pragma once

// The reference part of talvane68ctl --help: the assignment text form, the
// arguments the editing commands take, --json and the exit statuses.

#include <ostream>

namespace talvane68::cli {

extern const char* const kToolVersion;

void printHelpReference(std::ostream& out);

}  // namespace talvane68::cli
