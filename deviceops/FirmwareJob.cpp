#include "deviceops/FirmwareJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "deviceops/FirmwareBackup.h"

namespace talvane68 {

bool readFirmwareFile(const std::string& path, std::string& text, std::uintmax_t maxSize) {
    text.clear();
    // Opened without blocking so that a FIFO given by mistake cannot hang the
    // worker; the type is checked on the opened file, not on the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uintmax_t>(info.st_size) <= maxSize;
    if (ok) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            ok = n > 0;
            done += ok ? static_cast<std::size_t>(n) : 0;
        }
    }
    ::close(fd);
    if (!ok) {
        text.clear();
    }
    return ok;
}

FirmwareOutcome runFirmwareJob(CVrelHWI& device, const FirmwareJob& job) {
    FirmwareOutcome outcome;
    std::string text;
    if (!readFirmwareFile(job.path, text)) {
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
    if (job.backup) {
        outcome.backupPath = backupKeyboard(device, job.backupFolder);
        if (outcome.backupPath.empty()) {
            outcome.result = FirmwareResult::BackupFailed;
            return outcome;
        }
    }
    // std::string keeps a zero byte after its text, which the library reads up to.
    const bool sent = device.WriteFirmwareToKeyboard(text.c_str(), size, job.progressWindow);
    outcome.result = sent ? FirmwareResult::Downloaded : FirmwareResult::Failed;
    return outcome;
}

}  // namespace talvane68
