// While a firmware download runs, no window starts another exchange with the
// keyboard and none of the ways out ends the program: a download held
// part-way on a gated virtual keyboard, and every other operation tried from
// the main window, the backlight window, the firmware window and a second
// firmware window opened meanwhile.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <fstream>

#include "backlight/BacklightItems.h"
#include "backlight/CVrelDialogBkLightSettings.h"
#include "deviceops/FirmwareWorker.h"
#include "deviceops/TransferGate.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "firmware/FirmwareItems.h"
#include "mainwindow/CVrelDlg.h"
#include "mainwindow/MainWindowItems.h"
#include "progress/ProgressItems.h"
#include "tests/qtsupport/GatedKeyboard.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

// Written to image.hex and picked through the Open dialog; once the gate opens, the virtual
// keyboard's stored firmware must equal it exactly, so the download was neither cut short nor
// mixed with other traffic.
const std::string kImage = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
// The one message every blocked attempt must raise. The loop clears the dialogs before each
// attempt and then expects exactly this list, so a second message fails the check, and so does
// none.
const QString kBusy =
    QStringLiteral("The firmware is being downloaded. Do not close the window or unplug the keyboard.");

// Adds picture sizes for the firmware and backlight windows, plus helpers that send mouse and key
// events straight to a window. No real pointer or focus is needed.
class OneTransferAtATimeTest : public WindowTestFixture {
protected:
    void SetUp() override {
        WindowTestFixture::SetUp();
        setPictures(kFirmwareSpec, {385, 256});
        setPictures(kBacklightSpec, {1080, 690});
        // Backups taken at the start of a download go under the fixture's folder.
        FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
    }
    void TearDown() override {
        // Waits for the shared firmware worker before the fixture tears down, so a download still
        // running cannot outlive the keyboard and profile. processEvents then delivers whatever
        // the worker posted.
        FirmwareWorker::shared().wait();
        QCoreApplication::processEvents();
        WindowTestFixture::TearDown();
    }

    // Sends only a left-button release, at the centre of the item's rect in window coordinates.
    // For example, left 10, right 30, top 40 and bottom 60 give (20, 50). If the id is missing,
    // ASSERT_NE returns from this helper only, and the calling test goes on.
    static void click(SkinnedDialog& window, int id) {
        const SkinItem* item = window.findItem(id);
        ASSERT_NE(item, nullptr);
        const QPoint point((item->rect.left + item->rect.right) / 2,
                           (item->rect.top + item->rect.bottom) / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(window.mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    }
    // A press without modifiers and with no release, delivered straight to the window.
    static void press(QWidget& window, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    // Each call returns a new, initialised firmware window with the given Qt parent.
    std::unique_ptr<CVrelDialogFirmwareUpdate> openFirmwareWindow(QWidget* parent) {
        auto window = std::make_unique<CVrelDialogFirmwareUpdate>(resources, *profile, parent);
        window->initialise();
        return window;
    }
};

TEST_F(OneTransferAtATimeTest, NothingElseReachesTheKeyboardOrEndsTheProgramDuringADownload) {
    GatedKeyboard gated(0, *profile, dir.string());
    auto main = std::make_unique<CVrelDlg>(resources, *profile);
    main->initialise();
    main->show();
    // Set after the main window is initialised, since opening it restores the profile's defaults;
    // the expected messages are the English ones.
    profile->language = "en-US";
    auto firmware = openFirmwareWindow(main.get());
    const auto image = dir / "image.hex";
    // Binary mode keeps the \r\n line ends unchanged, because the keyboard's copy is compared with
    // kImage at the end.
    std::ofstream(image, std::ios::binary) << kImage;
    // Queues the path that the file dialog returns when Open is clicked.
    dialogs.answerFile(QString::fromStdString(image.string()));
    click(*firmware, FirmwareItem::Open);

    // Empties the log, so the check after each attempt sees only traffic sent while the download
    // is held.
    keyboard->clearLog();
    gated.gate.holdNext();  // the backup's first request
    // Update starts the download on the worker. processUntil spins the event loop until the gate
    // holds its request, so every attempt below runs with a download in flight.
    click(*firmware, FirmwareItem::Update);
    ASSERT_TRUE(processUntil([&] { return gated.gate.isHolding(); }));

    // This window and the second firmware window open only after the download is under way.
    CVrelDialogBkLightSettings backlight(resources, *profile, main.get());
    backlight.initialise();
    // A second firmware window names itself as the window to tell.
    auto second = openFirmwareWindow(main.get());
    // Each entry pairs a trace name with one way to reach the keyboard or leave. WriteKeys runs
    // first with keyTableKnown as the profile holds it, then again after it is set, so both write
    // paths are tried.
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"first write, with its check", [&] { main->command(MainItem::WriteKeys); }},
        {"write keys",
         [&] {
             profile->keyTableKnown = true;
             main->command(MainItem::WriteKeys);
         }},
        {"read keys", [&] { main->command(MainItem::ReadKeys); }},
        {"read lights", [&] { backlight.command(BacklightItem::Read); }},
        {"write lights", [&] { backlight.command(BacklightItem::Write); }},
        {"version", [&] { click(*firmware, FirmwareItem::GetVersion); }},
        {"update", [&] { click(*firmware, FirmwareItem::Update); }},
        {"version, second window", [&] { click(*second, FirmwareItem::GetVersion); }},
        {"update, second window", [&] { click(*second, FirmwareItem::Update); }},
        {"Enter in the firmware window", [&] { press(*firmware, Qt::Key_Return); }},
        {"Esc in the firmware window", [&] { press(*firmware, Qt::Key_Escape); }},
        {"Enter in the main window", [&] { press(*main, Qt::Key_Return); }},
        {"Esc in the main window", [&] { press(*main, Qt::Key_Escape); }},
        {"close button", [&] { main->close(); }},
        {"exit command", [&] { main->command(MainItem::Exit); }},
        {"exit in the icon's menu", [&] { main->trayIcon()->contextMenu()->actions().back()->trigger(); }},
    };
    // Clears the messages, runs one attempt, then expects only the busy message and nothing in the
    // report log; SCOPED_TRACE tags any failure with the attempt's name.
    for (const auto& [name, attempt] : attempts) {
        SCOPED_TRACE(name);
        dialogs.clear();
        attempt();
        EXPECT_EQ(messages(), QStringList{kBusy});
        EXPECT_TRUE(keyboard->reportLog().empty());
    }
    // Result 0 and a visible main window show that the Esc, close and exit attempts left both
    // windows open.
    EXPECT_EQ(main->result(), 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(firmware->result(), 0);

    // The download goes on undisturbed, and its end reaches the window that
    // started it.
    dialogs.clear();
    // Releasing the held request lets the download finish. The test waits first for the shared
    // gate to stop running, then for the final message, which arrives later through the event
    // loop.
    gated.gate.open();
    ASSERT_TRUE(processUntil([] { return !TransferGate::shared().running(); }));
    ASSERT_TRUE(processUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(keyboard->firmware(), kImage);
    EXPECT_EQ(firmware->progress(), 100);
    // The second firmware window stays at 0 while the first reaches 100, so the end reached only
    // the window that started the download.
    EXPECT_EQ(second->progress(), 0);
    EXPECT_TRUE(messages().front().startsWith("The Firmware is downloaded successfully."));
}

}  // namespace
}  // namespace talvane68
