// The main window as a desktop user meets it without a mouse and in their
// language: Qt's own dialogs in the interface language, shortcuts, the focus
// ring over the keys and buttons, and what a screen reader is told.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "backlight/BacklightItems.h"
#include "backlight/CVrelDialogBkLightSettings.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "keymap/KeyMapItems.h"
#include "mainwindow/CVrelDlg.h"
#include "mainwindow/KeyHint.h"
#include "mainwindow/MainWindowItems.h"
#include "platform/QtTranslations.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

// Each test builds its own main window over the fixture's profile; Qt's translations are put back
// to English afterwards.
class MainWindowControlsTest : public WindowTestFixture {
protected:
    // Resets Qt's own translations to English, so a test that switched to Chinese does not leave
    // Chinese Qt dialogs for the tests after it.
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

// A throwaway message box reads the standard button labels under the current Qt translation;
// sorting removes any dependence on platform button order.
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
    // findChildren searches recursively by default, so nested labels and buttons are included too.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    return texts;
}

TEST_F(MainWindowControlsTest, QtDialogsFollowTheLanguageButton) {
    // Fails with an install hint instead of passing unnoticed when Qt's Chinese catalogue is
    // missing.
    ASSERT_TRUE(QFile::exists(qtTranslationsFolder() + "/qtbase_zh_CN.qm"))
        << "Qt's translations are not installed (qt6-translations-l10n)";
    profile->language = "en-US";
    auto window = openMainWindow();
    EXPECT_EQ(buttonTexts(QMessageBox::Ok), QStringList{"OK"});

    // The language command switches between zh-CN and en-US, and Qt's own dialogs follow the new
    // language at once.
    window->command(MainItem::Language);
    ASSERT_EQ(profile->language, "zh-CN");
    EXPECT_EQ(buttonTexts(QMessageBox::Ok), QStringList{"确定"});
    EXPECT_EQ(buttonTexts(QMessageBox::Yes | QMessageBox::No), (QStringList{"否(&N)", "是(&Y)"}));
    QFileDialog files;
    // A non-native dialog is made of Qt widgets, so textsOf can read its labels.
    files.setOption(QFileDialog::DontUseNativeDialog, true);
    // On failure, all texts found are printed joined by '|'.
    EXPECT_TRUE(textsOf(files).contains("文件名称(&N)：")) << textsOf(files).join('|').toStdString();
    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog, true);
    EXPECT_TRUE(textsOf(colours).contains("基本颜色(&B)")) << textsOf(colours).join('|').toStdString();

    window->command(MainItem::Language);
    ASSERT_EQ(profile->language, "en-US");
    EXPECT_EQ(buttonTexts(QMessageBox::Yes | QMessageBox::No), (QStringList{"&No", "&Yes"}));
}

// Integer midpoint of an item's rectangle: for example, left 10 and right 31 give x = 20.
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
        // The same point is asked twice, so the tooltip follows the profile's language at the
        // moment it is asked.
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
    // The URL opener records help opens instead of handing them to the desktop.
    CVrelDlg::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    profile->language = "en-US";
    auto window = openMainWindow();
    window->show();

    // F1: the help file, opened or looked for.
    press(*window, Qt::Key_F1);
    // Either a URL was opened or a not-found message was shown, and exactly one of the two
    // happened.
    EXPECT_EQ(opened.size() + messages().filter("Help file not found").size(), 1u);
    // Save and open dialogs are answered as cancelled; only the request counts are checked.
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
    // The opener is cleared so later tests do not record into this test's vector.
    CVrelDlg::setUrlOpener({});
}

// English caption of the focused item, or an empty string when no item matches the focus id.
QString focusedCaption(const CVrelDlg& window) {
    const SkinItem* item = window.findItem(window.focus().item());
    return item == nullptr ? QString() : QString::fromStdU16String(item->caption.text("en-US"));
}

// Whether the focus ring's yellow shows along the top of an item.
bool ringDrawnOn(CVrelDlg& window, int id) {
    const QImage shot = window.grab().toImage();
    const SkinRect& r = window.findItem(id)->rect;
    // Scans the top three pixel rows of the item's rectangle for the exact ring colour; a single
    // matching pixel is enough.
    for (int x = r.left; x < r.right; ++x) {
        for (int y = r.top; y < r.top + 3; ++y) {
            if (shot.pixelColor(x, y) == QColor(255, 230, 0)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(MainWindowControlsTest, ArrowsAndTabMoveTheFocusRingAndEnterActsOnIt) {
    // Pictures for all seven key-map pages, so that Enter can open the key window.
    for (int page = 1; page <= 7; ++page) {
        setPictures(keyMapPageSpec(page), {620, 380});
    }
    std::vector<QUrl> opened;
    CVrelDlg::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    auto window = openMainWindow();
    window->show();
    // The ring stays hidden until the first navigation key is pressed.
    EXPECT_FALSE(window->focus().shown());

    // Arrows walk the keys as they lie; the hint shows the focused key.
    const struct {
        int key;
        QString caption;
    } walk[] = {{Qt::Key_Right, "ESC"}, {Qt::Key_Right, "1"},        {Qt::Key_Down, "Q"},
                {Qt::Key_Down, "A"},    {Qt::Key_Left, "Caps Lock"}, {Qt::Key_Up, "Tab"}};
    // Starting with no focus, Right lands on ESC, then 1; Down goes to Q, then A; Left to Caps
    // Lock; Up to Tab, which is key id 16.
    for (const auto& step : walk) {
        press(*window, step.key);
        EXPECT_EQ(focusedCaption(*window), step.caption);
    }
    EXPECT_TRUE(window->focus().shown());
    EXPECT_TRUE(ringDrawnOn(*window, keyItemId(16)));
    // Key 17, the Q key visited earlier, no longer shows the ring.
    EXPECT_FALSE(ringDrawnOn(*window, keyItemId(17)));
    EXPECT_EQ(window->hintText(), keyHintText(*profile, 16));

    // Enter on a key opens its assignment, as a click does.
    int keyWindows = 0;
    // Queued before the press: the zero timer fires inside the modal key window's own event loop
    // and cancels it, so the press can return.
    QTimer::singleShot(0, [&keyWindows] {
        if (auto* keyWindow = dynamic_cast<CVrelDialogKeyMapSettings*>(QApplication::activeModalWidget())) {
            ++keyWindows;
            keyWindow->click(KeyMapItem::Cancel);
        }
    });
    press(*window, Qt::Key_Return);
    EXPECT_EQ(keyWindows, 1);
    // editKeyId 16 shows that the key window was opened for Tab.
    EXPECT_EQ(profile->editKeyId, 16);

    // Tab goes over the buttons top to bottom: firmware, hide, help; Space
    // on help opens it. Three more reach the layer switch.
    for (int i = 0; i < 3; ++i) {
        press(*window, Qt::Key_Tab);
    }
    EXPECT_EQ(window->focus().item(), MainItem::Help);
    press(*window, Qt::Key_Space);
    EXPECT_EQ(opened.size() + messages().filter("Help file not found").size(), 1u);
    for (int i = 0; i < 3; ++i) {
        press(*window, Qt::Key_Tab);
    }
    EXPECT_EQ(window->focus().item(), MainItem::SwitchLayer);
    // Keypad Enter acts like Return on the layer switch and moves to layer 1.
    press(*window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(profile->currentLayer, 1);
    press(*window, Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab steps back one item: the website button comes just before the layer switch.
    EXPECT_EQ(window->focus().item(), MainItem::WebSite);

    // The pointer hides the ring: Enter is the window's own again (the way out).
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(window->mapToGlobal(QPoint(5, 5))),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &down);
    EXPECT_FALSE(window->focus().shown());
    EXPECT_FALSE(ringDrawnOn(*window, MainItem::WebSite));
    press(*window, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    CVrelDlg::setUrlOpener({});
}

// The accessible children of a window by name, with their role.
std::map<QString, QAccessibleInterface*> accessibleChildren(QWidget& window) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    std::map<QString, QAccessibleInterface*> children;
    // Checks that the tree agrees with itself in both directions and that no name repeats; a
    // repeated name would overwrite an earlier entry in the map.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        EXPECT_EQ(root->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), root);
        const QString name = child->text(QAccessible::Name);
        EXPECT_EQ(children.count(name), 0u) << "two objects named " << name.toStdString();
        children[name] = child;
    }
    return children;
}

TEST_F(MainWindowControlsTest, ScreenReadersSeeEveryKeyAndButton) {
    profile->language = "en-US";
    auto window = openMainWindow();
    window->show();
    // The window presents itself to assistive tools as a dialog.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Dialog);
    auto children = accessibleChildren(*window);

    // Buttons by the text on them or their tip, no text twice; keys by
    // their caps; the free texts as texts.
    const QStringList buttons = {"Firmware Update", "Hide to tray", "Help", "Exit", "简体中文", "Export",
                                 "Import", "Default", "Update", "LayerSwitch", "ReadKeys", CVrelDlg::kWebSite};
    for (const QString& name : buttons) {
        ASSERT_EQ(children.count(name), 1u) << name.toStdString();
        EXPECT_EQ(children[name]->role(), QAccessible::Button) << name.toStdString();
    }
    // Modifier keys carry names for each side, so left and right copies do not share one name.
    for (const QString name : {"Left Ctrl", "Right Ctrl", "Left Shift", "Right Shift", "Left Alt", "Right Alt"}) {
        EXPECT_EQ(children.count(name), 1u) << name.toStdString();
    }
    for (const QString text : {"FirstLayer", "FnLayer", "Software Version:2.0"}) {
        ASSERT_EQ(children.count(text), 1u) << text.toStdString();
        EXPECT_EQ(children[text]->role(), QAccessible::StaticText);
    }
    // Keys are told apart from buttons by their description prefix; 68 children carry it.
    int keys = 0;
    for (const auto& [name, child] : children) {
        keys += child->text(QAccessible::Description).startsWith("First layer: ") ? 1 : 0;
    }
    EXPECT_EQ(keys, 68);
    QAccessibleInterface* a = children["A"];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Description), "First layer: Single A; Fn layer: NotSet");
    const QRect rect = a->rect();
    // A's accessible rectangle starts at key item 32's rectangle mapped into screen coordinates.
    EXPECT_EQ(rect, QRect(window->mapToGlobal(window->windowRect(window->findItem(keyItemId(32))->rect).topLeft()),
                          rect.size()));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    // Hit-testing at the centre of that rectangle finds A again.
    EXPECT_EQ(root->childAt(rect.center().x(), rect.center().y()), a);

    // A press through the interface is a click; the focus ring is the
    // focused child.
    QAccessibleInterface* layers = children["LayerSwitch"];
    ASSERT_NE(layers->actionInterface(), nullptr);
    // The accessible press action reaches the same command as a click and switches to layer 1.
    layers->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(profile->currentLayer, 1);
    // On layer 1, the first Right still lands on ESC, and that item is reported as the focused
    // child.
    press(*window, Qt::Key_Right);
    ASSERT_NE(root->focusChild(), nullptr);
    EXPECT_EQ(root->focusChild()->text(QAccessible::Name), "ESC");
    EXPECT_TRUE(root->focusChild()->state().focused);

    // In Chinese, every name and description in Chinese.
    window->command(MainItem::Language);
    // The tree is rebuilt after the switch, so names and descriptions are read in Chinese.
    children = accessibleChildren(*window);
    for (const QString name : {"固件升级", "隐藏到托盘", "帮助", "关闭", "English", "导出配置", "层切换", "左Ctrl"}) {
        EXPECT_EQ(children.count(name), 1u) << name.toStdString();
    }
    EXPECT_EQ(children["A"]->text(QAccessible::Description), "首层：单键 A；Fn层：未设置");
}

TEST_F(MainWindowControlsTest, ScreenReadersSeeTheBacklightWindow) {
    // The backlight window needs its own pictures at its own size.
    setPictures(kBacklightSpec, {1080, 690});
    profile->language = "en-US";
    auto window = std::make_unique<CVrelDialogBkLightSettings>(resources, *profile);
    window->initialise();
    window->show();
    auto children = accessibleChildren(*window);
    for (const QString name : {"Close", "Read", "Set All", "Write", "Cancel", "Confirm", "Default", "ColorSet",
                               "ESC", "A", "Space"}) {
        ASSERT_EQ(children.count(name), 1u) << name.toStdString();
        EXPECT_EQ(children[name]->role(), QAccessible::Button) << name.toStdString();
    }
    // Space on the focused key selects it, as a click does.
    press(*window, Qt::Key_Right);
    // Right focuses the first key, and Space then marks it active.
    press(*window, Qt::Key_Space);
    EXPECT_TRUE(window->findItem(window->focus().item())->active);
}

}  // namespace
}  // namespace talvane68
