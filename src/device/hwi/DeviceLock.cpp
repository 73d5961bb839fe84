#include "hwi/DeviceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace talvane68 {

namespace {

constexpr const char* kMark = "talvane68 pid ";
// A holder of ours writes its pid right after taking the lock; a lock that
// does not show it is looked at this many times, this far apart.
constexpr int kHolderLooks = 10;
constexpr auto kHolderLookStep = std::chrono::milliseconds(20);

std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string homeDirectory() {
    std::string home = absoluteEnv("HOME");
    if (home.empty()) {
        const passwd* pw = ::getpwuid(::geteuid());
        if (pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
            home = pw->pw_dir;
        }
    }
    return home;
}

// Makes path and any missing folder above it, each 0700. False with errno
// when one cannot be made; folders that exist already are left as they are.
bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && folder.back() != '/' && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

bool isPrivateFolderOfOurs(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The pid a holder of ours wrote into the lock file; 0 when there is none.
int markedPid(int fd) {
    char text[64] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const std::size_t markLength = std::strlen(kMark);
    if (n <= static_cast<ssize_t>(markLength) || std::strncmp(text, kMark, markLength) != 0) {
        return 0;
    }
    const long pid = std::strtol(text + markLength, nullptr, 10);
    return pid > 0 && pid < (1L << 30) ? static_cast<int>(pid) : 0;
}

// The process holding a flock on the file (from /proc/locks); 0 when the
// lock is not listed (released, or its holder is not visible from here).
int flockHolder(const struct stat& file) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        char kind[16] = {};
        int pid = 0;
        unsigned major = 0;
        unsigned minor = 0;
        unsigned long inode = 0;
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:131 0 EOF"; waiters show "->" as their kind.
        if (std::sscanf(line.c_str(), "%*d: %15s %*s %*s %d %x:%x:%lu", kind, &pid, &major, &minor, &inode) ==
                5 &&
            std::strcmp(kind, "FLOCK") == 0 && major == ::major(file.st_dev) &&
            minor == ::minor(file.st_dev) && inode == file.st_ino) {
            return pid;
        }
    }
    return 0;
}

bool processExists(int pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string programName(int pid) {
    if (pid <= 0) {
        return {};
    }
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

DeviceLock::DeviceLock(const std::string& devicePath, const std::string& directory) {
    std::string dir = directory;
    if (dir.empty()) {
        std::string problem;
        dir = defaultDirectory(problem);
        if (!problem.empty()) {
            m_lockFile = dir + "/" + lockFileName(devicePath);
            refuse(problem);
            return;
        }
    }
    take(dir, lockFileName(devicePath));
}

DeviceLock::DeviceLock(const File& file) {
    take(file.directory, file.name);
}

DeviceLock::~DeviceLock() {
    release();
}

void DeviceLock::release() {
    if (m_fd >= 0) {
        // An empty file tells the next opener that no process of ours holds it.
        if (::ftruncate(m_fd, 0) != 0) {
            // The mark stays; the flock goes with the descriptor all the same.
        }
        ::close(m_fd);
        m_fd = -1;
    }
}

void DeviceLock::take(const std::string& directory, const std::string& name) {
    m_lockFile = directory + "/" + name;
    m_holder.lockFile = m_lockFile;
    // O_NONBLOCK: a FIFO planted under the name must not hold the open up.
    const int fd = ::open(m_lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        refuse(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return;
    }
    struct stat st {};
    const char* problem = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        problem = "it belongs to another user";
    } else if (st.st_nlink != 1) {
        // Another name for a file of ours: taking the lock would truncate it.
        problem = "it has more than one link";
    }
    if (problem != nullptr) {
        ::close(fd);
        refuse(problem);
        return;
    }
    if (!lockOrFindHolder(fd)) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_holder = LockHolder{};
    m_holder.lockFile = m_lockFile;
    writeMark();
}

void DeviceLock::refuse(const std::string& problem) {
    m_holder.kind = LockHolderKind::Unusable;
    m_holder.lockFile = m_lockFile;
    m_holder.problem = problem;
}

bool DeviceLock::lockOrFindHolder(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    for (int look = 1;; ++look) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        // Ours: the pid in the file is the process the kernel lists as the
        // holder (or, where /proc/locks does not show it, a live process).
        const int marked = markedPid(fd);
        const int locker = flockHolder(st);
        const bool ours = marked > 0 && (locker > 0 ? locker == marked : processExists(marked));
        if (ours || look == kHolderLooks) {
            m_holder.kind = ours ? LockHolderKind::Ours : LockHolderKind::Foreign;
            m_holder.pid = ours ? marked : locker;
            m_holder.program = programName(m_holder.pid);
            return false;
        }
        std::this_thread::sleep_for(kHolderLookStep);
    }
}

void DeviceLock::writeMark() {
    const std::string mark = kMark + std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_fd, 0) != 0 ||
        ::pwrite(m_fd, mark.data(), mark.size(), 0) != static_cast<ssize_t>(mark.size())) {
        // Without the mark a second opener takes us for another program; the
        // lock itself holds all the same.
    }
}

std::string DeviceLock::lockFileName(const std::string& devicePath) {
    std::string name = "talvane68-";
    for (char c : devicePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name + ".lock";
}

std::string DeviceLock::defaultDirectory(std::string& problem) {
    problem.clear();
    const std::string runtime = absoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty() && isPrivateFolderOfOurs(runtime)) {
        return runtime;
    }
    std::string cache = absoluteEnv("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = homeDirectory();
        if (home.empty()) {
            problem = "there is no home folder for it";
            return "~/.cache/talvane68";
        }
        cache = home + "/.cache";
    }
    const std::string folder = cache + "/talvane68";
    if (!makeFolders(folder)) {
        problem = std::string("its folder cannot be created: ") + std::strerror(errno);
        return folder;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        problem = errno == ELOOP || errno == ENOTDIR
                      ? "its folder is a symbolic link or not a folder"
                      : std::string("its folder cannot be opened: ") + std::strerror(errno);
    } else if (st.st_uid != ::geteuid()) {
        problem = "its folder belongs to another user";
    } else if ((st.st_mode & 077) != 0) {
        ::fchmod(fd, 0700);  // our own folder: only we need to enter it
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return folder;
}

}  // namespace talvane68
