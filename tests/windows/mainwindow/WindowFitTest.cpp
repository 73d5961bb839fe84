// On a real X display (run under Xvfb at 1024x600 and 1280x720): every window
// opens inside the screen's free area, whole, scaled down where it would not
// fit, and clicks still find the items of the item table.

#include <QApplication>
#include <QScreen>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "mainwindow/CVrelDlg.h"
#include "mainwindow/MainWindowItems.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

class WindowFitTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        ASSERT_EQ(skin.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
        skin.createDrawingResources();
        profile->deviceType = 1;  // the backlight window too
    }

    // Shows the window and checks that it lies whole inside the free area.
    static void expectInside(SkinnedDialog& window, const char* name) {
        window.initialise();
        window.show();
        QApplication::processEvents();
        const QRect area = window.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(window.geometry()))
            << name << " at " << window.geometry().x() << "," << window.geometry().y() << " size "
            << window.width() << "x" << window.height();
        // A window that did not fit is shown smaller, in proportion.
        if (window.fit() < 1) {
            EXPECT_TRUE(window.width() == area.width() || window.height() == area.height()) << name;
        }
    }

    SkinResources skin;
};

TEST_F(WindowFitTest, EveryWindowOpensWholeInsideTheScreen) {
    CVrelDlg main(skin, *profile);
    expectInside(main, "main window");
    const QSize screen = main.screen()->availableGeometry().size();
    EXPECT_EQ(main.fit() < 1, screen.width() < 1080 || screen.height() < 690);

    // A click at the key cap of A, wherever the window shows it, is a click on A.
    const SkinItem* keyA = main.findItem(99 + 32);
    ASSERT_NE(keyA, nullptr);
    const QPoint centre = main.windowRect(keyA->rect).center();
    EXPECT_EQ(main.clickedItemId(main.itemPoint(centre)), keyA->id);
    EXPECT_EQ(main.hitTest(main.itemPoint(QPointF(main.width() - 2, main.height() / 2))), HitTest::Right);
    // The edit boxes, made before the window knew its fit, are scaled with it.
    for (const EditBoxSpec& spec : kMainEditBoxes) {
        const QWidget* box = main.editBoxes().box(spec.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), main.windowRect(SkinnedDialog::toQRect(spec.rect))) << spec.id;
    }

    CVrelDialogBkLightSettings backlight(skin, *profile, &main);
    expectInside(backlight, "backlight window");
    profile->editKeyId = 32;
    CVrelDialogKeyMapSettings keys(skin, *profile, &main);
    expectInside(keys, "key assignment window");
    CVrelDialogFirmwareUpdate firmware(skin, *profile, &main);
    expectInside(firmware, "firmware window");
}

}  // namespace
}  // namespace talvane68
