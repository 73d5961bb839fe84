/*
 * Switches Qt's built-in texts and the default locale between Chinese and English. At most one
 * translator stays installed, kept in a function-local static, so each call first removes what the
 * previous call installed.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "language/InterfaceLanguage.h"

namespace talvane68 {
namespace {

std::unique_ptr<QTranslator>& installedTranslator() {
    // The translator must outlive its installation, because QCoreApplication keeps only a pointer
    // to it.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool useQtTranslations(const std::string& language) {
    std::unique_ptr<QTranslator>& installed = installedTranslator();
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const bool chinese = language == kChineseCode;
    // The locale is set before the English early return, so switching back from Chinese also
    // resets it.
    QLocale::setDefault(chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    if (!chinese) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // On failure the new translator is dropped and none is installed, while the locale stays
    // Chinese.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), qtTranslationsFolder())) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace talvane68
