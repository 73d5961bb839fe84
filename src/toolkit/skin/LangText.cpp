/*
 * Looks up and fills captions by language code: text() reads without inserting and falls back to
 * one shared empty string, while set() writes both interface languages.
 */
#include "skin/LangText.h"

#include <utility>

#include "language/InterfaceLanguage.h"

namespace talvane68 {

const std::u16string& LangText::text(std::string_view code) const {
    static const std::u16string kEmpty;
    const auto it = m_texts.find(code);
    return it == m_texts.end() ? kEmpty : it->second;
}

void LangText::set(std::u16string zhCN, std::u16string enUS) {
    m_texts[std::string(kChineseCode)] = std::move(zhCN);
    m_texts[std::string(kEnglishCode)] = std::move(enUS);
}

}  // namespace talvane68
