#pragma once

// Qt's own texts (the standard buttons of message boxes, the file and colour
// dialogs, the edit boxes' menus) in the interface language, from the
// system's Qt translations (Debian: qt6-translations-l10n).

#include <QString>
#include <string>

namespace talvane68 {

// Puts Qt's texts into the interface language ("zh-CN" or "en-US"; Qt's
// own texts are English), replacing what an earlier call put in place, and
// makes that language the default locale (dates and sizes in the file
// dialog). False when the language needs a translation file that is not
// installed: Qt's texts then stay English.
bool useQtTranslations(const std::string& language);

// Where the translation files are looked for: Qt's translations folder.
QString qtTranslationsFolder();

}  // namespace talvane68
