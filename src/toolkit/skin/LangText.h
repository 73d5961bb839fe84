#pragma once

// A caption in every interface language: an ordered map from a language code
// ("zh-CN", "en-US") to a UTF-16 text.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace talvane68 {

class LangText {
public:
    // Lookup-or-insert: the text for the code, inserting an empty text when
    // the code has none yet. Captions are filled and read through this.
    std::u16string& operator[](const std::string& code) { return m_texts[code]; }

    // Read-only queries; they never insert. text() gives an empty text for
    // a code the map does not hold; painting reads captions through it.
    const std::u16string& text(std::string_view code) const;
    bool contains(const std::string& code) const { return m_texts.count(code) != 0; }
    std::size_t size() const { return m_texts.size(); }

    // Fills both interface languages at once.
    void set(std::u16string zhCN, std::u16string enUS);

private:
    // std::less<> lets text() look up a string_view without a copy.
    std::map<std::string, std::u16string, std::less<>> m_texts;
};

}  // namespace talvane68
