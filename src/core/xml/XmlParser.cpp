/*
 * Builds the element index of a UTF-16 document in one forward pass. run finds each '<' and hands
 * it to parseMarkup, which dispatches to the scanners for processing instructions, comments,
 * CDATA, doctype, start tags and end tags; each scanner returns where scanning resumes. Start tags
 * become ElementRecord entries linked under their parent and pushed on m_stack. End tags are
 * matched against that stack by hash and name, and anything left open in between is closed as
 * unended, with its children handed to its parent. Each problem goes to m_report and sets m_errors
 * without stopping the pass, and finish then sets levels and first-child flags and checks for a
 * single root.
 */
#include "xml/XmlParser.h"

#include "xml/XmlSyntax.h"

namespace talvane68 {
namespace {

using namespace xmlsyntax;

// Stack entries at this depth or deeper have their name hashes counted in m_deepNames, so findOpen
// can rule out the deep part of the stack without walking it.
constexpr size_t kShallowDepth = 64;
// Indexed by the Terminator kind passed to findTerminator, so this order must match that enum's
// values; a found position is the terminator's start, which callers step past by its length.
constexpr std::u16string_view kTerminators[] = {u"?>", u"-->", u"]]>", u">"};

// pos must not exceed text.size(), since the subtraction is unsigned; comparing sizes first keeps
// compare from reading past the end.
bool startsWith(std::u16string_view text, size_t pos, std::u16string_view prefix) {
    return text.size() - pos >= prefix.size() && text.compare(pos, prefix.size(), prefix) == 0;
}

}  // namespace

XmlParser::XmlParser(std::u16string_view text, ElementIndex& index, XmlReport& report, bool ignoreCase)
    : m_text(text), m_index(index), m_report(report), m_ignoreCase(ignoreCase) {}

// The document record at index 0 spans the whole text, and its Open at depth 0 is the parent of
// top-level elements; findOpen never searches depth 0, so no end tag can close it.
bool XmlParser::run() {
    // The hint grows with the text: 6400 units give 6400/64 + 8 = 108.
    m_index.reset(static_cast<uint32_t>(m_text.size() / 64 + 8));
    ElementRecord document{};
    document.length = static_cast<uint32_t>(m_text.size());
    m_index.add(document);
    m_stack.push_back(Open{0, 0, 0, 0});

    size_t pos = 0;
    while (pos < m_text.size()) {
        // Text between tags is skipped unread; only markup moves pos.
        size_t lt = m_text.find(u'<', pos);
        if (lt == std::u16string_view::npos) {
            break;
        }
        pos = parseMarkup(lt);
    }
    if (m_stack.size() > 1) {
        closeUnended(1);
    }
    finish();
    return !m_errors;
}

// lt is on a '<'. Broken markup returns lt+1, so any '<' inside it is tried again as markup of its
// own.
size_t XmlParser::parseMarkup(size_t lt) {
    if (lt + 1 >= m_text.size()) {
        unterminated(u"tag", lt);
        return m_text.size();
    }
    char16_t c = m_text[lt + 1];
    if (c == u'?') {
        // The search starts after "<?", so "<?>" does not close itself.
        size_t end = findTerminator(kPiEnd, lt + 2);
        if (end == std::u16string_view::npos) {
            unterminated(u"processing_instruction", lt);
            return lt + 1;
        }
        return end + 2;
    }
    if (c == u'!') {
        return parseExclamation(lt);
    }
    if (c == u'/') {
        return parseEndTag(lt);
    }
    if (isNameStart(c)) {
        return parseStartTag(lt);
    }
    // A '<' followed by anything that starts no name and is not '?', '!' or '/', as in "< a" or
    // "<1".
    syntaxError(u"first_tag_syntax", lt);
    return lt + 1;
}

// "<!--" is tested before its prefix "<!-", and "<![CDATA[" before "<![", so the shorter prefixes
// only catch malformed forms such as "<!-x" or "<![x".
size_t XmlParser::parseExclamation(size_t lt) {
    if (startsWith(m_text, lt, u"<!--")) {
        size_t end = findTerminator(kCommentEnd, lt + 4);
        if (end == std::u16string_view::npos) {
            unterminated(u"comment", lt);
            return lt + 1;
        }
        return end + 3;
    }
    if (startsWith(m_text, lt, u"<!-")) {
        syntaxError(u"comment_tag_syntax", lt);
        return lt + 1;
    }
    if (startsWith(m_text, lt, u"<![CDATA[")) {
        size_t end = findTerminator(kCdataEnd, lt + 9);
        if (end == std::u16string_view::npos) {
            unterminated(u"cdata_section", lt);
            return lt + 1;
        }
        return end + 3;
    }
    if (startsWith(m_text, lt, u"<![")) {
        syntaxError(u"cdata_section_syntax", lt);
        return lt + 1;
    }
    if (startsWith(m_text, lt, u"<!DOCTYPE")) {
        return parseDoctype(lt);
    }
    // Other declarations that start with a name, such as "<!ELEMENT", are skipped to the next '>'
    // without looking inside.
    if (lt + 2 < m_text.size() && isNameStart(m_text[lt + 2])) {
        size_t end = findTerminator(kTagEnd, lt + 2);
        if (end == std::u16string_view::npos) {
            unterminated(u"tag", lt);
            return lt + 1;
        }
        return end + 1;
    }
    // "<!" as the last two units of the text.
    if (lt + 2 >= m_text.size()) {
        unterminated(u"tag", lt);
        return m_text.size();
    }
    syntaxError(u"exclamation_tag_syntax", lt);
    return lt + 1;
}

size_t XmlParser::parseDoctype(size_t lt) {
    // One document type only, and before the root: a second scan of a long
    // unterminated one could otherwise cost the whole text again.
    if (m_seenDoctype || m_index.size() > 1) {
        syntaxError(u"doctype_tag_syntax", lt);
        return lt + 1;
    }
    m_seenDoctype = true;
    // "<!DOCTYPE" is 9 units, and it must be followed by whitespace or the end of the text, so
    // "<!DOCTYPEhtml" is rejected.
    size_t pos = lt + 9;
    if (pos < m_text.size() && !isSpace(m_text[pos])) {
        syntaxError(u"doctype_tag_syntax", lt);
        return lt + 1;
    }
    // Quoted strings hide all markup characters. Inside the "[...]" internal subset, '<' and '>'
    // are allowed, and only a second '[' is an error. A '<' outside the subset means the
    // declaration ran into the next tag.
    bool inSubset = false;
    char16_t quote = 0;
    for (; pos < m_text.size(); ++pos) {
        char16_t c = m_text[pos];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            if (inSubset) {
                syntaxError(u"doctype_tag_syntax", lt);
                return lt + 1;
            }
            inSubset = true;
        } else if (c == u']') {
            inSubset = false;
        } else if (c == u'>' && !inSubset) {
            return pos + 1;
        } else if (c == u'<' && !inSubset) {
            syntaxError(u"doctype_tag_syntax", lt);
            return lt + 1;
        }
    }
    // m_seenDoctype stays set, so any later "<!DOCTYPE" is rejected without another scan.
    unterminated(u"document_type", lt);
    return lt + 1;
}

// parseMarkup already checked that lt+1 starts a name, so nameLength is at least 1. An attribute
// may lack '=' and a value, a value may be quoted or bare, and no space is required between one
// attribute and the next.
size_t XmlParser::parseStartTag(size_t lt) {
    const size_t n = m_text.size();
    size_t nameStart = lt + 1;
    size_t pos = nameStart + nameLengthAt(m_text, nameStart);
    size_t nameLength = pos - nameStart;
    bool empty = false;
    for (;;) {
        while (pos < n && isSpace(m_text[pos])) {
            ++pos;
        }
        if (pos >= n) {
            unterminated(u"start_tag", lt);
            return lt + 1;
        }
        char16_t c = m_text[pos];
        if (c == u'>') {
            ++pos;
            break;
        }
        if (c == u'/') {
            if (pos + 1 >= n) {
                unterminated(u"start_tag", lt);
                return lt + 1;
            }
            if (m_text[pos + 1] != u'>') {
                syntaxError(u"first_tag_syntax", lt);
                return lt + 1;
            }
            pos += 2;
            empty = true;
            break;
        }
        // A character that cannot start a name, such as a stray quote, ends the tag as an error.
        size_t attrLength = nameLengthAt(m_text, pos);
        if (attrLength == 0) {
            syntaxError(u"first_tag_syntax", lt);
            return lt + 1;
        }
        pos += attrLength;
        while (pos < n && isSpace(m_text[pos])) {
            ++pos;
        }
        if (pos < n && m_text[pos] == u'=') {
            ++pos;
            while (pos < n && isSpace(m_text[pos])) {
                ++pos;
            }
            if (pos < n && (m_text[pos] == u'"' || m_text[pos] == u'\'')) {
                char16_t quote = m_text[pos++];
                // A "<" ends the scan: it never belongs in a value, and stopping
                // there keeps a run of broken tags from being rescanned.
                pos = findEither(m_text.data(), pos, n, quote, u'<');
                if (pos >= n) {
                    unterminated(u"start_tag", lt);
                    return lt + 1;
                }
                if (m_text[pos] == u'<') {
                    syntaxError(u"first_tag_syntax", lt);
                    return lt + 1;
                }
                ++pos;
            } else {
                // A bare value ends at whitespace, '>', '<' or "/>". So in <a b=c/> the value is
                // "c" and the element is empty, while a '/' not followed by '>' stays in the
                // value.
                while (pos < n && !isSpace(m_text[pos]) && m_text[pos] != u'>' && m_text[pos] != u'<' &&
                       !(m_text[pos] == u'/' && pos + 1 < n && m_text[pos + 1] == u'>')) {
                    ++pos;
                }
            }
        }
    }
    // pos is one past the closing '>'.
    size_t tagLength = pos - lt;
    if (tagLength > ElementRecord::kMaxStartTagLength) {
        // Well formed, but longer than the index can record.
        m_errors = true;
        m_report.add(u"start_tag_too_long", {{u"tagname", std::u16string(m_text.substr(nameStart, nameLength))},
                                             {u"length", XmlReport::number(tagLength)},
                                             {u"offset", XmlReport::number(lt)}});
        return lt + 1;
    }
    // For now, length covers only the start tag; a matching end tag widens it in parseEndTag.
    ElementRecord record{};
    record.start = static_cast<uint32_t>(lt);
    record.length = static_cast<uint32_t>(tagLength);
    record.setTagLengths(static_cast<uint32_t>(tagLength), 0);
    uint32_t parent = m_stack.back().element;
    record.parent = parent;
    uint32_t element = m_index.add(record);
    // Index 0 is the document's own slot, so add answering 0 is taken as the record not having
    // been added.
    if (element == 0) {
        syntaxError(u"first_tag_syntax", lt);
        return lt + 1;
    }
    linkLastChild(element, parent);
    if (!empty) {
        push(element, nameStart, nameLength);
    }
    return pos;
}

// parseMarkup saw "</"; the name may be followed only by optional whitespace and '>'.
size_t XmlParser::parseEndTag(size_t lt) {
    const size_t n = m_text.size();
    size_t nameStart = lt + 2;
    size_t nameLength = nameLengthAt(m_text, nameStart);
    if (nameLength == 0) {
        if (nameStart >= n) {
            unterminated(u"end_tag", lt);
        } else {
            syntaxError(u"first_tag_syntax", lt);
        }
        return lt + 1;
    }
    size_t pos = nameStart + nameLength;
    while (pos < n && isSpace(m_text[pos])) {
        ++pos;
    }
    if (pos >= n) {
        unterminated(u"end_tag", lt);
        return lt + 1;
    }
    if (m_text[pos] != u'>') {
        syntaxError(u"first_tag_syntax", lt);
        return lt + 1;
    }
    ++pos;
    std::u16string_view name = m_text.substr(nameStart, nameLength);
    size_t endLength = pos - lt;
    size_t depth = 0;
    // An end tag too long for its field in the index is treated as matching nothing.
    if (endLength > ElementRecord::kMaxEndTagLength || !findOpen(name, hashName(name), depth)) {
        m_errors = true;
        m_report.add(u"lone_end_tag",
                     {{u"tagname", std::u16string(name)}, {u"offset", XmlReport::number(lt)}});
        // A lone end tag is well formed, so scanning resumes after it rather than at lt+1.
        return pos;
    }
    // Elements opened after the match were never ended. With <a><b></a>, a is at depth 1, and b at
    // depth 2 is closed as unended before a's length is set.
    if (depth + 1 < m_stack.size()) {
        closeUnended(depth + 1);
    }
    ElementRecord& record = m_index[m_stack[depth].element];
    record.length = static_cast<uint32_t>(pos - record.start);
    record.setTagLengths(record.startTagLength(), static_cast<uint32_t>(endLength));
    // Removes the matched entry too, leaving its parent on top.
    popTo(depth);
    return pos;
}

size_t XmlParser::findTerminator(Terminator kind, size_t from) {
    // The scan only moves forward, so a terminator found earlier still is the
    // next one as long as it lies at or after `from`; this keeps many
    // unterminated openers from each searching to the end of the text.
    if (m_terminatorKnown[kind] &&
        (m_nextTerminator[kind] == std::u16string_view::npos || m_nextTerminator[kind] >= from)) {
        return m_nextTerminator[kind];
    }
    m_terminatorKnown[kind] = true;
    // npos is cached as well, so once no terminator of a kind remains, every later search returns
    // npos at once.
    m_nextTerminator[kind] = m_text.find(kTerminators[kind], from);
    return m_nextTerminator[kind];
}

void XmlParser::syntaxError(std::u16string_view event, size_t offset) {
    m_errors = true;
    m_report.add(event, {{u"offset", XmlReport::number(offset)}});
}

void XmlParser::unterminated(std::u16string_view type, size_t offset) {
    m_errors = true;
    m_report.add(u"unterminated_tag_syntax",
                 {{u"type", std::u16string(type)}, {u"offset", XmlReport::number(offset)}});
}

// FNV-1a over 16-bit units. With ignoreCase, ASCII letters are folded first so "Item" and "ITEM"
// share a hash; namesEqual settles any collision.
uint64_t XmlParser::hashName(std::u16string_view name) const {
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : name) {
        h = (h ^ (m_ignoreCase ? foldAscii(c) : c)) * 1099511628211ull;
    }
    return h;
}

// An entry placed at position 64 or deeper counts its hash in m_deepNames. popTo uncounts the same
// positions and erases zero counts, so the map holds only hashes still open in the deep part.
void XmlParser::push(uint32_t element, size_t nameStart, size_t nameLength) {
    uint64_t hash = hashName(m_text.substr(nameStart, nameLength));
    if (m_stack.size() >= kShallowDepth) {
        ++m_deepNames[hash];
    }
    m_stack.push_back(
        Open{element, hash, static_cast<uint32_t>(nameStart), static_cast<uint32_t>(nameLength)});
}

void XmlParser::popTo(size_t depth) {
    while (m_stack.size() > depth) {
        if (m_stack.size() - 1 >= kShallowDepth) {
            auto it = m_deepNames.find(m_stack.back().hash);
            if (it != m_deepNames.end() && --it->second == 0) {
                m_deepNames.erase(it);
            }
        }
        m_stack.pop_back();
    }
}

// Searches from the innermost open element outward and stops above depth 0, so the nearest match
// wins. When the stack is deeper than kShallowDepth and the hash is absent from m_deepNames, only
// depths 63 down to 1 are searched, so a stray end tag inside 10000 open elements costs at most 63
// comparisons.
bool XmlParser::findOpen(std::u16string_view name, uint64_t hash, size_t& depth) const {
    size_t lowest = 1;
    if (m_stack.size() > kShallowDepth && m_deepNames.find(hash) == m_deepNames.end()) {
        lowest = 1;
        // Not open in the deep part: only the shallow part can hold it.
        for (size_t d = std::min(m_stack.size(), kShallowDepth) - 1; d >= lowest; --d) {
            const Open& o = m_stack[d];
            if (o.hash == hash && namesEqual(m_text.substr(o.nameStart, o.nameLength), name, m_ignoreCase)) {
                depth = d;
                return true;
            }
        }
        return false;
    }
    for (size_t d = m_stack.size() - 1; d >= lowest; --d) {
        const Open& o = m_stack[d];
        if (o.hash == hash && namesEqual(m_text.substr(o.nameStart, o.nameLength), name, m_ignoreCase)) {
            depth = d;
            return true;
        }
    }
    return false;
}

void XmlParser::closeUnended(size_t firstDepth) {
    // Outermost first: each element's children move up to its parent once, and
    // that parent stays where it is, so the work is linear in the elements.
    for (size_t d = firstDepth; d < m_stack.size(); ++d) {
        uint32_t element = m_stack[d].element;
        ElementRecord& record = m_index[element];
        m_errors = true;
        m_report.add(
            u"unended_start_tag",
            {{u"tagname", std::u16string(m_text.substr(m_stack[d].nameStart, m_stack[d].nameLength))},
             {u"offset", XmlReport::number(record.start)},
             {u"offset2", XmlReport::number(record.start + record.startTagLength())}});
        record.length = record.startTagLength();
        record.levelFlags |= ElementRecord::kNotEnded;
        // The unended element now covers only its start tag, so its children become its following
        // siblings under its parent: P holding E with children C1, C2 ends up holding E, C1, C2.
        uint32_t first = record.firstChild;
        if (first == 0) {
            continue;
        }
        uint32_t parent = record.parent;
        // A first child's prevSibling holds the last child.
        uint32_t last = m_index[first].prevSibling;
        for (uint32_t c = first; c != 0; c = m_index[c].nextSibling) {
            m_index[c].parent = parent;
        }
        // The element is the last child of its parent (everything after it was inside it).
        record.firstChild = 0;
        record.nextSibling = first;
        m_index[first].prevSibling = element;
        // Points the parent's last-child link at the moved last child; if E was itself the first
        // child, this updates E.
        m_index[m_index[parent].firstChild].prevSibling = last;
    }
    popTo(firstDepth);
}

// Siblings are chained through nextSibling, ending at 0, and the first child's prevSibling points
// back to the last, so appending takes constant time. Children 3 then 7 of parent 1 give
// firstChild 3, 3.nextSibling 7 and 3.prevSibling 7.
void XmlParser::linkLastChild(uint32_t element, uint32_t parent) {
    ElementRecord& p = m_index[parent];
    ElementRecord& e = m_index[element];
    if (p.firstChild == 0) {
        p.firstChild = element;
        e.prevSibling = element;
        return;
    }
    ElementRecord& first = m_index[p.firstChild];
    uint32_t last = first.prevSibling;
    m_index[last].nextSibling = element;
    e.prevSibling = last;
    first.prevSibling = element;
}

void XmlParser::finish() {
    // Parents always precede their children in the index, so one pass settles
    // every level, whatever unended elements moved.
    for (uint32_t i = 1; i < m_index.size(); ++i) {
        ElementRecord& r = m_index[i];
        const ElementRecord& p = m_index[r.parent];
        // Each level is the parent's level plus one, capped at kLevelMask. The document record
        // starts zeroed, so top-level elements get level 1.
        uint32_t level =
            std::min<uint32_t>((p.levelFlags & ElementRecord::kLevelMask) + 1, ElementRecord::kLevelMask);
        r.levelFlags = (r.levelFlags & ~(ElementRecord::kLevelMask | ElementRecord::kFirstChild)) | level |
                       (p.firstChild == i ? ElementRecord::kFirstChild : 0);
    }
    ElementRecord& document = m_index[0];
    if (document.firstChild == 0) {
        m_errors = true;
        m_report.add(u"no_root_element");
    } else if (uint32_t sibling = m_index[document.firstChild].nextSibling; sibling != 0) {
        m_errors = true;
        std::u16string_view rest = m_text.substr(m_index[sibling].start + 1);
        m_report.add(u"root_has_sibling",
                     {{u"tagname", std::u16string(rest.substr(0, nameLengthAt(rest, 0)))},
                      {u"offset", XmlReport::number(m_index[sibling].start)}});
    }
    // The flag is cleared as well as set, so the document record reflects this run alone.
    if (m_errors) {
        document.levelFlags |= ElementRecord::kHasErrors;
    } else {
        document.levelFlags &= ~ElementRecord::kHasErrors;
    }
}

}  // namespace talvane68
