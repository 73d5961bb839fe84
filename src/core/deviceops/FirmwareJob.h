#pragma once

// One firmware download from a file, as the firmware window's worker and
// talvane68ctl run it: read the file, check it whole, read the keyboard's
// version, back its settings up, then send it. Nothing reaches the keyboard
// unless the file passed the check and the backup was saved (or was not
// asked for). After the download it waits for the keyboard to answer again
// (it may restart), reads the version again and compares the keyboard's
// key and light tables with the backup.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "deviceops/KeyboardReturn.h"
#include "hwi/Talvane68HWI.h"
#include "profile/KeyboardProfile.h"
#include "profile/RegularFile.h"

namespace talvane68 {

// How a download ended; the values are the wParam of WM_DEVICE_DONE.
enum class FirmwareResult : int {
    Downloaded = 1,
    Failed = 2,        // a report could not be sent (the keyboard may hold part)
    CannotOpen = 3,    // not a readable regular file, or larger than the cap
    Refused = 4,       // the file failed the check: nothing was sent
    BackupFailed = 5,  // the backup could not be read or saved: nothing was sent
};

// Larger files are not read: a firmware image of this keyboard is far smaller.
constexpr std::uintmax_t kMaxFirmwareFileSize = 16u << 20;

struct FirmwareJob {
    std::string path;                       // the firmware file
    bool backup = true;                     // back the keyboard's settings up first
    std::string backupFolder;               // where the backup goes (empty: it fails)
    WindowHandle progressWindow = nullptr;  // gets WM_DEVICE_PROGRESS 1..150
    // Set for a keyboard without a light table to edit: the backup holds
    // these colours and the light table is not read.
    std::optional<ColourTable> backupColours;
    // How long the keyboard may take to answer again after the download.
    std::chrono::milliseconds returnTimeout = kKeyboardReturnTimeout;
    // A backup the caller made itself (backup then false): where it is and
    // what it holds, for the comparison after the download.
    std::string madeBackupPath;
    std::shared_ptr<const KeyboardProfile> madeBackup;
};

// The keyboard's key and light tables after a download, against the backup.
enum class SettingsAfter {
    NotCompared,  // no download, no backup, or the keyboard did not answer
    Unreadable,   // the keyboard answered, but its tables could not be read
    Same,
    Differ,  // e.g. a firmware that starts with factory tables
};

struct FirmwareOutcome {
    FirmwareResult result = FirmwareResult::Failed;
    FirmwareCheck check;          // the problem when Refused
    std::string backupPath;       // the backup written, when there is one
    FileReadFailure readFailure;  // why the file could not be read, when CannotOpen
    // The version before sending (when the keyboard answered) and after the
    // download (when it answered again within returnTimeout).
    std::optional<std::string> versionBefore;
    std::optional<std::string> versionAfter;
    SettingsAfter settings = SettingsAfter::NotCompared;
    // What the backup holds, for writing it back.
    std::shared_ptr<const KeyboardProfile> backup;

    // Downloaded, and the keyboard answered again afterwards.
    bool keyboardBack() const { return result == FirmwareResult::Downloaded && versionAfter.has_value(); }
};

// Runs the job on the open device, on the caller's thread.
FirmwareOutcome runFirmwareJob(CVrelHWI& device, const FirmwareJob& job);
// The same for a text already read (job.path is not used).
FirmwareOutcome sendFirmwareText(CVrelHWI& device, const std::string& text, const FirmwareJob& job);

// Reads the keyboard's key table (and, with lights, its light table) and
// compares them with the backup.
SettingsAfter compareWithKeyboard(CVrelHWI& device, const KeyboardProfile& backup, bool lights);

// Reads a whole regular file of at most maxSize bytes; false otherwise, with
// the reason in failure when given.
bool readFirmwareFile(const std::string& path, std::string& text,
                      std::uintmax_t maxSize = kMaxFirmwareFileSize, FileReadFailure* failure = nullptr);

}  // namespace talvane68
