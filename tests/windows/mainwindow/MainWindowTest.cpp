// The main window over the virtual keyboard: opening, layers, hints,
// commands, device operations, profile files and the keyboard watch.

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "progress/CVrelDialogProgress.h"
#include "hwi/Talvane68HWI.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "mainwindow/CVrelDlg.h"
#include "mainwindow/KeyHint.h"
#include "platform/DialogResult.h"
#include "keymap/KeyMapItems.h"
#include "mainwindow/MainWindowItems.h"
#include "tests/qtsupport/GatedKeyboard.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

using Kind = ScriptedDialogService::Kind;

// These tests drive the main window, CVrelDlg, over the fixture's simulated keyboard, profile and
// scripted dialog service. Each test builds a window over the fixture's resources and profile and
// reaches it through command ids, mouse releases, hovering followed by a paint, tray icon signals
// and timers. It then checks profile fields, pixels of a grabbed image, the messages recorded and
// the dialog requests. SetUp installs a static URL opener that records each URL, so help and web
// site commands never launch a program, and TearDown removes that opener again. The tests that
// unplug the keyboard or open the key window run inside modal loops, so they act from timers or
// keyboard callbacks.
class MainWindowTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        // The opener is static on CVrelDlg and the lambda captures this fixture. It appends to
        // opened and returns openerWorks as read at call time, so a test can change that field
        // after the window is open.
        CVrelDlg::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerWorks;
        });
    }
    void TearDown() override {
        // The opener is cleared before the fixture's own teardown, so no later test can call a
        // lambda bound to this destroyed fixture.
        CVrelDlg::setUrlOpener({});
        WindowTestFixture::TearDown();
    }

    // Builds and initialises the window without calling exec, so it never enters its modal loop
    // and the tests call its commands directly. The unique_ptr destroys the window when the test's
    // scope ends.
    std::unique_ptr<CVrelDlg> openMainWindow() {
        auto window = std::make_unique<CVrelDlg>(resources, *profile);
        window->initialise();
        return window;
    }

    static QPoint centreOf(const SkinItem& item) {
        // Uses integer division, so an odd width truncates. For example, left 100 and right 141
        // give x 120.
        return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
    }
    // findItem's result is dereferenced unchecked, so keyId must name a key item that the window
    // holds.
    QPoint keyCentre(CVrelDlg& window, int keyId) { return centreOf(*window.findItem(keyItemId(keyId))); }

    static void click(QWidget& window, QPoint point) {
        // Only a release is sent, with no press before it, so the window must act on the release
        // alone. The global position is mapped from the window's own coordinates.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window.mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }

    // Hovers over the key and paints, which fills the hint box.
    std::u16string hintFor(CVrelDlg& window, int keyId) {
        // hitTest records the hovered key and grab forces a paint. The hint box is filled only
        // during painting, so reading hintText without the grab would return stale text.
        window.hitTest(keyCentre(window, keyId));
        window.grab();
        return window.hintText();
    }

    // Relies on result() staying 0 while the window runs. A window that ended with a code of 0
    // would read as still open.
    bool ended(const CVrelDlg& window) const { return window.result() != 0; }

    std::vector<QUrl> opened;  // what the URL opener was asked to open
    // This is read on every opener call, not captured at SetUp.
    bool openerWorks = true;   // whether it could open them
};

TEST_F(MainWindowTest, StartWithoutKeyboardEndsWithMessage) {
    // With the keyboard unplugged before exec, the window reports the disconnection under the
    // program's caption, returns cancel and is never shown.
    keyboard->unplug();
    CVrelDlg window(resources, *profile);
    EXPECT_EQ(window.exec(), kDialogCancel);
    EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected!"});
    EXPECT_EQ(dialogs.requests().front().caption, "Talvane68");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, StartWhileAnotherInstanceHoldsTheKeyboard) {
    // The first hardware interface opens the device and keeps it. The window's own open then
    // fails, and startup stops with the "already opened" message.
    CVrelHWI other;
    ASSERT_TRUE(other.__createDev());
    CVrelDlg window(resources, *profile);
    EXPECT_EQ(window.exec(), kDialogCancel);
    EXPECT_EQ(messages(), QStringList{"Software has be opened!"});
}

TEST_F(MainWindowTest, BacklightButtonOnlyForKeyboardType1) {
    const struct {
        std::uint16_t productId;
        int deviceType;
    } cases[] = {{0x4025, 1}, {0x4026, 2}, {0x4027, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceType);
        keyboard->setProductId(c.productId);
        // Closing the device on each pass makes the next window reopen it with the new product id,
        // so deviceType is read afresh.
        profile->device.__closeDev();
        auto window = openMainWindow();
        EXPECT_EQ(profile->deviceType, c.deviceType);
        EXPECT_EQ(window->findItem(MainItem::Backlight) != nullptr, c.deviceType == 1);
        // Its label is drawn at its place all the same.
        EXPECT_NE(window->findItem(MainItem::BacklightLabel), nullptr);
        int present = 0;
        for (const SkinItem& item : window->items()) {
            present += item.present() ? 1 : 0;
        }
        // The item list keeps a fixed 93 slots whatever the type. For types 2 and 3 the backlight
        // slot is held but not present, so 91 of them count as present instead of 92.
        EXPECT_EQ(present, c.deviceType == 1 ? 92 : 91);
        EXPECT_EQ(window->items().size(), 93u);
    }
}

// The window opens on layer 0 at a fixed 1080×690. Each SwitchLayer command flips between layers 0
// and 1 and recomputes which labels and keys are active for that layer.
TEST_F(MainWindowTest, OpensOnTheFirstLayerAndSwitchesLayers) {
    auto window = openMainWindow();
    EXPECT_EQ(profile->currentLayer, 0);
    EXPECT_EQ(profile->askSaveOnExit, 0);
    EXPECT_EQ(window->size(), QSize(1080, 690));
    QImage shown = window->grab().toImage();
    // The label of the layer not shown is copied from the active picture.
    EXPECT_TRUE(window->findItem(MainItem::FnLayerLabel)->active);
    EXPECT_FALSE(window->findItem(MainItem::FirstLayerLabel)->active);
    // Before the switch, the point at y 161 shows the active colour and the point at y 136 shows
    // the background colour.
    EXPECT_EQ(shown.pixelColor(301, 161), kActiveColour);
    EXPECT_EQ(shown.pixelColor(301, 136), kBackgroundColour);
    // T (key 21) is set on the first layer only, Y (22) on both.
    EXPECT_TRUE(window->findItem(keyItemId(21))->active);
    EXPECT_TRUE(window->findItem(keyItemId(22))->active);

    window->command(MainItem::SwitchLayer);
    shown = window->grab().toImage();
    EXPECT_EQ(profile->currentLayer, 1);
    EXPECT_FALSE(window->findItem(MainItem::FnLayerLabel)->active);
    EXPECT_TRUE(window->findItem(MainItem::FirstLayerLabel)->active);
    // After the switch, the point at y 136 turns to the active colour.
    EXPECT_EQ(shown.pixelColor(301, 136), kActiveColour);
    EXPECT_FALSE(window->findItem(keyItemId(21))->active);
    EXPECT_TRUE(window->findItem(keyItemId(22))->active);
    const QPoint t = keyCentre(*window, 21);
    // A key that is inactive on the shown layer is painted in the background colour at its centre.
    EXPECT_EQ(shown.pixelColor(t), kBackgroundColour);

    // Switching a second time returns to layer 0, so the command toggles rather than cycles
    // through more layers.
    window->command(MainItem::SwitchLayer);
    window->grab();
    EXPECT_EQ(profile->currentLayer, 0);
    EXPECT_TRUE(window->findItem(keyItemId(21))->active);
}

// The hint always has two lines joined by "\r\n", one per layer, and a line keeps its label even
// when its value is empty.
TEST_F(MainWindowTest, HintShowsBothLayersOfTheKeyUnderThePointer) {
    auto window = openMainWindow();
    // Key 1: NotSet on the first layer, a macro on the Fn layer.
    profile->keyMode[slot(1, 0)] = toInt(KeyMode::NotSet);
    profile->keyMode[slot(1, 1)] = toInt(KeyMode::Macro);
    // Key 2: a combination of two keys, and an empty emulation.
    profile->keyMode[slot(2, 0)] = toInt(KeyMode::Combo);
    profile->keyList[slot(2, 0)].append(u"Left CONTROL");
    profile->keyList[slot(2, 0)].append(u"C");
    profile->keyMode[slot(2, 1)] = toInt(KeyMode::Emulation);
    // Key 3: an empty combination on the first layer.
    profile->keyMode[slot(3, 0)] = toInt(KeyMode::Combo);

    const struct {
        const char* language;
        int keyId;
        std::u16string hint;
    } cases[] = {
        {"en-US", 1, u"First Layer: NotSet\r\nFn Layer: Macro"},
        {"zh-CN", 1, u"首层：未设置\r\nFn层：宏定义"},
        {"en-US", 2, u"First Layer: Left CONTROL | C\r\nFn Layer: "},
        {"en-US", 3, u"First Layer: \r\nFn Layer: F2"},
        {"en-US", 64, u"First Layer: FN\r\nFn Layer: FN"},
        {"zh-CN", 30, u"首层：DEL\r\nFn层：Mute"},
        {"de-DE", 30, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + std::to_string(c.keyId));
        profile->language = c.language;
        EXPECT_EQ(hintFor(*window, c.keyId), c.hint);
    }
    profile->language = "en-US";
    hintFor(*window, 1);
    // The box shows "\n" where the hint text holds "\r\n".
    EXPECT_EQ(window->hintBox()->toPlainText(), "First Layer: NotSet\nFn Layer: Macro");
    // Off the keys the box is cleared at the next paint.
    window->hitTest({5, 5});
    window->grab();
    EXPECT_TRUE(window->hintText().empty());
    EXPECT_TRUE(window->hintBox()->toPlainText().isEmpty());
}

// The box's font is the largest pixel size, capped at 17, whose two lines fit the 38-pixel
// viewport. A line that is still too wide is cut with an ellipsis.
TEST_F(MainWindowTest, HintBoxShowsBothLinesWholeInTheLargestFontThatFits) {
    auto window = openMainWindow();
    window->show();
    QPlainTextEdit& box = *window->hintBox();
    // Key 2 holds a combination far wider than the box.
    profile->language = "en-US";
    profile->keyMode[slot(2, 0)] = toInt(KeyMode::Combo);
    for (const char16_t* key : {u"Left CONTROL", u"Left SHIFT", u"Left ALT", u"Backspace", u"Q"}) {
        profile->keyList[slot(2, 0)].append(key);
    }
    const QFont font = box.font();
    const int room = box.viewport()->height();
    EXPECT_EQ(room, 38);
    EXPECT_LE(font.pixelSize(), 17);
    EXPECT_LE(SkinEditBoxes::linesHeight(font, 2), room);
    // The "one size larger would not fit" check applies only below the cap. At 17 the cap, not the
    // height, sets the size.
    if (font.pixelSize() < 17) {
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(SkinEditBoxes::linesHeight(larger, 2), room);
    }
    // Only key 2's combination is wider than the box. Keys 17 and 63 show whole lines, so they get
    // no tooltip over the key, while the box's tooltip holds the whole text in every case.
    for (const int keyId : {2, 17, 63}) {
        SCOPED_TRACE(keyId);
        hintFor(*window, keyId);
        // A line wider than the box is cut with "…"; the whole text is the
        // tooltip over the key.
        const QString whole = QString::fromStdU16String(window->hintText()).replace("\r\n", "\n");
        const QStringList shown = box.toPlainText().split(u'\n');
        ASSERT_EQ(shown.size(), 2);
        for (const QString& line : shown) {
            EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(line), box.viewport()->width());
        }
        EXPECT_EQ(shown[0].endsWith(u'…'), keyId == 2);
        EXPECT_EQ(box.toolTip(), whole);
        const QString keyTip = window->toolTipAt(keyCentre(*window, keyId));
        EXPECT_EQ(keyTip, keyId == 2 ? whole : QString());
        // Each layer's line is one laid-out line, and the second one ends
        // inside the box.
        QTextDocument& document = *box.document();
        ASSERT_EQ(document.blockCount(), 2);
        // The measured height starts at the document margin and adds each block's height. The
        // total must stay within the viewport, so the second line is not clipped.
        qreal bottom = document.documentMargin();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            EXPECT_EQ(block.layout()->lineCount(), 1);
            bottom += document.documentLayout()->blockBoundingRect(block).height();
        }
        EXPECT_LE(bottom, room);
    }
}

TEST_F(MainWindowTest, LanguageTogglesBetweenTwoCodes) {
    auto window = openMainWindow();
    // "zh-CN" switches to "en-US", and every other value, including an unknown code or an empty
    // one, switches to "zh-CN".
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "en-US"}, {"en-US", "zh-CN"}, {"fr-FR", "zh-CN"}, {"", "zh-CN"}};
    for (const auto& [before, after] : cases) {
        profile->language = before;
        window->command(MainItem::Language);
        EXPECT_EQ(profile->language, after) << before;
    }
}

// A successful write or read sets askSaveOnExit. Messages are in Chinese until the language is set
// to "en-US", except for the write's "OK!".
TEST_F(MainWindowTest, WriteThenReadKeysThroughTheProgressWindow) {
    auto window = openMainWindow();
    profile->keyCode[slot(17, 0)] = 43;  // Q sends A
    window->command(MainItem::WriteKeys);
    EXPECT_EQ(messages(), QStringList{"OK!"});
    EXPECT_EQ(profile->askSaveOnExit, 1);

    // After defaults are restored, key 17 on layer 0 holds 29 again. askSaveOnExit is cleared by
    // hand so the read has to set it once more.
    profile->restoreDefaults();
    profile->askSaveOnExit = 0;
    EXPECT_EQ(profile->keyCode[slot(17, 0)], 29);
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(messages(), (QStringList{"OK!", "读取键值完成!"}));
    EXPECT_EQ(profile->askSaveOnExit, 1);
    EXPECT_EQ(profile->keyCode[slot(17, 0)], 43);
    // The read brings back 43 from the keyboard and marks the slot as a single key.
    EXPECT_EQ(profile->keyMode[slot(17, 0)], toInt(KeyMode::Single));

    profile->language = "en-US";
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(messages().back(), "Read keys completed!");
}

// A failed transfer leaves askSaveOnExit at 0, and a failed read leaves the profile's key codes as
// they were.
TEST_F(MainWindowTest, FailedTransfersAreReportedAsFailures) {
    auto window = openMainWindow();
    keyboard->failWrite(5);
    window->command(MainItem::WriteKeys);
    EXPECT_EQ(messages(), QStringList{"更新键盘失败!"});
    EXPECT_EQ(profile->askSaveOnExit, 0);

    profile->keyCode[slot(17, 0)] = 43;
    profile->language = "en-US";
    keyboard->failWrite(1);
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(messages().back(), "Read keys failed!");
    EXPECT_EQ(profile->askSaveOnExit, 0);
    EXPECT_EQ(profile->keyCode[slot(17, 0)], 43);
}

// With no transfer since opening, Exit ends the window without asking. After a write it asks the
// question in Chinese under the program's caption, and answering No ends the window without any
// save dialog.
TEST_F(MainWindowTest, ExitAsksToSaveAfterATransferAndNoStillExits) {
    {
        auto window = openMainWindow();
        window->command(MainItem::Exit);
        EXPECT_EQ(countRequests(Kind::YesNo), 0);
        EXPECT_TRUE(ended(*window));
    }
    {
        // "No" still exits.
        auto window = openMainWindow();
        window->command(MainItem::WriteKeys);
        dialogs.answerYesNo(false);
        window->command(MainItem::Exit);
        ASSERT_EQ(countRequests(Kind::YesNo), 1);
        EXPECT_EQ(dialogs.requests().back().text, "是否保存配置文件?");
        EXPECT_EQ(dialogs.requests().back().caption, "Talvane68");
        EXPECT_EQ(countRequests(Kind::SaveFile), 0);
        EXPECT_TRUE(ended(*window));
    }
}

// When the answer is Yes and the save fails, the message names the folder that is missing and the
// window stays open. A later successful save ends it. Every save question comes in English because
// the language was set before the read.
TEST_F(MainWindowTest, ExitSavesWhenAskedAndStaysOpenWhenSavingFails) {
    auto window = openMainWindow();
    profile->language = "en-US";
    window->command(MainItem::ReadKeys);
    ASSERT_EQ(profile->askSaveOnExit, 1);

    dialogs.answerYesNo(true);
    // The chosen path lies inside a folder that does not exist.
    dialogs.answerFile(QString::fromStdString((dir / "missing-folder" / "a.prf").string()));
    window->command(MainItem::Exit);
    EXPECT_EQ(messages().back(), QString::fromStdString("Save configuration file failed!\n" +
                                                        (dir / "missing-folder").string() + ": no such folder"));
    EXPECT_FALSE(ended(*window));

    const auto path = dir / "exit.prf";
    dialogs.answerYesNo(true);
    dialogs.answerFile(QString::fromStdString(path.string()));
    window->command(MainItem::Exit);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(ended(*window));
    for (const auto& request : dialogs.requests()) {
        if (request.kind == Kind::YesNo) {
            EXPECT_EQ(request.text, "Save configuration file?");
        }
    }
}

// The save dialog is expected to suggest the "prf" suffix, the name profile1.prf, the prf filter
// and a prompt before overwriting. A successful load shows no message.
TEST_F(MainWindowTest, SaveThenLoadAProfile) {
    auto window = openMainWindow();
    profile->keyMode[slot(5, 1)] = toInt(KeyMode::Combo);
    profile->keyList[slot(5, 1)].append(u"A");
    profile->keyColor[5] = {10, 20, 30};
    const auto path = dir / "profile1.prf";
    dialogs.answerFile(QString::fromStdString(path.string()));
    window->command(MainItem::SaveProfile);
    ASSERT_EQ(dialogs.requests().back().kind, Kind::SaveFile);
    const FileDialogOptions& options = dialogs.requests().back().file;
    EXPECT_EQ(options.defaultSuffix, "prf");
    EXPECT_EQ(options.initialFileName, "profile1.prf");
    EXPECT_EQ(options.filter, "prf(*.prf);;All Files(*.*)");
    EXPECT_TRUE(options.overwritePrompt);
    ASSERT_TRUE(std::filesystem::exists(path));

    window->command(MainItem::Defaults);
    // The colour is zeroed by hand, so the load has to restore it from the file.
    profile->keyColor[5] = {0, 0, 0};
    EXPECT_EQ(profile->keyMode[slot(5, 1)], toInt(KeyMode::Single));
    dialogs.answerFile(QString::fromStdString(path.string()));
    window->command(MainItem::LoadProfile);
    EXPECT_EQ(dialogs.requests().back().kind, Kind::OpenFile);
    EXPECT_EQ(profile->keyMode[slot(5, 1)], toInt(KeyMode::Combo));
    ASSERT_EQ(profile->keyList[slot(5, 1)].count(), 1);
    EXPECT_EQ(profile->keyList[slot(5, 1)].items()[0], u"A");
    EXPECT_EQ((profile->keyColor[5]), (std::array<std::int32_t, 3>{10, 20, 30}));
    EXPECT_TRUE(messages().isEmpty());
}

// Each failed load reports a reason after a fixed heading and leaves the profile unchanged. Here
// key 17 keeps 43.
TEST_F(MainWindowTest, ProfileThatCannotBeLoadedChangesNothing) {
    auto window = openMainWindow();
    profile->keyCode[slot(17, 0)] = 43;
    const auto garbage = dir / "garbage.prf";
    std::ofstream(garbage) << "this is no profile";
    const auto badColour = dir / "colour.prf";
    std::ofstream(badColour) << "<Talvane68>\n<BackgroundLightSettings>\n<AREA ID='1' Red='999'/>\n"
                                "</BackgroundLightSettings>\n</Talvane68>\n";
    const std::pair<std::filesystem::path, QString> cases[] = {
        {dir / "absent.prf", QStringLiteral("文件不存在")},
        {garbage, QStringLiteral("文件中没有任何元素")},
        {badColour, QStringLiteral("第 3 行：Red=\"999\" 超出范围 0..255")},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.string());
        dialogs.answerFile(QString::fromStdString(path.string()));
        window->command(MainItem::LoadProfile);
        EXPECT_TRUE(messages().back().startsWith("导入配置文件失败!\n")) << messages().back().toStdString();
        EXPECT_TRUE(messages().back().contains(reason)) << messages().back().toStdString();
        EXPECT_EQ(profile->keyCode[slot(17, 0)], 43);
    }
    // A cancelled dialog loads nothing and says nothing.
    const int shown = static_cast<int>(messages().size());
    window->command(MainItem::LoadProfile);
    EXPECT_EQ(messages().size(), shown);
}

TEST_F(MainWindowTest, ClickOnAKeyOpensItsAssignment) {
    // Pictures are supplied for the key window's seven pages at 620×380 before that window is
    // opened.
    for (int page = 1; page <= 7; ++page) {
        setPictures(keyMapPageSpec(page), {620, 380});
    }
    auto window = openMainWindow();
    window->show();
    int keyWindowsOpened = 0;
    // The key window runs modally: answer it once it is up.
    QTimer::singleShot(0, [&keyWindowsOpened] {
        auto* keyWindow = dynamic_cast<CVrelDialogKeyMapSettings*>(QApplication::activeModalWidget());
        ASSERT_NE(keyWindow, nullptr);
        ++keyWindowsOpened;
        keyWindow->click(KeyMapItem::MouseTab);
        keyWindow->click(506);  // left click, code 130
        keyWindow->click(KeyMapItem::Ok);
    });
    // The release opens the key window modally, so this call returns only after the timer has
    // pressed Ok.
    click(*window, keyCentre(*window, 17));
    EXPECT_EQ(keyWindowsOpened, 1);
    EXPECT_EQ(profile->editKeyId, 17);
    EXPECT_EQ(profile->keyMode[slot(17, 0)], toInt(KeyMode::Mouse));
    EXPECT_EQ(profile->keyCode[slot(17, 0)], 130);
    // The hint follows the new assignment.
    EXPECT_EQ(hintFor(*window, 17), keyHintText(*profile, 17));
    EXPECT_NE(hintFor(*window, 17).find(profile->codeCaption(130)), std::u16string::npos);
    // The background is no command.
    click(*window, {5, 5});
    EXPECT_EQ(keyWindowsOpened, 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainWindowTest, HelpAndWebSiteOpenInTheBrowser) {
    auto window = openMainWindow();
    // The first Help command runs in the default Chinese and opens the CN page. After the switch
    // to "en-US", Help opens the EN page and the web site opens kWebSite.
    window->command(MainItem::Help);
    profile->language = "en-US";
    window->command(MainItem::Help);
    window->command(MainItem::WebSite);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/Talvane68CN.html"));
    EXPECT_TRUE(opened[1].toLocalFile().endsWith("/Talvane68EN.html"));
    EXPECT_EQ(opened[2], QUrl(CVrelDlg::kWebSite));
}

// When the opener returns false, the message gives the local path of the help file or the site's
// address in the current language, and the window stays open.
TEST_F(MainWindowTest, HelpAndWebSiteNothingCanOpenAreGivenByPathAndAddress) {
    auto window = openMainWindow();
    openerWorks = false;
    const std::tuple<const char*, int, QString> cases[] = {
        {"zh-CN", MainItem::Help, "本机没有能打开帮助文件的程序，请在浏览器中打开:\n"},
        {"en-US", MainItem::Help, "Nothing on this computer could open the help file. Open it in a web browser:\n"},
        {"zh-CN", MainItem::WebSite, "本机没有能打开网站的程序，请在浏览器中打开此地址:\n"},
        {"en-US", MainItem::WebSite,
         "Nothing on this computer could open the web site. Open this address in a web browser:\n"},
    };
    for (const auto& [language, id, text] : cases) {
        SCOPED_TRACE(language);
        // Both records are cleared on each pass, so messages() and opened[0] refer to this case
        // alone.
        dialogs.clear();
        opened.clear();
        profile->language = language;
        window->command(id);
        ASSERT_EQ(opened.size(), 1u);
        const QString where = id == MainItem::Help ? opened[0].toLocalFile() : opened[0].toString();
        EXPECT_EQ(messages(), QStringList{text + where});
    }
    EXPECT_FALSE(ended(*window));
}

TEST_F(MainWindowTest, UnpluggingTheKeyboardEndsTheProgram) {
    // This window runs through exec, so the keyboard watch has to end the modal loop by itself.
    // The 8-second timer only ends a loop that would otherwise hang.
    CVrelDlg window(resources, *profile);
    QTimer::singleShot(50, [this] { keyboard->unplug(); });
    bool timedOut = false;
    QTimer::singleShot(8000, [&] {
        timedOut = true;
        window.done(kDialogOk);
    });
    window.exec();
    EXPECT_FALSE(timedOut);
    // This message has no "!", unlike the one given when starting with no keyboard.
    EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
}

TEST_F(MainWindowTest, UnpluggingDuringAWriteClosesTheProgressWindowFirst) {
    // The gated keyboard holds the write partway through and runs the callback while it is held.
    GatedKeyboard gated(30, *profile, dir.string());
    auto window = openMainWindow();
    // The callback unplugs the keyboard and calls checkKeyboard while the progress window is still
    // open. That window has to end as cancelled before the main window ends.
    gated.unplugWhenHeld([&] {
        keyboard->unplug();
        window->checkKeyboard();
    });
    window->command(MainItem::WriteKeys);
    // The progress window ended as cancelled: no "OK!" and no failure message.
    EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
    EXPECT_TRUE(ended(*window));
    EXPECT_EQ(profile->askSaveOnExit, 0);
    // The device is left marked cancelled, and because the write never completed, askSaveOnExit
    // stays 0.
    EXPECT_TRUE(profile->device.isCancelled());
}

TEST_F(MainWindowTest, HiddenWindowComesBackFromTheNotificationArea) {
    auto window = openMainWindow();
    window->show();
    // Hiding leaves the window running and shows the tray icon. Restoring shows the window again
    // and hides the icon.
    window->command(MainItem::Hide);
    EXPECT_FALSE(ended(*window));
    window->restoreFromNotificationArea();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->trayIcon()->isVisible());
    EXPECT_EQ(window->trayIcon()->toolTip(), "Talvane68");
    // A click on the icon (one activation, as StatusNotifierItem hosts send)
    // and a double click bring it back; the context menu's click does not.
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context}) {
        window->command(MainItem::Hide);
        emit window->trayIcon()->activated(reason);
        // Only the context-menu reason leaves the window hidden, so the icon stays visible in that
        // case alone.
        EXPECT_EQ(window->trayIcon()->isVisible(), reason == QSystemTrayIcon::Context) << reason;
    }
    window->restoreFromNotificationArea();

    // The icon's menu has the firmware window and the exit in the current
    // language; the exit asks the save question as every way out does.
    window->command(MainItem::ReadKeys);
    QMenu* menu = window->trayIcon()->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    const std::tuple<const char*, const char*, const char*> captions[] = {
        {"zh-CN", "固件升级", "关闭"}, {"en-US", "Firmware Update", "Exit"}};
    for (const auto& [language, firmware, exit] : captions) {
        profile->language = language;
        // Emitting aboutToShow relabels the two actions in the current language without opening
        // the menu.
        Q_EMIT menu->aboutToShow();
        EXPECT_EQ(menu->actions().front()->text(), firmware);
        EXPECT_EQ(menu->actions().back()->text(), exit);
    }
    menu->actions().back()->trigger();  // No
    // Exiting from the tray asks exactly one Yes/No question, as the Exit command does, and then
    // ends the window.
    EXPECT_TRUE(ended(*window));
    EXPECT_EQ(countRequests(Kind::YesNo), 1);
}

}  // namespace
}  // namespace talvane68
