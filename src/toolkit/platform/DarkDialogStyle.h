#pragma once

// The look of the standard boxes (messages, questions, file and colour
// dialogs) over the program's dark, skinned windows: the windows' dark grey
// with light text and the skin's yellow for what is selected.

#include <QColor>
#include <QPalette>

class QWidget;

namespace talvane68 {

// The skin's colours the boxes take.
inline const QColor kDialogBackground(52, 52, 52);  // the windows' dark brush
inline const QColor kDialogText(220, 220, 220);
inline const QColor kDialogAccent(255, 230, 0);  // the hint and layer yellow

QPalette darkDialogPalette();

// Gives a box, and every control in it, the dark palette. A file or colour
// dialog shows it only when it is Qt's own (not the desktop's native one).
void applyDarkDialogStyle(QWidget& dialog);

}  // namespace talvane68
