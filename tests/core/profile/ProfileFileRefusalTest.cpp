// A profile file is taken whole or refused whole: every broken file leaves
// the profile exactly as it was and says which line is wrong and why.
#include <sys/stat.h>

#include <vector>

#include "ProfileFileFixture.h"
#include "xml/TextCodec.h"

using namespace talvane68;
using talvane68::testing::customised;
using talvane68::testing::expectSameProfile;
using talvane68::testing::ProfileFileTest;
using Kind = ProfileFileError::Kind;

namespace {

void expectUnchanged(const KeyboardProfile& p) {
    expectSameProfile(p, *customised());
}

// A file the program writes, with one line replaced.
std::string writtenFile(const std::string& path) {
    auto p = customised();
    p->keyList[slot(5, 1)].append(u"A");
    EXPECT_TRUE(saveProfile(*p, path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

int lineOf(const std::string& text, const std::string& what) {
    const auto at = text.find(what);
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

TEST_F(ProfileFileTest, BadValuesRefuseTheWholeFile) {
    const std::string good = writtenFile(path("good.prf"));
    struct Case {
        const char* from;
        const char* to;
        Kind kind;
        const char* message;  // English, after "line N: "
    };
    const Case cases[] = {
        {"<AREA ID=\"40\" Red=\"0\"", "<AREA ID=\"40\" Red=\"abc\"", Kind::NotANumber,
         "Red=\"abc\" is not a number"},
        {"<AREA ID=\"40\" Red=\"0\"", "<AREA ID=\"40\" Red=\"999\"", Kind::OutOfRange,
         "Red=\"999\" is outside 0..255"},
        {"<AREA ID=\"40\" Red=\"0\"", "<AREA ID=\"40\" Red=\"-1\"", Kind::OutOfRange,
         "Red=\"-1\" is outside 0..255"},
        {"<AREA ID=\"40\"", "<AREA ID=\"200\"", Kind::OutOfRange, "ID=\"200\" is outside 1..69"},
        {"<KEY ID=\"7\" Level=\"1\" Mode=\"1\"", "<KEY ID=\"7\" Level=\"1\" Mode=\"12\"", Kind::OutOfRange,
         "Mode=\"12\" is outside 0..8"},
        {"<KEY ID=\"7\" Level=\"1\"", "<KEY ID=\"7\" Level=\"2\"", Kind::OutOfRange,
         "Level=\"2\" is outside 0..1"},
        {"<KEY ID=\"7\"", "<KEY ID=\"200\"", Kind::OutOfRange, "ID=\"200\" is outside 1..69"},
        {"<KEY ID=\"7\" Level=\"1\" Mode=\"1\" HWCode=\"",
         "<KEY ID=\"7\" Level=\"1\" Mode=\"1\" HWCode=\"12abc", Kind::NotANumber, "is not a number"},
        {"<x ID=\"0\" t1=\"kept\"", "<x ID=\"-1\" t1=\"kept\"", Kind::OutOfRange,
         "ID=\"-1\" is outside 0..65535"},
        {"<List SizeOfView=\"7\"", "<List SizeOfView=\"99999999999\"", Kind::OutOfRange,
         "SizeOfView=\"99999999999\" is outside"},
        {"Cycles=\"1\"", "Cycles=\"1.5\"", Kind::NotANumber, "Cycles=\"1.5\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string text = replaced(good, c.from, c.to);
        auto profile = customised();
        ProfileFileError error;
        EXPECT_FALSE(loadProfile(*profile, writeFile(text), &error));
        expectUnchanged(*profile);
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_EQ(error.line, lineOf(text, c.to));
        const std::string message = TextCodec::utf8FromUtf16(describeProfileError(error, "en-US"));
        EXPECT_EQ(message.rfind("line " + std::to_string(error.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(ProfileFileTest, FilesCutShortOrBrokenAreRefused) {
    const std::string good = writtenFile(path("good.prf"));
    // Cut at many points, and at every byte near the end: every prefix short
    // of the root's end tag is refused, with a line to look at.
    const std::size_t end = good.rfind("</Talvane68>");
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut < end; cut += 97) {
        cuts.push_back(cut);
    }
    for (std::size_t cut = end - 300; cut < end + 11; ++cut) {
        cuts.push_back(cut);
    }
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        auto profile = customised();
        ProfileFileError error;
        EXPECT_FALSE(loadProfile(*profile, writeFile(good.substr(0, cut)), &error));
        expectUnchanged(*profile);
        EXPECT_EQ(error.kind, Kind::Syntax);
        EXPECT_EQ(error.line > 0, cut > 0);
    }
    ProfileFileError error;
    auto profile = customised();
    EXPECT_FALSE(loadProfile(*profile, writeFile(good.substr(0, end - 2)), &error));
    EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")),
              "line 2: <Talvane68> is never closed (is the file cut short?)");
    EXPECT_EQ(describeProfileError(error, "zh-CN"), u"第 2 行：<Talvane68> 没有结束标记（文件不完整?）");

    const std::pair<std::string, Kind> broken[] = {
        {replaced(good, "</CurrentSettings>", ""), Kind::Syntax},  // an element never closed
        {replaced(good, "<AREA ID=\"9\"", std::string("<AREA ID=\"9\"") + '\0'),
         Kind::Encoding},                                                           // a zero byte
        {replaced(good, "t1=\"kept\"", "t1=\"k\xE9pt\""), Kind::Encoding},          // Latin-1, not UTF-8
        {replaced(good, "t1=\"kept\"", "t1=\"k\xC0\xAFpt\""), Kind::Encoding},      // overlong form
        {replaced(good, "t1=\"kept\"", "t1=\"k\xED\xA0\x80pt\""), Kind::Encoding},  // a surrogate
    };
    for (const auto& [text, kind] : broken) {
        SCOPED_TRACE(static_cast<int>(kind));
        profile = customised();
        EXPECT_FALSE(loadProfile(*profile, writeFile(text), &error));
        expectUnchanged(*profile);
        EXPECT_EQ(error.kind, kind);
        EXPECT_GT(error.line, 0);
    }
    // UTF-16 without its mark is refused; with its mark, or another declared
    // encoding, it is read.
    std::u16string wide = TextCodec::utf16FromUtf8(good);
    std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    profile = customised();
    EXPECT_FALSE(loadProfile(*profile, writeFile(utf16), &error));
    EXPECT_EQ(error.kind, Kind::Encoding);
    std::string latin1 = replaced(good, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    latin1 = replaced(latin1, "t1=\"kept\"", "t1=\"k\xE9pt\"");
    EXPECT_TRUE(loadProfile(*profile, writeFile(latin1), &error));
    EXPECT_EQ(profile->predefinedMacros.items()[0], u"k\u00E9pt");

    // What the program writes still loads, and names in Chinese survive.
    profile = customised();
    EXPECT_TRUE(loadProfile(*profile, writeFile(replaced(good, "t1=\"kept\"", "t1=\"保留\""))));
    EXPECT_EQ(profile->predefinedMacros.items()[0], u"保留");
    EXPECT_EQ(profile->keyList[slot(5, 1)].items(), std::vector<std::u16string>{u"A"});
}

TEST_F(ProfileFileTest, OnlyRegularFilesAreRead) {
    const std::string fifo = path("fifo.prf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = writeFile("<Talvane68/>", "locked.prf");
    ::chmod(unreadable.c_str(), 0);
    struct Case {
        std::string file;
        FileReadFailure::Kind kind;
        const char* reason;
        const char16_t* chinese;
    };
    const Case cases[] = {
        {path("missing.prf"), FileReadFailure::Kind::System, "no such file", u"文件不存在"},
        {m_dir.string(), FileReadFailure::Kind::System, "is a directory", u"这是一个文件夹"},
        {fifo, FileReadFailure::Kind::NotRegular, "not a regular file", u"不是普通文件"},
        {"/dev/zero", FileReadFailure::Kind::NotRegular, "not a regular file", u"不是普通文件"},
        {unreadable, FileReadFailure::Kind::System, "permission denied", u"没有读取权限"},
    };
    for (const Case& c : cases) {
        if (c.file == unreadable && ::geteuid() == 0) {
            continue;  // root reads any file
        }
        SCOPED_TRACE(c.file);
        auto profile = customised();
        ProfileFileError error;
        EXPECT_FALSE(loadProfile(*profile, c.file, &error));
        expectUnchanged(*profile);
        EXPECT_EQ(error.kind, Kind::File);
        EXPECT_EQ(error.file.kind, c.kind);
        EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")), c.reason);
        EXPECT_EQ(describeProfileError(error, "zh-CN"), c.chinese);
    }
}
