#pragma once

// What was found out about using the keyboard from this account: its HID
// interfaces, whether each opens, who may open the device nodes, the udev
// rule, and the session's display server. Plain data, so a diagnosis can be
// made from made-up findings as well as from the machine's.

#include <cerrno>
#include <string>
#include <vector>

#include "hwi/LockHolder.h"

namespace talvane68::access {

constexpr const char* kRuleFileName = "70-talvane68.rules";

// Owner, mode and ACL of a device node.
struct NodeAccess {
    bool known = false;  // false: not a file (virtual keyboard) or stat failed
    std::string owner;
    std::string group;
    unsigned mode = 0;                  // permission bits, e.g. 0600
    std::vector<std::string> aclUsers;  // users named in the node's ACL, "name:rw"
    bool userInAcl = false;             // the current user has an ACL entry
};

struct InterfaceFinding {
    std::string node;  // "/dev/hidraw4", or the virtual keyboard's name
    unsigned productId = 0;
    int interfaceNumber = -1;
    // Interface 1 of one of the keyboard's product IDs: what the program opens.
    bool configuration = false;
    bool checked = false;  // an open was tried
    int openError = 0;     // errno of opening it for reading and writing; 0: it opened
    // It opened, but another program holds the keyboard's one write access
    // (or the lock file cannot be used): lockHolder says which.
    bool lockHeldElsewhere = false;
    LockHolder lockHolder;
    NodeAccess access;
};

struct AccessFindings {
    std::vector<InterfaceFinding> interfaces;  // every interface of vendor 0483, in enumeration order
    std::string user;
    std::string installedRule;             // where udev reads the rule from; empty: not installed
    std::vector<std::string> ruleFolders;  // where it was looked for
    std::string ruleSource;                // a copy of the rule to install; empty: none found
    std::string sessionType;               // XDG_SESSION_TYPE
    std::string display;                   // DISPLAY
    std::string waylandDisplay;            // WAYLAND_DISPLAY

    // The interface the program opens: the first configuration interface.
    const InterfaceFinding* configuration() const {
        for (const InterfaceFinding& i : interfaces) {
            if (i.configuration) {
                return &i;
            }
        }
        return nullptr;
    }
};

// True for the errno values that mean "not allowed".
inline bool isAccessRefused(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace talvane68::access
