/*
 * Finds the folder for backups, names a backup after the local time, and saves the keyboard's key
 * and light tables there as a profile file. backupKeyboard reads into a fresh profile built on the
 * defaults, creates the folder, picks a free name and saves. Every failure goes through one lambda
 * that fills the caller's BackupFailure and yields an empty path.
 */
#include "deviceops/FirmwareBackup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "deviceops/ProfileTransfers.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68 {

std::string defaultBackupFolder() {
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls back to HOME.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/talvane68/backups";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/talvane68/backups";
    }
    return {};
}

std::string backupFileName(const std::tm& localTime) {
    // 48 bytes hold the 26 characters of a name with four-digit year and its terminator; snprintf
    // cuts anything longer rather than overrunning.
    char name[48];
    std::snprintf(name, sizeof name, "backup-%04d%02d%02d-%02d%02d%02d.prf", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                  localTime.tm_sec);
    return name;
}

std::string backupKeyboard(CVrelHWI& device, const std::string& folder, const std::optional<ColourTable>& colours,
                           BackupFailure* why) {
    namespace fs = std::filesystem;
    BackupFailure failure;
    // Moves the gathered failure into why only when the caller gave one, and returns the empty
    // path that every failure returns.
    const auto failed = [&] {
        if (why != nullptr) {
            *why = std::move(failure);
        }
        return std::string();
    };
    // An empty folder is reported as a missing directory (ENOENT) before the keyboard is read.
    if (folder.empty()) {
        failure.save.file.kind = FileWriteFailure::Kind::System;
        failure.save.file.systemError = ENOENT;
        return failed();
    }
    // The tables are read over a profile of their own, so that the program's
    // working profile keeps what the user is editing.
    auto backup = std::make_unique<KeyboardProfile>();
    backup->buildKeyTables();
    backup->restoreDefaults();
    if (colours) {
        backup->keyColor = *colours;
    }
    // With colours given, the light table is not read; a failure of either read sets readFailed
    // and writes nothing.
    if (!readKeysFromDevice(*backup, device, nullptr) ||
        (!colours && !readLightsFromDevice(*backup, device))) {
        failure.readFailed = true;
        return failed();
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        failure.save.file = {FileWriteFailure::Kind::System, error.value(), {}};
        return failed();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = backupFileName(local);
    fs::path path = fs::path(folder) / name;
    // Tries "-2" up to "-99" in place of the name's ".prf" tail; an error while checking, or all
    // taken, ends with that error or EEXIST.
    for (int n = 2; fs::exists(path, error) || error; ++n) {
        if (error || n > 99) {
            failure.save.file = {FileWriteFailure::Kind::System, error ? error.value() : EEXIST, {}};
            return failed();
        }
        path = fs::path(folder) / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".prf");
    }
    if (!saveProfile(*backup, path.string(), &failure.save)) {
        return failed();
    }
    return path.string();
}

}  // namespace talvane68
