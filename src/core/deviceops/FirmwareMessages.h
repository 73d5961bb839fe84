#pragma once

// What the firmware window and talvane68ctl tell the user about a firmware
// download, in the two interface languages. Every function gives an empty
// text for a language other than "zh-CN" and "en-US": nothing is shown then.

#include <string>
#include <string_view>

#include "deviceops/FirmwareJob.h"

namespace talvane68 {

enum class FirmwareText {
    VersionReadFailed,
    Busy,             // a download runs: the window stays open
    BackupQuestion,   // the backup failed: download without one? (yes/no)
    RestoreQuestion,  // the keyboard's settings differ after the update: write the backup back? (yes/no)
    Restored,         // the backup was written back
};

std::u16string firmwareText(FirmwareText which, std::string_view language);

// The problem of a refused file with its line, e.g. "line 3: the checksum is
// wrong".
std::u16string firmwareCheckText(const FirmwareCheck& check, std::string_view language);

// The message for how a download ended: the result's own text, for a refused
// file the line and problem and that nothing was sent, and after a download
// the version before and after ("Version A → B"), or that the keyboard did
// not answer again, and a line naming the backup file. Empty for
// BackupFailed, which asks BackupQuestion instead.
std::u16string firmwareOutcomeMessage(const FirmwareOutcome& outcome, std::string_view language);

// "Version A → B" ("?" for a version that could not be read).
std::u16string versionChangeText(const FirmwareOutcome& outcome, std::string_view language);

// After a write-back that failed or was cancelled: nothing was written back,
// and where the backup is.
std::u16string notRestoredText(const std::string& backupPath, std::string_view language);

}  // namespace talvane68
