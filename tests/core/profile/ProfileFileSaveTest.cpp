// Saving into folders other users can write to, the leftovers of saves that
// were cut short, and what a failed save says.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ProfileFileFixture.h"
#include "profile/ReplaceFile.h"
#include "xml/TextCodec.h"

using namespace talvane68;
using talvane68::testing::ProfileFileTest;

namespace {

constexpr uid_t kStranger = 4242;

// Builds a stat record with only the file type and permission bits and the owner set; every other
// field stays zero from the value-initialisation, so each rule case differs only in these two
// values.
struct stat withOwner(mode_t mode, uid_t owner) {
    struct stat st {};
    st.st_mode = mode;
    st.st_uid = owner;
    return st;
}

// Renders the error in its en-US wording and converts it from UTF-16 to UTF-8, so the tests can
// compare it with ordinary string literals.
std::string reason(const ProfileSaveError& error) {
    return TextCodec::utf8FromUtf16(describeProfileSaveError(error, "en-US"));
}

// Every name in folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorting makes the result independent of the directory's iteration order, so two listings of
    // the same folder compare equal with ==.
    std::sort(names.begin(), names.end());
    return names;
}

// Hooks set for one scope.
class ScopedHooks {
public:
    // The hooks are installed process-wide through setReplaceFileHooks. The destructor resets them
    // to an empty set, so a later loop pass or test saves without them. Copying is deleted so that
    // exactly one object performs the reset.
    explicit ScopedHooks(ReplaceFileHooks hooks) { setReplaceFileHooks(std::move(hooks)); }
    ~ScopedHooks() { setReplaceFileHooks({}); }
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;
};

}  // namespace

TEST(ReplaceFileRules, LinksInFoldersOthersWriteToAreFollowedOnlyFromTheirOwners) {
    constexpr uid_t kMe = 1000;
    constexpr uid_t kRoot = 0;
    constexpr uid_t kFolderOwner = 1002;
    struct Case {
        mode_t folder;
        uid_t linkOwner;
        bool follow;
    };
    // The folder is always owned by kFolderOwner. By this table, a link is followed when the
    // folder's owner is the only writer (0755, 0700), or when the link belongs to the saving user,
    // to root or to the folder's owner. A stranger's link is refused when everyone may write, with
    // or without the sticky bit, and when a group may write, including under setgid or sticky.
    const Case cases[] = {
        {S_IFDIR | 01777, kMe, true},            // /tmp, my own link
        {S_IFDIR | 01777, kRoot, true},          // /tmp, root's link
        {S_IFDIR | 01777, kFolderOwner, true},   // the folder owner's link
        {S_IFDIR | 01777, kStranger, false},     // /tmp, another user's link
        {S_IFDIR | 00777, kStranger, false},     // everyone writes, not sticky
        {S_IFDIR | 02775, kStranger, false},     // a group's shared folder
        {S_IFDIR | 01770, kStranger, false},     // sticky, the group writes
        {S_IFDIR | 00755, kStranger, true},      // only its owner writes
        {S_IFDIR | 00700, kStranger, true},
    };
    for (const Case& c : cases) {
        // Prints the folder mode in octal and the link owner in decimal, so a failing case reads
        // like "41777 link of 4242".
        SCOPED_TRACE(::testing::Message() << std::oct << c.folder << " link of " << std::dec << c.linkOwner);
        EXPECT_EQ(
            mayFollowLink(withOwner(c.folder, kFolderOwner), withOwner(S_IFLNK | 0777, c.linkOwner), kMe),
            c.follow);
    }
}

TEST(ReplaceFileRules, OnlyOurTemporaryNamesAreOurs) {
    // Only one shape is accepted: a dot, the target's name, ".talvane68-save-" and exactly eight
    // letters or digits. The rejects cover seven or nine characters, a hyphen among the eight,
    // another target, no leading dot, no dot before the tag, and an empty suffix.
    EXPECT_TRUE(isTemporaryNameFor(".p.prf.talvane68-save-aZ09xY12", "p.prf"));
    for (const char* name :
         {"p.prf", ".p.prf", ".p.prf.aZ09xY", ".p.prf.backup", ".p.prf.2024ab", ".p.prf.talvane68-save-",
          ".p.prf.talvane68-save-aZ09xY1", ".p.prf.talvane68-save-aZ09xY123", ".p.prf.talvane68-save-aZ-9xY12",
          ".q.prf.talvane68-save-aZ09xY12", "p.prf.talvane68-save-aZ09xY12", ".p.prftalvane68-save-aZ09xY12"}) {
        EXPECT_FALSE(isTemporaryNameFor(name, "p.prf")) << name;
    }
    // With an empty target name the string does match the pattern (dot, empty name, dot, tag,
    // eight characters), and it must still be refused.
    EXPECT_FALSE(isTemporaryNameFor("..talvane68-save-aZ09xY12", ""));
}

TEST_F(ProfileFileTest, ASwappedTemporaryFileIsNeverWrittenThrough) {
    // Another member of a shared group folder replaces our temporary file
    // with a link to a file of ours the moment it has a name.
    const std::filesystem::path shared = m_dir / "shared";
    std::filesystem::create_directory(shared);
    // 02775 is setgid with group write, so the folder counts as one that users other than its
    // owner can write to.
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    const std::string victim = writeFile("victim's file", "victim");
    const std::string target = (shared / "work.prf").string();
    auto profile = defaults();
    // The hooks' second field selects the unnamed temporary-file path or the named one, and the
    // swap must be caught on both.
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        // The target is rewritten on each pass, so the check for "old work" shows that this pass's
        // failed save left it alone.
        std::ofstream(target, std::ios::binary) << "old work";
        int swaps = 0;
        // The hook receives the temporary file's path. It creates a link to the victim beside that
        // path and renames the link over it, so the temporary name comes to point at the victim in
        // one step.
        const ScopedHooks hooks(ReplaceFileHooks{[&](const std::string& temporary) {
                                                     const std::string planted = temporary + "-link";
                                                     std::filesystem::create_symlink(victim, planted);
                                                     ASSERT_EQ(std::rename(planted.c_str(), temporary.c_str()), 0);
                                                     ++swaps;
                                                 },
                                                 unnamed});
        ProfileSaveError error;
        EXPECT_FALSE(saveProfile(*profile, target, &error));
        // Exactly one call per save shows that the hook ran once, after the temporary file had a
        // name.
        EXPECT_EQ(swaps, 1);
        EXPECT_EQ(reason(error), "the temporary file was replaced while it was written");
        EXPECT_EQ(readFile(victim), "victim's file");
        EXPECT_FALSE(std::filesystem::is_symlink(target));
        EXPECT_EQ(readFile(target), "old work");
        // The failed save leaves the planted link in the folder, so everything except the target
        // is removed before the next pass.
        for (const std::string& name : namesIn(shared)) {
            if (name != "work.prf") {
                std::filesystem::remove(shared / name);  // the planted link
            }
        }
    }
    // Without the swap both ways save, and leave nothing beside the file.
    for (const bool unnamed : {true, false}) {
        // An empty callback means nothing is swapped; only the choice of unnamed or named
        // temporary file is kept.
        const ScopedHooks hooks(ReplaceFileHooks{{}, unnamed});
        ASSERT_TRUE(saveProfile(*profile, target));
        // rfind at position 0 tests that the file starts with the XML declaration, which means the
        // new contents replaced "old work".
        EXPECT_EQ(readFile(target).rfind("<?xml", 0), 0u);
        EXPECT_EQ(namesIn(shared), std::vector<std::string>{"work.prf"});
    }
}

TEST_F(ProfileFileTest, AnotherUsersLinkOnThePathIsNotFollowed) {
    const std::filesystem::path shared = m_dir / "st";
    std::filesystem::create_directory(shared);
    // 01777 is sticky and writable by everyone, the same permissions as /tmp.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = writeFile("victim's file", "victim");
    const std::filesystem::path home = m_dir / "home";
    std::filesystem::create_directories(home / "ro2");
    std::filesystem::create_symlink(victim, shared / "mine.prf");
    auto profile = defaults();

    // A link of our own is followed, as anywhere else.
    ASSERT_TRUE(saveProfile(*profile, (shared / "mine.prf").string()));
    EXPECT_TRUE(std::filesystem::is_symlink(shared / "mine.prf"));
    EXPECT_EQ(readFile(victim).rfind("<?xml", 0), 0u);
    // The victim's text is restored, so any later write through a link would change it and fail
    // the checks below.
    std::ofstream(victim, std::ios::binary) << "victim's file";

    // Links of another user: at the end of the path, or as a folder on it.
    std::filesystem::create_symlink(victim, shared / "planted.prf");
    std::filesystem::create_directory_symlink(home / "ro2", shared / "backups");
    // lchown changes the owner of the link itself rather than its target, and giving a link to
    // another uid needs root; without root the rest of the test is skipped.
    if (::lchown((shared / "planted.prf").c_str(), kStranger, kStranger) != 0 ||
        ::lchown((shared / "backups").c_str(), kStranger, kStranger) != 0) {
        GTEST_SKIP() << "giving a link to a second user (uid " << kStranger << ") needs root";
    }
    // chain.prf is our own link, and it points at the stranger's link. The expected message names
    // planted.prf, so the rule applies to each hop along the chain, not only to the first name.
    std::filesystem::create_symlink(shared / "planted.prf", shared / "chain.prf");
    // A folder of theirs there could hold their link as the file's name.
    std::filesystem::create_directory(shared / "theirs");
    ASSERT_EQ(::chown((shared / "theirs").c_str(), kStranger, kStranger), 0);
    std::filesystem::create_symlink(victim, shared / "theirs" / "kb.prf");
    ASSERT_EQ(::lchown((shared / "theirs" / "kb.prf").c_str(), kStranger, kStranger), 0);
    const std::string st = shared.string();
    const std::string link = " is another user's symbolic link in a folder others can write to";
    // In the "." and ".." case the path returns through backups again, and the message still names
    // backups, the link the path actually crosses.
    const std::pair<std::string, std::string> cases[] = {
        {st + "/planted.prf", st + "/planted.prf" + link},
        {st + "/chain.prf", st + "/planted.prf" + link},
        {st + "/backups/kb.prf", st + "/backups" + link},
        {st + "/./backups/../backups/kb.prf", st + "/backups" + link},
        {st + "/theirs/kb.prf", st + "/theirs is another user's folder in a folder others can write to"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        ProfileSaveError error;
        EXPECT_FALSE(saveProfile(*profile, path, &error));
        EXPECT_EQ(reason(error), message);
        EXPECT_EQ(readFile(victim), "victim's file");
        // An empty ro2 shows that nothing was created through the backups link to the directory.
        EXPECT_TRUE(std::filesystem::is_empty(home / "ro2"));
    }
}

TEST_F(ProfileFileTest, OnlyOurOwnOldLeftoversAreRemoved) {
    const std::string target = writeFile("old", "work.prf");
    const auto aged = [&](const std::string& name, const std::string& text) {
        const std::string file = writeFile(text, name);
        // The first timespec uses UTIME_OMIT and keeps the access time; the second sets the
        // modification time to 7200 seconds (two hours) ago.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 7200, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        return file;
    };
    // Expected outcomes for the temporary-name files: stale matches our pattern and is old, so it
    // is removed. fresh has a current modification time and is kept. running is old but locked, so
    // it is kept.
    const std::string stale = aged(".work.prf.talvane68-save-Ab3xY9zz", "half a profile");
    const std::string fresh = writeFile("being written", ".work.prf.talvane68-save-Fresh123");
    const std::string running = aged(".work.prf.talvane68-save-Run12345", "being written slowly");
    // The user's own files that look like temporary files of other programs.
    const std::string lookAlikes[] = {aged(".work.prf.backup", "mine"), aged(".work.prf.2024ab", "mine"),
                                      aged(".work.prf.Ab3xY9", "mine"), aged("work.prf.talvane68-save-Ab3xY9zz", "x")};
    const std::string link = path(".work.prf.talvane68-save-Link0123");
    // The link carries our temporary-file pattern, yet it must survive as a link. The stale file
    // it points to is removed, which leaves it dangling; is_symlink still reports it.
    std::filesystem::create_symlink(stale, link);
    // A save still running holds a lock on its temporary file.
    const int fd = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock locks belong to open file descriptions, so this lock conflicts with a lock taken
    // through a separate open() even within the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    auto profile = defaults();
    ASSERT_TRUE(saveProfile(*profile, target));
    ::close(fd);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    for (const std::string& file : lookAlikes) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(readFile(target).rfind("<?xml", 0), 0u);
}

TEST_F(ProfileFileTest, AFailedSaveSaysWhatTheSystemSaid) {
    auto profile = defaults();
    const std::string folder = path("folder.prf");
    std::filesystem::create_directory(folder);
    const std::string fifo = path("fifo.prf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = writeFile("a file", "file");
    // A missing parent and a regular file used as a parent both name the offending path in the
    // message; a directory or FIFO as the target gets a bare reason.
    const std::pair<std::string, std::string> cases[] = {
        {folder, "is a directory"},
        {path("none/p.prf"), path("none") + ": no such folder"},
        {file + "/p.prf", file + ": not a directory"},
        {fifo, "not a regular file"},
    };
    for (const auto& [target, text] : cases) {
        SCOPED_TRACE(target);
        ProfileSaveError error;
        EXPECT_FALSE(saveProfile(*profile, target, &error));
        EXPECT_EQ(reason(error), text);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A folder we may not write to (root may write anywhere).
    if (::geteuid() != 0) {
        const std::string locked = path("locked");
        std::filesystem::create_directory(locked);
        ::chmod(locked.c_str(), 0555);
        ProfileSaveError error;
        EXPECT_FALSE(saveProfile(*profile, locked + "/p.prf", &error));
        EXPECT_EQ(reason(error), "permission denied");
        ::chmod(locked.c_str(), 0755);
    }

    // The disk fills up while the file is written (a file size limit stands
    // in for it): the old file stays, nothing is left beside it, and the
    // system's reason is given. In a child, so the limit stays there.
    const std::string target = writeFile("old contents", "full.prf");
    // The listing is taken before the fork, so the comparison after the child exits shows that the
    // failed save left no temporary file behind.
    const std::vector<std::string> before = namesIn(m_dir);
    // The file size limit is set only in the child process, so the parent and later tests keep
    // writing without it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // process, so saveProfile can report the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both 4096 bytes.
        const struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ProfileSaveError error;
        const bool saved = saveProfile(*profile, target, &error);
        ::_exit(!saved && reason(error) == "file too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Passes only if the child exited normally with status 0, which it returns only when the save
    // failed with the reason "file too large".
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(target), "old contents");
    EXPECT_EQ(namesIn(m_dir), before);

    // In Chinese.
    ProfileSaveError error;
    EXPECT_FALSE(saveProfile(*profile, path("none/p.prf"), &error));
    // The Chinese wording is compared in UTF-16 directly; only the path is converted from UTF-8 to
    // be joined with the literal.
    EXPECT_EQ(describeProfileSaveError(error, "zh-CN"),
              TextCodec::utf16FromUtf8(path("none")) + u": 文件夹不存在");
}
