/*
 * Tests the key-map settings window as a whole: which page opens for each key mode, which items
 * and boxes each page shows, the scroll bars, the function buttons, single-key capture, releasing
 * the keyboard on every way out, the desktop shortcuts notice, Default and Empty, and how Enter,
 * Esc, Cancel and Close end the dialog. The fixture installs one counting fake capture backend for
 * every window a test opens and removes it in TearDown. assign writes a mode, code and list into
 * the edited key's slot on the current layer before a window is opened.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "keymap/CVrelDialogKeyMapSettings.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMapItems.h"
#include "platform/DialogResult.h"
#include "skin/CSkinScrollBar.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

using namespace KeyMapItem;

// The virtual-key code whose captured caption reads "A".
constexpr int kVkA = 0x41;
constexpr int kMuteButton = 408;       // multimedia 112
constexpr int kLeftClickButton = 506;  // mouse 130
constexpr int kFnButton = 609;         // function 156

// Builds a list of key names, each with an empty child list, in the form used for combination and
// emulation keys.
ScrollList keys(std::initializer_list<const char16_t*> names) {
    ScrollList list(5);
    for (const char16_t* name : names) {
        list.appendItem(name, ScrollList(5));
    }
    return list;
}

// Takes the keyboard without a grab; the tests post the key messages.
class FakeCapture : public KeyCaptureBackend {
public:
    // When false, start fails and counts nothing, standing in for a keyboard that cannot be taken.
    bool available = true;
    int starts = 0;
    int stops = 0;
    bool held = false;

    // starts and stops count only calls that take or release a held keyboard, so equal counts mean
    // each capture was let go exactly once.
    bool start(WindowHandle) override {
        starts += available ? 1 : 0;
        held = available;
        return available;
    }
    void stop() override {
        stops += held ? 1 : 0;
        held = false;
    }
    bool keyDown(int) const override { return false; }
    // Returning false makes the window show its desktop shortcuts notice.
    bool takesDesktopShortcuts() const override { return shortcuts; }
    bool shortcuts = true;
};

class KeyMapWindowTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        setKeyCaptureBackend(&capture);
        for (int page = 1; page <= 7; ++page) {
            setPictures(keyMapPageSpec(page), {620, 380});
        }
        // A plain grey bar picture of 15-pixel cells, so the bar geometry is fixed; the left bar's
        // width is checked as 15.
        QImage barSkin(9 * 15, 3 * 15, QImage::Format_RGB32);
        barSkin.fill(Qt::gray);
        resources.setBitmap(kKeyMapScrollBarPicture, barSkin);
        profile->restoreDefaults();
        profile->editKeyId = 5;
        profile->currentLayer = 0;
    }

    void TearDown() override {
        setKeyCaptureBackend(nullptr);
        WindowTestFixture::TearDown();
    }

    std::unique_ptr<CVrelDialogKeyMapSettings> openWindow() {
        auto window = std::make_unique<CVrelDialogKeyMapSettings>(resources, *profile);
        window->initialise();
        window->show();
        return window;
    }

    void assign(KeyMode mode, int code, const ScrollList& list = ScrollList()) {
        const int s = slot(profile->editKeyId, profile->currentLayer);
        profile->keyMode[s] = toInt(mode);
        profile->keyCode[s] = code;
        profile->keyList[s] = list;
    }
    int mode(int layer = 0) const { return profile->keyMode[slot(profile->editKeyId, layer)]; }

    // Only a release is sent, and the window's item clicks act on it alone.
    static void clickAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window.mapToGlobal(point)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }
    // A click in the middle of the item, as the user makes it.
    static void clickItem(CVrelDialogKeyMapSettings& window, int id) {
        const SkinItem* item = window.findItem(id);
        ASSERT_NE(item, nullptr) << id;
        clickAt(window, SkinnedDialog::toQRect(item->rect).center());
    }
    static void pressKey(QWidget& target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    }
    // Posting the message and then processing events makes the key handled before the helper
    // returns.
    static void postHookKey(CVrelDialogKeyMapSettings& window, WParam wParam) {
        postMessage(window.messageHandle(), WM_HOOK_KEY, wParam, 0);
        QCoreApplication::processEvents();
    }
    static std::u16string captionOf(CVrelDialogKeyMapSettings& window, int id) {
        window.grab();  // a paint refreshes the items
        return window.findItem(id)->caption["en-US"];
    }
    static bool activeAfterPaint(CVrelDialogKeyMapSettings& window, int id) {
        window.grab();
        return window.findItem(id)->active;
    }

    FakeCapture capture;
};

TEST_F(KeyMapWindowTest, OpeningOnACombinationShowsItAndOkKeepsTheDefaultEntry) {
    profile->predefinedCombos.appendItem(u"ctrl-a", keys({u"Left Ctrl", u"A"}));
    // A combination that matches no library entry opens the single page with a "default" entry
    // appended and selected, and its keys are shown in the text box.
    assign(KeyMode::Combo, 0, keys({u"Left Alt", u"F4"}));
    auto window = openWindow();
    EXPECT_EQ(window->model().page, kPageSingle);
    EXPECT_EQ(captionOf(*window, FirstComboRow), u"ctrl-a");
    EXPECT_EQ(captionOf(*window, FirstComboRow + 1), u"default");
    EXPECT_TRUE(window->findItem(FirstComboRow + 1)->active);
    EXPECT_TRUE(window->findItem(ChooseCombo)->active);
    EXPECT_FALSE(window->findItem(ChooseSingle)->active);
    EXPECT_EQ(window->editBoxes().comboKeys->toPlainText(), "Left Alt + F4");
    EXPECT_TRUE(window->editBoxes().comboKeys->isVisible());

    // OK keeps the default entry in the library, now the second of two.
    clickItem(*window, Ok);
    EXPECT_EQ(window->result(), kDialogOk);
    EXPECT_EQ(mode(), toInt(KeyMode::Combo));
    ASSERT_EQ(profile->predefinedCombos.count(), 2);
    EXPECT_EQ(profile->predefinedCombos.items()[1], u"default");
}

TEST_F(KeyMapWindowTest, PagesShowOnlyTheirItemsAndControls) {
    auto window = openWindow();
    const QPoint mute = SkinnedDialog::toQRect(window->findItem(kMuteButton)->rect).center();
    // clickedItemId returns -1 where no item of the current page lies, even though the mute
    // button's rect is known.
    EXPECT_EQ(window->clickedItemId(mute), -1);  // not on page 1
    EXPECT_TRUE(window->editBoxes().comboKeys->isVisible());

    clickItem(*window, MacroTab);
    EXPECT_EQ(window->model().page, kPageMacro);
    EXPECT_TRUE(window->editBoxes().count->isVisible());
    EXPECT_TRUE(window->editBoxes().interval->isVisible());
    EXPECT_FALSE(window->editBoxes().interval->isEnabled());
    EXPECT_FALSE(window->editBoxes().comboKeys->isVisible());
    // A fresh macro page shows count 1 and interval 30, plays a number of times and uses recorded
    // delays, so the interval box stays disabled.
    EXPECT_EQ(window->editBoxes().count->text(), "1");
    EXPECT_EQ(window->editBoxes().interval->text(), "30");
    EXPECT_TRUE(activeAfterPaint(*window, PlayTimes));
    EXPECT_TRUE(activeAfterPaint(*window, RecordedDelays));

    clickItem(*window, MultimediaTab);
    // On the multimedia page the same point finds the mute button.
    EXPECT_EQ(window->clickedItemId(mute), kMuteButton);
    EXPECT_FALSE(window->editBoxes().count->isVisible());

    // Pages 3 and 7 have no tab: ids 92 and 96 name nothing.
    EXPECT_EQ(window->findItem(92), nullptr);
    EXPECT_EQ(window->findItem(96), nullptr);
}

TEST_F(KeyMapWindowTest, ScrollBarsMoveTheListCursors) {
    // Macro i holds i + 1 steps, so macro 0 has one and macro 9 has ten.
    for (int i = 0; i < 10; ++i) {
        ScrollList steps(7);
        for (int k = 0; k <= i; ++k) {
            steps.appendItem(u"A  \u2193\u2193", ScrollList());
        }
        profile->predefinedMacros.appendItem(u"macro " + std::u16string(1, u'0' + i), steps);
    }
    auto window = openWindow();
    CSkinScrollBar& left = *window->scrollBars().left;
    CSkinScrollBar& right = *window->scrollBars().right;
    EXPECT_TRUE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    EXPECT_EQ(left.scrollInfo().maximum, 4);  // no combinations

    clickItem(*window, MacroTab);
    ASSERT_TRUE(right.isVisible());
    EXPECT_EQ(left.geometry().topLeft(), QPoint(183, 152));
    EXPECT_EQ(left.width(), 15);
    // Ten entries give 10 + 6 = 16; the step bar shows macro 0's one step, 1 + 6 = 7.
    EXPECT_EQ(left.scrollInfo().maximum, 16);
    EXPECT_EQ(right.scrollInfo().maximum, 7);

    // Page down moves the selection seven rows, from 0 to 7. Macro 7 has eight steps, so the step
    // bar goes to 8 + 6 = 14, and the list scrolls to put macro 7 on its first row.
    window->onVScroll(kPartPageDown, 0, left);
    EXPECT_EQ(window->model().macros.selectedIndex(), 7);
    EXPECT_EQ(left.scrollInfo().position, 7);
    EXPECT_EQ(window->model().macroSteps.count(), 8);
    EXPECT_EQ(right.scrollInfo().maximum, 14);
    EXPECT_EQ(captionOf(*window, FirstMacroRow), u"macro 7");

    window->onVScroll(kPartPageDown, 0, left);  // kept in the list, the bar in step with it
    // 7 + 7 would pass the last entry, so the selection stops at 9.
    EXPECT_EQ(left.scrollInfo().position, 9);
    EXPECT_EQ(window->model().macros.selectedIndex(), 9);
    // Line down on the step bar moves the step cursor from 0 to 1.
    window->onVScroll(kPartLineDown, 0, right);
    EXPECT_EQ(window->model().macroSteps.selectedIndex(), 1);
}

TEST_F(KeyMapWindowTest, EmulationAndPowerPagesOpenForKeysThatHaveThem) {
    assign(KeyMode::Power, 76);
    auto window = openWindow();
    // A Power key with code 76 opens the power page, where item 702 is active and item 701 is not.
    EXPECT_EQ(window->model().page, kPagePower);
    EXPECT_TRUE(activeAfterPaint(*window, 702));
    EXPECT_FALSE(activeAfterPaint(*window, 701));
    // reject closes the first window before the second is opened over the same profile.
    window->reject();

    // An emulation that is in no library entry also gets a "default" entry, and the count box
    // shows its delay, 30.
    assign(KeyMode::Emulation, 0, keys({u"A", u"B"}));
    window = openWindow();
    EXPECT_EQ(window->model().page, kPageEmulation);
    EXPECT_EQ(captionOf(*window, FirstEmuRow), u"default");
    EXPECT_EQ(captionOf(*window, FirstEmuStepRow + 1), u"B");
    EXPECT_EQ(window->editBoxes().count->text(), "30");
}

TEST_F(KeyMapWindowTest, FunctionButtonsChooseAndDeselect) {
    auto window = openWindow();
    clickItem(*window, MouseTab);
    clickItem(*window, kLeftClickButton);
    EXPECT_TRUE(activeAfterPaint(*window, kLeftClickButton));
    // A second click on a chosen button deselects it, so OK then leaves the key unset.
    clickItem(*window, kLeftClickButton);
    EXPECT_FALSE(activeAfterPaint(*window, kLeftClickButton));
    clickItem(*window, Ok);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));

    // Fn on the Fn layer reaches the first layer too.
    profile->currentLayer = 1;
    window = openWindow();
    clickItem(*window, FunctionTab);
    clickItem(*window, kFnButton);
    clickItem(*window, Ok);
    for (int layer : {0, 1}) {
        EXPECT_EQ(mode(layer), toInt(KeyMode::Function));
        // Both layers get the Fn code 156.
        EXPECT_EQ(profile->keyCode[slot(5, layer)], 156);
    }

    // Keyboard type 3 has no "100% all bright" choice.
    profile->deviceType = 3;
    window = openWindow();
    EXPECT_EQ(window->findItem(620), nullptr);
    EXPECT_NE(window->findItem(621), nullptr);
}

TEST_F(KeyMapWindowTest, SingleKeyCapture) {
    assign(KeyMode::NotSet, 0);
    auto window = openWindow();
    // While capturing, the capture label hides and the stop label shows.
    clickItem(*window, CaptureKey);
    EXPECT_TRUE(window->model().capturingSingle);
    window->grab();
    EXPECT_FALSE(window->findItem(CaptureLabel)->textVisible);
    EXPECT_TRUE(window->findItem(CaptureStopLabel)->textVisible);

    // Esc is a key like any other while the capture runs.
    pressKey(*window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    // A key without a key function code: reported, shown as "-- --".
    postHookKey(*window, 0x5F);
    EXPECT_EQ(messages(), QStringList{"a=95, b=0, c=1023"});
    EXPECT_EQ(captionOf(*window, CapturedKeyLabel), u"-- --");
    // A press and release of A shows its name and adds no message.
    postHookKey(*window, kVkA);
    postHookKey(*window, kVkA | 0x80000000u);
    EXPECT_EQ(captionOf(*window, CapturedKeyLabel), u"A");
    EXPECT_EQ(messages().size(), 1);

    // OK stops the capture and applies.
    clickItem(*window, Ok);
    EXPECT_FALSE(window->model().capturingSingle);
    EXPECT_EQ(window->result(), kDialogOk);
    EXPECT_EQ(mode(), toInt(KeyMode::Single));
    // The stored code is the profile's translation of the virtual key.
    EXPECT_EQ(profile->keyCode[slot(5, 0)], profile->vkToCode[kVkA]);

    // Another click only stops it; a key without a code is not assigned.
    window = openWindow();
    clickItem(*window, CaptureKey);
    postHookKey(*window, 0x5F);
    // Changing tab while capturing only stops the capture: the page stays single, and the key
    // without a code leaves the mode unset.
    clickItem(*window, MouseTab);
    EXPECT_FALSE(window->model().capturingSingle);
    EXPECT_EQ(window->model().page, kPageSingle);
    clickItem(*window, Ok);
    EXPECT_EQ(mode(), toInt(KeyMode::NotSet));
}

TEST_F(KeyMapWindowTest, TheKeyboardIsLetGoOnEveryWayOut) {
    // Cancel, the close button, OK, the idle release and the window destroyed.
    const std::function<void(CVrelDialogKeyMapSettings&)> ways[] = {
        [](auto& w) { clickItem(w, Cancel); },
        [](auto& w) {
            clickItem(w, Close);  // a first click only stops the capture
            clickItem(w, Close);
        },
        [](auto& w) { clickItem(w, Ok); },
        [](auto& w) {
            // The idle release message stops the capture but leaves the window open.
            postMessage(w.messageHandle(), WM_HOOK_RELEASED, 0, 0);
            QCoreApplication::processEvents();
            EXPECT_FALSE(w.model().capturingSingle);
            EXPECT_TRUE(w.isVisible());
        },
    };
    // Each way starts a capture, and after it the keyboard must be released.
    for (const auto& way : ways) {
        auto window = openWindow();
        clickItem(*window, CaptureKey);
        ASSERT_TRUE(capture.held);
        way(*window);
        EXPECT_FALSE(capture.held);
    }
    {
        // Destroying the window at the end of this block must release the running capture too.
        auto window = openWindow();
        clickItem(*window, CaptureKey);
    }
    EXPECT_FALSE(capture.held);
    // Equal counts show that every start had its stop.
    EXPECT_EQ(capture.starts, capture.stops);

    // A keyboard that cannot be taken: said, and no capture runs.
    capture.available = false;
    // With the keyboard unavailable, one message is shown and no capture starts.
    auto window = openWindow();
    clickItem(*window, CaptureKey);
    EXPECT_FALSE(window->model().capturingSingle);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(KeyMapWindowTest, ADesktopThatKeepsItsShortcutsIsNamedOnceAndTheCaptureRuns) {
    capture.shortcuts = false;
    // The notice is shown once per run, so its flag is reset before and after, keeping other tests
    // independent of this one.
    resetDesktopShortcutsNotice();
    for (const char* language : {"zh-CN", "en-US"}) {
        profile->language = language;
        auto window = openWindow();
        // The capture still runs even though the desktop keeps its shortcuts.
        clickItem(*window, CaptureKey);
        EXPECT_TRUE(capture.held);
        EXPECT_TRUE(window->model().capturingSingle);
    }
    EXPECT_FALSE(capture.held);
    // Two windows in two languages produce a single notice.
    ASSERT_EQ(messages().size(), 1) << "once in a run";
    EXPECT_TRUE(messages().front().contains(QStringLiteral("Alt+Tab")));
    EXPECT_TRUE(messages().front().contains(QStringLiteral("快捷键")));
    resetDesktopShortcutsNotice();
    capture.shortcuts = true;
}

TEST_F(KeyMapWindowTest, OkDuringAMacroRecordingOnlyStopsIt) {
    profile->predefinedMacros.appendItem(u"m", ScrollList(7));
    auto window = openWindow();
    clickItem(*window, MacroTab);
    clickItem(*window, RecordMacro);
    ASSERT_TRUE(window->model().recordingMacro);
    // Only a press is posted, which records one step.
    postHookKey(*window, kVkA);
    clickItem(*window, Ok);
    // The first OK only stops the recording and leaves the window open.
    EXPECT_FALSE(window->model().recordingMacro);
    EXPECT_FALSE(capture.held);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(mode(), profile->keyMode[slot(5, 0)]);
    // The second OK applies: macro mode with the single recorded step.
    clickItem(*window, Ok);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(mode(), toInt(KeyMode::Macro));
    EXPECT_EQ(profile->keyList[slot(5, 0)].count(), 1);
}

TEST_F(KeyMapWindowTest, DefaultAndEmpty) {
    // On layer 1 this key defaults to nothing, so Default shows the single page with no captured
    // key.
    profile->editKeyId = 21;
    profile->currentLayer = 1;  // default 0
    assign(KeyMode::Mouse, 130);
    auto window = openWindow();
    clickItem(*window, Default);
    EXPECT_EQ(window->model().page, kPageSingle);
    EXPECT_EQ(captionOf(*window, CapturedKeyLabel), u"-- --");
    clickItem(*window, Ok);
    EXPECT_EQ(mode(1), toInt(KeyMode::NotSet));

    profile->editKeyId = 30;  // default Mute on the Fn layer
    window = openWindow();
    clickItem(*window, Default);
    EXPECT_EQ(window->model().page, kPageMultimedia);
    EXPECT_TRUE(activeAfterPaint(*window, kMuteButton));

    // Empty goes back to the single page with the single choice active, and OK then leaves the key
    // unset.
    clickItem(*window, Empty);
    EXPECT_EQ(window->model().page, kPageSingle);
    EXPECT_TRUE(window->findItem(ChooseSingle)->active);
    clickItem(*window, Ok);
    EXPECT_EQ(mode(1), toInt(KeyMode::NotSet));
}

TEST_F(KeyMapWindowTest, EnterEscCancelAndCloseLeaveTheKey) {
    profile->predefinedMacros.appendItem(u"m", ScrollList(7));
    assign(KeyMode::Single, profile->vkToCode[kVkA]);
    // Copies of all modes and codes, compared at the end to show that no way out wrote anything.
    const auto modes = profile->keyMode;
    const auto codes = profile->keyCode;

    auto window = openWindow();
    clickItem(*window, MacroTab);
    // Enter in either number box commits the number and keeps the window open.
    pressKey(*window->editBoxes().count, Qt::Key_Return);
    pressKey(*window->editBoxes().interval, Qt::Key_Enter);
    EXPECT_TRUE(window->isVisible());

    // Enter elsewhere ends with OK's result without OK's command.
    clickItem(*window, MouseTab);
    clickItem(*window, kLeftClickButton);
    // Enter on the window closes it with kDialogOk but does not apply, so the left-click choice is
    // never written.
    pressKey(*window, Qt::Key_Return);
    EXPECT_EQ(window->result(), kDialogOk);
    EXPECT_FALSE(window->isVisible());

    const int ways[] = {Cancel, Close, -1};  // -1: Esc
    for (int way : ways) {
        window = openWindow();
        clickItem(*window, MouseTab);
        clickItem(*window, kLeftClickButton);
        // -1 takes the Esc branch instead of an item click.
        if (way > 0) {
            clickItem(*window, way);
        } else {
            pressKey(*window, Qt::Key_Escape);
        }
        EXPECT_EQ(window->result(), kDialogCancel) << way;
    }
    // After Enter and the three cancels, the modes, codes and library are as they were before.
    EXPECT_EQ(profile->keyMode, modes);
    EXPECT_EQ(profile->keyCode, codes);
    EXPECT_EQ(profile->predefinedMacros.count(), 1);
}

}  // namespace
}  // namespace talvane68
