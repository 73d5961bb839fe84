#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImageReader>
#include <cstring>
#include <vector>

#include "mainwindow/MainWindowItems.h"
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
        // <id> drawn for scale 1, <id>@2x for scale 2.
        const int id = name.section(u'@', 0, 0).toInt();
        const int scale = name.endsWith(QLatin1String("@2x")) ? 2 : 1;
        last = id;
        const QImage expected =
            QImageReader(QStringLiteral(":/bitmaps/") + name).read().convertToFormat(QImage::Format_RGB32);
        const QImage& decoded = skin.bitmap(id, scale);
        EXPECT_EQ(decoded, expected) << name.toStdString();
        EXPECT_EQ(&skin.bitmap(id, scale), &decoded) << "decoded once, then kept";
    }
    EXPECT_TRUE(skin.bitmap(999).isNull());
    skin.freeBitmaps();
    EXPECT_TRUE(skin.bitmap(last).isNull());
}

// The skin file holds each picture for scale 1 and 2; other scales resample
// the 2x picture.
TEST(SkinPictures, EachScaleGetsItsOwnPicture) {
    SkinResources skin;
    ASSERT_EQ(skin.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
    const int background = kMainWindowSpec.background;
    const QImage& once = skin.bitmap(background, 1);
    const QImage& twice = skin.bitmap(background, 2);
    const QImage& between = skin.bitmap(background, 1.5);
    EXPECT_EQ(once.size(), QSize(1080, 690));
    EXPECT_EQ(twice.size(), QSize(2160, 1380));
    EXPECT_EQ(between.size(), QSize(1620, 1035));
    for (const QImage* picture : {&once, &twice, &between}) {
        EXPECT_EQ(picture->deviceIndependentSize(), QSizeF(1080, 690));
    }
    EXPECT_EQ(twice,
              QImageReader(QStringLiteral(":/bitmaps/101@2x")).read().convertToFormat(QImage::Format_RGB32));
}

// A window's picture with its colour key: at a drawn scale the key's pixels
// turn transparent and nothing else changes; resampled, no pixel mixes the
// key into the body (no red fringe), with or without alpha.
TEST(SkinPictures, TheColourKeyNeverBleedsIntoAResampledPicture) {
    const QRgb key = qRgb(255, 2, 2);
    const QRgb body = qRgb(30, 40, 50);
    QImage drawn(40, 40, QImage::Format_RGB32);
    drawn.fill(body);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (x + y < 15) {
                drawn.setPixel(x, y, key);  // a cut corner
            }
        }
    }
    drawn.setDevicePixelRatio(2);
    SkinResources skin;
    skin.setBitmap(1, drawn);

    const QImage& clear = skin.windowBitmap(1, 2, key, true);
    EXPECT_EQ(clear.pixel(0, 0), 0u);
    EXPECT_EQ(clear.pixel(39, 39), body);
    EXPECT_EQ(skin.windowBitmap(1, 2, key, false).pixel(0, 0), key);

    for (qreal scale : {1.5, 1.25, 0.8}) {
        for (bool transparent : {true, false}) {
            const QImage& picture = skin.windowBitmap(1, scale, key, transparent);
            ASSERT_FALSE(picture.isNull());
            EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), scale);
            bool cut = false;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    const QColor c = QColor::fromRgba(p);
                    if (transparent && qAlpha(p) == 0) {
                        cut = true;
                        continue;
                    }
                    if (!transparent && (p & 0xFFFFFFu) == (key & 0xFFFFFFu)) {
                        cut = true;
                        continue;
                    }
                    // Whatever its alpha, no red of the key comes in.
                    const QColor plain = transparent ? QColor::fromRgb(qUnpremultiply(p)) : c;
                    if (plain.red() > 34) {
                        ADD_FAILURE() << "key colour bleeds in at " << scale << ": " << x << "," << y;
                        return;
                    }
                }
            }
            EXPECT_TRUE(cut) << scale;
        }
    }
}

}  // namespace
}  // namespace talvane68
