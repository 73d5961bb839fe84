/*
 * Probes the machine for what decides whether this account can use the keyboard. collectFindings
 * walks the enumerator's interface paths and keeps those of the keyboard's vendor. It opens the
 * first configuration interface the way the program does and the other device files with a plain
 * open, and records each node's owner, mode and ACL. It then adds the udev rule search and the
 * session values from ProbeSettings. probeKeyboardAccess does only the configuration open, for a
 * quick answer, and diagnose turns the findings into text.
 */
#include "access/AccessProbe.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hwi/KeyboardModel.h"

namespace talvane68::access {
namespace {

// One HID interface path "\\?\hid#vid_0483&pid_4025&mi_01#NODE" taken apart
// (readInterfacePath), with its numbers read.
struct PathParts {
    unsigned vendorId = 0;
    unsigned productId = 0;
    int interfaceNumber = -1;
    std::string node;
};

PathParts partsOf(const std::u16string& path) {
    const InterfacePath read = readInterfacePath(path);
    PathParts parts;
    // A path missing its vendor or product leaves every field at its default: vendor 0, product 0,
    // interface -1 and an empty node.
    if (read.vendor.empty() || read.product.empty()) {
        return parts;
    }
    parts.vendorId = hexValue(read.vendor);
    parts.productId = hexValue(read.product);
    parts.interfaceNumber = read.interfaceNumber;
    // The node runs to the end (hidraw paths) or to the next '#' (the virtual
    // keyboard's instance id, then a class id); paths are ASCII.
    for (char16_t c : read.node) {
        // Any non-ASCII unit becomes '?' rather than being truncated to a byte.
        parts.node += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return parts;
}

bool isKeyboardProduct(unsigned productId) {
    // Ids above 0xFFFF are rejected before the 16-bit cast, which would otherwise wrap, e.g.
    // 0x14025 to 0x4025.
    return productId <= 0xFFFF && keyboardModelOfProduct(static_cast<std::uint16_t>(productId)) != nullptr;
}

std::string userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    // Without a passwd entry the numeric uid is used instead, e.g. "1000".
    return pw != nullptr ? pw->pw_name : std::to_string(uid);
}

std::string groupName(gid_t gid) {
    const group* gr = ::getgrgid(gid);
    return gr != nullptr ? gr->gr_name : std::to_string(gid);
}

// The named-user entries of a POSIX access ACL (the kernel's xattr form:
// a 4-byte version, then 8-byte entries of tag, permissions and id).
void readAcl(const std::string& node, NodeAccess& access) {
    std::uint8_t buffer[1024];
    const ssize_t size = ::getxattr(node.c_str(), "system.posix_acl_access", buffer, sizeof buffer);
    constexpr std::uint16_t kNamedUser = 0x02;
    // The loop starts past the 4-byte header and reads only whole 8-byte entries. A failed
    // getxattr returns -1, so an unreadable node, or a header alone, gives no entries. Example: a
    // size of 28 holds three entries, at 4, 12 and 20.
    for (ssize_t at = 4; size > 4 && at + 8 <= size; at += 8) {
        std::uint16_t tag = 0;
        std::uint16_t perm = 0;
        std::uint32_t id = 0;
        std::memcpy(&tag, buffer + at, 2);
        std::memcpy(&perm, buffer + at + 2, 2);
        std::memcpy(&id, buffer + at + 4, 4);
        if (tag != kNamedUser) {
            continue;
        }
        std::string entry = userName(id) + ":";
        // Bit 4 is read and bit 2 is write, giving e.g. "1000:r-" for a uid with no name and read
        // access only.
        entry += (perm & 4) ? 'r' : '-';
        entry += (perm & 2) ? 'w' : '-';
        access.aclUsers.push_back(entry);
        // The effective uid is compared here, the same id collectFindings reports as the user.
        if (id == ::geteuid()) {
            access.userInAcl = true;
        }
    }
}

NodeAccess nodeAccess(const std::string& node) {
    NodeAccess access;
    struct stat st {};
    // Only absolute paths are passed to stat. A virtual keyboard's name, or a failed stat, leaves
    // known false and every other field empty.
    if (node.empty() || node[0] != '/' || ::stat(node.c_str(), &st) != 0) {
        return access;
    }
    access.known = true;
    access.owner = userName(st.st_uid);
    access.group = groupName(st.st_gid);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type.
    access.mode = st.st_mode & 07777;
    readAcl(node, access);
    return access;
}

// errno of opening a device node for reading and writing; 0 when it opens.
int tryOpenNode(const std::string& node) {
    // The open is non-blocking so the probe does not wait on the device. The descriptor is closed
    // at once, since only the errno matters.
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

ProbeSettings ProbeSettings::fromEnvironment(const std::string& programDir) {
    ProbeSettings settings;
    settings.programDir = programDir;
    settings.sessionType = envText("XDG_SESSION_TYPE");
    settings.display = envText("DISPLAY");
    settings.waylandDisplay = envText("WAYLAND_DISPLAY");
    return settings;
}

AccessFindings collectFindings(DeviceEnumerator& enumerator, const ProbeSettings& settings) {
    AccessFindings findings;
    findings.user = userName(::geteuid());
    for (const std::u16string& path : enumerator.interfacePaths()) {
        const PathParts parts = partsOf(path);
        if (parts.vendorId != kKeyboardVendorId) {
            continue;
        }
        InterfaceFinding finding;
        finding.node = parts.node;
        finding.productId = parts.productId;
        finding.interfaceNumber = parts.interfaceNumber;
        // Only the first interface 1 of a keyboard product counts. configuration() runs before
        // this finding is pushed, so it sees only the earlier ones.
        finding.configuration = parts.interfaceNumber == 1 && isKeyboardProduct(parts.productId) &&
                                findings.configuration() == nullptr;
        if (finding.configuration) {
            // Opened as the program opens it, which also tries the write lock.
            const std::unique_ptr<DeviceChannel> channel = enumerator.open(path);
            finding.checked = true;
            finding.openError = channel->openError();
            // An open that succeeded without write access means another holder has the lock.
            finding.lockHeldElsewhere = finding.openError == 0 && !channel->hasWriteAccess();
            finding.lockHolder = channel->lockHolder();
        } else if (!parts.node.empty() && parts.node[0] == '/') {
            finding.checked = true;
            finding.openError = tryOpenNode(parts.node);
        }
        finding.access = nodeAccess(parts.node);
        findings.interfaces.push_back(std::move(finding));
    }
    findRule(findings, settings);
    findings.sessionType = settings.sessionType;
    findings.display = settings.display;
    findings.waylandDisplay = settings.waylandDisplay;
    return findings;
}

void findRule(AccessFindings& findings, const ProbeSettings& settings) {
    findings.ruleFolders = settings.ruleFolders;
    // Clearing first means a second call on the same findings cannot keep an old path. The first
    // folder holding the rule as a regular file wins, in the settings' order.
    findings.installedRule.clear();
    for (const std::string& folder : settings.ruleFolders) {
        const std::string rule = folder + "/" + kRuleFileName;
        if (isFile(rule)) {
            findings.installedRule = rule;
            break;
        }
    }
    findings.ruleSource = findRuleSource(settings.programDir);
}

KeyboardAccess probeKeyboardAccess(DeviceEnumerator& enumerator) {
    KeyboardAccess result;
    for (const std::u16string& path : enumerator.interfacePaths()) {
        const PathParts parts = partsOf(path);
        // Uses the same test as collectFindings' configuration interface, but stops at the first
        // match and does not record whether the lock is held elsewhere.
        if (parts.vendorId == kKeyboardVendorId && parts.interfaceNumber == 1 && isKeyboardProduct(parts.productId)) {
            result.found = true;
            const std::unique_ptr<DeviceChannel> channel = enumerator.open(path);
            result.openError = channel->openError();
            result.lockHolder = channel->lockHolder();
            break;
        }
    }
    return result;
}

std::string findRuleSource(const std::string& programDir) {
    if (programDir.empty()) {
        return {};
    }
    // The copy beside the program is tried before the installed tree's copy. The one found is
    // resolved to an absolute path, and the unresolved path is kept if realpath fails.
    for (const std::string& candidate :
         {programDir + "/" + kRuleFileName, programDir + "/../lib/udev/rules.d/" + kRuleFileName}) {
        if (isFile(candidate)) {
            char resolved[PATH_MAX];
            return ::realpath(candidate.c_str(), resolved) != nullptr ? std::string(resolved) : candidate;
        }
    }
    return {};
}

std::string currentProgramDir() {
    char path[PATH_MAX];
    // One byte is held back because readlink adds no terminator, and the string is built from
    // exactly n bytes. "/usr/bin/talvane68" gives "/usr/bin".
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return {};
    }
    const std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.rfind('/'));
}

}  // namespace talvane68::access
