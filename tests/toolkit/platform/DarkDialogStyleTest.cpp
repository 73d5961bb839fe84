// Every box the Qt dialog service shows wears the windows' dark look, file
// and colour dialogs included (Qt's own, since a native one ignores it).

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/DarkDialogStyle.h"
#include "platform/QtDialogService.h"

namespace talvane68 {
namespace {

struct Seen {
    QString className;
    QColor background;       // the palette's window colour
    QColor buttonText;       // as a button inside the box inherits it
    QColor pixel;            // a pixel of the painted box, inside its border
    bool nonNative = false;  // file and colour dialogs only
};

// Runs show(), which opens a modal box, and closes the box once it is up.
Seen whatShows(const std::function<void()>& show) {
    Seen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        poll.stop();
        seen.className = box->metaObject()->className();
        seen.background = box->palette().color(QPalette::Window);
        if (const auto* button = box->findChild<QPushButton*>()) {
            seen.buttonText = button->palette().color(QPalette::Active, QPalette::ButtonText);
        }
        seen.pixel = box->grab().toImage().pixelColor(4, 4);
        if (const auto* files = qobject_cast<QFileDialog*>(box)) {
            seen.nonNative = files->testOption(QFileDialog::DontUseNativeDialog);
        } else if (const auto* colours = qobject_cast<QColorDialog*>(box)) {
            seen.nonNative = colours->testOption(QColorDialog::DontUseNativeDialog);
        }
        box->close();
    });
    poll.start(10);
    show();
    return seen;
}

TEST(DarkDialogStyleTest, EveryBoxOfTheQtServiceIsDark) {
    QtDialogService service;
    const FileDialogOptions options{"prf", "profile1.prf", "prf(*.prf);;All Files(*.*)", true};
    const struct {
        const char* className;
        std::function<void()> show;
        bool fileOrColour;
    } cases[] = {
        {"QMessageBox", [&] { service.messageBox(nullptr, "OK!", "Talvane68"); }, false},
        {"QMessageBox", [&] { service.askYesNo(nullptr, "Save configuration file?", "Talvane68"); }, false},
        {"QFileDialog", [&] { service.openFile(nullptr, options); }, true},
        {"QFileDialog", [&] { service.saveFile(nullptr, options); }, true},
        {"QColorDialog", [&] { service.chooseColour(nullptr, Qt::red); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const Seen seen = whatShows(c.show);
        EXPECT_EQ(seen.className, c.className);
        EXPECT_EQ(seen.background, kDialogBackground);
        EXPECT_EQ(seen.buttonText, kDialogText);
        EXPECT_EQ(seen.pixel, kDialogBackground);
        EXPECT_EQ(seen.nonNative, c.fileOrColour);
    }
}

}  // namespace
}  // namespace talvane68
