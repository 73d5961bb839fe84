#pragma once

// The program's message boxes and yes/no questions. Each has the caption
// "Talvane68", goes through the dialog service (Qt's boxes in the windows'
// dark look, or a test's scripted answers) and takes its text in the
// interface language of the profile.

#include <QString>
#include <string_view>

#include "language/InterfaceLanguage.h"

class QWidget;

namespace talvane68::messages {

// The caption of every box, and the program's name where the desktop shows it.
inline const QString kCaption = QStringLiteral("Talvane68");

// The Chinese text for "zh-CN", the English one for any other code.
QString text(std::string_view language, Bilingual text);

// A message box over parent (nullptr: over no window) with the caption.
void show(QWidget* parent, const QString& text);
void show(QWidget* parent, std::string_view language, Bilingual text);

// A yes/no question; true for yes.
bool askYesNo(QWidget* parent, const QString& question);
bool askYesNo(QWidget* parent, std::string_view language, Bilingual question);

}  // namespace talvane68::messages
