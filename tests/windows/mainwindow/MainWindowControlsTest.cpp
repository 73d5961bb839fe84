// The main window as a desktop user meets it without a mouse and in their
// language: Qt's own dialogs in the interface language, shortcuts, the focus
// ring over the keys and buttons, and what a screen reader is told.

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "mainwindow/CVrelDlg.h"
#include "mainwindow/MainWindowItems.h"
#include "platform/QtTranslations.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

class MainWindowControlsTest : public WindowTestFixture {
protected:
    void TearDown() override {
        useQtTranslations("en-US");
        WindowTestFixture::TearDown();
    }

    std::unique_ptr<CVrelDlg> openMainWindow() {
        auto window = std::make_unique<CVrelDlg>(resources, *profile);
        window->initialise();
        return window;
    }
};

QStringList buttonTexts(QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, "Talvane68", "?", buttons);
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts << button->text();
    }
    texts.sort();
    return texts;
}

// Every text a dialog's labels and buttons show.
QStringList textsOf(QWidget& dialog) {
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    return texts;
}

TEST_F(MainWindowControlsTest, QtDialogsFollowTheLanguageButton) {
    ASSERT_TRUE(QFile::exists(qtTranslationsFolder() + "/qtbase_zh_CN.qm"))
        << "Qt's translations are not installed (qt6-translations-l10n)";
    profile->language = "en-US";
    auto window = openMainWindow();
    EXPECT_EQ(buttonTexts(QMessageBox::Ok), QStringList{"OK"});

    window->command(MainItem::Language);
    ASSERT_EQ(profile->language, "zh-CN");
    EXPECT_EQ(buttonTexts(QMessageBox::Ok), QStringList{"确定"});
    EXPECT_EQ(buttonTexts(QMessageBox::Yes | QMessageBox::No), (QStringList{"否(&N)", "是(&Y)"}));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog, true);
    EXPECT_TRUE(textsOf(files).contains("文件名称(&N)：")) << textsOf(files).join('|').toStdString();
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog, true);
    EXPECT_TRUE(textsOf(colours).contains("基本颜色(&B)")) << textsOf(colours).join('|').toStdString();

    window->command(MainItem::Language);
    ASSERT_EQ(profile->language, "en-US");
    EXPECT_EQ(buttonTexts(QMessageBox::Yes | QMessageBox::No), (QStringList{"&No", "&Yes"}));
}

}  // namespace
}  // namespace talvane68
