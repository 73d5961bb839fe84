#pragma once

// Before a firmware download the keyboard's key table and light table are
// saved as a profile file, so that what the user set up survives a firmware
// that resets the keyboard's memory.

#include <ctime>
#include <optional>
#include <string>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68 {

// $XDG_DATA_HOME/talvane68/backups when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/talvane68/backups; empty when HOME is not set
// either.
std::string defaultBackupFolder();

// "backup-YYYYMMDD-HHMMSS.prf" for a local time.
std::string backupFileName(const std::tm& localTime);

// Reads the keyboard's key table and light table through device (open),
// puts them over the default assignments and saves that as a profile file in
// folder, which is created when missing, named after the current local time
// (with "-2", "-3", ... before ".prf" when the name is taken). A keyboard
// without a light table to edit (types 2 and 3) is given `colours` instead:
// its light table is not read. Returns the path written, or an empty string
// when a table could not be read or the file could not be written; a failed
// save leaves no file behind. Then why (when given) tells which: a failed
// read (the device's lastExchangeFault says more), or the save's error.
struct BackupFailure {
    bool readFailed = false;
    ProfileSaveError save;
};
std::string backupKeyboard(CVrelHWI& device, const std::string& folder,
                           const std::optional<ColourTable>& colours = std::nullopt, BackupFailure* why = nullptr);

}  // namespace talvane68
