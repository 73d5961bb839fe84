#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ColourKeyShape.h"

using namespace talvane68;

TEST(ColourKeyShape, OnlyPixelsOfExactlyTheKeyAreCutAway) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(30, 30, 30));
    const QRgb key = qRgb(255, 2, 2);
    for (int y = 0; y < 20; ++y) {
        picture.setPixel(0, y, key);  // left column see-through
    }
    picture.setPixel(10, 10, key);
    picture.setPixel(11, 10, qRgb(255, 2, 3));  // one off the key: stays
    picture.setPixel(12, 10, qRgb(254, 2, 2));
    const QRegion region = colourKeyRegion(picture, key);
    EXPECT_FALSE(region.contains(QPoint(0, 5)));
    EXPECT_FALSE(region.contains(QPoint(10, 10)));
    EXPECT_TRUE(region.contains(QPoint(11, 10)));
    EXPECT_TRUE(region.contains(QPoint(12, 10)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_TRUE(region.contains(QPoint(39, 19)));
    EXPECT_FALSE(region.contains(QPoint(40, 10)));

    QWidget window;
    applyColourKeyShape(window, picture, key);
    EXPECT_EQ(window.size(), QSize(40, 20));
    EXPECT_EQ(window.mask(), region);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// A picture drawn for another scale shapes the window in its logical pixels,
// and a window shown smaller takes the picture's pixel under each of its own.
TEST(ColourKeyShape, PicturesOfAnyScaleShapeTheWindowInItsOwnPixels) {
    const QRgb key = qRgb(255, 0, 0);
    QImage picture(80, 40, QImage::Format_RGB32);
    picture.fill(QColor(30, 30, 30));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.setPixel(x, y, key);  // logical columns 0 to 3 at scale 2
        }
    }
    picture.setDevicePixelRatio(2);
    picture.setPixel(79, 39, key);  // one device pixel of the last logical one
    const QRegion region = colourKeyRegion(picture, key);
    EXPECT_EQ(region.boundingRect(), QRect(4, 0, 36, 20));
    EXPECT_FALSE(region.contains(QPoint(39, 19))) << "no key colour shows at an edge";
    EXPECT_TRUE(region.contains(QPoint(38, 19)));

    QWidget window;
    applyColourKeyShape(window, picture, key, QSize(20, 10));
    EXPECT_EQ(window.size(), QSize(20, 10));
    EXPECT_EQ(window.mask().boundingRect(), QRect(2, 0, 18, 10));
    EXPECT_FALSE(window.mask().contains(QPoint(19, 9)));
}
