// Reading with mark, declaration, UTF-8 detection and the ANSI fallback;
// writing in the declared encoding without a mark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "xml/TextCodec.h"
#include "xml/XmlDocument.h"

using talvane68::TextCodec;
using talvane68::XmlDocument;

namespace {

// Each test gets its own temporary folder, named from the process id and the test name, so
// concurrent runs and neighbouring tests never share files.
class XmlFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("xmlfile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        // The ANSI character set is process-wide state in TextCodec; resetting it here keeps one
        // test's choice from changing how later tests decode.
        TextCodec::setAnsiCharset("");
        std::filesystem::remove_all(m_dir);
    }
    // Every call writes to the same f.xml and replaces what was there, so a test must load a file
    // before writing the next one.
    std::string write(const std::string& bytes) {
        std::string path = (m_dir / "f.xml").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes, with no newline translation, so saved output can be
        // compared byte for byte.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Loads the bytes and returns the "t" attribute of the root element "a".
    std::u16string loadT(const std::string& bytes, XmlDocument& doc) {
        // These are EXPECT rather than ASSERT, so a bad load still returns a value and the
        // caller's comparison shows what was decoded.
        EXPECT_TRUE(doc.loadFile(write(bytes)));
        EXPECT_TRUE(doc.findNext(u"a")) << std::string(doc.resultReport().begin(), doc.resultReport().end());
        return doc.attribute(u"t");
    }
    static bool reportHas(const XmlDocument& doc, const std::u16string& what) {
        return doc.resultReport().find(what) != std::u16string::npos;
    }
    std::filesystem::path m_dir;
};

}  // namespace

// A UTF-8 mark decides the encoding even when the declaration names another one; the report and
// the kUtf8Bom flag both record the mark.
TEST_F(XmlFile, ByteOrderMarkWinsOverTheDeclaration) {
    XmlDocument doc;
    EXPECT_EQ(loadT("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xC3\xA9\"/>", doc),
              u"\u00E9");
    EXPECT_TRUE(reportHas(doc, u"<bom encoding=\"UTF-8\"/>"));
    EXPECT_EQ(doc.flags() & XmlDocument::kUtf8Bom, XmlDocument::kUtf8Bom);

    XmlDocument le;
    // The explicit length of 22 keeps the embedded zero bytes, which a C-string constructor would
    // stop at. Only the big-endian form is expected to report a byte swap.
    EXPECT_EQ(loadT(std::string("\xFF\xFE<\0a\0 \0t\0=\0'\0\x34\x6C'\0/\0>\0", 22), le), u"\u6C34");
    XmlDocument be;
    EXPECT_EQ(loadT(std::string("\xFE\xFF\0<\0a\0 \0t\0=\0'\x6C\x34\0'\0/\0>", 22), be), u"\u6C34");
    EXPECT_TRUE(reportHas(be, u"<endian_swap"));
}

TEST_F(XmlFile, DeclaredEncodingAndDetection) {
    XmlDocument declared;
    EXPECT_EQ(loadT("<?xml version=\"1.0\" encoding=\"GBK\"?><a t=\"\xD6\xD0\xCE\xC4\"/>", declared),
              u"\u4E2D\u6587");

    XmlDocument html;
    // With no XML declaration, a charset in an HTML meta tag still picks the encoding.
    ASSERT_TRUE(
        html.loadFile(write("<html><head><meta http-equiv=\"Content-Type\" "
                            "content=\"text/html; charset=gbk\"></head><a t=\"\xD6\xD0\"/></html>")));
    ASSERT_TRUE(html.findNext(u"html") && html.enterElement() && html.findNext(u"a"));
    EXPECT_EQ(html.attribute(u"t"), u"\u4E2D");

    // No mark, no declaration, not starting with "<": valid UTF-8 is UTF-8 ...
    XmlDocument utf8;
    EXPECT_EQ(loadT("\r\n<a t=\"\xE4\xB8\xAD\"/>", utf8), u"\u4E2D");
    EXPECT_TRUE(reportHas(utf8, u"<utf8_detection encoding=\"UTF-8\"/>"));

    // ... and anything else is read in the ANSI character set.
    TextCodec::setAnsiCharset("GBK");
    XmlDocument gbk;
    EXPECT_EQ(loadT("\r\n<a t=\"\xD6\xD0\xCE\xC4\"/>", gbk), u"\u4E2D\u6587");
    EXPECT_TRUE(reportHas(gbk, u"<utf8_detection encoding=\"GBK\"/>"));
    TextCodec::setAnsiCharset("ISO-8859-1");
    XmlDocument latin;
    EXPECT_EQ(loadT(" <a t=\"caf\xE9\"/>", latin), u"caf\u00E9");

    // Under a UTF-8 declaration, invalid bytes become U+FFFD instead of failing the load. Here the
    // stray byte yields one replacement and the truncated sequence yields two.
    XmlDocument malformed;
    EXPECT_EQ(loadT("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"x\xFFy\xE4\xB8\"/>", malformed),
              u"x\uFFFDy\uFFFD\uFFFD");

    // Zero bytes are dropped before decoding.
    XmlDocument nulls;
    // Length 13 keeps both zero bytes, one inside the value and one after the tag; both are
    // dropped and counted.
    EXPECT_EQ(loadT(std::string("<a t=\"x\0y\"/>\0", 13), nulls), u"xy");
    EXPECT_TRUE(reportHas(nulls, u"<nulls_removed count=\"2\"/>"));
}

// Files are decoded a piece at a time: sequences, broken sequences and zero
// bytes cut at any place by a piece boundary read as from memory.
TEST_F(XmlFile, LargeFileReadsAsItsBytesInMemory) {
    static constexpr char kPattern[] = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\0x\xE4\xB8y\xFF\xE4\0\xB8\xADz";
    const std::string pattern(kPattern, sizeof kPattern - 1);
    // Shifting the start by every offset from 0 to the pattern length minus one makes each byte of
    // the pattern, in turn, land on the positions where pieces meet.
    for (size_t pad = 0; pad < pattern.size(); ++pad) {
        std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(pad, ' ') + "<a t=\"";
        // 150000 bytes makes the file span several read pieces, so many copies of the pattern are
        // split by boundaries.
        while (bytes.size() < 150000) {
            bytes += pattern;
        }
        bytes += "\"/>";
        XmlDocument fromFile;
        XmlDocument fromMemory;
        ASSERT_TRUE(fromFile.loadFile(write(bytes)));
        ASSERT_TRUE(fromMemory.loadBytes(bytes));
        ASSERT_EQ(fromFile.text(), fromMemory.text()) << "pad " << pad;
        // The reports must match as well, so counts such as removed zero bytes cannot depend on
        // where the pieces were cut.
        ASSERT_EQ(fromFile.resultReport(), fromMemory.resultReport()) << "pad " << pad;
        EXPECT_TRUE(reportHas(fromFile, u"<nulls_removed"));
    }
}

TEST_F(XmlFile, SavesInTheDeclaredEncodingWithoutMark) {
    XmlDocument doc;
    doc.setText(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a t=\"\u4E2D\"/>\r\n");
    std::string path = (m_dir / "out.xml").string();
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(read(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a t=\"\xE4\xB8\xAD\"/>\r\n");
    EXPECT_TRUE(reportHas(doc, u"<write encoding=\"UTF-8\""));

    doc.setText(u"<?xml version=\"1.0\" encoding=\"gbk\"?><a t=\"\u4E2D\"/>");
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(read(path), "<?xml version=\"1.0\" encoding=\"gbk\"?><a t=\"\xD6\xD0\"/>");

    // A character the declared encoding cannot hold is written as "?" and counted in a
    // conversion_loss report; characters it can hold are still written.
    doc.setText(u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a t=\"\u4E2D\u00E9\"/>");
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(read(path), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a t=\"?\xE9\"/>");
    EXPECT_TRUE(reportHas(doc, u"<conversion_loss"));

    // Reading the bytes back through utf16FromUtf32 and comparing with the text shows the whole
    // document went out as UTF-32.
    doc.setText(u"<?xml version=\"1.0\" encoding=\"UTF-32\"?><a/>");
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(TextCodec::utf16FromUtf32(read(path)), doc.text());

    // A lone high surrogate has no UTF-8 form, so it is written as "?" with a loss count of 1.
    doc.setText(std::u16string(u"<a t=\"") + char16_t(0xD800) + u"\"/>");
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(read(path), "<a t=\"?\"/>");
    EXPECT_TRUE(reportHas(doc, u"<conversion_loss encoding=\"UTF-8\" count=\"1\"/>"));

    // A large document, so that multi-byte characters straddle every internal
    // piece boundary, comes back unchanged.
    std::u16string big = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a t=\"";
    for (int i = 0; i < 50000; ++i) {
        big += (i % 3) ? u"\u4E2D" : (i % 5) ? u"\U0001F600" : u"ab\u00E9";
    }
    big += u"\"/>";
    doc.setText(big);
    ASSERT_TRUE(doc.saveFile(path));
    XmlDocument back;
    ASSERT_TRUE(back.loadFile(path));
    EXPECT_TRUE(back.text() == big);

    // No declaration: UTF-8.
    doc.setText(u"<a t=\"\u00E9\"/>");
    ASSERT_TRUE(doc.saveFile(path));
    EXPECT_EQ(read(path), "<a t=\"\xC3\xA9\"/>");
}

// Each failure returns false and leaves a file_error entry in the result report: a missing file, a
// folder, and a save into folders that do not exist.
TEST_F(XmlFile, FileErrorsAreReported) {
    XmlDocument doc;
    EXPECT_FALSE(doc.loadFile((m_dir / "missing.xml").string()));
    EXPECT_TRUE(reportHas(doc, u"<file_error msg=\""));
    EXPECT_FALSE(doc.loadFile(m_dir.string()));  // a folder opens but cannot be read
    EXPECT_TRUE(reportHas(doc, u"<file_error"));
    doc.setText(u"<a/>");
    EXPECT_FALSE(doc.saveFile((m_dir / "no" / "such" / "dir.xml").string()));
    EXPECT_TRUE(reportHas(doc, u"<file_error"));
}

// loadSized takes an open stream and an expected size; a size off by one either way means the file
// changed, and the load is refused.
TEST_F(XmlFile, ASizedLoadTakesOnlyAFileOfTheSizeGiven) {
    const std::string bytes = "<a t=\"\xC3\xA9\"/>";
    const std::string path = write(bytes);
    const struct Case {
        long size;
        XmlDocument::SizedLoad result;
    } cases[] = {
        {static_cast<long>(bytes.size()), XmlDocument::SizedLoad::kLoaded},
        {static_cast<long>(bytes.size()) - 1, XmlDocument::SizedLoad::kChanged},  // the file grew
        {static_cast<long>(bytes.size()) + 1, XmlDocument::SizedLoad::kChanged},  // the file shrank
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        // The current text is set first so that a refused load can be shown to leave it untouched.
        doc.setText(u"<kept/>");
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(doc.loadSized(file, static_cast<size_t>(c.size)), c.result) << c.size;
        // The test closes the stream itself after loadSized returns, whichever result it gave.
        std::fclose(file);
        EXPECT_TRUE(doc.text() ==
                    (c.result == XmlDocument::SizedLoad::kLoaded ? u"<a t=\"\u00E9\"/>" : u"<kept/>"))
            << c.size;
    }
}
