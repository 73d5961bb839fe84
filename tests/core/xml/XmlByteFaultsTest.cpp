// The zero bytes and malformed UTF-8 a load meets, reported at their byte
// offsets by loadBytes and loadFile alike, while the text stays leniently decoded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "xml/XmlDocument.h"

using talvane68::XmlDocument;
using namespace std::string_literals;

namespace {

constexpr size_t kNone = std::string::npos;

struct Case {
    const char* what;
    std::string bytes;
    size_t zero;
    size_t badUtf8;
};

std::string withBigBody() {
    // A valid sequence across the reader's first piece boundary (the first
    // 1024 bytes, then 64 KiB pieces), then a zero, then a stray byte.
    std::string bytes = "<a t=\"";
    bytes.resize(1024 + 65536 - 1, 'x');
    bytes += "\xE2\x82\xAC";
    bytes.resize(100000, 'y');
    bytes += '\0';
    bytes.resize(150000, 'z');
    bytes += "\x80\"/>";
    return bytes;
}

}  // namespace

TEST(XmlByteFaults, LoadsReportWhereTheBytesBreakTheirEncoding) {
    const std::vector<Case> cases = {
        {"valid", "<a t=\"\xC3\xA9\xF0\x9F\x98\x80\"/>", kNone, kNone},
        {"overlong", "<a t=\"\xC0\xAF\"/>", kNone, 6},
        {"overlong three bytes", "<a t=\"\xE0\x9F\xBF\"/>", kNone, 6},
        {"surrogate", "<a t=\"ok\xED\xA0\x80\"/>", kNone, 8},
        {"above U+10FFFF", "<a t=\"\xF4\x90\x80\x80\"/>", kNone, 6},
        {"not UTF-8 at all", "<a t=\"\xFF\"/>", kNone, 6},
        {"cut off at the end", "<a/>\xE2\x82", kNone, 4},
        {"offsets after the mark", "\xEF\xBB\xBF<a t=\"\x80\"/>", kNone, 6},
        {"zero byte, then a stray byte counted without it", "<a/>\0<b t=\"\x80\"/>"s, 4, 10},
        {"UTF-16 keeps its zeros", std::string("\xFF\xFE<\0a\0/\0>\0", 10), kNone, kNone},
        {"detected, not UTF-8", " <a t=\"\xE9\"/>", kNone, 7},
        {"declared 8-bit", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xE9\"/>", kNone, kNone},
        {"across pieces", withBigBody(), 100000, 150000 - 1},
    };
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("xmlbytefaults-" + std::to_string(::getpid()) + ".xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument fromBytes;
        ASSERT_TRUE(fromBytes.loadBytes(c.bytes));
        EXPECT_EQ(fromBytes.byteFaults().firstZero, c.zero);
        EXPECT_EQ(fromBytes.byteFaults().firstBadUtf8, c.badUtf8);

        std::ofstream(path, std::ios::binary) << c.bytes;
        XmlDocument fromFile;
        ASSERT_TRUE(fromFile.loadFile(path.string()));
        EXPECT_EQ(fromFile.byteFaults().firstZero, c.zero);
        EXPECT_EQ(fromFile.byteFaults().firstBadUtf8, c.badUtf8);
        // The report adds nothing to the decode: both read the same text.
        EXPECT_EQ(fromFile.text(), fromBytes.text());
    }
    std::filesystem::remove(path);

    XmlDocument doc;
    ASSERT_TRUE(doc.loadBytes("<a t=\"\x80\"/>"));
    doc.setText(u"<a/>");
    EXPECT_EQ(doc.byteFaults().firstZero, kNone);
    EXPECT_EQ(doc.byteFaults().firstBadUtf8, kNone);
}
