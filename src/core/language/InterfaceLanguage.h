#pragma once

// The two interface languages and the one way to pick a text by the
// profile's language code. Codes other than the two are possible (a profile
// file may hold anything); what they show is decided here, not per window.

#include <string_view>

namespace talvane68 {

inline constexpr std::string_view kChineseCode = "zh-CN";
inline constexpr std::string_view kEnglishCode = "en-US";

enum class Language { Chinese, English, Other };

constexpr Language languageOf(std::string_view code) {
    return code == kChineseCode   ? Language::Chinese
           : code == kEnglishCode ? Language::English
                                  : Language::Other;
}

// The language the language command switches to: English after Chinese,
// Chinese after anything else.
constexpr std::string_view otherLanguage(std::string_view code) {
    return languageOf(code) == Language::Chinese ? kEnglishCode : kChineseCode;
}

// A text in both interface languages (string literals; never null).
struct Bilingual {
    const char16_t* zh;
    const char16_t* en;

    // The Chinese text for "zh-CN", the English one for any other code.
    constexpr const char16_t* in(std::string_view code) const {
        return languageOf(code) == Language::Chinese ? zh : en;
    }
    // The text for "zh-CN" or "en-US"; nullptr for another code, where the
    // program shows nothing rather than guess.
    constexpr const char16_t* onlyIn(std::string_view code) const {
        switch (languageOf(code)) {
            case Language::Chinese:
                return zh;
            case Language::English:
                return en;
            case Language::Other:
                break;
        }
        return nullptr;
    }
};

}  // namespace talvane68
