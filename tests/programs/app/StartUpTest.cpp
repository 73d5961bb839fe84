/*
 * Tests application start-up through TestApp, which replaces the main window's modal loop with one
 * that initialises and shows the window, passes it to an optional inspect callback and closes it.
 * Each test points the device at a virtual keyboard in a temporary folder and sends dialogs to a
 * ScriptedDialogService, so every message the start-up shows is recorded as a request instead of
 * blocking. The cases are a normal start in Chinese with the skin loaded and freed afterwards, a
 * missing or partial skin, a keyboard that is absent, held or refused, and a second start that
 * brings the first one's window back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "app/CVrelApp.h"
#include "mainwindow/MainWindowItems.h"
#include "platform/ScriptedDialogService.h"
#include "platform/SingleInstance.h"
#include "skin/SkinnedDialog.h"
#include "skins/SkinRegistry.h"

using namespace talvane68;

namespace {

// Start-up with the modal loop replaced: the main window is opened, shown and
// handed to the test, then closed.
class TestApp : public CVrelApp {
public:
    using CVrelApp::CVrelApp;
    // Runs while the window is shown and before it is closed; when it is left empty, no checks are
    // made.
    std::function<void(SkinnedDialog&)> inspect;
    // Counts the times the loop was entered, so a test can tell whether start-up got as far as the
    // main window.
    int mainWindowRuns = 0;

protected:
    int runMainWindow(QDialog& window) override {
        ++mainWindowRuns;
        auto& dialog = static_cast<SkinnedDialog&>(window);
        // The window is initialised and shown by hand, and events are processed once, so its items
        // and size are in place before inspect looks at them.
        dialog.initialise();
        dialog.show();
        QApplication::processEvents();
        if (inspect) {
            inspect(dialog);
        }
        // done(2) ends the window without entering a nested event loop, so the test goes on at
        // once.
        dialog.done(2);
        return dialog.result();
    }
};

class StartUpTest : public ::testing::Test {
protected:
    // The main window opens the keyboard: a virtual one.
    void SetUp() override {
        // Installed before any start-up code runs; TearDown removes it so that no later code
        // reaches a service that has been destroyed.
        setDialogService(&m_dialogs);
        ::setenv("TALVANE68_DEVICE", ("sim:" + m_keyboard.path().toStdString()).c_str(), 1);
    }
    void TearDown() override { setDialogService(nullptr); }

    QTemporaryDir m_keyboard;
    ScriptedDialogService m_dialogs;
    KeyboardProfile m_profile;
};

}  // namespace

TEST_F(StartUpTest, StartsInChineseWithTheSkinAndFreesItAfterwards) {
    // Set to English beforehand so that the check inside inspect shows start-up replacing the
    // language.
    m_profile.language = "en-US";  // whatever the system's language
    TestApp app(m_profile);
    app.inspect = [&](SkinnedDialog& window) {
        EXPECT_EQ(m_profile.language, "zh-CN");
        // The main window takes the exact size of its background picture.
        EXPECT_EQ(window.size(), app.resources().bitmap(kMainWindowSpec.background).size());
        SkinItem* exportLabel = window.findItem(MainItem::ExportLabel);
        ASSERT_NE(exportLabel, nullptr);
        // The caption is looked up by the profile's current language, which by now is zh-CN.
        EXPECT_EQ(exportLabel->caption[m_profile.language], u"导出配置");
        // Font i has a pixel size of i; font 0 is the default size.
        EXPECT_EQ(QFontInfo(app.resources().font(13)).pixelSize(), 13);
        EXPECT_EQ(QFontInfo(app.resources().font(20)).pixelSize(), 20);
        EXPECT_EQ(app.resources().font(0).pixelSize(), QFont().pixelSize());
        EXPECT_EQ(app.resources().darkBrush().color(), QColor(52, 52, 52));
        EXPECT_FALSE(m_profile.keyNames.empty());
    };
    EXPECT_EQ(app.initInstance(QStringLiteral(TALVANE68_BIN_DIR)), 0);
    EXPECT_EQ(app.mainWindowRuns, 1);
    // A clean start shows no message at all; after it, each skin picture has been freed.
    EXPECT_TRUE(m_dialogs.requests().empty());
    for (int id : skinPictureIds()) {
        EXPECT_TRUE(app.resources().bitmap(id).isNull()) << id;
    }
}

TEST_F(StartUpTest, AMissingSkinIsReportedAndNoWindowOpens) {
    // An empty folder has no resource file, so the message must name that file.
    QTemporaryDir empty;
    struct Case {
        QString programDir;
        QString named;  // what the message must name
    } cases[] = {
        {empty.path(), QStringLiteral("Talvane68RES.rcc")},
        // The partial skin holds only the first picture: the second is missing.
        {QStringLiteral(TALVANE68_PARTIAL_SKIN_DIR), QString::number(skinPictureIds()[1])},
    };
    for (const Case& c : cases) {
        // Requests from the previous case are cleared so the one-message check counts only this
        // start.
        m_dialogs.clear();
        TestApp app(m_profile);
        // A skin failure ends with status 1 before the main window, with exactly one message that
        // names the missing part.
        EXPECT_EQ(app.initInstance(c.programDir), 1);
        EXPECT_EQ(app.mainWindowRuns, 0);
        ASSERT_EQ(m_dialogs.requests().size(), 1u);
        const auto& request = m_dialogs.requests().front();
        EXPECT_EQ(request.kind, ScriptedDialogService::Kind::Message);
        EXPECT_EQ(request.caption, QStringLiteral("Talvane68"));
        EXPECT_TRUE(request.text.contains(c.named)) << request.text.toStdString();
        // The first picture must not be kept after the failure, even from the partial skin where
        // it did load.
        EXPECT_TRUE(app.resources().bitmap(skinPictureIds()[0]).isNull());
        // No top-level widget may be left behind by the failed start.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }
}

TEST_F(StartUpTest, NoKeyboardOrNoAccessEndsWithAMessageAndANonZeroStatus) {
    // Who holds the keyboard: nobody, a second handle opened through the device library in this
    // process, or a plain flock on the lock file that does not go through it.
    enum class Holder { Nobody, Ours, NotOurs };
    struct Case {
        const char* name;
        const char* switchFile;  // a virtual keyboard switch, or nullptr
        Holder holder;
        int status;
        QStringList says;
    };
    const QString lockFile = m_keyboard.filePath("lock");
    const Case cases[] = {
        {"unplugged", "unplugged", Holder::Nobody, CVrelApp::kExitNoKeyboard, {"Keyboard is disconnected!"}},
        {"unplugged before it answers",
         "unplug-after",
         Holder::Nobody,
         CVrelApp::kExitNoKeyboard,
         {"Keyboard is disconnected!"}},
        {"held by another program",
         nullptr,
         Holder::Ours,
         CVrelApp::kExitCannotOpen,
         {"Software has be opened!"}},
        {"lock file held by a program not ours",
         nullptr,
         Holder::NotOurs,
         CVrelApp::kExitCannotOpen,
         {QStringLiteral("另一个程序（不是 Talvane68）"), "A program that is not Talvane68", lockFile}},
        {"access refused",
         "denied",
         Holder::Nobody,
         CVrelApp::kExitCannotOpen,
         {QStringLiteral("找到了键盘，但没有打开它的权限。"),
          "The keyboard was found, but access to it was refused.", "udevadm control --reload-rules"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.clear();
        // An empty switch file in the keyboard folder is enough to change how the virtual keyboard
        // behaves; it is removed again at the end of the case.
        const QString switchPath = c.switchFile ? m_keyboard.filePath(c.switchFile) : QString();
        if (c.switchFile) {
            QFile(switchPath).open(QIODevice::WriteOnly);
        }
        // Declared inside the loop, so any device it opens is released before the next case
        // starts.
        CVrelHWI other;
        if (c.holder == Holder::Ours) {
            ASSERT_TRUE(other.__createDev());
        }
        const int foreign = c.holder == Holder::NotOurs ? ::open(lockFile.toLocal8Bit().constData(),
                                                                 O_RDWR | O_CREAT | O_CLOEXEC, 0600)
                                                        : -1;
        if (c.holder == Holder::NotOurs) {
            // LOCK_NB makes the lock fail at once instead of waiting, so the test cannot hang on a
            // lock that is already taken.
            ASSERT_EQ(::flock(foreign, LOCK_EX | LOCK_NB), 0);
        }
        KeyboardProfile profile;
        TestApp app(profile);
        EXPECT_EQ(app.initInstance(QStringLiteral(TALVANE68_BIN_DIR)), c.status);
        ASSERT_EQ(m_dialogs.requests().size(), 1u);
        // Every listed part must appear in the one message, Chinese and English alike.
        for (const QString& part : c.says) {
            EXPECT_TRUE(m_dialogs.requests().front().text.contains(part))
                << m_dialogs.requests().front().text.toStdString();
        }
        if (foreign >= 0) {
            ::close(foreign);
        }
        if (c.switchFile) {
            QFile::remove(switchPath);
        }
        // Removed in every case, whichever switch was used, so that the next case starts with the
        // keyboard plugged in.
        QFile::remove(m_keyboard.filePath("unplugged"));  // plugged in again
    }
}

TEST_F(StartUpTest, ASecondStartShowsTheFirstAndEndsWithStatusZero) {
    // Both starts share this user's runtime folder.
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    // The old value is kept so it can be put back after the test.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The first instance registers in the private runtime folder before the app starts, so the
    // second process started below finds it there.
    SingleInstance instance;
    ASSERT_EQ(instance.start(), SingleInstance::Role::First) << instance.problem().toStdString();
    TestApp app(m_profile);
    app.setSingleInstance(&instance);
    app.inspect = [&](SkinnedDialog& window) {
        // Hidden to the notification area (or minimised where there is none).
        window.hide();
        QProcess second;
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68"), QStringList());
        QElapsedTimer timer;
        timer.start();
        // Events keep being processed while the test waits, so the first instance can answer the
        // second's request; the wait gives up after 20 seconds.
        while (second.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(second.state(), QProcess::NotRunning);
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        // The merged output being empty means the second start printed nothing at all.
        EXPECT_EQ(second.readAll(), QByteArray()) << "no message, no window";
        // The second start made the window visible again and not minimised.
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
    };
    EXPECT_EQ(app.initInstance(QStringLiteral(TALVANE68_BIN_DIR)), 0);
    EXPECT_TRUE(m_dialogs.requests().empty());
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}
