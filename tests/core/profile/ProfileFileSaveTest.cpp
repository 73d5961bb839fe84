// Saving into folders other users can write to, and the leftovers of saves
// that were cut short.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProfileFileFixture.h"
#include "profile/ReplaceFile.h"

using namespace talvane68;
using talvane68::testing::ProfileFileTest;

namespace {

struct stat withOwner(mode_t mode, uid_t owner) {
    struct stat st {};
    st.st_mode = mode;
    st.st_uid = owner;
    return st;
}

}  // namespace

TEST(ReplaceFileRules, LinksInSharedStickyFoldersAreFollowedOnlyFromTheirOwners) {
    constexpr uid_t kMe = 1000;
    constexpr uid_t kFolderOwner = 0;
    constexpr uid_t kStranger = 1001;
    struct Case {
        mode_t folder;
        uid_t linkOwner;
        bool follow;
    };
    const Case cases[] = {
        {S_IFDIR | 01777, kMe, true},           // /tmp, my own link
        {S_IFDIR | 01777, kFolderOwner, true},  // /tmp, root's link
        {S_IFDIR | 01777, kStranger, false},    // /tmp, another user's link
        {S_IFDIR | 01770, kStranger, true},     // sticky, but only the group writes
        {S_IFDIR | 00777, kStranger, true},     // everyone writes, not sticky
        {S_IFDIR | 00755, kStranger, true},     // an ordinary folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::oct << c.folder << " link of " << std::dec << c.linkOwner);
        EXPECT_EQ(
            mayFollowLink(withOwner(c.folder, kFolderOwner), withOwner(S_IFLNK | 0777, c.linkOwner), kMe),
            c.follow);
    }
}

TEST(ReplaceFileRules, OnlyOurTemporaryNamesAreOurs) {
    EXPECT_TRUE(isTemporaryNameFor(".p.prf.aZ09xY", "p.prf"));
    for (const char* name : {"p.prf", ".p.prf", ".p.prf.", ".p.prf.aZ09x", ".p.prf.aZ09xYz", ".p.prf.aZ-9xY",
                             ".q.prf.aZ09xY", "x.p.prf.aZ09xY", ".p.prfXaZ09xY"}) {
        EXPECT_FALSE(isTemporaryNameFor(name, "p.prf")) << name;
    }
    EXPECT_FALSE(isTemporaryNameFor("..aZ09xY", ""));
}

TEST_F(ProfileFileTest, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
    const std::filesystem::path shared = m_dir / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = writeFile("victim's file", "victim");
    const std::filesystem::path mine = shared / "mine.prf";
    const std::filesystem::path planted = shared / "planted.prf";
    std::filesystem::create_symlink(victim, mine);
    std::filesystem::create_symlink(victim, planted);
    auto profile = defaults();

    // A link of our own is followed, as anywhere else.
    ASSERT_TRUE(saveProfile(*profile, mine.string()));
    EXPECT_TRUE(std::filesystem::is_symlink(mine));
    EXPECT_EQ(readFile(victim).rfind("<?xml", 0), 0u);

    // Planting a link as another user needs root.
    if (::lchown(planted.c_str(), 4242, 4242) != 0) {
        GTEST_SKIP() << "cannot give the link to another user without root";
    }
    std::ofstream(victim, std::ios::binary) << "victim's file";
    EXPECT_FALSE(saveProfile(*profile, planted.string()));
    EXPECT_EQ(readFile(victim), "victim's file");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    // Nor through a link of ours that leads to it.
    std::filesystem::create_symlink(planted, shared / "chain.prf");
    EXPECT_FALSE(saveProfile(*profile, (shared / "chain.prf").string()));
    EXPECT_EQ(readFile(victim), "victim's file");
}

TEST_F(ProfileFileTest, LeftoversOfCutShortSavesAreRemoved) {
    const std::string target = writeFile("old", "p.prf");
    const std::string stale = writeFile("half a profile", ".p.prf.Ab3xY9");
    const std::string running = writeFile("being written", ".p.prf.Run123");
    const std::string others[] = {writeFile("x", ".p.prf.Ab3xY"), writeFile("x", ".q.prf.Ab3xY9"),
                                  writeFile("x", "p.prf.Ab3xY9")};
    const std::string link = path(".p.prf.Link01");
    std::filesystem::create_symlink(stale, link);
    // A save still running holds a lock on its temporary file.
    const int fd = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    auto profile = defaults();
    ASSERT_TRUE(saveProfile(*profile, target));
    ::close(fd);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(other)) << other;
    }
    EXPECT_EQ(readFile(target).rfind("<?xml", 0), 0u);
}
