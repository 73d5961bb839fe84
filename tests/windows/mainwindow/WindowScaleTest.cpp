// The main and key assignment windows at the screen's scale (run at
// QT_SCALE_FACTOR 1, 1.5 and 2): every device pixel comes from the skin drawn
// for that scale, unstretched; at 1 and 2 that is the art drawn for it.

#include <QApplication>
#include <QPixmap>

#include "keymap/CVrelDialogKeyMapSettings.h"
#include "mainwindow/CVrelDlg.h"
#include "mainwindow/MainWindowItems.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

// The logo and its colour strip at the main window's top left.
const QRect kLogoArea(30, 20, 172, 52);
// The key cap of A (key id 32).
const QRect kKeyA(166, 327, 59, 60);

QRect devicePixels(const QRect& r, qreal scale) {
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale).toAlignedRect();
}

// Sum of the squared differences between neighbouring pixels: blur spreads
// an edge over more pixels, which lowers it.
qint64 edgeEnergy(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            const int across = row[x] - row[x + 1];
            const int down = row[x] - below[x];
            sum += across * across + down * down;
        }
    }
    return sum;
}

class WindowScaleTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        // The real skin, not the plain pictures.
        ASSERT_EQ(skin.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
        skin.createDrawingResources();
        scale = qgetenv("QT_SCALE_FACTOR").isEmpty() ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble();
    }

    // The window as the screen shows it, one pixel per device pixel.
    static QImage shot(QWidget& window) {
        QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }

    SkinResources skin;
    qreal scale = 1;
};

TEST_F(WindowScaleTest, MainWindowShowsTheSkinDrawnForTheScreenScale) {
    CVrelDlg window(skin, *profile);
    window.initialise();
    window.show();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), scale);
    EXPECT_EQ(window.size(), QSize(1080, 690)) << "the item coordinates stay the window's";
    EXPECT_DOUBLE_EQ(window.fit(), 1.0);

    const QImage screen = shot(window);
    EXPECT_EQ(screen.size(), QSize(qRound(1080 * scale), qRound(690 * scale)));
    const QImage& background = window.picture(kMainWindowSpec.background);
    const QImage& active = window.picture(kMainWindowSpec.active);
    EXPECT_DOUBLE_EQ(background.devicePixelRatio(), scale);
    const SkinItem* keyA = window.findItem(99 + 32);
    ASSERT_NE(keyA, nullptr);
    const QImage& keyLook = keyA->active ? active : background;

    // The logo and a key cap, pixel for pixel as the skin holds them.
    const QRect logo = devicePixels(kLogoArea, scale);
    EXPECT_EQ(screen.copy(logo), background.copy(logo));
    const QRect key = devicePixels(kKeyA, scale).adjusted(1, 1, -1, -1);
    EXPECT_EQ(screen.copy(key), QImage(keyLook).convertToFormat(QImage::Format_RGB32).copy(key));

    if (scale == 1 || scale == 2) {
        // The art drawn for this scale, not a resampled picture.
        const QImage art = QImage(skin.bitmap(kMainWindowSpec.background, scale));
        EXPECT_EQ(screen.copy(logo), art.copy(logo));
    }
    if (scale > 1) {
        // Sharper than the 1x picture stretched to the same size, as it was
        // shown before.
        const QImage stretched = skin.bitmap(kMainWindowSpec.background, 1)
                                     .copy(kLogoArea)
                                     .scaled(logo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_NE(screen.copy(logo), stretched);
        EXPECT_GT(edgeEnergy(screen.copy(logo)), edgeEnergy(stretched) * 5 / 4);
    }
}

TEST_F(WindowScaleTest, KeyAssignmentWindowShowsTheSkinDrawnForTheScreenScale) {
    profile->editKeyId = 32;
    CVrelDialogKeyMapSettings window(skin, *profile);
    window.initialise();
    window.show();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), scale);
    EXPECT_EQ(window.size(), QSize(620, 380));

    const QImage screen = shot(window);
    EXPECT_EQ(screen.size(), QSize(qRound(620 * scale), qRound(380 * scale)));
    // Every item of the page shown (where nothing is drawn over it), and the
    // window's top left with its icon, as the page's pictures hold them at this scale.
    const int page = window.shownPage();
    ASSERT_GE(page, 1);
    const int background = 107 + 3 * (page - 1);
    const QImage& picture = window.picture(background);
    const QRect title = devicePixels(QRect(0, 0, 220, 50), scale);
    EXPECT_EQ(screen.copy(title), picture.copy(title));
    int compared = 0;
    const auto drawnOver = [&](const QRect& r) {
        for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->geometry().intersects(r)) {
                return true;
            }
        }
        for (const SkinItem& text : window.items()) {
            if (text.present() && itemOnPage(text.id, page) && (text.label || text.captioned) &&
                SkinnedDialog::toQRect(text.rect).intersects(r)) {
                return true;
            }
        }
        return false;
    };
    for (const SkinItem& item : window.items()) {
        // Captions and controls are drawn over the pictures.
        if (!item.present() || !itemOnPage(item.id, page) || item.label || item.captioned ||
            drawnOver(SkinnedDialog::toQRect(item.rect)) ||
            item.rect.contains(window.lastPointerPosition().x(), window.lastPointerPosition().y())) {
            continue;
        }
        const QImage& look = window.picture(item.active ? background + 2 : background);
        const QRect r = devicePixels(SkinnedDialog::toQRect(item.rect), scale).adjusted(1, 1, -1, -1);
        EXPECT_EQ(screen.copy(r), QImage(look).convertToFormat(QImage::Format_RGB32).copy(r)) << item.id;
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

}  // namespace
}  // namespace talvane68
