// A bad file never changes what it cannot fill, never reaches outside a
// table, and a failed save never harms the file that was there.
#include <sys/stat.h>

#include "ProfileFileFixture.h"

using namespace talvane68;
using talvane68::testing::expectSameList;
using talvane68::testing::customised;
using talvane68::testing::expectSameProfile;
using talvane68::testing::ProfileFileTest;

TEST_F(ProfileFileTest, UnreadableOrRootlessFilesChangeNothing) {
    const std::string cases[] = {
        path("missing.prf"),
        m_dir.string(),  // a folder
        writeFile("", "empty.prf"),
        writeFile("<Other><PredefinedMacro><List SizeOfView='1'/></PredefinedMacro></Other>", "other.prf"),
        writeFile("\xFF\xFE\x00\xD8garbage", "junk.prf"),
    };
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        auto profile = customised();
        auto before = customised();
        EXPECT_FALSE(loadProfile(*profile, file));
        expectSameProfile(*profile, *before);
    }
}

TEST_F(ProfileFileTest, MissingSectionsAndRowsKeepTheirValues) {
    // Only the colours and one key; the lists and every other key stay.
    auto profile = customised();
    auto before = customised();
    ASSERT_TRUE(loadProfile(*profile, writeFile("<Talvane68><BackgroundLightSettings><AREA ID='3' Red='1'/>"
                                                "</BackgroundLightSettings><CurrentSettings>"
                                                "<KEY ID='9' Level='0' Mode='0' HWCode='0'/>"
                                                "</CurrentSettings></Talvane68>")));
    expectSameList(profile->predefinedMacros, before->predefinedMacros);
    EXPECT_EQ(profile->keyColor[3], (std::array<std::int32_t, 3>{1, 0, 0}));
    EXPECT_EQ(profile->keyMode[slot(9, 0)], 0);
    expectSameList(profile->keyList[slot(2, 0)], before->keyList[slot(2, 0)]);
    EXPECT_EQ(profile->keyCode[slot(10, 0)], before->keyCode[slot(10, 0)]);
}

TEST_F(ProfileFileTest, HostileListsStayBounded) {
    // Nesting far deeper than the editor makes, and ids that would leave gaps
    // of millions of items in every list: refused, not cut to size.
    std::string deep = "<Talvane68><PredefinedCombo>";
    for (int i = 0; i < 5000; ++i) {
        deep += "<List><x ID='0' t1='d'>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</x></List>";
    }
    deep += "</PredefinedCombo><PredefinedEmu><List>";
    for (int i = 0; i < 2000; ++i) {
        deep += "<x ID='65535' t1='g'><List><x ID='65535'/></List></x>";
    }
    deep += "</List></PredefinedEmu></Talvane68>";
    auto profile = customised();
    auto before = customised();
    ProfileFileError error;
    EXPECT_FALSE(loadProfile(*profile, writeFile(deep), &error));
    EXPECT_EQ(error.kind, ProfileFileError::Kind::TooDeep);
    expectSameProfile(*profile, *before);

    deep = deep.substr(0, deep.find("<PredefinedCombo>")) + deep.substr(deep.find("<PredefinedEmu>"));
    EXPECT_FALSE(loadProfile(*profile, writeFile(deep), &error));
    EXPECT_EQ(error.kind, ProfileFileError::Kind::TooManyItems);
    expectSameProfile(*profile, *before);
}

TEST_F(ProfileFileTest, SaveReplacesWholeOrNotAtAll) {
    auto profile = customised();
    const std::string target = path("keep.prf");
    std::ofstream(target, std::ios::binary) << "old contents";
    ::chmod(target.c_str(), 0640);

    // The target is a folder: the rename fails and nothing is left behind.
    const std::string folder = path("folder.prf");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(saveProfile(*profile, folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(saveProfile(*profile, path("no/such/dir.prf")));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // keep.prf and folder.prf: no temporary files
    EXPECT_EQ(readFile(target), "old contents");

    // Success replaces the file and keeps its permissions; through a link, the
    // file it points at is replaced and the link stays.
    ASSERT_TRUE(saveProfile(*profile, target));
    EXPECT_EQ(readFile(target).rfind("<?xml", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    const mode_t oldMask = ::umask(027);
    ASSERT_TRUE(saveProfile(*profile, path("new.prf")));
    ::umask(oldMask);
    ASSERT_EQ(::stat(path("new.prf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // a new file gets what the umask allows
    const std::string link = path("link.prf");
    std::filesystem::create_symlink(target, link);
    std::ofstream(target, std::ios::binary) << "old again";
    ASSERT_TRUE(saveProfile(*profile, link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(target).rfind("<?xml", 0), 0u);
}
