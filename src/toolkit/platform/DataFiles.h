#pragma once

// Where the program's data files (the skin, the help pages) are: beside the
// program, as in the build tree, else in ../share/talvane68/ relative to it,
// as in an installed tree. Neither needs an environment variable.

#include <QString>

namespace talvane68 {

// The first existing of programDir/name and programDir/../share/talvane68/name;
// programDir/name when neither exists, so that an error names the first place.
QString dataFilePath(const QString& programDir, const QString& name);

}  // namespace talvane68
