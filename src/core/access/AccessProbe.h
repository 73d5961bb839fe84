#pragma once

// Gathers AccessFindings from the machine: the interfaces an enumerator
// lists (the hidapi one, or the virtual keyboard's), an open of each, the
// device nodes' owner, mode and ACL, the udev rule folders and the session.

#include <string>
#include <vector>

#include "access/AccessFindings.h"
#include "hwi/DeviceChannel.h"

namespace talvane68::access {

struct ProbeSettings {
    // The folder of the running program: a copy of the rule is looked for
    // beside it and in ../lib/udev/rules.d/.
    std::string programDir;
    // Where udev reads rules from, in its order of precedence.
    std::vector<std::string> ruleFolders = {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d",
                                            "/lib/udev/rules.d"};
    std::string sessionType;
    std::string display;
    std::string waylandDisplay;

    // Session values from the environment, the rest as above.
    static ProbeSettings fromEnvironment(const std::string& programDir);
};

AccessFindings collectFindings(DeviceEnumerator& enumerator, const ProbeSettings& settings);
// Only the udev rule's part of the findings: where it is installed, where it
// was looked for, and a copy to install.
void findRule(AccessFindings& findings, const ProbeSettings& settings);

// The configuration interface alone: found or not, the errno of its open,
// and who holds its write lock when an open here cannot take it. Quick
// enough for a program that could not talk to the keyboard.
struct KeyboardAccess {
    bool found = false;
    int openError = 0;
    LockHolder lockHolder;
    bool refused() const { return found && isAccessRefused(openError); }
};
KeyboardAccess probeKeyboardAccess(DeviceEnumerator& enumerator);

// A copy of the rule next to the program (build tree) or in its
// ../lib/udev/rules.d/ (installed tree); empty when there is none.
std::string findRuleSource(const std::string& programDir);

// The folder of the running program, from /proc/self/exe.
std::string currentProgramDir();

}  // namespace talvane68::access
