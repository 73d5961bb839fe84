#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talvane68 {

// Where the attributes of each start tag lie, as the parser found them, so that
// reading a loaded document needs no second scan of its tags. Offsets are kept
// relative to the tag in 16 bits; a tag that does not fit is left out, and
// then its attributes are scanned when asked for.
class AttributeSpans {
public:
    struct Span {
        uint16_t nameOffset;  // from the "<" of the tag
        uint16_t nameLength;
        uint16_t valueGap;     // from the end of the name to the value; 0 when it has none
        uint16_t valueLength;  // inside the quotes when quoted
    };

    // Drops everything and frees the memory.
    void clear();

    // Recording, tag by tag in element order: begin, add each attribute, then
    // keep (for the element the tag became) or drop.
    void beginTag() { m_tagFirst = m_count, m_tagFits = true; }
    void add(size_t tagStart, size_t nameStart, size_t nameLength, size_t valueStart, size_t valueLength,
             bool hasValue);
    void keep(uint32_t element);
    void drop() { m_count = m_tagFirst; }

    // The attributes recorded for an element: false when it has no record.
    bool find(uint32_t element, size_t& first, size_t& count) const;
    const Span& operator[](size_t i) const { return m_pages[i >> kPageBits][i & (kPageSize - 1)]; }

private:
    static constexpr size_t kPageBits = 16;
    static constexpr size_t kPageSize = size_t{1} << kPageBits;
    static constexpr uint64_t kRecorded = uint64_t{1} << 63;
    static constexpr int kCountBits = 24;

    std::vector<std::unique_ptr<Span[]>> m_pages;
    size_t m_count = 0;
    // Per element: kRecorded, the first span (above kCountBits) and the count.
    std::vector<uint64_t> m_elements;
    size_t m_tagFirst = 0;
    bool m_tagFits = true;
};

}  // namespace talvane68
