// The monkey on every window of the program, over a virtual keyboard with the
// real skin and scripted dialogs: thousands of random events per window. No
// crash and no sanitizer report; the profile sound after every event (when no
// transfer is changing it); and once the window has ended, no window left
// open and the keyboard capture released.
//
// TALVANE68_MONKEY_EVENTS sets the events per window (default 3000, 1000 in a
// sanitizer build), TALVANE68_MONKEY_SEED the seed (default: each test's
// own). A failing run prints its seed, its last events and the command that
// replays it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <typeinfo>

#include "Monkey.h"
#include "MonkeyDialogs.h"
#include "ProfileValidity.h"
#include "backlight/CVrelDialogBkLightSettings.h"
#include "deviceops/DeviceOperationWorker.h"
#include "deviceops/FirmwareWorker.h"
#include "deviceops/TransferGate.h"
#include "firmware/CVrelDialogFirmwareUpdate.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "mainwindow/CVrelDlg.h"
#include "platform/KeyboardEventSources.h"
#include "progress/CVrelDialogProgress.h"
#include "sim/VirtualKeyboard.h"
#include "skin/SkinResources.h"

namespace talvane68::monkey {
namespace {

using namespace std::chrono_literals;

int eventsPerWindow() {
    const char* text = std::getenv("TALVANE68_MONKEY_EVENTS");
    return text != nullptr && *text != '\0' ? std::atoi(text) : TALVANE68_MONKEY_DEFAULT_EVENTS;
}

std::uint64_t seedOr(std::uint64_t own) {
    const char* text = std::getenv("TALVANE68_MONKEY_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : own;
}

const std::string kFirmware = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvane68-monkey-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        keyboard = std::make_unique<sim::VirtualKeyboard>(dir.string());
        ::setenv("TALVANE68_DEVICE", ("sim:" + dir.string()).c_str(), 1);
        ASSERT_EQ(resources.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")), QString());
        resources.createDrawingResources();
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        DeviceOperationWorker::shared().setFinishDelay(20ms);
        FirmwareWorker::shared().setBackupFolder((dir / "backups").string());
        CVrelDlg::setUrlOpener([](const QUrl&) { return true; });
        std::ofstream(dir / "firmware.hex", std::ios::binary) << kFirmware;
        std::ofstream(dir / "broken.hex", std::ios::binary) << ":0400000001020304\r\n";
        std::ofstream(dir / "broken.prf", std::ios::binary) << "<Talvane68><CurrentSettings><KEY ID=\"999\"";
    }

    void TearDown() override {
        DeviceOperationWorker::shared().wait();
        FirmwareWorker::shared().wait();
        DeviceOperationWorker::shared().setFinishDelay(1000ms);
        CVrelDlg::setUrlOpener({});
        setDialogService(nullptr);
        profile.reset();
        resources.freeBitmaps();
        std::filesystem::remove_all(dir);
    }

    QString path(const char* name) const { return QString::fromStdString((dir / name).string()); }

    // Runs the monkey on windows made by open, one after another as each
    // ends, until its events are spent; checks what must hold after each.
    void runMonkey(std::uint64_t ownSeed, const std::function<std::unique_ptr<QDialog>()>& open) {
        const std::uint64_t seed = seedOr(ownSeed);
        Monkey monkey(seed, eventsPerWindow());
        MonkeyDialogs dialogs(seed + 1,
                              {path("saved.prf"), path("broken.prf"), path("missing.prf"), path("firmware.hex"),
                               path("broken.hex")},
                              {path("saved.prf"), path("other.prf"), path("no-such-folder/x.prf")});
        dialogs.finishing = [&monkey] { return monkey.finishing(); };
        setDialogService(&dialogs);
        monkey.check = [this]() -> std::string {
            // A running transfer may be changing the profile on its thread.
            if (TransferGate::shared().running()) {
                return {};
            }
            return profileFault(*profile);
        };
        std::string fault;
        // Windows that end at once (a progress window whose transfer is
        // refused) take no event; the bound only stops a monkey that sends none.
        const int rounds = 2 * eventsPerWindow() + 100;
        for (int round = 0; round < rounds && fault.empty() && !monkey.finishing(); ++round) {
            std::unique_ptr<QDialog> window = open();
            // A main window hidden to the notification area comes back as
            // the icon's double click brings it.
            monkey.revive = [&window](std::mt19937_64&) {
                auto* main = dynamic_cast<CVrelDlg*>(window.get());
                if (main != nullptr && main->trayIcon() != nullptr && main->trayIcon()->isVisible()) {
                    main->restoreFromNotificationArea();
                }
            };
            monkey.start(window.get());
            window->exec();
            fault = monkey.fault();
            if (fault.empty()) {
                fault = afterTheWindow();
            }
            window.reset();
            // A cancelled transfer ends on its own; the next window would
            // only be refused meanwhile.
            DeviceOperationWorker::shared().wait();
            FirmwareWorker::shared().wait();
        }
        monkey.stop();
        DeviceOperationWorker::shared().wait();
        FirmwareWorker::shared().wait();
        QCoreApplication::processEvents();
        if (fault.empty() && TransferGate::shared().running()) {
            fault = "a transfer still runs";
        }
        if (!fault.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            ADD_FAILURE() << "monkey seed " << seed << " after " << monkey.eventsSent() << " events: " << fault
                          << "\nlast events:\n"
                          << monkey.recentEvents() << "replay: TALVANE68_MONKEY_SEED=" << seed
                          << " test_monkey --gtest_filter=" << info->test_suite_name() << "." << info->name();
        }
        EXPECT_GE(monkey.eventsSent(), eventsPerWindow());
        std::cout << "monkey seed " << seed << ": " << monkey.eventsSent() << " events (" << monkey.eventsByWindow()
                  << ")\n";
        setDialogService(nullptr);
    }

    // Once a window has ended: nothing of it left open, the keyboard let go.
    std::string afterTheWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowType() != Qt::ToolTip) {
                return std::string("a window is still open: ") + typeid(*widget).name();
            }
        }
        if (isHookInstalled()) {
            return "the keyboard capture is still held";
        }
        return {};
    }

    void openDevice() {
        ASSERT_TRUE(profile->device.__createDev());
        profile->deviceType = profile->device.DetectDeviceType();
    }

    std::filesystem::path dir;
    std::unique_ptr<sim::VirtualKeyboard> keyboard;
    std::unique_ptr<KeyboardProfile> profile;
    SkinResources resources;
    PlatformKeyboardSource capture;
};

TEST_F(MonkeyTest, MainWindowAndAllItOpens) {
    runMonkey(101, [this] { return std::make_unique<CVrelDlg>(resources, *profile); });
}

// The key assignment window, opened on each of its pages by the mode of the key.
TEST_F(MonkeyTest, KeyAssignmentWindowOnEveryPage) {
    openDevice();
    profile->restoreDefaults();
    const KeyMode pages[] = {KeyMode::Combo,     KeyMode::Macro, KeyMode::Emulation, KeyMode::Multimedia,
                             KeyMode::Mouse,     KeyMode::Function, KeyMode::Power};
    for (std::size_t page = 0; page < std::size(pages); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        runMonkey(201 + page, [this, mode = pages[page]] {
            profile->editKeyId = 30;
            profile->currentLayer = 1;
            profile->keyMode[slot(30, 1)] = toInt(mode);
            return std::make_unique<CVrelDialogKeyMapSettings>(resources, *profile);
        });
    }
}

TEST_F(MonkeyTest, BacklightWindow) {
    openDevice();
    profile->restoreDefaults();
    runMonkey(301, [this] { return std::make_unique<CVrelDialogBkLightSettings>(resources, *profile); });
}

TEST_F(MonkeyTest, FirmwareWindow) {
    openDevice();
    profile->restoreDefaults();
    runMonkey(401, [this] { return std::make_unique<CVrelDialogFirmwareUpdate>(resources, *profile); });
}

// The progress window on every operation in turn.
TEST_F(MonkeyTest, ProgressWindow) {
    openDevice();
    profile->restoreDefaults();
    const DeviceOperation operations[] = {DeviceOperation::WriteKeys, DeviceOperation::ReadKeys,
                                          DeviceOperation::WriteLights, DeviceOperation::ReadLights,
                                          DeviceOperation::CheckKeys};
    int next = 0;
    runMonkey(501, [&] {
        auto window = std::make_unique<CVrelDialogProgress>(resources, *profile);
        window->operation = operations[next++ % std::size(operations)];
        return window;
    });
}

}  // namespace
}  // namespace talvane68::monkey
