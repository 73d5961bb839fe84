// Reading and writing the attributes of the current element's start tag.

#include <algorithm>
#include <cstring>

#include "xml/XmlDocument.h"
#include "xml/XmlEscape.h"
#include "xml/XmlSyntax.h"

namespace talvane68 {

using namespace xmlsyntax;

// Reads the attribute that starts at `pos` (a name start) of a start tag
// ending at `end`; false when its quoted value is not closed inside the tag.
inline bool XmlDocument::readAttribute(size_t pos, size_t nameLength, size_t end, AttributeSpan& a) const {
    const char16_t* text = m_text.data();
    a = AttributeSpan{};
    a.nameStart = static_cast<uint32_t>(pos);
    a.nameLength = static_cast<uint32_t>(nameLength);
    pos += nameLength;
    a.end = static_cast<uint32_t>(pos);
    while (pos < end && isSpace(text[pos])) {
        ++pos;
    }
    if (pos < end && text[pos] == u'=') {
        ++pos;
        while (pos < end && isSpace(text[pos])) {
            ++pos;
        }
        a.hasValue = true;
        if (pos < end && (text[pos] == u'"' || text[pos] == u'\'')) {
            char16_t quote = text[pos];
            size_t close = findEither(text, pos + 1, end, quote, quote);
            if (close >= end) {
                return false;
            }
            a.quoted = true;
            a.valueStart = static_cast<uint32_t>(pos + 1);
            a.valueLength = static_cast<uint32_t>(close - pos - 1);
            pos = close + 1;
        } else {
            size_t start = pos;
            while (pos < end && !isSpace(text[pos]) && text[pos] != u'>' &&
                   !(text[pos] == u'/' && pos + 1 < end && text[pos + 1] == u'>')) {
                ++pos;
            }
            a.valueStart = static_cast<uint32_t>(start);
            a.valueLength = static_cast<uint32_t>(pos - start);
        }
        a.end = static_cast<uint32_t>(pos);
    }
    return true;
}

const std::vector<XmlDocument::AttributeSpan>& XmlDocument::attributesOf(uint32_t element) const {
    if (m_attrElement == element) {
        return m_attrs;
    }
    m_attrs.clear();
    m_attrElement = element;
    // Searches go on from the attribute after the last one the walk found.
    m_attrHint = m_walkElement == element ? m_walkIndex : 0;
    const ElementRecord& r = m_index[element];
    const std::u16string_view text(m_text);
    const size_t end = r.start + r.startTagLength();
    size_t pos = r.start + 1 + nameLengthAt(text, r.start + 1);
    for (;;) {
        while (pos < end && isSpace(text[pos])) {
            ++pos;
        }
        if (pos >= end || !isNameStart(text[pos])) {
            break;
        }
        AttributeSpan a;
        if (!readAttribute(pos, nameLengthAt(text.substr(0, end), pos), end, a)) {
            break;
        }
        m_attrs.push_back(a);
        pos = a.end;
    }
    return m_attrs;
}

bool XmlDocument::setAttribute(std::u16string_view name, std::u16string_view value) {
    if (partsMode() || m_currentPos == 0 || !isName(name)) {
        return false;
    }
    const uint32_t element = m_currentPos;
    const std::vector<AttributeSpan>& attrs = attributesOf(element);
    size_t found = attrs.size();
    for (size_t i = 0; i < attrs.size(); ++i) {
        if (namesEqual(std::u16string_view(m_text).substr(attrs[i].nameStart, attrs[i].nameLength), name,
                       ignoreCase())) {
            found = i;
            break;
        }
    }
    std::u16string& insert = m_scratch;
    insert.clear();
    uint32_t offset;
    uint32_t removeLength = 0;
    if (found < attrs.size()) {
        const AttributeSpan& a = attrs[found];
        if (a.hasValue) {
            offset = a.valueStart - (a.quoted ? 1 : 0);
            removeLength = a.valueLength + (a.quoted ? 2 : 0);
        } else {
            offset = a.nameStart + a.nameLength;
            insert += u'=';
        }
    } else {
        const ElementRecord& r = m_index[element];
        offset = attrs.empty() ? r.start + 1 + static_cast<uint32_t>(nameLengthAt(m_text, r.start + 1))
                               : attrs.back().end;
        insert += u' ';
        insert += name;
        insert += u'=';
    }
    size_t valueOffset = insert.size() + 1;
    insert += u'"';
    XmlEscape::escape(value, true, insert);
    insert += u'"';

    const ElementRecord& r = m_index[element];
    int64_t delta = static_cast<int64_t>(insert.size()) - removeLength;
    int64_t startTagLength = static_cast<int64_t>(r.startTagLength()) + delta;
    if (startTagLength > ElementRecord::kMaxStartTagLength) {
        return false;
    }
    if (!splice(offset, removeLength, insert, element)) {
        return false;
    }
    ElementRecord& changed = m_index[element];
    changed.setTagLengths(static_cast<uint32_t>(startTagLength), changed.endTagLength());

    // Keep the parsed attributes in step instead of scanning the tag again.
    // Fields are written in place: a span built aside and copied in makes the
    // processor wait for its narrow stores to land before the wide copy.
    auto d = static_cast<uint32_t>(delta);
    const bool replaced = found < m_attrs.size();
    if (replaced) {
        for (size_t i = found + 1; i < m_attrs.size(); ++i) {
            m_attrs[i].nameStart += d;
            m_attrs[i].valueStart += d;
            m_attrs[i].end += d;
        }
    }
    AttributeSpan& span = replaced ? m_attrs[found] : m_attrs.emplace_back();
    if (!replaced) {
        span.nameStart = offset + 1;
    }
    span.nameLength = static_cast<uint32_t>(name.size());
    span.valueStart = offset + static_cast<uint32_t>(valueOffset);
    span.valueLength = static_cast<uint32_t>(insert.size() - valueOffset - 1);
    span.end = offset + static_cast<uint32_t>(insert.size());
    span.quoted = true;
    span.hasValue = true;
    return true;
}

inline bool XmlDocument::sameName(const char16_t* at, std::u16string_view name) const {
    if (ignoreCase()) {
        return namesEqual(std::u16string_view(at, name.size()), name, true);
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (at[i] != name[i]) {
            return false;
        }
    }
    return true;
}

// Where the attribute after the last one the walk found begins (its spaces
// skipped); the walk starts at the current element's first attribute.
inline size_t XmlDocument::walkPosition() const {
    if (m_walkElement != m_currentPos) {
        // A table read for another element would keep that element's search hint.
        const ElementRecord& r = m_index[m_currentPos];
        m_attrElement = kNoAttrCache;
        m_walkElement = m_currentPos;
        m_walkPos = r.start + 1 + static_cast<uint32_t>(nameLengthAt(m_text, r.start + 1));
        m_walkEnd = r.start + r.startTagLength();
        m_walkIndex = 0;
    }
    const char16_t* text = m_text.data();
    size_t pos = m_walkPos;
    while (pos < m_walkEnd && isSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// The value of the attribute whose whole name of n units starts at pos; moves
// the walk past it.
inline bool XmlDocument::takeWalkValue(size_t pos, size_t n, std::u16string_view& value) const {
    const char16_t* text = m_text.data();
    const char16_t* at = text + pos;
    const size_t end = m_walkEnd;
    // Mostly name="value": the closing quote is then the first one after it.
    size_t close;
    if (at[n] == u'=' && pos + n + 1 < end && (at[n + 1] == u'"' || at[n + 1] == u'\'') &&
        (close = findEither(text, pos + n + 2, end, at[n + 1], at[n + 1])) < end) {
        m_walkPos = static_cast<uint32_t>(close + 1);
        value = std::u16string_view(at + n + 2, close - pos - n - 2);
    } else {
        AttributeSpan a;
        if (!readAttribute(pos, n, end, a)) {
            return false;
        }
        m_walkPos = a.end;
        value = std::u16string_view(text + a.valueStart, a.valueLength);
    }
    ++m_walkIndex;
    return true;
}

inline bool XmlDocument::nextAttributeIs(std::u16string_view name, std::u16string_view& value) const {
    const size_t pos = walkPosition();
    const size_t n = name.size();
    // The text there must be the whole attribute name, as attributesOf reads
    // it: the same characters, all of them name characters, and no more. The
    // classes of the characters are gathered while comparing.
    if (n == 0 || m_walkEnd - pos <= n) {
        return false;
    }
    const char16_t* at = m_text.data() + pos;
    uint8_t classes = 2;
    if (ignoreCase()) {
        if (!namesEqual(std::u16string_view(at, n), name, true)) {
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            classes &= charClass(at[i]);
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (at[i] != name[i]) {
                return false;
            }
            classes &= charClass(at[i]);
        }
    }
    if (classes == 0 || !isNameStart(at[0]) || isNameChar(at[n])) {
        return false;
    }
    return takeWalkValue(pos, n, value);
}

std::u16string_view XmlDocument::rawAttribute(std::u16string_view name) const {
    if (m_currentPos == 0) {
        return {};
    }
    if (m_attrElement != m_currentPos) {
        std::u16string_view value;
        if (nextAttributeIs(name, value)) {
            return value;
        }
        // Out of order: read the whole tag and search on from the same attribute.
        attributesOf(m_currentPos);
        m_walkElement = kNoAttrCache;
    }
    std::u16string_view text(m_text);
    const std::vector<AttributeSpan>& attrs = attributesOf(m_currentPos);
    // Readers tend to ask in the order the attributes are written, so the
    // search starts after the last one found.
    const size_t count = attrs.size();
    size_t i = m_attrHint < count ? m_attrHint : 0;
    for (size_t k = 0; k < count; ++k, ++i) {
        if (i == count) {
            i = 0;
        }
        const AttributeSpan& a = attrs[i];
        if (a.nameLength == name.size() && sameName(text.data() + a.nameStart, name)) {
            m_attrHint = i + 1;
            return text.substr(a.valueStart, a.valueLength);
        }
    }
    return {};
}

std::u16string_view XmlDocument::rawAttribute(const XmlName& name) const {
#ifdef __SSE2__
    // The walk's next attribute compared eight units at a time; its characters
    // need no check, the name's were checked when compiled.
    if (m_currentPos != 0 && m_attrElement != m_currentPos && !ignoreCase()) {
        const size_t pos = walkPosition();
        const size_t n = name.size();
        if (m_walkEnd - pos > n && m_text.size() - pos > XmlName::kCapacity) {
            const char16_t* at = m_text.data() + pos;
            auto equalUnits = [&](size_t from) {
                return _mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + from)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.padded() + from))));
            };
            const int need = n >= 8 ? 0xFFFF : (1 << (2 * n)) - 1;
            const int needHigh = n <= 8 ? 0 : (1 << (2 * (n - 8))) - 1;
            std::u16string_view value;
            if ((equalUnits(0) & need) == need && (needHigh == 0 || (equalUnits(8) & needHigh) == needHigh) &&
                !isNameChar(at[n]) && takeWalkValue(pos, n, value)) {
                return value;
            }
        }
    }
#endif
    return rawAttribute(name.view());
}

std::u16string XmlDocument::attribute(std::u16string_view name) const {
    return XmlEscape::unescape(rawAttribute(name));
}

std::u16string XmlDocument::attribute(const XmlName& name) const {
    return XmlEscape::unescape(rawAttribute(name));
}

}  // namespace talvane68
