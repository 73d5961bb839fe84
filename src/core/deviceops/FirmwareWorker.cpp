/*
 * Runs one firmware download at a time on a thread of its own. start checks m_running and takes
 * the TransferGate pass under the mutex, builds a FirmwareJob from the profile, and hands the job
 * and the pass to run on a new thread. run clears the device's cancel flag and runs the job. Then,
 * under the mutex, it stores the outcome, clears m_running and gives the pass back, and only after
 * that posts WM_DEVICE_DONE to the window the job captured. wait and the destructor join the
 * thread outside the lock.
 */
#include "deviceops/FirmwareWorker.h"

#include "deviceops/FirmwareBackup.h"
#include "profile/KeyboardProfile.h"
#include "xml/TextCodec.h"

namespace talvane68 {

FirmwareWorker::~FirmwareWorker() {
    // A std::thread that is still joinable when destroyed terminates the program, and run uses
    // this object, so the thread must end first.
    wait();
}

FirmwareWorker& FirmwareWorker::shared() {
    static FirmwareWorker worker;
    return worker;
}

bool FirmwareWorker::start(KeyboardProfile& profile, bool withBackup) {
    std::lock_guard lock(m_mutex);
    if (m_running) {
        return false;
    }
    // m_running is checked first, so a refused start leaves the gate and the worker as they were.
    TransferGate::Pass pass = TransferGate::shared().tryEnter(Transfer::Firmware);
    if (!pass) {
        return false;
    }
    // A finished worker only has its post left to make, so joining is quick.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    FirmwareJob job;
    job.path = TextCodec::utf8FromUtf16(profile.firmwarePath);
    job.backup = withBackup;
    job.backupFolder = m_backupFolderSet ? m_backupFolder : defaultBackupFolder();
    job.progressWindow = profile.progressWindow;
    if (!hasBacklight(profile.deviceType)) {
        job.backupColours = profile.keyColor;
    }
    m_running = true;
    // The pass moves into the thread, so the gate stays held until run releases it.
    m_thread = std::thread(&FirmwareWorker::run, this, &profile, std::move(job), std::move(pass));
    return true;
}

bool FirmwareWorker::isRunning() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

void FirmwareWorker::wait() {
    std::thread finished;
    {
        std::lock_guard lock(m_mutex);
        // The thread is joined outside the lock because run needs the mutex to finish; joining
        // while holding it would deadlock.
        finished = std::move(m_thread);
    }
    if (finished.joinable()) {
        finished.join();
    }
}

FirmwareOutcome FirmwareWorker::lastOutcome() const {
    std::lock_guard lock(m_mutex);
    return m_outcome;
}

std::string FirmwareWorker::backupFolder() const {
    std::lock_guard lock(m_mutex);
    return m_backupFolderSet ? m_backupFolder : defaultBackupFolder();
}

void FirmwareWorker::setBackupFolder(std::string folder) {
    std::lock_guard lock(m_mutex);
    m_backupFolder = std::move(folder);
    m_backupFolderSet = true;
}

void FirmwareWorker::run(KeyboardProfile* profile, FirmwareJob job, TransferGate::Pass pass) {
    profile->device.setCancelled(false);
    const FirmwareOutcome outcome = runFirmwareJob(profile->device, job);
    {
        std::lock_guard lock(m_mutex);
        m_outcome = outcome;
        m_running = false;
        // m_running and the pass change under the same lock, so a start never sees the worker idle
        // while the gate is still held.
        pass.release();
    }
    postMessage(job.progressWindow, WM_DEVICE_DONE, static_cast<WParam>(outcome.result), 0);
}

}  // namespace talvane68
