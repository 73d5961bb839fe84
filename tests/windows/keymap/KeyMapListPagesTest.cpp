/*
 * Tests the list pages of the key-map settings window: the macro library and its steps, the
 * floating box that renames entries and edits delays, the count and interval number boxes, the
 * scroll bars, the step menu with undo and redo, and macro and combination recording. The fixture
 * gives all seven pages a picture, resets the profile and edits key 5 in English. Helpers drive
 * the window with synthetic Qt events, and recorded keys arrive as posted WM_HOOK_KEY messages
 * that are handled before the helper returns. chooseFromMenu replaces the popup menu with a runner
 * that picks an action without showing it, and TearDown clears that runner again.
 */
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>

#include "editing/MacroStepMenu.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMapItems.h"
#include "keymap/KeyMapListPages.h"
#include "skin/CSkinScrollBar.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

using namespace KeyMapItem;
using Texts = std::vector<std::u16string>;

// A key tap as the window lists it: key down, an 85 ms delay, key up. Several tests compare rows
// and undo results against these three texts.
const Texts kTap = {u"A  ↓↓", u"[85 ms]", u"A  ↑↑"};

ScrollList stepsOf(const Texts& texts) {
    ScrollList list(7);
    for (const auto& text : texts) {
        list.append(text);
    }
    return list;
}

// The keyboard taken without a real grab; keys arrive as posted WM_HOOK_KEY.
class FakeCapture : public KeyCaptureBackend {
public:
    // Registering in the constructor and clearing in the destructor ties the backend to this
    // object's scope. A test that declares no FakeCapture therefore cannot record, which
    // RecordingThatCannotTakeTheKeyboardSaysSo relies on.
    FakeCapture() { setKeyCaptureBackend(this); }
    ~FakeCapture() override { setKeyCaptureBackend(nullptr); }
    // start succeeds without grabbing anything, and stop only counts its calls; tests read the
    // count to show a capture ended exactly once.
    bool start(WindowHandle) override { return true; }
    void stop() override { ++stops; }
    bool keyDown(int) const override { return false; }
    int stops = 0;
};

class KeyMapListPagesTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        // Every one of the seven pages gets a 620 by 380 picture, so the window can switch to any
        // page; key 5 is the key that all tests edit.
        for (int page = 1; page <= 7; ++page) {
            setPictures(keyMapPageSpec(page), {620, 380});
        }
        profile->restoreDefaults();
        profile->language = "en-US";
        profile->editKeyId = 5;
    }
    void TearDown() override {
        // The runner set by chooseFromMenu captures this, so it is cleared here before the fixture
        // is destroyed.
        KeyMapListPages::setMenuRunner({});
        WindowTestFixture::TearDown();
    }

    // Opens the window on a key that holds the macro "tap" (A typed).
    std::unique_ptr<CVrelDialogKeyMapSettings> openOnMacro(const Texts& steps = kTap) {
        // The same steps go both into library entry 0 and into the key's own list on layer 0, so
        // the window opens on the macro page with that entry.
        profile->predefinedMacros.append(u"tap");
        profile->predefinedMacros.setChildAt(0, stepsOf(steps));
        const int s = slot(profile->editKeyId, 0);
        profile->keyMode[s] = toInt(KeyMode::Macro);
        profile->keyList[s] = stepsOf(steps);
        return openWindow();
    }
    std::unique_ptr<CVrelDialogKeyMapSettings> openWindow() {
        auto window = std::make_unique<CVrelDialogKeyMapSettings>(resources, *profile);
        // The window is initialised and shown before any event is sent, so its items and edit
        // boxes exist for findItem and editBoxes.
        window->initialise();
        window->show();
        return window;
    }

    static void clickItem(CVrelDialogKeyMapSettings& window, int id,
                          Qt::MouseButton button = Qt::LeftButton) {
        const SkinItem* item = window.findItem(id);
        ASSERT_NE(item, nullptr) << id;
        // Only a release at the item's centre is sent, with no press; the window's item clicks act
        // on this release alone.
        const QPoint point = SkinnedDialog::toQRect(item->rect).center();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window.mapToGlobal(point)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }
    static void pressEnter(QWidget& target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    }
    static void typeInto(QLineEdit& box, const QString& text) {
        box.setText(text);  // one textChanged, as a paste would give
    }
    static std::u16string caption(CVrelDialogKeyMapSettings& window, int id) {
        window.grab();  // a paint refreshes the items
        return window.findItem(id)->caption["en-US"];
    }
    // Reads count consecutive row captions starting at firstRow. Each read repaints, so the texts
    // reflect the model after the last change.
    static Texts rows(CVrelDialogKeyMapSettings& window, int firstRow, int count) {
        Texts texts;
        for (int r = 0; r < count; ++r) {
            texts.push_back(caption(window, firstRow + r));
        }
        return texts;
    }
    static void postHookKey(CVrelDialogKeyMapSettings& window, WParam wParam) {
        // Posting the message and then processing events makes the key handled before the helper
        // returns, so the next assertion sees its effect.
        postMessage(window.messageHandle(), WM_HOOK_KEY, wParam, 0);
        QCoreApplication::processEvents();
    }
    static void shortcut(CVrelDialogKeyMapSettings& window, const QKeySequence& keys) {
        // Emits the matching shortcut's activated signal directly instead of typing the keys, so
        // focus does not matter; a missing shortcut fails the test.
        for (QShortcut* key : window.findChildren<QShortcut*>()) {
            if (key->key() == keys) {
                emit key->activated();
                return;
            }
        }
        FAIL() << "no shortcut " << keys.toString().toStdString();
    }
    // Chooses the menu action with that command and notes the menu's captions.
    void chooseFromMenu(int command) {
        // The runner walks each top-level action and, for an action with a submenu, that submenu's
        // actions, returning the action whose data equals command. If several match, the last one
        // wins; if none match, it returns null. menuCaptions is cleared and refilled with only the
        // top-level texts on each run.
        KeyMapListPages::setMenuRunner([this, command](QMenu& menu, QPoint) -> QAction* {
            QAction* chosen = nullptr;
            menuCaptions.clear();
            for (QAction* entry : menu.actions()) {
                menuCaptions << entry->text();
                const QList<QAction*> actions =
                    entry->menu() ? entry->menu()->actions() : QList<QAction*>{entry};
                for (QAction* action : actions) {
                    if (action->data().toInt() == command) {
                        chosen = action;
                    }
                }
            }
            return chosen;
        });
    }

    // Top-level captions of the last menu passed to the runner.
    QStringList menuCaptions;
};

TEST_F(KeyMapListPagesTest, NewEntryIsNamedInTheFloatingBox) {
    auto window = openWindow();
    clickItem(*window, MacroTab);
    QLineEdit& box = *window->editBoxes().floating;

    // A new entry is named at once: the floating box sits over the first macro row and holds a
    // numbered default name.
    clickItem(*window, NewMacro);
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.text(), "New Macro 1");
    EXPECT_EQ(box.geometry(), SkinnedDialog::toQRect(window->findItem(FirstMacroRow)->rect));
    EXPECT_TRUE(window->model().renaming);
    pressEnter(box);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(window->model().macros.items(), Texts{u"New Macro 1"});
    // One entry in a list of seven rows gives a maximum of count plus six: 1 + 6 = 7.
    EXPECT_EQ(window->scrollBars().left->scrollInfo().maximum, 1 + 6);

    clickItem(*window, NewMacro);
    EXPECT_EQ(box.text(), "New Macro 2");
    typeInto(box, "Typing");
    clickItem(*window, PlayToggle);  // the next click only commits the name
    EXPECT_EQ(window->model().macros.items(), (Texts{u"New Macro 1", u"Typing"}));
    // PlayMode still 0 shows that the click did not reach the play toggle.
    EXPECT_EQ(window->model().macroSteps.PlayMode, 0);

    // A click on the selected row renames it; Esc abandons the edit.
    clickItem(*window, FirstMacroRow + 1);
    EXPECT_EQ(box.text(), "Typing");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &esc);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(window->model().macros.items()[1], u"Typing");

    // Delete acts on the selected second entry, which the abandoned rename left in place.
    clickItem(*window, DeleteMacro);
    EXPECT_EQ(window->model().macros.items(), Texts{u"New Macro 1"});
    // Back to one entry, so the maximum returns to 1 + 6.
    EXPECT_EQ(window->scrollBars().left->scrollInfo().maximum, 1 + 6);
    clickItem(*window, Ok);
    // OK copies the edited library into the profile.
    EXPECT_EQ(profile->predefinedMacros.items(), Texts{u"New Macro 1"});
}

TEST_F(KeyMapListPagesTest, EscInTheFloatingBoxCancelsOnlyTheEdit) {
    auto window = openWindow();
    clickItem(*window, MacroTab);
    QLineEdit& box = *window->editBoxes().floating;
    const auto esc = [&box] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    };
    clickItem(*window, NewMacro);
    typeInto(box, "Half typed");
    // Esc on a new entry keeps the entry under its default name, and the box text goes back to
    // that name.
    esc();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(window->model().macros.items(), Texts{u"New Macro 1"});
    EXPECT_EQ(box.text(), "New Macro 1");

    clickItem(*window, FirstMacroRow);  // the selected row: rename it
    typeInto(box, "Other");
    // On a rename, Esc restores the old name and leaves the dialog open, unlike Esc on the window
    // itself.
    esc();
    EXPECT_EQ(window->model().macros.items(), Texts{u"New Macro 1"});
    EXPECT_EQ(box.text(), "New Macro 1");
    EXPECT_EQ(window->result(), 0);  // the window stays open
    clickItem(*window, Ok);
    EXPECT_EQ(profile->predefinedMacros.items(), Texts{u"New Macro 1"});
}

TEST_F(KeyMapListPagesTest, DelayStepsAreEditedOverTheirRow) {
    auto window = openOnMacro();
    ASSERT_EQ(window->model().page, kPageMacro);
    QLineEdit& box = *window->editBoxes().floating;
    // The first click selects the delay row. The second click, on the now selected row, opens the
    // box over it holding only the delay's number.
    clickItem(*window, FirstMacroStepRow + 1);
    clickItem(*window, FirstMacroStepRow + 1);
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.text(), "85");
    EXPECT_EQ(box.geometry(), SkinnedDialog::toQRect(window->findItem(FirstMacroStepRow + 1)->rect));
    // 70000 is above the delay's range: the commit stores 65535, and both the row and library
    // entry 0 show the clamped value.
    typeInto(box, "70000");
    QFocusEvent leave(QEvent::FocusOut);  // leaving the box commits
    QApplication::sendEvent(&box, &leave);
    EXPECT_FALSE(window->model().editingDelay);
    EXPECT_EQ(rows(*window, FirstMacroStepRow, 3), (Texts{u"A  ↓↓", u"[65535 ms]", u"A  ↑↑"}));
    EXPECT_EQ(window->model().macros.children()[0].items()[1], u"[65535 ms]");
}

// How typing in a number box is committed.
enum class Commit { Enter, FocusOut, Click, Ok, PageChange };

TEST_F(KeyMapListPagesTest, NumberBoxesTakeTypingAndClampWhenCommitted) {
    struct Case {
        int page;           // macro (count or interval) or emulation (delay)
        bool intervalBox;   // 1002 rather than 1001
        const char* keys;   // typed after selecting all; "\b" is Backspace
        QString shown;      // what the box shows before the commit
        Commit commit;
        int stored;         // Cycles or Delay after the commit
    };
    // Worked limits: the count box keeps 1 to 255, the interval box 0 to 60000, and the emulation
    // delay goes up to 6000. An empty or zero count becomes 1, -5 becomes 0, and only leading
    // digits count, so "12x" stores 12 and "007" stores 7.
    const Case cases[] = {
        {kPageMacro, false, "\b2", "2", Commit::Enter, 2},  // not "1", then "12"
        {kPageMacro, false, "\b", "", Commit::Ok, 1},
        {kPageMacro, false, "0", "0", Commit::FocusOut, 1},
        {kPageMacro, false, "300", "300", Commit::Click, 255},
        {kPageMacro, false, "12x", "12x", Commit::PageChange, 12},
        {kPageMacro, false, "007", "007", Commit::Enter, 7},
        {kPageMacro, true, "70000", "70000", Commit::Enter, 60000},
        {kPageMacro, true, "-5", "-5", Commit::Click, 0},
        {kPageEmulation, false, "7000", "7000", Commit::FocusOut, 6000},
        {kPageEmulation, false, "\b45", "45", Commit::Ok, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts from defaults with empty libraries, so every window opens on a single
        // fresh entry.
        profile->restoreDefaults();
        profile->predefinedMacros.clear();
        profile->predefinedEmus.clear();
        std::unique_ptr<CVrelDialogKeyMapSettings> window;
        if (c.page == kPageMacro) {
            Texts steps = kTap;
            window = openOnMacro(steps);
            if (c.intervalBox) {
                // The interval box only takes typing once the automatic interval is chosen.
                clickItem(*window, AutoInterval);
            }
        } else {
            profile->predefinedEmus.append(u"ab");
            profile->predefinedEmus.setChildAt(0, stepsOf({u"A", u"B"}));
            const int s = slot(profile->editKeyId, 0);
            profile->keyMode[s] = toInt(KeyMode::Emulation);
            profile->keyList[s] = stepsOf({u"A", u"B"});
            window = openWindow();
        }
        ASSERT_EQ(window->model().page, c.page);
        QLineEdit& box = c.intervalBox ? *window->editBoxes().interval : *window->editBoxes().count;
        ASSERT_TRUE(box.isEnabled());
        // Ctrl+A selects the whole text, so the typed keys replace the old value; a Backspace then
        // empties the box.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        for (const char* k = c.keys; *k != '\0'; ++k) {
            if (*k == '\b') {
                QTest::keyClick(&box, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(&box, QString(QChar(*k)));
            }
        }
        EXPECT_EQ(box.text(), c.shown);

        switch (c.commit) {
            case Commit::Enter:
                QTest::keyClick(&box, Qt::Key_Return);
                EXPECT_TRUE(window->isVisible());  // Enter in a number box keeps the window
                break;
            case Commit::FocusOut: {
                QFocusEvent leave(QEvent::FocusOut);
                QApplication::sendEvent(&box, &leave);
                break;
            }
            case Commit::Click:
                // A click on a row past the single entry ends the edit without choosing anything
                // else.
                clickItem(*window, c.page == kPageMacro ? FirstMacroRow + 5 : FirstEmuRow + 8);
                break;
            case Commit::Ok:
                clickItem(*window, Ok);
                break;
            case Commit::PageChange:
                clickItem(*window, MultimediaTab);
                break;
        }
        const int slotOfKey = slot(profile->editKeyId, 0);
        // OK closes the window and applies, so the value is read from the key's list in the
        // profile; every other commit is checked on the window's working copy.
        if (c.commit == Commit::Ok) {
            const ScrollList& kept = profile->keyList[slotOfKey];
            EXPECT_EQ(c.page == kPageMacro ? kept.Cycles : kept.Delay, c.stored);
        } else {
            const ScrollList& steps = c.page == kPageMacro ? window->model().macroSteps : window->model().emuSteps;
            // The emulation page keeps its number in Delay, although it is typed into the count
            // box.
            EXPECT_EQ(c.intervalBox || c.page == kPageEmulation ? steps.Delay : steps.Cycles, c.stored);
        }
        // After any commit the box is rewritten with the stored value, so a typed 300 shows as
        // 255.
        EXPECT_EQ(box.text(), QString::number(c.stored));
    }
}

TEST_F(KeyMapListPagesTest, PlayModeAndIntervalChoicesEnableTheirBoxes) {
    auto window = openOnMacro();
    QLineEdit& count = *window->editBoxes().count;
    // Playing while held leaves no count to type, so the count box is disabled.
    clickItem(*window, PlayWhileHeld);
    EXPECT_FALSE(count.isEnabled());
    clickItem(*window, PlayTimes);
    EXPECT_TRUE(count.isEnabled());

    // With the automatic interval the recorded delay rows are hidden: the tap lists only its two
    // key rows.
    clickItem(*window, AutoInterval);
    QLineEdit& interval = *window->editBoxes().interval;
    EXPECT_TRUE(interval.isEnabled());
    EXPECT_EQ(rows(*window, FirstMacroStepRow, 3), (Texts{u"A  ↓↓", u"A  ↑↑", u""}));
    QTest::keyClick(&interval, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&interval, "250");
    clickItem(*window, RecordedDelays);  // the click commits the interval first
    EXPECT_FALSE(interval.isEnabled());
    // Back on recorded delays, the delay row shows 250, the interval typed before the switch.
    EXPECT_EQ(rows(*window, FirstMacroStepRow, 3), (Texts{u"A  ↓↓", u"[250 ms]", u"A  ↑↑"}));
}

TEST_F(KeyMapListPagesTest, ListsStayInStepWithTheirBarsAfterEveryChange) {
    FakeCapture capture;
    QImage barSkin(9 * 15, 3 * 15, QImage::Format_RGB32);  // cells of 15 pixels: arrows at both ends
    barSkin.fill(Qt::gray);
    resources.setBitmap(138, barSkin);
    // Two entries, with the edited key holding the second, so the window opens with index 1
    // selected.
    profile->predefinedMacros.appendItem(u"short", stepsOf({u"B  ↓↓"}));
    profile->predefinedMacros.appendItem(u"tap", stepsOf(kTap));
    const int s = slot(profile->editKeyId, 0);
    profile->keyMode[s] = toInt(KeyMode::Macro);
    profile->keyList[s] = stepsOf(kTap);
    auto window = openWindow();
    ASSERT_EQ(window->model().macros.selectedIndex(), 1);
    const ScrollList& steps = window->model().macroSteps;
    CSkinScrollBar& bar = *window->scrollBars().right;
    // The selected step is on one of the seven rows and the bar stands on it.
    const auto expectInStep = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_GE(steps.CursorPos, 0);
        EXPECT_LT(steps.CursorPos, 7);
        EXPECT_EQ(bar.scrollInfo().position, steps.selectedIndex());
        EXPECT_EQ(bar.scrollInfo().maximum, steps.count() + 6);
        window->grab();
        EXPECT_TRUE(window->findItem(FirstMacroStepRow + steps.CursorPos)->active);
    };

    clickItem(*window, RecordMacro);
    // Each key posts a press and then a release, the top bit marking the release. Four keys give
    // eight key rows with seven delays between them: 15 steps.
    for (WParam vk : {0x41, 0x42, 0x43, 0x44}) {
        postHookKey(*window, vk);
        postHookKey(*window, 0x80000000u | vk);
    }
    clickItem(*window, FirstMacroRow + 6);  // stops the recording
    ASSERT_EQ(steps.count(), 15);
    // The last step, 14, is selected, so the view starts at 15 - 7 = 8 and shows rows 8 to 14.
    EXPECT_EQ(steps.ViewStartAt, 8);
    expectInStep("recording");

    // One click on the up arrow moves one row, not back to the first.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // With 15-pixel cells, (7, 3) lies in the bar's top arrow cell.
        QMouseEvent event(type, QPointF(7, 3), bar.mapToGlobal(QPointF(7, 3)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }
    // The selection moves from 14 to 13, which is still on screen, so the view does not scroll.
    EXPECT_EQ(steps.selectedIndex(), 13);
    EXPECT_EQ(steps.ViewStartAt, 8);
    expectInStep("up arrow");

    // The wheel, over the rows or over the bar, moves a row per notch.
    const auto turn = [&](QWidget& over, QPoint at, int angle) {
        QWheelEvent wheel(QPointF(at), QPointF(over.mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&over, &wheel);
    };
    const QPoint row = SkinnedDialog::toQRect(window->findItem(FirstMacroStepRow + 2)->rect).center();
    // -120 is one notch down, 13 to 14; then +240 is two notches up, to 12, and +120 over the bar
    // gives 11.
    turn(*window, row, -120);
    EXPECT_EQ(steps.selectedIndex(), 14);
    turn(*window, row, 240);
    EXPECT_EQ(steps.selectedIndex(), 12);
    turn(bar, QPoint(7, 50), 120);
    EXPECT_EQ(steps.selectedIndex(), 11);
    turn(bar, QPoint(7, 50), -60);  // half a notch waits for the other half
    EXPECT_EQ(steps.selectedIndex(), 11);
    turn(bar, QPoint(7, 50), -60);
    EXPECT_EQ(steps.selectedIndex(), 12);
    expectInStep("wheel");

    // Right-clicking view row 1 inserts a left click there as four steps, so 15 becomes 19.
    chooseFromMenu(kMenuLeftClick);
    clickItem(*window, FirstMacroStepRow + 1, Qt::RightButton);
    EXPECT_EQ(steps.count(), 19);
    expectInStep("insert");
    chooseFromMenu(kMenuDelete);
    // Deletes the step at view row 6; only the cursor checks follow, not a count.
    clickItem(*window, FirstMacroStepRow + 6, Qt::RightButton);
    expectInStep("delete");
    // Two undos take back the delete and the insert, returning to 15 steps.
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(steps.count(), 15);
    expectInStep("undo");

    // Switching entries loads that entry's steps. Coming back reloads the 15 recorded ones, which
    // shows the recording was kept in its library entry.
    clickItem(*window, FirstMacroRow);  // the other entry of the library
    EXPECT_EQ(steps.items(), Texts{u"B  ↓↓"});
    expectInStep("library switch");
    clickItem(*window, FirstMacroRow + 1);
    EXPECT_EQ(steps.count(), 15);
    expectInStep("library switch back");
}

TEST_F(KeyMapListPagesTest, StepMenuInsertsMouseEventsAndUndoTakesThemBack) {
    // Chinese menu captions show that the menu follows the profile language, while step texts stay
    // in English.
    profile->language = "zh-CN";
    auto window = openOnMacro();
    chooseFromMenu(kMenuLeftClick);
    // The left click goes in before the first step as two mouse rows, each followed by a zero
    // delay: 3 + 4 = 7 steps, bar maximum 7 + 6. The library entry is updated with the same steps.
    clickItem(*window, FirstMacroStepRow, Qt::RightButton);
    EXPECT_EQ(menuCaptions, (QStringList{"鼠标左键", "鼠标右键", "鼠标中键", "滚轮", "删除"}));
    const Texts clicked = {u"Mouse Key Left", u"[0 ms]",  u"Mouse Key Left", u"[0 ms]",
                           u"A  ↓↓",          u"[85 ms]", u"A  ↑↑"};
    EXPECT_EQ(window->model().macroSteps.items(), clicked);
    EXPECT_EQ(window->model().macros.children()[0].items(), clicked);
    EXPECT_EQ(window->scrollBars().right->scrollInfo().maximum, 7 + 6);

    chooseFromMenu(kMenuDelete);
    clickItem(*window, FirstMacroStepRow + 6, Qt::RightButton);  // the last step and its delay
    // The delete takes the last step together with the delay before it, so 7 becomes 5.
    EXPECT_EQ(window->model().macroSteps.count(), 5);

    // Undo steps back one change at a time, first the delete and then the insert; Ctrl+Y and
    // Ctrl+Shift+Z both redo.
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window->model().macroSteps.items(), clicked);
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window->model().macroSteps.items(), kTap);
    EXPECT_EQ(window->model().macros.children()[0].items(), kTap);
    EXPECT_EQ(window->scrollBars().right->scrollInfo().maximum, 3 + 6);
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(window->model().macroSteps.items(), clicked);
    shortcut(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(window->model().macroSteps.count(), 5);

    // Rows without a step open no menu.
    chooseFromMenu(kMenuLeftPress);
    // The working list is set directly to one step, so row 3 holds nothing and the right click
    // there must leave the list unchanged.
    window->model().macroSteps = stepsOf({u"A  ↓↓"});
    clickItem(*window, FirstMacroStepRow + 3, Qt::RightButton);
    EXPECT_EQ(window->model().macroSteps.count(), 1);
}

TEST_F(KeyMapListPagesTest, FullStepListSaysSoOnItsLabel) {
    Texts full;
    // 799 rows alternating key and delay, which fill the list.
    for (int i = 0; i < 799; ++i) {
        full.push_back(i % 2 ? u"[1 ms]" : u"A  ↓↓");
    }
    auto window = openOnMacro(full);
    EXPECT_EQ(caption(*window, MacroRecordListLabel), u"Record List");  // not told before a change
    chooseFromMenu(kMenuWheelUp);
    // The insert does not fit and the count stays 799; only after this attempted change does the
    // label show the count against its limit.
    clickItem(*window, FirstMacroStepRow, Qt::RightButton);
    EXPECT_EQ(window->model().macroSteps.count(), 799);
    EXPECT_EQ(caption(*window, MacroRecordListLabel), u"Record List  799/799");
    chooseFromMenu(kMenuDelete);
    clickItem(*window, FirstMacroStepRow, Qt::RightButton);
    // One delete frees room, and the label returns to its plain text.
    EXPECT_EQ(caption(*window, MacroRecordListLabel), u"Record List");
}

TEST_F(KeyMapListPagesTest, RecordingThatCannotTakeTheKeyboardSaysSo) {
    // No FakeCapture is declared here, so recording cannot start: the list is kept and exactly one
    // message is shown.
    auto window = openOnMacro();
    clickItem(*window, RecordMacro);
    EXPECT_FALSE(window->model().recordingMacro);
    EXPECT_EQ(window->model().macroSteps.items(), kTap);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("The keyboard cannot be taken"));
}

TEST_F(KeyMapListPagesTest, MacroRecordingTakesTheKeysUntilTheNextClick) {
    FakeCapture capture;
    auto window = openOnMacro();
    clickItem(*window, RecordMacro);
    ASSERT_TRUE(window->model().recordingMacro);
    // While recording, the record button is active, the stop label shows, and the step list is
    // emptied (maximum 0 + 6).
    window->grab();
    EXPECT_TRUE(window->findItem(RecordMacro)->active);
    EXPECT_TRUE(window->findItem(RecordMacroStopLabel)->textVisible);
    EXPECT_EQ(caption(*window, FirstMacroStepRow), u"");
    EXPECT_EQ(window->scrollBars().right->scrollInfo().maximum, 6);

    postHookKey(*window, 0x41);
    postHookKey(*window, 0x41);  // auto-repeat
    // The repeated press adds nothing. The release gives the up row, with a measured delay before
    // it whose length depends on timing, so only the delay's form is checked.
    postHookKey(*window, 0x80000041);
    const Texts recorded = rows(*window, FirstMacroStepRow, 3);
    EXPECT_EQ(recorded[0], u"A  ↓↓");
    EXPECT_TRUE(recorded[1].starts_with(u"[") && recorded[1].ends_with(u" ms]"));
    EXPECT_EQ(recorded[2], u"A  ↑↑");
    EXPECT_EQ(window->scrollBars().right->scrollInfo().maximum, 3 + 6);

    clickItem(*window, Ok);  // only stops a macro recording
    EXPECT_FALSE(window->model().recordingMacro);
    // The capture was stopped once, and the recording is already in library entry 0 before the
    // second OK applies it to the key.
    EXPECT_EQ(capture.stops, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->model().macros.children()[0].items(), recorded);
    clickItem(*window, Ok);
    const int s = slot(profile->editKeyId, 0);
    EXPECT_EQ(profile->keyMode[s], toInt(KeyMode::Macro));
    EXPECT_EQ(profile->keyList[s].items(), recorded);
}

TEST_F(KeyMapListPagesTest, CombinationRecordingStopsAndOkAppliesInOneClick) {
    FakeCapture capture;
    // A one-key combination stored both in the library and on the key, so the window opens on it.
    ScrollList old(5);
    old.append(u"F1");
    profile->predefinedCombos.append(u"mine");
    profile->predefinedCombos.setChildAt(0, old);
    const int s = slot(profile->editKeyId, 0);
    profile->keyMode[s] = toInt(KeyMode::Combo);
    profile->keyList[s] = old;
    auto window = openWindow();
    clickItem(*window, RecordCombo);
    ASSERT_TRUE(window->model().recordingCombo);
    // The repeated left Control is taken once, and releasing A removes nothing. The list stops at
    // six keys, so the last key posted is not taken.
    for (WParam vk :
         std::initializer_list<WParam>{0xA2, 0xA2, 0xA0, 0x41, 0x80000041, 0x42, 0x43, 0x44, 0x45}) {
        postHookKey(*window, vk);
    }
    // refresh brings the combination text box up to date with the recording before it is read.
    window->refresh();
    EXPECT_EQ(window->editBoxes().comboKeys->toPlainText(), "Left CONTROL + Left SHIFT + A + B + C + D");
    // Unlike a macro recording, a combination recording is stopped and applied by one OK, which
    // also closes the window.
    clickItem(*window, Ok);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(profile->keyMode[s], toInt(KeyMode::Combo));
    EXPECT_EQ(profile->keyList[s].count(), 6);
    EXPECT_EQ(profile->predefinedCombos.children()[0].count(), 6);
    EXPECT_EQ(capture.stops, 1);
}

TEST_F(KeyMapListPagesTest, BackgroundClickStopsACaptureAndADragDoesNot) {
    FakeCapture capture;
    const QPoint background(610, 250);  // on no item, away from the sizing borders
    // Sends a press, a move and a release; when releaseAt equals at, the move is zero pixels and
    // the sequence is a plain click.
    const auto press = [](CVrelDialogKeyMapSettings& window, QPoint at, QPoint releaseAt) {
        const QPoint global = window.mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &down);
        QMouseEvent move(QEvent::MouseMove, QPointF(releaseAt), QPointF(global + (releaseAt - at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(releaseAt), QPointF(global + (releaseAt - at)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &up);
    };

    auto single = openWindow();
    // The background counts as caption area, so a press there can drag the window.
    ASSERT_EQ(single->hitTest(background), HitTest::Caption);
    clickItem(*single, CaptureKey);
    ASSERT_TRUE(single->model().capturingSingle);
    // A one-pixel move still counts as a click, and it stops the single-key capture.
    press(*single, background, background + QPoint(1, 1));
    EXPECT_FALSE(single->model().capturingSingle);
    EXPECT_EQ(capture.stops, 1);
    single.reset();

    auto window = openOnMacro();
    clickItem(*window, RecordMacro);
    ASSERT_TRUE(window->model().recordingMacro);
    const QPoint start = window->pos();
    press(*window, background, background + QPoint(0, 40));  // a drag moves the window
    EXPECT_EQ(window->pos(), start + QPoint(0, 40));
    // A real drag keeps the recording running.
    EXPECT_TRUE(window->model().recordingMacro);
    // A click without movement stops the recording but leaves the window open.
    press(*window, background, background);
    EXPECT_FALSE(window->model().recordingMacro);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace talvane68
