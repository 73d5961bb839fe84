// The keyboard's one-writer lock: who gets it, where its file lives, and
// that nobody else's file or link can stand in for it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "hwi/DeviceLock.h"
#include "hwi/HidapiChannel.h"

using namespace talvane68;

namespace {

// Used only when running as root, to give a file or folder to a user other than the one running
// the tests.
constexpr uid_t kOtherUser = 65534;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kernel's short name for this process, which a refused lock must report as the holder's
// program.
std::string ownName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Permission bits of the path itself rather than of a link's target, because it uses lstat.
// Returns 0 when nothing is there.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets (or with nullopt removes) an environment variable for one scope.
class ScopedEnv {
public:
    // Saves any old value before changing the variable. The destructor then either restores it or
    // removes a variable that was unset at the start.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class DeviceLockTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder from mkdtemp, which it passes to DeviceLock as the lock
    // folder; TearDown removes it with all its contents.
    void SetUp() override {
        char pattern[] = "/tmp/talvane68-lock-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // The device path's slashes turn into underscores in the file name, so /dev/hidraw3 gives
    // talvane68-_dev_hidraw3.lock.
    std::string lockPath() const { return m_dir + "/talvane68-_dev_hidraw3.lock"; }
    std::string m_dir;
};

// Locks are per device path. A second opener of hidraw3 in the same process is refused, because it
// opens the file again, while hidraw4 gets a file of its own.
TEST_F(DeviceLockTest, OnlyOneOpenerHoldsTheWriteLockAndNamesItsProcess) {
    auto first = std::make_unique<DeviceLock>("/dev/hidraw3", m_dir);
    DeviceLock second("/dev/hidraw3", m_dir);
    DeviceLock otherDevice("/dev/hidraw4", m_dir);
    EXPECT_TRUE(first->held());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(otherDevice.held());
    EXPECT_EQ(first->lockFile(), lockPath());
    EXPECT_EQ(first->holder().kind, LockHolderKind::None);
    // The holder writes a mark with its pid into the file and creates the file with mode 0600.
    EXPECT_EQ(readAll(lockPath()), "talvane68 pid " + std::to_string(::getpid()) + "\n");
    EXPECT_EQ(modeOf(lockPath()), 0600u);

    // The holder is a process of ours (this one).
    EXPECT_EQ(second.holder().kind, LockHolderKind::Ours);
    // A refused opener learns the holder's pid, process name and lock file, and sees it as one of
    // ours.
    EXPECT_EQ(second.holder().pid, ::getpid());
    EXPECT_EQ(second.holder().program, ownName());
    EXPECT_EQ(second.holder().lockFile, lockPath());

    // Destroying the holder empties the file and frees the lock, so a later opener takes it.
    first.reset();
    EXPECT_EQ(readAll(lockPath()), "") << "a released lock names no holder";
    DeviceLock third("/dev/hidraw3", m_dir);
    EXPECT_TRUE(third.held());
}

// The channel's lock does not depend on a device opening. Without the lock, write is refused, and
// the holder's read fails because there is no device behind the path.
TEST_F(DeviceLockTest, SecondChannelOpensButCannotWrite) {
    // No device behind the path: both channels exist, neither moves reports,
    // and only the first holds the lock.
    HidapiChannel first("/nonexistent/hidraw", m_dir);
    HidapiChannel second("/nonexistent/hidraw", m_dir);
    EXPECT_TRUE(first.holdsLock());
    EXPECT_FALSE(second.holdsLock());
    EXPECT_EQ(second.lockHolder().kind, LockHolderKind::Ours);
    std::uint8_t report[65] = {};
    EXPECT_FALSE(second.write(report, sizeof report));
    EXPECT_EQ(first.read(report, sizeof report, 0), -1);
}

TEST_F(DeviceLockTest, AProgramNotOursHoldingTheFileIsToldApart) {
    // Another program takes the flock on our file (here through a descriptor
    // of its own); whatever the file says, its pid is not the holder's.
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"a stale mark of a process that is gone", "talvane68 pid 999999\n"},
        {"text of its own", "held by a backup tool\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round rewrites the file with that case's content and mode 0600, so only the foreign
        // flock keeps the lock from being taken.
        std::ofstream(lockPath()) << c.content;
        ::chmod(lockPath().c_str(), 0600);
        const int fd = ::open(lockPath().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        // The lock compares the kernel's flock holder with its own marks. The file's text alone
        // never decides who holds it.
        DeviceLock lock("/dev/hidraw3", m_dir);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.holder().kind, LockHolderKind::Foreign);
        EXPECT_EQ(lock.holder().pid, ::getpid()) << "the kernel's record of the flock names the holder";
        EXPECT_EQ(lock.holder().lockFile, lockPath());
        EXPECT_EQ(readAll(lockPath()), c.content) << "the holder's file is left as it is";
        ::close(fd);
        // Once the foreign descriptor is closed, the same file is accepted and locked, whatever it
        // says.
        DeviceLock after("/dev/hidraw3", m_dir);
        EXPECT_TRUE(after.held());
    }
}

// Each case puts something other than a private regular file at the lock path. The lock must
// refuse it as Unusable, give the reason where a problem text is listed (for the folder case the
// text is not checked), and never write through a link.
TEST_F(DeviceLockTest, PlantedLinksAndFilesAreRefusedNotFollowed) {
    const std::string target = m_dir + "/target";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
        const char* problem;
        bool needsRoot;
    };
    const Case cases[] = {
        {"link to a file of ours",
         [&](const std::string& at) {
             std::ofstream(target) << "precious\n";
             std::filesystem::create_symlink(target, at);
         },
         "it is a symbolic link", false},
        {"dangling link", [&](const std::string& at) { std::filesystem::create_symlink(target, at); },
         "it is a symbolic link", false},
        {"FIFO", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); }, "it is not a regular file",
         false},
        {"hard link to a file of ours",
         [&](const std::string& at) {
             std::ofstream(target) << "precious\n";
             std::filesystem::create_hard_link(target, at);
         },
         "it has more than one link", false},
        {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }, nullptr, false},
        {"another user's file",
         [](const std::string& at) {
             std::ofstream(at) << "theirs\n";
             ASSERT_EQ(::chown(at.c_str(), kOtherUser, kOtherUser), 0);
         },
         "it belongs to another user", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;  // only root can give a file away
        }
        // remove_all also clears a planted folder. The target is removed too, so that checking it
        // after planting shows whether the case made it.
        std::filesystem::remove_all(lockPath());
        std::filesystem::remove(target);
        // The comma operator plants first and only then records whether the target exists. In the
        // dangling-link case it does not exist, and the lock must not create it through the link.
        const bool targetExisted = (c.plant(lockPath()), std::filesystem::exists(target));
        DeviceLock lock("/dev/hidraw3", m_dir);
        // Every planted case fails the same way: the lock is not held, the holder kind is
        // Unusable, and lockFile still names the path that was refused.
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.holder().kind, LockHolderKind::Unusable);
        EXPECT_EQ(lock.holder().lockFile, lockPath());
        if (c.problem != nullptr) {
            EXPECT_EQ(lock.holder().problem, c.problem);
        }
        EXPECT_EQ(std::filesystem::exists(target), targetExisted) << "nothing is created through a link";
        if (targetExisted) {
            EXPECT_EQ(readAll(target), "precious\n");
        }
    }
}

// Checks how defaultDirectory picks the lock folder from XDG_RUNTIME_DIR, XDG_CACHE_HOME and HOME,
// and that DeviceLock without a folder argument uses that choice.
TEST_F(DeviceLockTest, TheFileLivesInAFolderOfTheUsersOwnNeverInTmp) {
    const std::string runtime = m_dir + "/run";
    const std::string open = m_dir + "/open";
    const std::string cache = m_dir + "/cache";
    const std::string home = m_dir + "/home";
    // A runtime folder counts as private only at 0700; the "open" folder at 0755 is there to be
    // turned down.
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0755);
    std::filesystem::create_directory(home);
    // A link to the private runtime folder is still refused as a runtime folder, because the link
    // itself is checked and not its target.
    std::filesystem::create_directory_symlink(runtime, m_dir + "/run-link");
    struct Case {
        const char* name;
        std::optional<std::string> runtimeDir;
        std::optional<std::string> cacheHome;
        std::string folder;
    };
    // The runtime folder is used as it is only when it is set, absolute, private and not a link.
    // Otherwise the lock goes in a talvane68 folder under XDG_CACHE_HOME, or under HOME/.cache
    // when that is unset.
    const Case cases[] = {
        {"private runtime folder", runtime, cache, runtime},
        {"no runtime folder", std::nullopt, cache, cache + "/talvane68"},
        {"empty runtime folder", "", cache, cache + "/talvane68"},
        {"relative runtime folder", "run", cache, cache + "/talvane68"},
        {"runtime folder others may enter", open, cache, cache + "/talvane68"},
        {"runtime folder reached through a link", m_dir + "/run-link", cache, cache + "/talvane68"},
        {"no cache folder either", std::nullopt, std::nullopt, home + "/.cache/talvane68"},
        {"cache folder whose parents are missing", std::nullopt, m_dir + "/a/b", m_dir + "/a/b/talvane68"},
    };
    const ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set or removed for each round and restored at its end, so no case
        // leaks into the next.
        const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", c.runtimeDir);
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", c.cacheHome);
        std::string problem;
        // In every case problem stays empty and the chosen folder ends up with mode 0700.
        EXPECT_EQ(DeviceLock::defaultDirectory(problem), c.folder);
        EXPECT_EQ(problem, "");
        EXPECT_EQ(modeOf(c.folder), 0700u);
        DeviceLock lock("/dev/hidraw3");
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(lock.lockFile(), c.folder + "/talvane68-_dev_hidraw3.lock");
    }

    // Missing parents are made, private to us; so is a home folder not made yet.
    EXPECT_EQ(modeOf(m_dir + "/a"), 0700u);
    EXPECT_EQ(modeOf(m_dir + "/a/b"), 0700u);
    {
        // HOME names a path that does not exist yet; the whole chain through .cache/talvane68 is
        // made so the lock can be taken.
        const ScopedEnv newHome("HOME", m_dir + "/new/home");
        const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", std::nullopt);
        DeviceLock lock("/dev/hidraw3");
        EXPECT_TRUE(lock.held()) << lock.holder().problem;
        EXPECT_EQ(lock.lockFile(), m_dir + "/new/home/.cache/talvane68/talvane68-_dev_hidraw3.lock");
    }

    // A folder of ours that others may enter is closed; a link or another
    // user's folder in its place is refused, and nothing is locked.
    const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
    // From here on the cache folder decides, so the talvane68 folder under it is the one being
    // tampered with.
    const ScopedEnv cacheEnv("XDG_CACHE_HOME", cache);
    const std::string folder = cache + "/talvane68";
    ::chmod(folder.c_str(), 0777);
    std::string problem;
    // The return value is ignored, because the call is only there to tighten a 0777 folder of ours
    // back to 0700 instead of refusing it.
    DeviceLock::defaultDirectory(problem);
    EXPECT_EQ(modeOf(folder), 0700u);

    std::filesystem::remove_all(folder);
    // The talvane68 folder is replaced with a link to the open folder. The lock refuses it and
    // creates no lock file in the link's target.
    std::filesystem::create_directory_symlink(open, folder);
    DeviceLock linked("/dev/hidraw3");
    EXPECT_FALSE(linked.held());
    EXPECT_EQ(linked.holder().kind, LockHolderKind::Unusable);
    EXPECT_EQ(linked.holder().problem, "its folder is a symbolic link or not a folder");
    EXPECT_FALSE(std::filesystem::exists(open + "/talvane68-_dev_hidraw3.lock"));

    // Giving a folder to another user needs root, so this last check runs only as root.
    if (::geteuid() == 0) {
        std::filesystem::remove(folder);
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
        DeviceLock theirs("/dev/hidraw3");
        EXPECT_FALSE(theirs.held());
        EXPECT_EQ(theirs.holder().problem, "its folder belongs to another user");
    }
}

}  // namespace
