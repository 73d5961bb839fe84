#pragma once

// The one-writer rule of an opened keyboard: a non-blocking advisory lock
// (flock) on a lock file named after the device path. Whoever holds it may
// write; a second opener, in this or another process, does not get it.
//
// The lock file lives in a folder of the user's own ($XDG_RUNTIME_DIR, else
// $XDG_CACHE_HOME/talvane68 or ~/.cache/talvane68), never under a name other
// users could take first. It is opened without following a symbolic link and
// used only when it is a regular file of ours with no other link. The holder writes
// "talvane68 pid N" into it, so a second opener can tell a process of ours
// from another program holding the file.

#include <string>

#include "hwi/LockHolder.h"

namespace talvane68 {

class DeviceLock {
public:
    // A lock file given by folder and name (the virtual keyboard's "lock").
    struct File {
        std::string directory;
        std::string name;
    };

    // Tries the lock for devicePath in directory (empty: defaultDirectory()).
    // Never blocks for long: a lock held by something not ours is looked at
    // for a moment, in case its holder is one of ours still writing its pid.
    explicit DeviceLock(const std::string& devicePath, const std::string& directory = {});
    explicit DeviceLock(const File& file);
    ~DeviceLock();  // releases the lock
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    bool held() const { return m_fd >= 0; }
    const std::string& lockFile() const { return m_lockFile; }
    // Without the lock: who holds it, or why the file was refused.
    const LockHolder& holder() const { return m_holder; }
    // Lets the lock go before the object ends.
    void release();

    // The lock file's name for a device path: every character outside
    // [A-Za-z0-9._-] becomes '_'.
    static std::string lockFileName(const std::string& devicePath);

    // The folder lock files go to: $XDG_RUNTIME_DIR when it is a folder of
    // ours that only we may enter, else $XDG_CACHE_HOME/talvane68 (or
    // $HOME/.cache/talvane68), created 0700 with any missing parents and
    // refused unless it is a real folder of ours. problem is empty when the folder can be used.
    static std::string defaultDirectory(std::string& problem);

private:
    void take(const std::string& directory, const std::string& name);
    void refuse(const std::string& problem);
    bool lockOrFindHolder(int fd);
    void writeMark();

    std::string m_lockFile;
    int m_fd = -1;
    LockHolder m_holder;
};

}  // namespace talvane68
