// The main window keeps what the user owns: the keyboard's own key table
// before the first write of a run, the colours a key read brings, and the
// program itself when the exit's save dialog is cancelled.

#include "deviceops/ProfileTransfers.h"
#include "mainwindow/CVrelDlg.h"
#include "platform/ui/DialogResult.h"
#include "profile/ProfileFile.h"
#include "skin/tables/MainWindowItems.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

using Kind = ScriptedDialogService::Kind;

const QString kOverwriteQuestion = QStringLiteral("键盘中保存着本程序尚未读取的按键设置，写入将覆盖它们。是否继续?");

class KeepUserDataTest : public WindowTestFixture {
protected:
    // What an earlier run left in the keyboard: the defaults with Q sending
    // A, or the plain defaults.
    void writeEarlierRun(bool customised) {
        KeyboardProfile earlier;
        earlier.buildKeyTables();
        earlier.restoreDefaults();
        if (customised) {
            earlier.keyCode[slot(17, 0)] = 43;
        }
        ASSERT_TRUE(earlier.device.__createDev());
        ASSERT_TRUE(writeKeysToDevice(earlier, nullptr));
    }
    int questions() const { return countRequests(Kind::YesNo); }
    std::unique_ptr<CVrelDlg> openMainWindow() {
        auto window = std::make_unique<CVrelDlg>(resources, *profile);
        window->initialise();
        return window;
    }
};

TEST_F(KeepUserDataTest, FirstWriteOverUnseenKeySettingsAsksFirst) {
    writeEarlierRun(true);
    const auto before = keyboard->keyRecords();
    auto window = openMainWindow();
    profile->keyCode[slot(20, 0)] = 44;

    window->command(MainItem::WriteKeys);  // answered No
    ASSERT_EQ(questions(), 1);
    EXPECT_EQ(dialogs.requests().back().text, kOverwriteQuestion);
    EXPECT_EQ(keyboard->keyRecords(), before);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(profile->askSaveOnExit, 0);

    profile->language = "en-US";
    dialogs.answerYesNo(true);
    window->command(MainItem::WriteKeys);
    EXPECT_EQ(dialogs.requests()[dialogs.requests().size() - 2].text,
              "The keyboard holds key settings that this program has not read. Writing replaces them. Continue?");
    EXPECT_EQ(messages(), QStringList{"OK!"});
    EXPECT_NE(keyboard->keyRecords(), before);

    // What this run wrote is no longer unseen.
    window->command(MainItem::WriteKeys);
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
        const int asked = questions();
        window->command(MainItem::WriteKeys);
        EXPECT_EQ(questions(), asked);
        EXPECT_EQ(messages().back(), "OK!");
    }
}

TEST_F(KeepUserDataTest, ReadKeysOnType1BringsTheColoursToo) {
    sim::LightTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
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
    dialogs.answerYesNo(true);  // save? Yes, then the file dialog is cancelled
    window->command(MainItem::Exit);
    EXPECT_EQ(countRequests(Kind::SaveFile), 1);
    EXPECT_EQ(window->result(), 0);
}

}  // namespace
}  // namespace talvane68
