// A profile file is taken whole or refused whole: every broken file leaves
// the profile exactly as it was and says which line is wrong and why.
#include <sys/stat.h>

#include <functional>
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
    // Compares with a freshly made customised profile, so any field a refused load touched shows
    // up.
    expectSameProfile(p, *customised());
}

// A file the program writes, with one line replaced.
std::string writtenFile(const std::string& path) {
    auto p = customised();
    // The extra item gives key 5 on the Fn layer a list, so the written file has a KEY element
    // with list content for the cases to alter.
    p->keyList[slot(5, 1)].append(u"A");
    // EXPECT rather than ASSERT: a failed save is reported and the caller still gets whatever file
    // is there.
    EXPECT_TRUE(saveProfile(*p, path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces only the first match; when there is none, the failure is reported and the text comes
// back unchanged.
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

// Each case changes one attribute of a written file. The load must fail, leave the profile as it
// was, give the expected kind and the line of the changed text, and produce an English message
// starting "line N: ".
TEST_F(ProfileFileTest, BadValuesRefuseTheWholeFile) {
    const std::string good = writtenFile(path("good.prf"));
    struct Case {
        const char* from;
        const char* to;
        Kind kind;
        const char* message;  // English, after "line N: "
    };
    // Colour values take 0..255, AREA and KEY IDs 1..69, Mode 0..8, Level 0..1 and item IDs
    // 0..65535; text that is only partly a number, such as "12abc" or "1.5", counts as not a
    // number.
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
        // The line is that of the replacement text, which is where the faulty attribute sits.
        EXPECT_EQ(error.line, lineOf(text, c.to));
        const std::string message = TextCodec::utf8FromUtf16(describeProfileError(error, "en-US"));
        // rfind at position 0 returns 0 only when the message begins with that prefix.
        EXPECT_EQ(message.rfind("line " + std::to_string(error.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

namespace {

// Lists whose settings reach the keyboard, each marked by its SizeOfView:
// 11 a macro with recorded delays, 12 a macro with a fixed interval, 13 an
// emulation (keys 5 to 7, Fn layer), 14 a macro library entry.
std::unique_ptr<KeyboardProfile> withPlayedLists() {
    auto p = customised();
    // Each item gets an empty child list with the same SizeOfView, so every list written under a
    // key carries its marker.
    const auto listOf = [](std::int32_t view, std::initializer_list<const char16_t*> items) {
        ScrollList list(view);
        for (const char16_t* item : items) {
            list.appendItem(item, ScrollList(view));
        }
        return list;
    };
    p->keyMode[slot(5, 1)] = toInt(KeyMode::Macro);
    p->keyList[slot(5, 1)] = listOf(11, {u"A", u"[10 ms]", u"B"});
    p->keyMode[slot(6, 1)] = toInt(KeyMode::Macro);
    p->keyList[slot(6, 1)] = listOf(12, {u"A"});
    // This flag is what sets key 6 apart from key 5: with it, Delay is checked as a fixed
    // interval, while key 5's Delay of 70000 is allowed below.
    p->keyList[slot(6, 1)].IsAutoInterval = true;
    p->keyMode[slot(7, 1)] = toInt(KeyMode::Emulation);
    p->keyList[slot(7, 1)] = listOf(13, {u"A"});
    p->predefinedMacros.appendItem(u"m", listOf(14, {u"A"}));
    return p;
}

std::string listTag(int view, const std::string& cycles, int autoInterval, const std::string& delay,
                    const std::string& playMode) {
    // Rebuilds the opening List tag with the attributes in the writer's order, so replaced can
    // find it character for character.
    return "<List SizeOfView=\"" + std::to_string(view) + "\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"" + cycles +
           "\" IsAutoInterval=\"" + std::to_string(autoInterval) + "\" Delay=\"" + delay + "\" PlayMode=\"" +
           playMode + "\">";
}

}  // namespace

// Play settings are checked against the keyboard's limits only on lists that reach it. The cases
// give Cycles 1..255, PlayMode 0..2, a step delay "[N ms]" 0..65535, a fixed interval 0..65535 and
// an emulation delay 0..6000.
TEST_F(ProfileFileTest, PlaySettingsOutsideWhatTheKeyboardTakesAreRefused) {
    auto written = withPlayedLists();
    ASSERT_TRUE(saveProfile(*written, path("played.prf")));
    const std::string good = readFile(path("played.prf"));
    struct Case {
        std::string from;
        std::string to;
        std::string message;  // after "line N: "; empty when the file loads
    };
    // The SizeOfView markers 11 to 14 make each tag unique, so a replacement hits only the
    // intended list.
    const std::string recorded = listTag(11, "1", 0, "30", "0");
    const std::string fixed = listTag(12, "1", 1, "30", "0");
    const std::string emulation = listTag(13, "1", 0, "30", "0");
    const std::string entry = listTag(14, "1", 0, "30", "0");
    const Case cases[] = {
        {recorded, listTag(11, "-5", 0, "30", "0"), "Cycles=\"-5\" is outside 1..255"},
        {recorded, listTag(11, "70000", 0, "30", "0"), "Cycles=\"70000\" is outside 1..255"},
        {recorded, listTag(11, "0", 0, "30", "0"), "Cycles=\"0\" is outside 1..255"},
        {recorded, listTag(11, "1", 0, "30", "12"), "PlayMode=\"12\" is outside 0..2"},
        {recorded, listTag(11, "1", 0, "30", "-1"), "PlayMode=\"-1\" is outside 0..2"},
        {"t1=\"[10 ms]\"", "t1=\"[70000 ms]\"", "t1=\"[70000 ms]\" is outside 0..65535"},
        {"t1=\"[10 ms]\"", "t1=\"[-1 ms]\"", "t1=\"[-1 ms]\" is outside 0..65535"},
        {fixed, listTag(12, "1", 1, "70000", "0"), "Delay=\"70000\" is outside 0..65535"},
        {fixed, listTag(12, "1", 1, "-1", "0"), "Delay=\"-1\" is outside 0..65535"},
        {emulation, listTag(13, "1", 0, "300000", "0"), "Delay=\"300000\" is outside 0..6000"},
        {entry, listTag(14, "300", 0, "30", "0"), "Cycles=\"300\" is outside 1..255"},
        // What does not reach the keyboard is not held to its limits: the
        // count of a macro played while held, the interval of recorded
        // delays, an emulation's count, and any setting of an empty list.
        {recorded, listTag(11, "0", 0, "70000", "1"), ""},
        {emulation, listTag(13, "-5", 0, "6000", "9"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string text = c.to.empty() ? good : replaced(good, c.from, c.to);
        auto profile = customised();
        ProfileFileError error;
        const bool loaded = loadProfile(*profile, writeFile(text), &error);
        // A case loads exactly when it has no message; a loaded case has nothing more to check.
        EXPECT_EQ(loaded, c.message.empty());
        if (loaded) {
            continue;
        }
        expectUnchanged(*profile);
        EXPECT_EQ(error.kind, Kind::OutOfRange);
        // The whole message is compared, including the line computed from where the changed tag
        // sits.
        EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")),
                  "line " + std::to_string(lineOf(text, c.to)) + ": " + c.message);
    }

    // An empty macro plays nothing: its settings load whatever they are.
    auto empty = customised();
    empty->keyMode[slot(5, 1)] = toInt(KeyMode::Macro);
    empty->keyList[slot(5, 1)] = ScrollList(11);
    ASSERT_TRUE(saveProfile(*empty, path("empty.prf")));
    // Puts Cycles -5 on the empty macro's list, well outside 1..255, and the load still succeeds.
    const std::string emptyText = replaced(readFile(path("empty.prf")), "<List SizeOfView=\"11\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"1\"",
                                           "<List SizeOfView=\"11\" ViewStartAt=\"0\" CursorPos=\"0\" Cycles=\"-5\"");
    EXPECT_TRUE(loadProfile(*empty, writeFile(emptyText)));

    // A key that keeps its list (the file gives it none) under a new mode is
    // held to that mode's limits, with the key's line named.
    const std::string kept =
        "<Talvane68><CurrentSettings>\n"
        "<KEY ID=\"8\" Level=\"0\" Mode=\"2\" HWCode=\"0\"><ComboKey>" + listTag(5, "-5", 0, "30", "0") +
        "<x ID=\"0\" t1=\"A\"/></List></ComboKey></KEY>\n"
        "<KEY ID=\"8\" Level=\"0\" Mode=\"3\" HWCode=\"0\"/>\n"
        "</CurrentSettings></Talvane68>\n";
    ProfileFileError error;
    auto profile = customised();
    EXPECT_FALSE(loadProfile(*profile, writeFile(kept), &error));
    expectUnchanged(*profile);
    EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")), "line 3: Cycles=\"-5\" is outside 1..255");
    profile->keyList[slot(2, 0)].Cycles = 300;
    EXPECT_FALSE(loadProfile(*profile, writeFile("<Talvane68><CurrentSettings>\n<KEY ID=\"2\" Level=\"0\" Mode=\"3\"/>"
                                                 "</CurrentSettings></Talvane68>"),
                             &error));
    EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")), "line 2: Cycles=\"300\" is outside 1..255");
}

// saveProfile applies the reader's limits before writing. Each case breaks one limit on a profile
// that would otherwise save, the message names the key and layer in words, and the target keeps
// its old bytes.
TEST_F(ProfileFileTest, NothingIsSavedThatTheReaderWouldRefuse) {
    struct Case {
        std::function<void(KeyboardProfile&)> change;
        std::string message;
    };
    const Case cases[] = {
        {[](KeyboardProfile& p) { p.keyList[slot(5, 1)].Cycles = -5; },
         "key 5, Fn layer: the repeat count -5 is outside 1..255"},
        {[](KeyboardProfile& p) { p.keyList[slot(5, 1)].PlayMode = 12; }, "key 5, Fn layer: play mode 12 is outside 0..2"},
        {[](KeyboardProfile& p) { p.keyList[slot(5, 1)].setTextAt(1, u"[70000 ms]"); },
         "key 5, Fn layer: step 2, a delay of 70000 ms, is outside 0..65535"},
        {[](KeyboardProfile& p) { p.keyList[slot(6, 1)].Delay = 70000; },
         "key 6, Fn layer: the fixed interval 70000 ms is outside 0..65535"},
        {[](KeyboardProfile& p) { p.keyList[slot(7, 1)].Delay = 300000; },
         "key 7, Fn layer: the delay 300000 ms is outside 0..6000"},
        {[](KeyboardProfile& p) { p.keyCode[slot(9, 0)] = 300; }, "key 9, first layer: code 300 is outside 0..255"},
        {[](KeyboardProfile& p) { p.keyColor[4][1] = 256; }, "key 4: the colour value 256 is outside 0..255"},
        {[](KeyboardProfile& p) {
             ScrollList steps(14);
             steps.appendItem(u"A", ScrollList());
             steps.PlayMode = 3;
             // Index 1 of the macro library is "m": customised put "kept" at 0, and
             // withPlayedLists appended "m" after it.
             p.predefinedMacros.setChildAt(1, steps);
         },
         "the macro library, entry \"m\": play mode 3 is outside 0..2"},
        {[](KeyboardProfile& p) {
             ScrollList& list = p.keyList[slot(8, 0)];
             // 65537 steps, one more than the 65536 a list may hold.
             for (int i = 0; i < 65537; ++i) {
                 list.appendItem(u"A", ScrollList());
             }
         },
         "key 8, first layer: 65537 steps are more than the 65536 a list may hold"},
    };
    const std::string target = writeFile("old file", "kept.prf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto profile = withPlayedLists();
        c.change(*profile);
        ProfileSaveError error;
        EXPECT_FALSE(saveProfile(*profile, target, &error));
        EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileSaveError(error, "en-US")), c.message);
        EXPECT_EQ(readFile(target), "old file");
    }
    ProfileSaveError error;
    auto profile = withPlayedLists();
    profile->keyList[slot(5, 1)].Cycles = 0;
    EXPECT_FALSE(saveProfile(*profile, target, &error));
    // The same check in Chinese, for a repeat count of 0, just below the lower bound of 1.
    EXPECT_EQ(describeProfileSaveError(error, "zh-CN"), u"按键 5（Fn 层）：重复次数 0 超出范围 1..255");
}

TEST_F(ProfileFileTest, FilesCutShortOrBrokenAreRefused) {
    const std::string good = writtenFile(path("good.prf"));
    // Cut at many points, and at every byte near the end: every prefix short
    // of the root's end tag is refused, with a line to look at.
    const std::size_t end = good.rfind("</Talvane68>");
    std::vector<std::size_t> cuts;
    // Cuts every 97 bytes up to the root's end tag, then at every byte from 300 before it to end +
    // 10. The twelve-character "</Talvane68>" thus lacks at least its final '>'.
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
        // Only the empty prefix, cut 0, has no line to name.
        EXPECT_EQ(error.line > 0, cut > 0);
    }
    ProfileFileError error;
    auto profile = customised();
    EXPECT_FALSE(loadProfile(*profile, writeFile(good.substr(0, end - 2)), &error));
    EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")),
              "line 2: <Talvane68> is never closed (is the file cut short?)");
    EXPECT_EQ(describeProfileError(error, "zh-CN"), u"第 2 行：<Talvane68> 没有结束标记（文件不完整?）");

    // A start tag longer than the index can record is refused for its length.
    const std::string huge =
        replaced(good, "<AREA ID=\"9\"", "<AREA Note=\"" + std::string(std::size_t{4} << 20, 'x') + "\" ID=\"9\"");
    EXPECT_FALSE(loadProfile(*profile, writeFile(huge), &error));
    EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")),
              "line " + std::to_string(lineOf(huge, "<AREA Note=")) +
                  ": the start tag <AREA> is longer than 4194303 characters, the most a start tag may hold");

    const std::pair<std::string, Kind> broken[] = {
        {replaced(good, "</CurrentSettings>", ""), Kind::Syntax},  // an element never closed
        {replaced(good, "<AREA ID=\"9\"", std::string("<AREA ID=\"9\"") + '\0'),
         Kind::Encoding},                                                           // a zero byte
        {replaced(good, "t1=\"kept\"", "t1=\"k\xE9pt\""), Kind::Encoding},          // Latin-1, not UTF-8
        {replaced(good, "t1=\"kept\"", "t1=\"k\xC0\xAFpt\""), Kind::Encoding},      // overlong form
        {replaced(good, "t1=\"kept\"", "t1=\"k\xED\xA0\x80pt\""), Kind::Encoding},  // a surrogate
    };
    // Every broken text must be refused with its own kind and a line greater than 0, and must
    // leave the profile unchanged.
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
    // Copies the UTF-16 code units as raw bytes in host order, with no byte order mark in front.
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
    // The writer's own UTF-8, here a Chinese item name, is read back unchanged.
    EXPECT_TRUE(loadProfile(*profile, writeFile(replaced(good, "t1=\"kept\"", "t1=\"保留\""))));
    EXPECT_EQ(profile->predefinedMacros.items()[0], u"保留");
    EXPECT_EQ(profile->keyList[slot(5, 1)].items(), std::vector<std::u16string>{u"A"});
}

// Only regular files are opened for reading. Missing files, directories and unreadable files fail
// with System, while a FIFO and /dev/zero fail as NotRegular; each case gives its English and
// Chinese message.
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
        // The failure is reported as kind File, with the detail in error.file.
        EXPECT_EQ(error.kind, Kind::File);
        EXPECT_EQ(error.file.kind, c.kind);
        EXPECT_EQ(TextCodec::utf8FromUtf16(describeProfileError(error, "en-US")), c.reason);
        EXPECT_EQ(describeProfileError(error, "zh-CN"), c.chinese);
    }
}
