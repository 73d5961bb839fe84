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

QPoint centreOf(const SkinItem& item) {
    return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
}

void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&window, &event);
}

TEST_F(MainWindowControlsTest, IconButtonsTellWhatTheyDoInBothLanguages) {
    const struct {
        int id;
        QString zh, en;
    } cases[] = {
        {MainItem::FirmwareUpdate, "固件升级", "Firmware Update"},
        {MainItem::Hide, "隐藏到托盘", "Hide to tray"},
        {MainItem::Help, "帮助", "Help"},
        {MainItem::Exit, "关闭", "Exit"},
    };
    auto window = openMainWindow();
    for (const auto& c : cases) {
        const QPoint centre = centreOf(*window->findItem(c.id));
        profile->language = "zh-CN";
        EXPECT_EQ(window->toolTipAt(centre), c.zh);
        profile->language = "en-US";
        EXPECT_EQ(window->toolTipAt(centre), c.en);
    }
}

TEST_F(MainWindowControlsTest, ShortcutsReachTheCommands) {
    using Kind = ScriptedDialogService::Kind;
    std::vector<QUrl> opened;
    CVrelDlg::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    profile->language = "en-US";
    auto window = openMainWindow();
    window->show();

    // F1: the help file, opened or looked for.
    press(*window, Qt::Key_F1);
    EXPECT_EQ(opened.size() + messages().filter("Help file not found").size(), 1u);
    dialogs.answerFile(std::nullopt);
    press(*window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(countRequests(Kind::SaveFile), 1);
    dialogs.answerFile(std::nullopt);
    press(*window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(countRequests(Kind::OpenFile), 1);

    // Ctrl+Q goes out through the exit question: after an edit it asks,
    // and "No" ends the window.
    profile->askSaveOnExit = 1;
    dialogs.answerYesNo(false);
    press(*window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(countRequests(Kind::YesNo), 1);
    EXPECT_FALSE(window->isVisible());
    CVrelDlg::setUrlOpener({});
}

}  // namespace
}  // namespace talvane68
