/*
 * Builds the dark palette for the standard boxes and puts it on a dialog. darkDialogPalette fills
 * the colour roles from the skin's constants in the header and a few local greys. It then
 * overrides the Disabled group so that greyed-out text and selection stay readable on the dark
 * ground. applyDarkDialogStyle sets that palette on one widget.
 */
#include "platform/DarkDialogStyle.h"

#include <QWidget>

namespace talvane68 {

QPalette darkDialogPalette() {
    const QColor field(40, 40, 40);
    const QColor button(70, 70, 70);
    const QColor dimText(130, 130, 130);
    QPalette palette;
    palette.setColor(QPalette::Window, kDialogBackground);
    palette.setColor(QPalette::WindowText, kDialogText);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, kDialogBackground);
    palette.setColor(QPalette::Text, kDialogText);
    palette.setColor(QPalette::PlaceholderText, dimText);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, kDialogText);
    palette.setColor(QPalette::BrightText, kDialogAccent);
    palette.setColor(QPalette::Highlight, kDialogAccent);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, kDialogAccent);
    // QColor::darker(130) divides the accent's brightness by 1.3, so visited links read as a
    // duller yellow than new ones.
    palette.setColor(QPalette::LinkVisited, kDialogAccent.darker(130));
    palette.setColor(QPalette::ToolTipBase, field);
    palette.setColor(QPalette::ToolTipText, kDialogText);
    // Frames and bevels, light to dark.
    palette.setColor(QPalette::Light, QColor(100, 100, 100));
    palette.setColor(QPalette::Midlight, QColor(85, 85, 85));
    palette.setColor(QPalette::Mid, QColor(60, 60, 60));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Shadow, QColor(15, 15, 15));
    // setColor with a role only writes every colour group, so these Disabled overrides must come
    // after the general calls; in the other order the general calls would wipe the dimmed values.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, role, dimText);
    }
    // A disabled selection is drawn in the button grey rather than the accent yellow.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, button);
    return palette;
}

void applyDarkDialogStyle(QWidget& dialog) {
    // Children inherit the palette, so the buttons, lists and fields follow.
    dialog.setPalette(darkDialogPalette());
    // Makes the dialog paint its own ground with the Window colour.
    dialog.setAutoFillBackground(true);
}

}  // namespace talvane68
