#pragma once

// What may follow a partly typed talvane68ctl command line, for the shell
// completions (bash, zsh, fish), which run "talvane68ctl __complete WORD..."
// with the words after the program's name, the one being typed last (empty
// when a new word starts). The answer is one word a line: global options and
// command names, a command's options, first/fn, key names, mode words and
// function names of the assignment text, colour names, export/import. A line
// "::files" asks the shell for file names, "::files:.prf" for those ending in
// .prf (and folders).

#include <string>
#include <vector>

#include "cli/CommandTable.h"

namespace talvane68::cli {

// The candidates that start with the last word (letter case aside), in a
// stable order, each once.
std::vector<std::string> completionsOf(const CommandTable& table, const std::vector<std::string>& words);

}  // namespace talvane68::cli
