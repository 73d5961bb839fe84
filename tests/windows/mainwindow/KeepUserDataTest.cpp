// The main window keeps what the user owns: the keyboard's own key table
// before the first write of a run, the colours a key read brings (and those
// it would replace), the edits on every way out and before Default, the
// profile as it was before Default, Load and Read keys (undo), and the edits
// when the keyboard is unplugged before they were written or saved.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "deviceops/ProfileTransfers.h"
#include "mainwindow/CVrelDlg.h"
#include "platform/DialogResult.h"
#include "profile/ProfileFile.h"
#include "mainwindow/MainWindowItems.h"
#include "tests/qtsupport/GatedKeyboard.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

using Kind = ScriptedDialogService::Kind;

// The overwrite question as the first write shows it, before the profile's language is changed;
// the same question is checked in English further down after switching to en-US.
const QString kOverwriteQuestion = QStringLiteral("键盘中保存着本程序尚未读取的按键设置，写入将覆盖它们。是否继续?");

// Builds on WindowTestFixture's profile, keyboard, dialogs and resources: the helpers replay an
// earlier run on the keyboard, open windows over the current profile and read a key's layer-0
// code.
class KeepUserDataTest : public WindowTestFixture {
protected:
    // What an earlier run left in the keyboard: the defaults with Q sending
    // A, or the plain defaults.
    void writeEarlierRun(bool customised) {
        // A separate profile, so the window's own profile is not touched; it gets its own device
        // and writes straight to the keyboard, as a previous run of the program would have.
        KeyboardProfile earlier;
        earlier.buildKeyTables();
        earlier.restoreDefaults();
        if (customised) {
            // Key 17's layer-0 slot gets 43, so the keyboard holds something the plain defaults do
            // not.
            earlier.keyCode[slot(17, 0)] = 43;
        }
        // ASSERT inside a void helper returns only from the helper, so a failure here shows up in
        // the calling test as later mismatches.
        ASSERT_TRUE(earlier.device.__createDev());
        ASSERT_TRUE(writeKeysToDevice(earlier, nullptr));
    }
    // Yes/No questions recorded by the scripted dialog service since it was last cleared.
    int questions() const { return countRequests(Kind::YesNo); }
    // The window is built over whatever *profile is at the time of the call, which is why
    // openNewRun replaces the profile before calling this.
    std::unique_ptr<CVrelDlg> openMainWindow() {
        auto window = std::make_unique<CVrelDlg>(resources, *profile);
        window->initialise();
        return window;
    }
    // A new run of the program on the same keyboard; the last run's window
    // must be gone.
    std::unique_ptr<CVrelDlg> openNewRun() {
        // Replacing the profile ends the last run's state; the keyboard reset and the cleared
        // dialog log make question and save counts start from zero for the new run.
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        keyboard->reset();
        dialogs.clear();
        return openMainWindow();
    }
    // sendEvent delivers the press synchronously, so its handling has finished when this returns;
    // no key release is sent.
    static void press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&window, &event);
    }
    // Layer-0 code of a key in the window's current profile: for example code(20) is 32 after
    // Default and 44 after the edit most tests make.
    std::int32_t code(int keyId) const { return profile->keyCode[slot(keyId, 0)]; }
};

TEST_F(KeepUserDataTest, FirstWriteOverUnseenKeySettingsAsksFirst) {
    // The keyboard now holds key 17 sending 43, which this run has never read.
    writeEarlierRun(true);
    // Snapshot of the keyboard's records, used to show that a declined write changes nothing on
    // it.
    const auto before = keyboard->keyRecords();
    auto window = openMainWindow();
    profile->keyCode[slot(20, 0)] = 44;

    window->command(MainItem::WriteKeys);  // answered No
    // Exactly one question; the No leaves the keyboard records, the messages and askSaveOnExit as
    // they were, so a declined write counts as no transfer.
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.requests().back().text, kOverwriteQuestion);
    EXPECT_EQ(keyboard->keyRecords(), before);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(profile->askSaveOnExit, 0);

    // Switching the language before the second attempt shows that the question is worded in the
    // profile's language at the moment it is asked.
    profile->language = "en-US";
    dialogs.answerYesNo(true);
    window->command(MainItem::WriteKeys);
    // The question is second to last here because the write's own result message is recorded after
    // it.
    EXPECT_EQ(dialogs.requests()[dialogs.requests().size() - 2].text,
              "The keyboard holds key settings that this program has not read. Writing replaces them. Continue?");
    EXPECT_EQ(messages(), QStringList{"OK!"});
    EXPECT_NE(keyboard->keyRecords(), before);

    // What this run wrote is no longer unseen.
    window->command(MainItem::WriteKeys);
    // The third write asks nothing, so the count stays at 2, and it adds a second result message.
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(KeepUserDataTest, NoQuestionWhenTheWriteReplacesNothingUnseen) {
    const auto profilePath = dir / "kept.prf";
    // Each case names how the keyboard got into a state with nothing unseen, and what happens in
    // the window before the write.
    struct Case {
        const char* name;
        bool customisedKeyboard;
        std::function<void(CVrelDlg&)> before;
    };
    // Plain defaults on the keyboard; keys read into the profile; a profile loaded into the
    // window. In all three the write must go out without a question.
    const Case cases[] = {
        {"defaults on the keyboard, then an edit", false,
         [&](CVrelDlg&) { profile->keyCode[slot(20, 0)] = 44; }},
        {"keys read first", true, [&](CVrelDlg& w) { w.command(MainItem::ReadKeys); }},
        {"profile loaded first", true,
         [&](CVrelDlg& w) {
             // The file holds the fresh profile; the case only needs a load to come before the
             // write.
             ASSERT_TRUE(saveProfile(*profile, profilePath.string()));
             dialogs.answerFile(QString::fromStdString(profilePath.string()));
             w.command(MainItem::LoadProfile);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run: the last one's profile lets go of the keyboard first.
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        keyboard->reset();
        // Written after the reset, so each case starts from its own keyboard contents.
        writeEarlierRun(c.customisedKeyboard);
        auto window = openMainWindow();
        c.before(*window);
        // Counted after the case's setup, so only the write itself is held to asking nothing.
        const int asked = questions();
        window->command(MainItem::WriteKeys);
        EXPECT_EQ(questions(), asked);
        // back() needs at least one message; the write's own OK supplies it.
        EXPECT_EQ(messages().back(), "OK!");
    }
}

TEST_F(KeepUserDataTest, ReadKeysOnType1BringsTheColoursToo) {
    // Each light byte is set to its index plus one, so key k's colour reads bytes 3(k-1) to 3k-1:
    // key 1 gives {1,2,3} and key 69 gives {205,206,207}.
    sim::LightTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(i + 1);
    }
    keyboard->setLightTable(table);
    auto window = openMainWindow();
    window->command(MainItem::ReadKeys);
    // The success message is in Chinese because the profile's language was not changed in this
    // test.
    EXPECT_EQ(messages(), QStringList{"读取键值完成!"});

    const auto path = dir / "read.prf";
    dialogs.answerFile(QString::fromStdString(path.string()));
    // Saving and reloading shows that the colours reached the profile itself and not only the
    // keyboard.
    window->command(MainItem::SaveProfile);
    ProfileData saved;
    ASSERT_TRUE(loadProfileData(saved, path.string()));
    EXPECT_EQ((saved.keyColor[1]), (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ((saved.keyColor[69]), (std::array<std::int32_t, 3>{205, 206, 207}));
}

TEST_F(KeepUserDataTest, EveryWayOutAsksWhileSomethingIsUnsaved) {
    // Five ways out, each tried with and without an edit and with askSaveOnExit 0 or 1: twenty
    // fresh runs in all.
    const std::pair<const char*, std::function<void(CVrelDlg&)>> waysOut[] = {
        {"close button", [](CVrelDlg& w) { w.close(); }},
        {"Esc", [](CVrelDlg& w) { press(w, Qt::Key_Escape); }},
        {"Enter", [](CVrelDlg& w) { press(w, Qt::Key_Return); }},
        {"exit command", [](CVrelDlg& w) { w.command(MainItem::Exit); }},
        {"exit in the icon's menu",
         [](CVrelDlg& w) { w.trayIcon()->contextMenu()->actions().back()->trigger(); }},
    };
    for (const auto& [name, leave] : waysOut) {
        for (const bool edited : {false, true}) {
            for (const int askSaveOnExit : {0, 1}) {
                SCOPED_TRACE(std::string(name) + (edited ? ", an unsaved edit" : "") +
                             (askSaveOnExit != 0 ? ", after a transfer" : ""));
                std::unique_ptr<CVrelDlg> window;
                window = openNewRun();
                window->show();
                if (edited) {
                    profile->keyCode[slot(20, 0)] = 44;
                }
                profile->askSaveOnExit = askSaveOnExit;
                // Either an unsaved edit or the flag a transfer leaves is enough for leaving to
                // ask.
                const bool asks = edited || askSaveOnExit != 0;
                if (asks) {
                    // Yes, then a cancelled save dialog: the program stays.
                    dialogs.answerYesNo(true);
                    leave(*window);
                    // A result of 0 with the window still visible means the cancelled save kept
                    // the program open.
                    EXPECT_EQ(window->result(), 0);
                    EXPECT_TRUE(window->isVisible());
                    ASSERT_EQ(questions(), 1);
                    EXPECT_EQ(dialogs.requests().front().text, "是否保存配置文件?");
                    EXPECT_EQ(countRequests(Kind::SaveFile), 1);
                }
                // With nothing unsaved the window ends without any question; otherwise the second
                // attempt asks again.
                leave(*window);  // answered No
                EXPECT_NE(window->result(), 0);
                // Asking cases reach two questions but still only one save dialog, because No
                // skips saving.
                EXPECT_EQ(questions(), asks ? 2 : 0);
                EXPECT_EQ(countRequests(Kind::SaveFile), asks ? 1 : 0);
            }
        }
    }
}

TEST_F(KeepUserDataTest, DefaultAsksBeforeDiscardingUnsavedEdits) {
    auto window = openMainWindow();
    // A fresh profile holds nothing unsaved, so Default runs straight away.
    window->command(MainItem::Defaults);  // nothing to lose
    EXPECT_EQ(questions(), 0);

    profile->keyCode[slot(20, 0)] = 44;
    // A macro counts as unsaved content, not only key codes.
    profile->predefinedMacros.append(u"mine");
    window->command(MainItem::Defaults);  // answered No
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.requests().back().text,
              "默认配置会替换所有按键设置并清空宏、组合和模拟列表，其中有尚未保存的更改。是否继续?");
    // After the No, both the key edit and the macro are still there.
    EXPECT_EQ(code(20), 44);
    EXPECT_EQ(profile->predefinedMacros.count(), 1);

    profile->language = "en-US";
    dialogs.answerYesNo(true);
    window->command(MainItem::Defaults);
    EXPECT_EQ(
        dialogs.requests().back().text,
        "Default replaces every key assignment and empties the macro, combination and emulation lists, and "
        "some of that is not saved anywhere. Continue?");
    // Yes put key 20 back to its default 32 and emptied the macro list.
    EXPECT_EQ(code(20), 32);
    EXPECT_EQ(profile->predefinedMacros.count(), 0);

    // Edits saved to a file are kept there.
    profile->keyCode[slot(20, 0)] = 44;
    dialogs.answerFile(QString::fromStdString((dir / "kept.prf").string()));
    window->command(MainItem::SaveProfile);
    // Once the edit is saved to a file, Default asks nothing, so the count stays at 2.
    window->command(MainItem::Defaults);
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(code(20), 32);
}

TEST_F(KeepUserDataTest, DefaultLoadAndReadKeysAreUndoneAndRedoneInTheProfileOnly) {
    writeEarlierRun(true);  // the keyboard holds Q sending A (43)
    KeyboardProfile file;
    file.buildKeyTables();
    file.restoreDefaults();
    // The file differs from the defaults only on key 21 (46), so the load can be seen in the
    // profile.
    file.keyCode[slot(21, 0)] = 46;
    const auto path = dir / "file.prf";
    ASSERT_TRUE(saveProfile(file, path.string()));
    auto window = openMainWindow();

    profile->keyCode[slot(22, 0)] = 47;  // an edit kept nowhere
    dialogs.answerYesNo(true);
    // Three changes follow in order: Default (answered Yes), the load, then the read. Afterwards
    // key 17 is 43, key 21 is 33 and key 22 is 34.
    window->command(MainItem::Defaults);
    dialogs.answerFile(QString::fromStdString(path.string()));
    window->command(MainItem::LoadProfile);
    window->command(MainItem::ReadKeys);
    ASSERT_EQ(code(17), 43);
    ASSERT_EQ(code(21), 33);  // the read replaced what the file gave

    // Report count taken here; undo and redo must not send anything to the keyboard.
    const std::size_t reports = keyboard->reportLog().size();
    const auto undo = [&] { press(*window, Qt::Key_Z, Qt::ControlModifier); };
    // Each row is applied in order, so each expectation builds on the rows above it. Ctrl+Y and
    // Ctrl+Shift+Z both redo, one step at a time.
    const struct {
        std::function<void()> key;
        std::int32_t q, t, y;  // codes of keys 17, 21 and 22 afterwards
    } steps[] = {
        {undo, 29, 46, 34},  // the read undone: the file's T is back
        {undo, 29, 33, 34},  // the load undone
        {undo, 29, 33, 47},  // the defaults undone: the edit is back
        {undo, 29, 33, 47},  // nothing left to undo
        {[&] { press(*window, Qt::Key_Y, Qt::ControlModifier); }, 29, 33, 34},
        {[&] { press(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, 29, 46, 34},
        {[&] { press(*window, Qt::Key_Y, Qt::ControlModifier); }, 43, 33, 34},
    };
    // Redo replays the steps in their original order: Default gives 29/33/34, the load 29/46/34,
    // and the read 43/33/34.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].key();
        EXPECT_EQ(code(17), steps[i].q);
        EXPECT_EQ(code(21), steps[i].t);
        EXPECT_EQ(code(22), steps[i].y);
    }
    // The keyboard was not touched.
    EXPECT_EQ(keyboard->reportLog().size(), reports);
    // None of the shortcut presses closes the window.
    EXPECT_EQ(window->result(), 0);
}

TEST_F(KeepUserDataTest, ReadKeysWhoseLightReadFailsChangesNothing) {
    writeEarlierRun(true);
    auto window = openMainWindow();
    profile->language = "en-US";
    keyboard->failWrite(2);  // the light request, after the key request
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(messages(), QStringList{"Read keys failed!"});
    // Key 17 keeps its default 29 even though the key request itself went through, so a partial
    // read never reaches the profile.
    EXPECT_EQ(code(17), 29);
    // The failed read leaves no undo step and no exit flag behind.
    EXPECT_FALSE(window->profileHistory().canUndo());
    EXPECT_EQ(profile->askSaveOnExit, 0);
}

TEST_F(KeepUserDataTest, ReadKeysAsksBeforeReplacingColoursNeverWritten) {
    writeEarlierRun(true);
    auto window = openMainWindow();
    profile->keyColor[5] = {1, 2, 3};  // confirmed in the backlight window only
    // The log is cleared so that an empty log shows that the declined read sent no request at all.
    keyboard->clearLog();
    window->command(MainItem::ReadKeys);  // answered No: nothing is read
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.requests().back().text, "读取会替换尚未写入键盘的背光颜色。是否继续?");
    EXPECT_TRUE(keyboard->reportLog().empty());
    EXPECT_EQ(code(17), 29);

    profile->language = "en-US";
    dialogs.answerYesNo(true);
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(dialogs.requests()[dialogs.requests().size() - 2].text,
              "Reading replaces backlight colours that were not written to the keyboard. Continue?");
    EXPECT_EQ(code(17), 43);
    // The read replaced the unwritten colour with what the keyboard holds for key 5, which is all
    // zeros here.
    EXPECT_EQ(profile->keyColor[5], (std::array<std::int32_t, 3>{0, 0, 0}));

    // With the colours read, the next read has nothing to ask.
    window->command(MainItem::ReadKeys);
    // The second read asks nothing, so the count stays at 2.
    EXPECT_EQ(questions(), 2);
}

TEST_F(KeepUserDataTest, UnpluggingWithUnsavedEditsOffersToSaveThem) {
    const auto path = dir / "rescued.prf";
    // Yes, a cancelled dialog (asked again), Yes, a file: saved. Then No.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "let go");
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        keyboard->reset();
        dialogs.clear();
        // Removed so that the file loads only if this pass saved it.
        std::filesystem::remove(path);
        auto window = openMainWindow();
        profile->language = "en-US";
        profile->keyCode[slot(20, 0)] = 44;
        if (save) {
            dialogs.answerYesNo(true);
            // A cancelled save dialog makes the program ask again, so a second Yes and a path are
            // queued behind it.
            dialogs.answerFile(std::nullopt);
            dialogs.answerYesNo(true);
            dialogs.answerFile(QString::fromStdString(path.string()));
        }
        keyboard->unplug();
        // Called directly so the window notices the unplug at once.
        window->checkKeyboard();

        EXPECT_NE(window->result(), 0);
        EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
        ASSERT_GE(dialogs.requests().size(), 2u);
        // Request 0 is the disconnection message; request 1 is the offer to save.
        EXPECT_EQ(dialogs.requests()[1].text,
                  "Some changes were neither written to the keyboard nor saved to a file. Save them to a "
                  "profile file before the program ends?");
        // When saving, the offer is asked twice and the save dialog shown twice because of the
        // cancelled first try; when letting go, it is one question and no dialog.
        EXPECT_EQ(countRequests(Kind::YesNo), save ? 2 : 1);
        EXPECT_EQ(countRequests(Kind::SaveFile), save ? 2 : 0);
        ProfileData saved;
        EXPECT_EQ(loadProfileData(saved, path.string()), save);
        if (save) {
            EXPECT_EQ(saved.keyCode[slot(20, 0)], 44);
        }
    }
}

TEST_F(KeepUserDataTest, UnpluggingWithNothingUnsavedEndsWithoutTheOffer) {
    const auto path = dir / "kept.prf";
    // In each case nothing is left unsaved: no edit, an edit reverted by restoreDefaults, an edit
    // written, an edit saved, or keys read.
    const std::pair<const char*, std::function<void(CVrelDlg&)>> cases[] = {
        {"no edit", [](CVrelDlg&) {}},
        {"an edit undone",
         [&](CVrelDlg&) {
             profile->keyCode[slot(20, 0)] = 44;
             profile->restoreDefaults();
         }},
        {"edit then write",
         [&](CVrelDlg& w) {
             profile->keyCode[slot(20, 0)] = 44;
             w.command(MainItem::WriteKeys);
         }},
        {"edit then save",
         [&](CVrelDlg& w) {
             profile->keyColor[3] = {1, 2, 3};
             profile->predefinedMacros.append(u"m");
             dialogs.answerFile(QString::fromStdString(path.string()));
             w.command(MainItem::SaveProfile);
         }},
        {"keys read", [&](CVrelDlg& w) { w.command(MainItem::ReadKeys); }},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        keyboard->reset();
        auto window = openMainWindow();
        before(*window);
        // Cleared after the setup, so the disconnection message is the only request left to count.
        dialogs.clear();
        keyboard->unplug();
        window->checkKeyboard();
        EXPECT_NE(window->result(), 0);
        // A single request: the message, with no offer to save.
        EXPECT_EQ(dialogs.requests().size(), 1u);
        EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
    }
}

TEST_F(KeepUserDataTest, UnpluggingDuringAWriteOffersTheEditsOnceItStoppedAndThenShowsNothing) {
    // Records whether a transfer was still running when the offer came.
    struct WatchingDialogs : ScriptedDialogService {
        bool transferRunningAtQuestion = false;
        bool askYesNo(QWidget* parent, const QString& text, const QString& caption) override {
            // |= keeps the flag true once any question came while the worker was still running.
            transferRunningAtQuestion |= DeviceOperationWorker::shared().isRunning();
            return ScriptedDialogService::askYesNo(parent, text, caption);
        }
    } watching;
    setDialogService(&watching);
    // The gated keyboard runs the unplug callback given below while the write is held part-way.
    GatedKeyboard gated(30, *profile, dir.string());
    auto window = openMainWindow();
    profile->keyTableKnown = true;  // the write goes out without a look first
    profile->keyCode[slot(20, 0)] = 44;
    gated.unplugWhenHeld([&] {
        keyboard->unplug();
        window->checkKeyboard();
    });
    // The write starts; the unplug happens inside it, through the gated keyboard.
    window->command(MainItem::WriteKeys);

    EXPECT_NE(window->result(), 0);
    // Exactly two requests: the disconnection message and the save offer answered No, with nothing
    // shown after the offer.
    ASSERT_EQ(watching.requests().size(), 2u);
    EXPECT_EQ(watching.requests()[0].text, "Keyboard is disconnected");
    EXPECT_EQ(watching.requests()[1].kind, Kind::YesNo);  // answered No: the last box
    // The offer came only after the transfer had stopped.
    EXPECT_FALSE(watching.transferRunningAtQuestion);
}

}  // namespace
}  // namespace talvane68
