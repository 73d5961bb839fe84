/*
 * Picks the text in the interface language and sends it, with the program caption, through
 * whichever dialog service is current when called.
 */
#include "platform/Messages.h"

#include "platform/DialogService.h"

namespace talvane68::messages {

QString text(std::string_view language, Bilingual text) {
    // in() yields the UTF-16 text of the chosen language, and a new QString is made from it on
    // each call.
    return QString::fromUtf16(text.in(language));
}

void show(QWidget* parent, const QString& text) {
    dialogService().messageBox(parent, text, kCaption);
}

void show(QWidget* parent, std::string_view language, Bilingual bilingual) {
    show(parent, text(language, bilingual));
}

bool askYesNo(QWidget* parent, const QString& question) {
    return dialogService().askYesNo(parent, question, kCaption);
}

bool askYesNo(QWidget* parent, std::string_view language, Bilingual question) {
    return askYesNo(parent, text(language, question));
}

}  // namespace talvane68::messages
