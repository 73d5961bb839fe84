// Every caption of every window, in both languages, on the skin the build
// draws and in the face the program uses: each fits its item, in a smaller
// font if need be, or is cut with "…" and shown whole in the item's tooltip.

#include <QFontMetrics>
#include <QStringList>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "mainwindow/CVrelDlg.h"
#include "progress/CVrelDialogProgress.h"
#include "skin/ItemPages.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

class CaptionFitTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        SkinResources::useCaptionFace();
        resources.createDrawingResources();
        ASSERT_EQ(resources.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
    }

    // Checks the captions the window draws on the page shown; counts the
    // shrunk and the cut ones.
    void checkCaptions(SkinnedDialog& window, const char* name) {
        window.grab();  // a paint fills the captions that follow the window's state
        for (const SkinItem& item : window.items()) {
            if (!item.present() || !itemOnPage(item.id, window.shownPage()) || !window.drawsCaption(item)) {
                continue;
            }
            const QString whole = QString::fromStdU16String(item.caption.text(profile->language));
            if (whole.isEmpty()) {
                continue;
            }
            SCOPED_TRACE(std::string(name) + " " + profile->language + " item " + std::to_string(item.id) +
                         " \"" + whole.toStdString() + "\"");
            const FittedCaption fitted = window.fittedCaption(item);
            const QFontMetrics metrics(fitted.font);
            for (const QString& line : fitted.text.split(u'\n')) {
                EXPECT_LE(metrics.horizontalAdvance(line), item.rect.width()) << line.toStdString();
            }
            EXPECT_GE(fitted.font.pixelSize(), std::min(kSmallestCaptionPixels, item.fontIndex));
            if (fitted.elided) {
                EXPECT_TRUE(fitted.text.contains(u'…'));
                const QPoint inside = SkinnedDialog::toQRect(item.rect).center();
                EXPECT_EQ(window.toolTipAt(inside), whole);
                ++cut;
            } else {
                EXPECT_EQ(fitted.text, whole);
                shrunk += fitted.font.pixelSize() < resources.font(item.fontIndex).pixelSize() ? 1 : 0;
            }
            ++checked;
        }
    }

    int checked = 0;
    int shrunk = 0;
    int cut = 0;
};

TEST_F(CaptionFitTest, EveryCaptionOfEveryWindowFitsOrIsCutWithItsTooltip) {
    for (const char* language : {"zh-CN", "en-US"}) {
        profile->language = language;
        {
            CVrelDlg window(resources, *profile);
            window.initialise();
            checkCaptions(window, "main");
        }
        {
            CVrelDialogBkLightSettings window(resources, *profile);
            window.initialise();
            checkCaptions(window, "backlight");
        }
        {
            // Long names in the lists show how rows fit as well (the main
            // window restored the defaults when it opened).
            profile->predefinedMacros.append(u"A macro with a name far longer than its row");
            profile->predefinedCombos.append(u"组合键名称很长很长很长很长很长很长很长");
            CVrelDialogKeyMapSettings window(resources, *profile);
            window.initialise();
            for (int page = kPageSingle; page <= kPagePower; ++page) {
                window.showPage(page);
                checkCaptions(window, ("key page " + std::to_string(page)).c_str());
            }
        }
        {
            CVrelDialogProgress window(resources, *profile);
            window.initialise();  // no operation given: nothing starts
            checkCaptions(window, "progress");
        }
        {
            CVrelDialogFirmwareUpdate window(resources, *profile);
            window.initialise();
            checkCaptions(window, "firmware");
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_GT(cut, 0) << "the long list names are cut";
    std::printf("captions: %d checked, %d in a smaller font, %d cut\n", checked, shrunk, cut);
}

}  // namespace
}  // namespace talvane68
