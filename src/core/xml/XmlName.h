#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "xml/XmlSyntax.h"

namespace talvane68 {

// A tag or attribute name written in the program, checked to be an XML name
// when the program is compiled and kept padded with zeros, so that a reader
// asking for it millions of times compares it eight characters at a time and
// need not check its characters again:
//
//     constexpr XmlName kDelay{u"Delay"};
//     doc.rawAttribute(kDelay);
class XmlName {
public:
    static constexpr std::size_t kCapacity = 16;

    template <std::size_t N>
    explicit consteval XmlName(const char16_t (&name)[N]) : m_length(N - 1) {
        static_assert(N >= 2 && N - 1 <= kCapacity, "a name of 1 to 16 characters");
        if (!xmlsyntax::isName(std::u16string_view(name, N - 1))) {
            throw "not an XML name";  // stops the compile
        }
        for (std::size_t i = 0; i + 1 < N; ++i) {
            m_units[i] = name[i];
        }
    }

    std::u16string_view view() const { return {m_units.data(), m_length}; }
    std::size_t size() const { return m_length; }
    // kCapacity units: the name, then zeros.
    const char16_t* padded() const { return m_units.data(); }

private:
    std::array<char16_t, kCapacity> m_units{};
    std::size_t m_length;
};

}  // namespace talvane68
