#include "profile/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace talvane68 {
namespace {

namespace fs = std::filesystem;

// Links followed in a row before the target counts as a loop.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kTemporarySuffix = 6;  // mkstemp's XXXXXX

std::string folderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The file a save of path replaces: path itself, or where the links at it
// lead. False when a link may not be followed or they loop.
bool resolveTarget(const std::string& path, fs::path& target) {
    fs::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            target = current;
            return true;  // a file, or none yet: it is written here
        }
        struct stat folder {};
        if (::stat(folderOf(current).c_str(), &folder) != 0 || !mayFollowLink(folder, link, ::geteuid())) {
            errno = EACCES;
            return false;
        }
        std::error_code ec;
        const fs::path destination = fs::read_symlink(current, ec);
        if (ec) {
            return false;
        }
        current = destination.is_absolute() ? destination : current.parent_path() / destination;
    }
    errno = ELOOP;
    return false;
}

mode_t newFileMode(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    // A new file gets what the process's umask allows; the mask is read
    // rather than set and restored, which would race with other threads.
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// Removes temporary files of earlier saves of target that were cut short:
// ours, regular, and not locked by a save still running (a save holds a lock
// on its temporary file until it is renamed; a killed one holds none).
void removeLeftovers(const fs::path& target) {
    const std::string folder = folderOf(target);
    const std::string name = target.filename().string();
    std::vector<std::string> candidates;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (isTemporaryNameFor(entry->d_name, name)) {
                candidates.push_back((fs::path(folder) / entry->d_name).string());
            }
        }
        ::closedir(dir);
    }
    for (const std::string& candidate : candidates) {
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(candidate.c_str());
        }
        ::close(fd);
    }
}

bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool mayFollowLink(const struct stat& folder, const struct stat& link, uid_t follower) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == follower || link.st_uid == folder.st_uid;
}

bool isTemporaryNameFor(std::string_view name, std::string_view targetName) {
    const std::size_t stem = targetName.size() + 2;
    if (targetName.empty() || name.size() != stem + kTemporarySuffix || name[0] != '.' ||
        name.substr(1, targetName.size()) != targetName || name[stem - 1] != '.') {
        return false;
    }
    for (char c : name.substr(stem)) {
        if (!isAlphanumeric(c)) {
            return false;
        }
    }
    return true;
}

bool replaceFile(const std::string& path, const std::function<bool(const std::string& temporary)>& write) {
    fs::path target;
    if (!resolveTarget(path, target)) {
        return false;
    }
    removeLeftovers(target);
    std::string temp = (fs::path(folderOf(target)) / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    // Held until the rename, so that another save's clean-up leaves this file alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool ok = ::fchmod(fd, newFileMode(target)) == 0 && write(temp) &&
                    std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
    }
    ::close(fd);
    if (!ok) {
        return false;
    }
    // Make the rename itself durable; a failure here leaves a whole file either way.
    const int dirFd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace talvane68
