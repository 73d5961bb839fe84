/*
 * Records each start tag's attribute positions in pages of 65536 spans, indexed per element by one
 * packed 64-bit word; a tag goes beginTag, add each attribute, then keep or drop.
 */
#include "xml/AttributeSpans.h"

namespace talvane68 {

void AttributeSpans::clear() {
    // Swapping with empty vectors also releases their capacity.
    std::vector<std::unique_ptr<Span[]>>().swap(m_pages);
    std::vector<uint64_t>().swap(m_elements);
    m_count = m_tagFirst = 0;
    m_tagFits = true;
}

void AttributeSpans::add(size_t tagStart, size_t nameStart, size_t nameLength, size_t valueStart,
                         size_t valueLength, bool hasValue) {
    const size_t nameOffset = nameStart - tagStart;
    const size_t gap = hasValue ? valueStart - (nameStart + nameLength) : 0;
    // One oversized field makes the whole tag unfit; later adds are skipped until the next
    // beginTag.
    if (!m_tagFits || nameOffset > UINT16_MAX || nameLength > UINT16_MAX || gap > UINT16_MAX ||
        valueLength > UINT16_MAX) {
        m_tagFits = false;
        return;
    }
    // Span 65536, for example, opens page 1.
    if ((m_count >> kPageBits) == m_pages.size()) {
        m_pages.push_back(std::make_unique_for_overwrite<Span[]>(kPageSize));
    }
    m_pages[m_count >> kPageBits][m_count & (kPageSize - 1)] =
        Span{static_cast<uint16_t>(nameOffset), static_cast<uint16_t>(nameLength), static_cast<uint16_t>(gap),
             static_cast<uint16_t>(valueLength)};
    ++m_count;
}

void AttributeSpans::keep(uint32_t element) {
    if (m_elements.size() <= element) {
        m_elements.resize(element + 1, 0);
    }
    const size_t count = m_count - m_tagFirst;
    // Unfit tags, or ones of 2^24 spans or more, are discarded; the element's entry stays as it
    // was.
    if (!m_tagFits || count >= (size_t{1} << kCountBits)) {
        m_count = m_tagFirst;
        return;
    }
    // First 5, count 3 packs as bit 63 | 5 << 24 | 3.
    m_elements[element] = kRecorded | (static_cast<uint64_t>(m_tagFirst) << kCountBits) | count;
}

bool AttributeSpans::find(uint32_t element, size_t& first, size_t& count) const {
    if (element >= m_elements.size() || (m_elements[element] & kRecorded) == 0) {
        return false;
    }
    const uint64_t e = m_elements[element] & ~kRecorded;
    first = static_cast<size_t>(e >> kCountBits);
    count = static_cast<size_t>(e & ((uint64_t{1} << kCountBits) - 1));
    return true;
}

}  // namespace talvane68
