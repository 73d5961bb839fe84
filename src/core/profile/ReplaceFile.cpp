#include "profile/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <random>
#include <vector>

#include "language/InterfaceLanguage.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

using Kind = FileWriteFailure::Kind;

// Links followed in a row before the path counts as a loop.
constexpr int kMaxLinkHops = 40;
constexpr std::string_view kMark = ".talvane68-save-";
constexpr std::size_t kRandomLength = 8;
// A temporary file this old whose save holds no lock on it was left by a save
// that was cut short.
constexpr auto kLeftoverAge = std::chrono::hours(1);

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset(other.m_fd);
            other.m_fd = -1;
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

ReplaceFileHooks& hooks() {
    static ReplaceFileHooks h;
    return h;
}

bool fail(FileWriteFailure& failure, Kind kind, int error, std::string component = {}) {
    failure.kind = kind;
    failure.systemError = error;
    failure.component = std::move(component);
    return false;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The components of a path, without empty ones and ".".
std::deque<std::string> componentsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    return parts;
}

Fd openFolder(const char* path) {
    return Fd(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Where a save lands: the folder, open, and the name in it.
struct Place {
    Fd folder;
    std::string folderPath;  // as the user would name it, for messages
    std::string name;
};

// Walks path a component at a time from "/" or the working folder, so that
// no link is followed without mayFollowLink's consent, on the way or at the
// end. A missing last component is fine: the save creates it.
bool locate(const std::string& path, Place& place, FileWriteFailure& failure) {
    std::deque<std::string> parts = componentsOf(path);
    const bool absolute = !path.empty() && path.front() == '/';
    Fd folder = openFolder(absolute ? "/" : ".");
    std::string shown = absolute ? "/" : "";
    if (!folder) {
        return fail(failure, Kind::System, errno, shown.empty() ? "." : shown);
    }
    int hops = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        const std::string here = joined(shown, part);
        struct stat st {};
        if (::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                place = Place{std::move(folder), shown, part};
                return true;
            }
            return fail(failure, Kind::System, errno, here);
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folderStat {};
            if (::fstat(folder.get(), &folderStat) != 0) {
                return fail(failure, Kind::System, errno, shown);
            }
            if (!mayFollowLink(folderStat, st, ::geteuid())) {
                return fail(failure, Kind::LinkRefused, EACCES, here);
            }
            if (++hops > kMaxLinkHops) {
                return fail(failure, Kind::System, ELOOP, here);
            }
            std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
            const ssize_t n = ::readlinkat(folder.get(), part.c_str(), target.data(), target.size());
            if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
                return fail(failure, Kind::System, n < 0 ? errno : ENAMETOOLONG, here);
            }
            const std::string destination(target.data(), static_cast<std::size_t>(n));
            std::deque<std::string> more = componentsOf(destination);
            parts.insert(parts.begin(), more.begin(), more.end());
            if (!destination.empty() && destination.front() == '/') {
                folder = openFolder("/");
                shown = "/";
            }
            if (parts.empty()) {
                return fail(failure, Kind::System, EISDIR, here);  // the link leads to a folder
            }
            continue;
        }
        if (last) {
            place = Place{std::move(folder), shown, part};
            return true;
        }
        Fd next(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            if (errno == ELOOP && ++hops <= kMaxLinkHops) {
                parts.push_front(part);  // it became a link since it was looked at
                continue;
            }
            return fail(failure, Kind::System, errno, here);
        }
        // A folder on the way is held to the rule for links: in a folder
        // others may write to, another user's folder could hold their link.
        struct stat outer {};
        struct stat inner {};
        if (::fstat(folder.get(), &outer) != 0 || ::fstat(next.get(), &inner) != 0) {
            return fail(failure, Kind::System, errno, here);
        }
        if (!mayFollowLink(outer, inner, ::geteuid())) {
            return fail(failure, Kind::FolderRefused, EACCES, here);
        }
        folder = std::move(next);
        shown = here;
    }
    // "/", "." or "": a folder, not a file.
    return fail(failure, Kind::System, path.empty() ? ENOENT : EISDIR);
}

std::string randomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        suffix += kLetters[pick(generator)];
    }
    return suffix;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in folder is still the file open as fd.
bool nameIsOurs(int folder, const std::string& name, int fd) {
    struct stat named {};
    struct stat opened {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           sameFile(named, opened);
}

// Removes temporary files of earlier saves of the target that were cut
// short: named as ours, regular, ours, old, and not locked by a save still
// running (a save holds a lock on its temporary file until it is renamed; a
// killed one holds none).
void removeLeftovers(int folder, const std::string& targetName) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return;
    }
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr) {
        ::close(listed);
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryNameFor(entry->d_name, targetName)) {
            candidates.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    const auto oldest = std::chrono::system_clock::now() - kLeftoverAge;
    for (const std::string& candidate : candidates) {
        const Fd fd(::openat(folder, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_nlink != 1) {
            continue;
        }
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
        if (modified > oldest || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (nameIsOurs(folder, candidate, fd.get())) {
            ::unlinkat(folder, candidate.c_str(), 0);
        }
    }
}

// A file for the new content, open for writing and locked: unnamed in the
// folder when the file system offers it (nothing to leave behind if we are
// killed), else under a fresh temporary name.
struct Temporary {
    Fd fd;
    std::string name;          // empty while unnamed
    bool unnamedFailed = false;  // the unnamed file could not be made or named
};

bool createTemporary(const Place& place, bool unnamed, Temporary& temp, FileWriteFailure& failure) {
    // 0666: the umask decides a new file's permissions, as for any new file.
    if (unnamed) {
        temp.fd.reset(::openat(place.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (!temp.fd) {
            temp.unnamedFailed = true;
            return fail(failure, Kind::System, errno);
        }
    } else {
        for (int attempt = 0; attempt < 100 && !temp.fd; ++attempt) {
            temp.name = "." + place.name + std::string(kMark) + randomSuffix();
            temp.fd.reset(::openat(place.folder.get(), temp.name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!temp.fd && errno != EEXIST) {
                return fail(failure, Kind::System, errno);
            }
        }
        if (!temp.fd) {
            return fail(failure, Kind::System, EEXIST);
        }
        if (hooks().named) {
            hooks().named(joined(place.folderPath, temp.name));
        }
    }
    // Held until the rename, so that another save's clean-up leaves this file alone.
    ::flock(temp.fd.get(), LOCK_EX | LOCK_NB);
    return true;
}

// Gives an unnamed temporary file its temporary name; errno when it cannot.
bool nameTemporary(const Place& place, Temporary& temp) {
    const std::string self = "/proc/self/fd/" + std::to_string(temp.fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + place.name + std::string(kMark) + randomSuffix();
        // AT_EMPTY_PATH needs a privilege; the /proc link does not.
        if (::linkat(temp.fd.get(), "", place.folder.get(), name.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST &&
             ::linkat(AT_FDCWD, self.c_str(), place.folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)) {
            temp.name = std::move(name);
            if (hooks().named) {
                hooks().named(joined(place.folderPath, temp.name));
            }
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

// Writes, syncs and names the temporary file; false with failure.
bool fillTemporary(const Place& place, const FileContentWriter& write, mode_t keptMode, bool unnamed,
                   Temporary& temp, FileWriteFailure& failure) {
    if (!createTemporary(place, unnamed, temp, failure)) {
        return false;
    }
    // A replaced file keeps its permissions; a new one has the umask's.
    errno = 0;
    if ((keptMode != 0 && ::fchmod(temp.fd.get(), keptMode) != 0) || !write(temp.fd.get())) {
        return fail(failure, Kind::System, errno != 0 ? errno : EIO);
    }
    // The bytes are durable before the rename makes them the file.
    if (::fsync(temp.fd.get()) != 0 && errno != EINVAL) {
        return fail(failure, Kind::System, errno);
    }
    if (temp.name.empty() && !nameTemporary(place, temp)) {
        temp.unnamedFailed = true;
        return fail(failure, Kind::System, errno);
    }
    return true;
}

}  // namespace

std::u16string fileWriteFailureText(const FileWriteFailure& failure, std::string_view language) {
    const auto pick = [&](const char16_t* zh, const char16_t* en) {
        return std::u16string(Bilingual{zh, en}.in(language));
    };
    const std::u16string component = TextCodec::utf16FromUtf8(failure.component);
    switch (failure.kind) {
        case Kind::None:
            break;
        case Kind::System: {
            // A missing name on the way is a folder that is not there.
            const std::u16string reason = failure.systemError == ENOENT
                                              ? pick(u"文件夹不存在", u"no such folder")
                                              : systemErrorText(failure.systemError, language);
            return component.empty() ? reason : component + u": " + reason;
        }
        case Kind::LinkRefused:
            return component + pick(u" 是他人在共享文件夹中创建的符号链接",
                                    u" is another user's symbolic link in a folder others can write to");
        case Kind::FolderRefused:
            return component + pick(u" 是他人在共享文件夹中创建的文件夹",
                                    u" is another user's folder in a folder others can write to");
        case Kind::Replaced:
            return pick(u"临时文件在写入时被替换", u"the temporary file was replaced while it was written");
        case Kind::NotRegular:
            return pick(u"不是普通文件", u"not a regular file");
    }
    return {};
}

bool mayFollowLink(const struct stat& folder, const struct stat& link, uid_t follower) {
    const bool shared = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !shared || link.st_uid == follower || link.st_uid == 0 || link.st_uid == folder.st_uid;
}

bool isTemporaryNameFor(std::string_view name, std::string_view targetName) {
    const std::size_t stem = 1 + targetName.size() + kMark.size();
    if (targetName.empty() || name.size() != stem + kRandomLength || name[0] != '.' ||
        name.substr(1, targetName.size()) != targetName || name.substr(1 + targetName.size(), kMark.size()) != kMark) {
        return false;
    }
    for (char c : name.substr(stem)) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

bool replaceFile(const std::string& path, const FileContentWriter& write, FileWriteFailure* failureOut) {
    FileWriteFailure ignored;
    FileWriteFailure& failure = failureOut != nullptr ? *failureOut : ignored;
    failure = FileWriteFailure{};
    Place place;
    if (!locate(path, place, failure)) {
        return false;
    }
    const int folder = place.folder.get();
    mode_t keptMode = 0;
    struct stat existing {};
    if (::fstatat(folder, place.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return fail(failure, Kind::System, EISDIR);
        }
        if (!S_ISREG(existing.st_mode)) {
            // A device or a FIFO stays what it is: a save never puts a file in its place.
            return fail(failure, Kind::NotRegular, 0);
        }
        keptMode = existing.st_mode & 07777;
    }
    removeLeftovers(folder, place.name);

    Temporary temp;
    bool filled = fillTemporary(place, write, keptMode, hooks().unnamedFiles, temp, failure);
    const int unnamedError = failure.systemError;
    if (!filled && temp.unnamedFailed &&
        (unnamedError == EOPNOTSUPP || unnamedError == EISDIR || unnamedError == EINVAL ||
         unnamedError == ENOENT || unnamedError == EPERM || unnamedError == EXDEV)) {
        // No unnamed files here (or no way to name one): a named temporary file.
        temp = Temporary{};
        failure = FileWriteFailure{};
        filled = fillTemporary(place, write, keptMode, false, temp, failure);
    }
    if (filled && !nameIsOurs(folder, temp.name, temp.fd.get())) {
        // Someone swapped our name for another file: what it names now is not ours to rename or remove.
        return fail(failure, Kind::Replaced, EACCES);
    }
    if (filled && ::renameat(folder, temp.name.c_str(), folder, place.name.c_str()) != 0) {
        filled = fail(failure, Kind::System, errno);
    }
    if (!filled) {
        if (!temp.name.empty() && temp.fd && nameIsOurs(folder, temp.name, temp.fd.get())) {
            ::unlinkat(folder, temp.name.c_str(), 0);
        }
        return false;
    }
    // Make the rename itself durable; a failure here leaves a whole file either way.
    const Fd synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced) {
        ::fsync(synced.get());
    }
    return true;
}

void setReplaceFileHooks(ReplaceFileHooks newHooks) {
    hooks() = std::move(newHooks);
}

}  // namespace talvane68
