#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <cstring>
#include <vector>

#include "skin/BmpLayout.h"
#include "skin/SkinResources.h"

namespace talvane68 {
namespace {

// A BMP file of width x height at the given depth: rows bottom-up unless
// topDown, with the header fields a test may spoil afterwards.
std::vector<std::uint8_t> bmpFile(int width, int height, int bits, bool topDown = false) {
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> file(54 + stride * height, 0);
    const auto put32 = [&file](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    return file;
}

TEST(SkinPictures, HeaderReaderTakesOnlyWholeUncompressedTrueColourFiles) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool taken;
    };
    std::vector<Case> cases = {
        {"24-bit bottom-up", bmpFile(3, 2, 24), true},     {"32-bit top-down", bmpFile(2, 3, 32, true), true},
        {"8-bit with a palette", bmpFile(4, 4, 8), false}, {"pixels cut short", bmpFile(3, 2, 24), false},
        {"compressed", bmpFile(3, 2, 32), false},          {"not a BMP", bmpFile(3, 2, 24), false},
        {"header only", bmpFile(3, 2, 24), false},
    };
    cases[6].file.resize(54);
    cases[3].file.pop_back();
    cases[4].file[30] = 3;  // bit fields
    cases[5].file[0] = 'X';
    for (const Case& c : cases) {
        const auto layout = uncompressedBmpLayout(c.file.data(), c.file.size());
        EXPECT_EQ(layout.has_value(), c.taken) << c.what;
    }
    const auto layout = uncompressedBmpLayout(cases[0].file.data(), cases[0].file.size());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->rowStride, 12u);  // 9 bytes padded to 12
    EXPECT_EQ(layout->height, 2);
    EXPECT_FALSE(layout->topDown);
    EXPECT_TRUE(uncompressedBmpLayout(cases[1].file.data(), cases[1].file.size())->topDown);
}

// The program's own decoding of the skin gives the general reader's pixels,
// for every picture of the skin file.
TEST(SkinPictures, DecodedOnDemandExactlyAsTheImageReaderReadsThem) {
    SkinResources skin;
    ASSERT_EQ(skin.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
    const QStringList pictures = QDir(QStringLiteral(":/bitmaps")).entryList();
    ASSERT_FALSE(pictures.isEmpty());
    int last = -1;
    for (const QString& name : pictures) {
        const int id = name.toInt();
        last = id;
        const QImage expected =
            QImageReader(QStringLiteral(":/bitmaps/%1").arg(id)).read().convertToFormat(QImage::Format_RGB32);
        const QImage& decoded = skin.bitmap(id);
        EXPECT_EQ(decoded, expected) << id;
        EXPECT_EQ(&skin.bitmap(id), &decoded) << "decoded once, then kept";
    }
    EXPECT_TRUE(skin.bitmap(999).isNull());
    skin.freeBitmaps();
    EXPECT_TRUE(skin.bitmap(last).isNull());
}

}  // namespace
}  // namespace talvane68
