#pragma once

// Runs a firmware download (FirmwareJob) on a thread of its own for the
// firmware window, so that the window keeps painting its bar.
//
// The job reads the profile's firmwarePath and sends progress to the
// profile's progressWindow as they are at the start; when it has ended the
// worker posts WM_DEVICE_DONE with the FirmwareResult to that same window,
// whatever window the profile names by then. A download cannot be stopped
// once the first report has gone out, so there is no cancel: windows refuse
// to close while isRunning(), and the download holds the TransferGate from
// start to end, so that nothing else reaches the keyboard meanwhile.

#include <mutex>
#include <string>
#include <thread>

#include "deviceops/FirmwareJob.h"
#include "deviceops/TransferGate.h"

namespace talvane68 {

class KeyboardProfile;

class FirmwareWorker {
public:
    FirmwareWorker() = default;
    ~FirmwareWorker();  // waits for a running download
    FirmwareWorker(const FirmwareWorker&) = delete;
    FirmwareWorker& operator=(const FirmwareWorker&) = delete;

    // The one worker of the program.
    static FirmwareWorker& shared();

    // Starts a download of profile.firmwarePath on profile.device, with a
    // backup into backupFolder() when withBackup (a keyboard without a
    // backlight keeps the profile's colours in it). False, starting nothing,
    // while a download or any other transfer runs (TransferGate). The
    // profile must outlive the download.
    bool start(KeyboardProfile& profile, bool withBackup);

    // True from a successful start until the outcome is known.
    bool isRunning() const;
    // Blocks until a running download has ended.
    void wait();
    // The outcome of the last download that ended.
    FirmwareOutcome lastOutcome() const;

    // Where backups go; defaultBackupFolder() unless set (tests set it).
    std::string backupFolder() const;
    void setBackupFolder(std::string folder);

private:
    void run(KeyboardProfile* profile, FirmwareJob job, TransferGate::Pass pass);

    mutable std::mutex m_mutex;
    std::thread m_thread;
    bool m_running = false;
    FirmwareOutcome m_outcome;
    std::string m_backupFolder;
    bool m_backupFolderSet = false;
};

}  // namespace talvane68
