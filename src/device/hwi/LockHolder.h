#pragma once

// Who stands in the way when an opener did not get the keyboard's one write
// access: another process of ours (Talvane68, talvane68ctl, or any program
// using the device library), a program that is not ours holding our lock
// file, or a lock file we refuse to use at all.

#include <string>

namespace talvane68 {

enum class LockHolderKind {
    None,      // the opener holds the lock itself (or there is no lock)
    Ours,      // a process using this device library holds it
    Foreign,   // a program that is not ours holds the lock file
    Unusable,  // the lock file or its folder is not safely ours
};

struct LockHolder {
    LockHolderKind kind = LockHolderKind::None;
    int pid = 0;           // the holding process; 0 when unknown
    std::string program;   // its name (/proc/PID/comm); empty when unknown
    std::string lockFile;  // the lock file's path
    std::string problem;   // Unusable: what is wrong, e.g. "it is a symbolic link"
};

}  // namespace talvane68
