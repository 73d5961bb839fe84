#include "deviceops/FirmwareJob.h"

#include "deviceops/FirmwareBackup.h"
#include "deviceops/ProfileTransfers.h"
#include "deviceops/SettingsComparison.h"

namespace talvane68 {

bool readFirmwareFile(const std::string& path, std::string& text, std::uintmax_t maxSize,
                      FileReadFailure* failure) {
    FileReadFailure why;
    const bool ok = readRegularFile(path, maxSize, text, why);
    if (failure != nullptr) {
        *failure = why;
    }
    return ok;
}

FirmwareOutcome runFirmwareJob(CVrelHWI& device, const FirmwareJob& job) {
    FirmwareOutcome outcome;
    std::string text;
    // No file chosen has no system reason to give.
    if (job.path.empty() || !readFirmwareFile(job.path, text, kMaxFirmwareFileSize, &outcome.readFailure)) {
        outcome.result = FirmwareResult::CannotOpen;
        return outcome;
    }
    return sendFirmwareText(device, text, job);
}

FirmwareOutcome sendFirmwareText(CVrelHWI& device, const std::string& text, const FirmwareJob& job) {
    FirmwareOutcome outcome;
    if (text.size() > kMaxFirmwareFileSize) {
        outcome.result = FirmwareResult::CannotOpen;
        return outcome;
    }
    const int size = static_cast<int>(text.size());
    // Checked before the backup: a wrong file costs no keyboard traffic.
    outcome.check = CheckFirmwareText(text.c_str(), size);
    if (!outcome.check.ok()) {
        outcome.result = FirmwareResult::Refused;
        return outcome;
    }
    outcome.versionBefore = readVersionText(device);
    if (job.backup) {
        std::shared_ptr<KeyboardProfile> backup;
        outcome.backupPath = backupKeyboard(device, job.backupFolder, job.backupColours, nullptr, &backup);
        if (outcome.backupPath.empty()) {
            outcome.result = FirmwareResult::BackupFailed;
            return outcome;
        }
        outcome.backup = std::move(backup);
    } else if (job.madeBackup) {
        outcome.backupPath = job.madeBackupPath;
        outcome.backup = job.madeBackup;
    }
    // std::string keeps a zero byte after its text, which the library reads up to.
    const bool sent = device.WriteFirmwareToKeyboard(text.c_str(), size, job.progressWindow);
    outcome.result = sent ? FirmwareResult::Downloaded : FirmwareResult::Failed;
    if (!sent) {
        return outcome;
    }
    outcome.versionAfter = awaitKeyboard(device, job.returnTimeout);
    if (outcome.versionAfter && outcome.backup) {
        outcome.settings = compareWithKeyboard(device, *outcome.backup, !job.backupColours.has_value());
    }
    return outcome;
}

SettingsAfter compareWithKeyboard(CVrelHWI& device, const KeyboardProfile& backup, bool lights) {
    // Read over the defaults, as the backup was, so that both sides hold
    // the same for keys the keyboard leaves unset.
    auto now = std::make_unique<KeyboardProfile>();
    now->buildKeyTables();
    now->restoreDefaults();
    if (!readKeysFromDevice(*now, device, nullptr) || (lights && !readLightsFromDevice(*now, device))) {
        return SettingsAfter::Unreadable;
    }
    return compareSettings(backup, *now, lights).none() ? SettingsAfter::Same : SettingsAfter::Differ;
}

}  // namespace talvane68
