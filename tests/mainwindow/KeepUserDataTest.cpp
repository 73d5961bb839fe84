// The main window keeps what the user owns: the keyboard's own key table
// before the first write of a run, the colours a key read brings, the
// program itself when the exit's save dialog is cancelled, and the edits
// when the keyboard is unplugged before they were written or saved.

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

// This is the overwrite question in the profile's default language; the first test checks its
// English form after it sets "en-US".
const QString kOverwriteQuestion = QStringLiteral("键盘中保存着本程序尚未读取的按键设置，写入将覆盖它们。是否继续?");

// writeEarlierRun fills the simulated keyboard through a separate profile, as a previous run would
// have. openMainWindow builds a CVrelDlg over the fixture's shared profile, and questions counts
// the yes/no dialogs asked so far.
class KeepUserDataTest : public WindowTestFixture {
protected:
    // What an earlier run left in the keyboard: the defaults with Q sending
    // A, or the plain defaults.
    void writeEarlierRun(bool customised) {
        KeyboardProfile earlier;
        earlier.buildKeyTables();
        earlier.restoreDefaults();
        if (customised) {
            // This single change from the defaults is what the first test expects to raise the
            // overwrite question; the first case of the next test keeps the plain defaults and
            // expects none.
            earlier.keyCode[slot(17, 0)] = 43;
        }
        // The device has to be created before the write. A failed ASSERT returns from this helper
        // only, and the test goes on with the failure recorded.
        ASSERT_TRUE(earlier.device.__createDev());
        ASSERT_TRUE(writeKeysToDevice(earlier, nullptr));
    }
    int questions() const { return countRequests(Kind::YesNo); }
    std::unique_ptr<CVrelDlg> openMainWindow() {
        auto window = std::make_unique<CVrelDlg>(resources, *profile);
        // Each test calls initialise once on a new window, before any command.
        window->initialise();
        return window;
    }
};

TEST_F(KeepUserDataTest, FirstWriteOverUnseenKeySettingsAsksFirst) {
    writeEarlierRun(true);
    const auto before = keyboard->keyRecords();
    auto window = openMainWindow();
    profile->keyCode[slot(20, 0)] = 44;

    // With no scripted answer the question is declined, so the keyboard's records, the message
    // list and askSaveOnExit must all stay untouched.
    window->command(MainItem::WriteKeys);  // answered No
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.requests().back().text, kOverwriteQuestion);
    EXPECT_EQ(keyboard->keyRecords(), before);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(profile->askSaveOnExit, 0);

    profile->language = "en-US";
    // The question is now second from last among the requests, because the "OK!" message box
    // follows the Yes.
    dialogs.answerYesNo(true);
    window->command(MainItem::WriteKeys);
    EXPECT_EQ(dialogs.requests()[dialogs.requests().size() - 2].text,
              "The keyboard holds key settings that this program has not read. Writing replaces them. Continue?");
    EXPECT_EQ(messages(), QStringList{"OK!"});
    EXPECT_NE(keyboard->keyRecords(), before);

    // What this run wrote is no longer unseen.
    window->command(MainItem::WriteKeys);
    // A third write asks nothing new and adds a second "OK!".
    EXPECT_EQ(questions(), 2);
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(KeepUserDataTest, NoQuestionWhenTheWriteReplacesNothingUnseen) {
    const auto profilePath = dir / "kept.prf";
    struct Case {
        const char* name;
        bool customisedKeyboard;
        std::function<void(CVrelDlg&)> before;
    };
    const Case cases[] = {
        {"defaults on the keyboard, then an edit", false,
         [&](CVrelDlg&) { profile->keyCode[slot(20, 0)] = 44; }},
        {"keys read first", true, [&](CVrelDlg& w) { w.command(MainItem::ReadKeys); }},
        {"profile loaded first", true,
         [&](CVrelDlg& w) {
             // An ASSERT inside the lambda returns from the lambda only, so the loop still runs
             // its WriteKeys.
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
        writeEarlierRun(c.customisedKeyboard);
        auto window = openMainWindow();
        c.before(*window);
        // The count is taken after before() runs, so only a question raised by the write itself
        // would fail the check.
        const int asked = questions();
        window->command(MainItem::WriteKeys);
        EXPECT_EQ(questions(), asked);
        EXPECT_EQ(messages().back(), "OK!");
    }
}

TEST_F(KeepUserDataTest, ReadKeysOnType1BringsTheColoursToo) {
    sim::LightTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Entry i holds i+1. The expectations below mean key k gets entries 3(k−1)..3k−1: key 69
        // starts at entry 204, which holds 205.
        table[i] = static_cast<std::uint8_t>(i + 1);
    }
    keyboard->setLightTable(table);
    auto window = openMainWindow();
    window->command(MainItem::ReadKeys);
    EXPECT_EQ(messages(), QStringList{"读取键值完成!"});

    const auto path = dir / "read.prf";
    dialogs.answerFile(QString::fromStdString(path.string()));
    window->command(MainItem::SaveProfile);
    ProfileData saved;
    ASSERT_TRUE(loadProfileData(saved, path.string()));
    EXPECT_EQ((saved.keyColor[1]), (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ((saved.keyColor[69]), (std::array<std::int32_t, 3>{205, 206, 207}));
}

TEST_F(KeepUserDataTest, CancelledSaveAtExitKeepsTheProgramRunning) {
    auto window = openMainWindow();
    window->command(MainItem::ReadKeys);
    // The file dialog has no scripted answer and is cancelled. A result of 0 means the window has
    // not ended.
    dialogs.answerYesNo(true);  // save? Yes, then the file dialog is cancelled
    window->command(MainItem::Exit);
    EXPECT_EQ(countRequests(Kind::SaveFile), 1);
    EXPECT_EQ(window->result(), 0);
}

TEST_F(KeepUserDataTest, UnpluggingWithUnsavedEditsOffersToSaveThem) {
    const auto path = dir / "rescued.prf";
    // Yes, a cancelled dialog (asked again), Yes, a file: saved. Then No.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "let go");
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        keyboard->reset();
        // The dialogs are cleared and the file removed for each pass, so the counts and
        // loadProfileData's result reflect only this pass.
        dialogs.clear();
        std::filesystem::remove(path);
        auto window = openMainWindow();
        profile->language = "en-US";
        profile->keyCode[slot(20, 0)] = 44;
        if (save) {
            dialogs.answerYesNo(true);
            // A cancelled file dialog brings the save question back, which is why Yes and a file
            // are scripted a second time.
            dialogs.answerFile(std::nullopt);
            dialogs.answerYesNo(true);
            dialogs.answerFile(QString::fromStdString(path.string()));
        }
        keyboard->unplug();
        window->checkKeyboard();

        EXPECT_NE(window->result(), 0);
        EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
        // Request 0 is the disconnect message and request 1 is the offer to save.
        ASSERT_GE(dialogs.requests().size(), 2u);
        EXPECT_EQ(dialogs.requests()[1].text,
                  "Some changes were neither written to the keyboard nor saved to a file. Save them to a "
                  "profile file before the program ends?");
        // When saving, two questions and two file dialogs appear; when letting go, the single
        // question is answered No and no file dialog opens.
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
        // Clearing after before() leaves only the unplug's dialogs, and exactly one is expected:
        // the disconnect message.
        dialogs.clear();
        keyboard->unplug();
        window->checkKeyboard();
        EXPECT_NE(window->result(), 0);
        EXPECT_EQ(dialogs.requests().size(), 1u);
        EXPECT_EQ(messages(), QStringList{"Keyboard is disconnected"});
    }
}

TEST_F(KeepUserDataTest, UnpluggingDuringAWriteOffersTheEditsOnceItStoppedAndThenShowsNothing) {
    // Records whether a transfer was still running when the offer came.
    struct WatchingDialogs : ScriptedDialogService {
        bool transferRunningAtQuestion = false;
        bool askYesNo(QWidget* parent, const QString& text, const QString& caption) override {
            // The or-assignment keeps a true value once any question has seen the worker running.
            transferRunningAtQuestion |= DeviceOperationWorker::shared().isRunning();
            return ScriptedDialogService::askYesNo(parent, text, caption);
        }
    } watching;
    setDialogService(&watching);
    GatedKeyboard gated(30, *profile, dir.string());
    auto window = openMainWindow();
    profile->keyTableKnown = true;  // the write goes out without a look first
    profile->keyCode[slot(20, 0)] = 44;
    // The callback runs while GatedKeyboard holds the transfer, so the keyboard is pulled in the
    // middle of the write.
    gated.unplugWhenHeld([&] {
        keyboard->unplug();
        window->checkKeyboard();
    });
    window->command(MainItem::WriteKeys);

    EXPECT_NE(window->result(), 0);
    // The expected dialogs are the disconnect message first, then the save offer; nothing may
    // follow them.
    ASSERT_EQ(watching.requests().size(), 2u);
    EXPECT_EQ(watching.requests()[0].text, "Keyboard is disconnected");
    EXPECT_EQ(watching.requests()[1].kind, Kind::YesNo);  // answered No: the last box
    EXPECT_FALSE(watching.transferRunningAtQuestion);
}

}  // namespace
}  // namespace talvane68
