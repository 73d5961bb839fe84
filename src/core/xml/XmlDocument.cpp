/*
 * Loads XML text from a path, an open FILE, raw bytes or a UTF-16 string, decodes bytes through
 * XmlFileCodec and has XmlParser rebuild an index of element records that point into m_text.
 * Saving runs the other way: XmlFileCodec::encode turns the text into bytes for a sink, which
 * saveTo and saveFile back with a file descriptor. Navigation moves three record indexes (parent,
 * current, child) along the index's parent and sibling links. appendElement edits the text in
 * place through splice, which shifts the start offsets of later records and lengthens enclosing
 * ones so that the index stays consistent without a reparse. Each load clears the report and byte
 * faults first, and parse resets the cursor and attribute caches so no stale record index
 * survives.
 */
#include "xml/XmlDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "xml/Prefault.h"
#include "xml/TextCodec.h"
#include "xml/XmlFileCodec.h"
#include "xml/XmlParser.h"
#include "xml/XmlSyntax.h"

namespace talvane68 {
namespace {

using namespace xmlsyntax;

// Offsets are 32-bit; staying below 2^31 keeps every sum of them in range.
constexpr size_t kMaxText = std::numeric_limits<int32_t>::max();
// Written after every appended element; its two units enter the newStart arithmetic in
// appendElement.
constexpr std::u16string_view kLineBreak = u"\r\n";

// Lets every return path of loadFile close the stream; unique_ptr never calls the deleter for a
// null pointer.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

XmlDocument::XmlDocument() {
    // Record 0 stands for the whole document; with empty text its length is 0.
    resetIndex(8);
}

// Record 0 spans the whole text and is the only record left; the cursor returns to document level
// and both attribute caches and the length chain are dropped.
void XmlDocument::resetIndex(uint32_t capacity) {
    m_index.reset(capacity);
    ElementRecord document{};
    document.length = static_cast<uint32_t>(m_text.size());
    m_index.add(document);
    m_parentPos = m_currentPos = m_childPos = 0;
    m_ordered = true;
    m_attrElement = kNoAttrCache;
    m_walkElement = kNoAttrCache;
    m_chain.clear();
}

bool XmlDocument::setText(std::u16string_view text) {
    m_report.clear();
    m_byteFaults = {};
    // Refused before copying; the text and index are emptied, so the document holds nothing rather
    // than a cut-off part.
    if (text.size() > kMaxText) {
        m_text.clear();
        m_report.add(u"truncation_error", {{u"length", XmlReport::number(text.size())}});
        resetIndex(8);
        return false;
    }
    m_text.assign(text);
    parse();
    return isWellFormed();
}

void XmlDocument::parse() {
    // Cursor and caches are reset before the parser refills m_index, since old record numbers mean
    // nothing afterwards.
    m_parentPos = m_currentPos = m_childPos = 0;
    m_ordered = true;
    m_attrElement = kNoAttrCache;
    m_walkElement = kNoAttrCache;
    m_chain.clear();
    XmlParser parser(m_text, m_index, m_report, ignoreCase());
    parser.run();
}

bool XmlDocument::isWellFormed() const {
    // Needs a root element (record 0 has a first child) and no error flag on record 0.
    return m_index[0].firstChild != 0 && (m_index[0].levelFlags & ElementRecord::kHasErrors) == 0;
}

void XmlDocument::reportFileError(int error) {
    m_report.add(u"file_error", {{u"msg", TextCodec::utf16FromUtf8(std::strerror(error))}});
}

bool XmlDocument::loadFile(const std::string& path) {
    m_report.clear();
    m_byteFaults = {};
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reportFileError(errno);
        return false;
    }
    // Read in one piece when the size is known (into memory that is not
    // cleared first); pipes and the like grow a string.
    struct stat st {};
    // Only regular files of positive size take the one-piece path; empty files and pipes fall
    // through to the streaming loop.
    if (::fstat(fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        switch (loadSized(file.get(), static_cast<size_t>(st.st_size))) {
            case SizedLoad::kLoaded:
                return true;
            case SizedLoad::kFailed:
                return false;
            case SizedLoad::kChanged:
                break;
        }
        // The file changed size while being read: read it as a stream.
        std::clearerr(file.get());
        std::rewind(file.get());
    }
    std::string bytes;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        // fread returns 0 both at end of file and on error; ferror below tells them apart.
        if (got == 0) {
            break;
        }
        // Checked before appending, so bytes never exceeds kMaxText.
        if (bytes.size() + got > kMaxText) {
            reportFileError(EFBIG);
            return false;
        }
        bytes.append(buffer.data(), got);
    }
    if (std::ferror(file.get())) {
        // A failed fread need not set errno, so EIO stands in when it is 0.
        reportFileError(errno ? errno : EIO);
        return false;
    }
    // Reading succeeded, so true is returned even when the text is not well-formed; that shows in
    // isWellFormed and the report.
    loadDecoded(bytes);
    return true;
}

XmlDocument::SizedLoad XmlDocument::loadSized(std::FILE* file, size_t size) {
    m_report.clear();
    m_byteFaults = {};
    if (size > kMaxText) {
        reportFileError(EFBIG);
        return SizedLoad::kFailed;
    }
    // Encoding bits are cleared so decodeFile detects them afresh; m_flags takes the result only
    // on success, so kChanged and kFailed leave it untouched.
    uint32_t flags = m_flags & ~(kUtf16LE | kUtf8Bom | kUtf16BE);
    std::u16string text;
    switch (XmlFileCodec::decodeFile(file, size, flags, m_report, text, &m_byteFaults)) {
        case XmlFileCodec::FileResult::kDecoded:
            m_flags = flags;
            adoptText(std::move(text));
            return SizedLoad::kLoaded;
        case XmlFileCodec::FileResult::kReadError:
            // Drops whatever the partial decode reported so that only the file error remains.
            m_report.clear();
            m_byteFaults = {};
            reportFileError(errno ? errno : EIO);
            return SizedLoad::kFailed;
        case XmlFileCodec::FileResult::kChanged:
            break;
    }
    // Nothing from the aborted decode may leak into the stream reread that follows.
    m_report.clear();
    m_byteFaults = {};
    return SizedLoad::kChanged;
}

bool XmlDocument::loadBytes(std::string_view bytes) {
    m_report.clear();
    m_byteFaults = {};
    if (bytes.size() > kMaxText) {
        reportFileError(EFBIG);
        return false;
    }
    loadDecoded(bytes);
    return true;
}

bool XmlDocument::loadDecoded(std::string_view bytes) {
    // The decoder sets these bits again from what it detects, such as a byte order mark.
    m_flags &= ~(kUtf16LE | kUtf8Bom | kUtf16BE);
    return adoptText(XmlFileCodec::decode(bytes, m_flags, m_report, &m_byteFaults));
}

bool XmlDocument::adoptText(std::u16string text) {
    m_text = std::move(text);
    // A decode that grew past the limit leaves empty text, which parses as not well-formed.
    if (m_text.size() > kMaxText) {
        m_text.clear();
    }
    parse();
    return isWellFormed();
}

bool XmlDocument::saveFile(const std::string& path) {
    m_report.clear();
    // Neither parts mode allows whole-document output.
    if (partsMode()) {
        return false;
    }
    // kAppendOnWrite adds the bytes to the end of an existing file; otherwise it is truncated. The
    // 0666 mode is still reduced by the umask.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | ((m_flags & kAppendOnWrite) ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        reportFileError(errno);
        return false;
    }
    // Make the bytes durable before the caller relies on them. Files that
    // cannot sync say EINVAL.
    bool ok = saveTo(fd);
    // A failed write has already been reported, so sync only follows success.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) {
        reportFileError(errno);
        ok = false;
    }
    // An error from close is reported only if nothing failed earlier, keeping a single file_error
    // entry.
    if (::close(fd) != 0 && ok) {
        reportFileError(errno);
        ok = false;
    }
    return ok;
}

bool XmlDocument::saveTo(int fd) {
    int error = 0;
    const bool written = writeTo([&](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            // An interrupted write is simply retried.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A write of 0 bytes would make the loop spin forever, so it counts as EIO.
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    });
    if (!written) {
        reportFileError(error != 0 ? error : EIO);
        // Set after reportFileError so that the message building in it cannot leave errno changed
        // for the caller.
        errno = error != 0 ? error : EIO;
    }
    return written;
}

bool XmlDocument::writeTo(const XmlFileCodec::Sink& sink) {
    m_report.clear();
    if (partsMode()) {
        errno = EINVAL;
        return false;
    }
    size_t length = 0;
    // length totals every piece passed to the sink, for the "write" report entry.
    const bool written = XmlFileCodec::encode(m_text, m_flags, m_report, [&](std::string_view bytes) {
        length += bytes.size();
        return sink(bytes);
    });
    if (written) {
        std::string encoding = XmlFileCodec::declaredEncoding(m_text);
        m_report.add(u"write", {{u"encoding", TextCodec::utf16FromUtf8(encoding.empty() ? "UTF-8" : encoding)},
                                {u"length", XmlReport::number(length)}});
    }
    return written;
}

std::u16string_view XmlDocument::tagName(uint32_t element) const {
    if (element == 0 || element >= m_index.size()) {
        return {};
    }
    // +1 skips the "<" of the start tag.
    size_t start = m_index[element].start + 1;
    return std::u16string_view(m_text).substr(start, nameLengthAt(m_text, start));
}

bool XmlDocument::isNameAt(uint32_t element, std::u16string_view name) const {
    size_t start = m_index[element].start + 1;
    // The name must also end at a non-name character: "item" does not match "<items>".
    if (m_text.size() - start < name.size() ||
        !namesEqual(std::u16string_view(m_text).substr(start, name.size()), name, ignoreCase())) {
        return false;
    }
    size_t after = start + name.size();
    return after >= m_text.size() || !isNameChar(m_text[after]);
}

bool XmlDocument::findNext(std::u16string_view name) {
    if (partsMode()) {
        return false;
    }
    // Searching starts after the current element, or at the parent's first child when there is
    // none.
    uint32_t e = m_currentPos ? m_index[m_currentPos].nextSibling : m_index[m_parentPos].firstChild;
    for (; e != 0; e = m_index[e].nextSibling) {
        if (isNameAt(e, name)) {
            m_currentPos = e;
            // The new current element has no remembered child.
            m_childPos = 0;
            return true;
        }
    }
    return false;
}

bool XmlDocument::enterElement() {
    if (m_currentPos == 0) {
        return false;
    }
    m_parentPos = m_currentPos;
    // The remembered child becomes current, so leaving a child and entering again returns to that
    // same child.
    m_currentPos = m_childPos;
    m_childPos = 0;
    return true;
}

bool XmlDocument::leaveElement() {
    if (m_parentPos == 0) {
        return false;
    }
    // Remembers the element being left so enterElement can go back to it.
    m_childPos = m_currentPos;
    m_currentPos = m_parentPos;
    m_parentPos = m_index[m_parentPos].parent;
    return true;
}

uint32_t XmlDocument::firstRecordAtOrAfter(uint32_t offset) const {
    // Binary search over records 1..size-1 by start offset; only meaningful while m_ordered holds.
    // Returns size() when every record starts before offset.
    uint32_t lo = 1, hi = m_index.size();
    while (lo < hi) {
        uint32_t mid = lo + (hi - lo) / 2;
        if (m_index[mid].start < offset) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

void XmlDocument::followChain(uint32_t element) {
    // Consecutive edits inside the same element reuse the chain unchanged.
    if (!m_chain.empty() && m_chain.back() == element) {
        return;
    }
    // Parents never change after a parse, so the chain up to the element or
    // to its parent is still the right one.
    const uint32_t parent = m_index[element].parent;
    for (size_t i = m_chain.size(); i-- > 0;) {
        if (m_chain[i] == element) {
            m_chain.resize(i + 1);
            return;
        }
        if (m_chain[i] == parent) {
            m_chain.resize(i + 1);
            m_chain.push_back(element);
            return;
        }
    }
    m_chain.clear();
    // Rebuilt from parent links; record 0 is never included, since splice sets its length
    // separately.
    for (uint32_t e = element; e != 0; e = m_index[e].parent) {
        m_chain.push_back(e);
    }
    std::reverse(m_chain.begin(), m_chain.end());
}

void XmlDocument::reserve(size_t units) {
    // Asking for less than the current capacity, or more than kMaxText, does nothing.
    if (units > m_text.capacity() && units <= kMaxText) {
        growText(units);
    }
}

// Moves the text to a buffer of `capacity` units, on huge pages where there
// are any, faulting in the part the text is copied to with one call.
void XmlDocument::growText(size_t capacity) {
    std::u16string bigger;
    bigger.reserve(capacity);
    // The advice covers the whole new buffer, but only the part the copy touches is prefaulted.
    adviseHugePages(bigger.data(), bigger.capacity() * sizeof(char16_t));
    prefault(bigger.data(), m_text.size() * sizeof(char16_t));
    bigger.append(m_text);
    m_text.swap(bigger);
}

bool XmlDocument::splice(uint32_t offset, uint32_t removeLength, std::u16string_view insert,
                         uint32_t enclosing) {
    int64_t delta = static_cast<int64_t>(insert.size()) - removeLength;
    // Checked in signed arithmetic so a negative delta cannot wrap around.
    if (static_cast<int64_t>(m_text.size()) + delta > static_cast<int64_t>(kMaxText)) {
        return false;
    }
    if (m_text.size() + insert.size() > m_text.capacity()) {
        // Grow by doubling as the string would.
        growText(std::max(m_text.capacity() * 2, m_text.size() + insert.size()));
    }
    m_text.replace(offset, removeLength, insert);
    m_walkElement = kNoAttrCache;
    // Example: delta −3 gives d = 0xFFFFFFFD, and a start of 100 plus d wraps to 97.
    auto d = static_cast<uint32_t>(delta);  // two's complement: adding it subtracts when negative
    uint32_t after = offset + removeLength;
    uint32_t shifted = 0;
    if (m_ordered) {
        // Building a document appends at its end: then nothing follows.
        uint32_t first =
            m_index[m_index.size() - 1].start < after ? m_index.size() : firstRecordAtOrAfter(after);
        for (uint32_t i = first; i < m_index.size(); ++i, ++shifted) {
            m_index[i].start += d;
        }
    } else {
        // Out of order, every record must be checked.
        for (uint32_t i = 1; i < m_index.size(); ++i) {
            if (m_index[i].start >= after) {
                m_index[i].start += d;
                ++shifted;
            }
        }
    }
    // A record added after this splice is in document order only if nothing follows it.
    m_lastSpliceShifted = shifted != 0;
    if (enclosing != 0) {
        followChain(enclosing);
        for (uint32_t e : m_chain) {
            m_index[e].length += d;
        }
    }
    // Record 0 always spans the whole text.
    m_index[0].length = static_cast<uint32_t>(m_text.size());
    return true;
}

bool XmlDocument::appendElement(std::u16string_view name) {
    // The +3 counts "<" and "/>" around the name.
    if (partsMode() || !isName(name) || name.size() + 3 > ElementRecord::kMaxStartTagLength ||
        m_index.size() == std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    std::u16string element;
    element.reserve(name.size() + 5);
    element += u'<';
    element += name;
    element += u"/>";
    // The tag length leaves out the line break that follows it.
    const auto tagLength = static_cast<uint32_t>(element.size());
    element += kLineBreak;

    const uint32_t parent = m_parentPos;
    uint32_t newStart = 0;
    // With a current element, the new one goes after it; at document level with none, at the end
    // of the text. Skipping whitespace puts it just before the next "<" (or the text end), e.g.
    // after "<a/>\r\n" it lands at the next tag.
    if (m_currentPos != 0 || parent == 0) {
        uint32_t point = static_cast<uint32_t>(m_text.size());
        if (m_currentPos != 0) {
            point = m_index[m_currentPos].end();
            size_t p = point;
            while (p < m_text.size() && isSpace(m_text[p])) {
                ++p;
            }
            // At the document level the end of the text plays the part of the next "<".
            if (p == m_text.size() || m_text[p] == u'<') {
                point = static_cast<uint32_t>(p);
            }
        }
        newStart = point;
        if (!splice(point, 0, element, parent)) {
            return false;
        }
    } else if (m_index[parent].endTagLength() == 0) {
        // The parent has no end tag (empty form, or never ended): open it up
        // around the new child: "<p .../>" becomes "<p ...>", the child line, "</p>".
        ElementRecord& p = m_index[parent];
        uint32_t tagEnd = p.start + p.startTagLength();
        // "<p/>" ends in "/>"; an unended "<p>" does not.
        bool emptyForm = p.startTagLength() >= 2 && m_text[tagEnd - 2] == u'/';
        std::u16string endTag = u"</";
        endTag += tagName(parent);
        endTag += u'>';
        if (endTag.size() > ElementRecord::kMaxEndTagLength) {
            return false;
        }
        std::u16string replacement = u">";
        replacement += kLineBreak;
        replacement += element;
        replacement += endTag;
        // Example: "<p/>" at 0 has tagEnd 4 and removeFrom 2; "/>" becomes ">\r\n<a/>\r\n</p>",
        // and newStart = 2+1+2 = 5, where "<a/>" begins. The start tag shrinks to 3.
        uint32_t removeFrom = emptyForm ? tagEnd - 2 : tagEnd - 1;
        newStart = removeFrom + 1 + static_cast<uint32_t>(kLineBreak.size());
        uint32_t startTagLength = p.startTagLength() - (emptyForm ? 1 : 0);
        if (!splice(removeFrom, tagEnd - removeFrom, replacement, parent)) {
            return false;
        }
        ElementRecord& opened = m_index[parent];
        opened.setTagLengths(startTagLength, static_cast<uint32_t>(endTag.size()));
        opened.levelFlags &= ~ElementRecord::kNotEnded;
    } else {
        const ElementRecord& p = m_index[parent];
        // Insert just before the parent's end tag.
        uint32_t point = p.end() - p.endTagLength();
        // Empty content such as "<p></p>" (point 3) gains a leading line break, so the child
        // starts at 5 on its own line.
        if (point == p.start + p.startTagLength()) {
            element.insert(0, kLineBreak);
            newStart = point + static_cast<uint32_t>(kLineBreak.size());
        } else {
            newStart = point;
        }
        if (!splice(point, 0, element, parent)) {
            return false;
        }
    }
    // Once an insertion shifted records, the new record appended at the index end is out of
    // document order.
    if (m_lastSpliceShifted) {
        m_ordered = false;
    }

    ElementRecord record{};
    record.start = newStart;
    record.length = tagLength;
    record.setTagLengths(tagLength, 0);
    record.parent = parent;
    // The level is the parent's plus one, saturating at kLevelMask.
    uint32_t level = std::min<uint32_t>((m_index[parent].levelFlags & ElementRecord::kLevelMask) + 1,
                                        ElementRecord::kLevelMask);
    record.levelFlags = level;
    uint32_t added = m_index.add(record);
    ElementRecord& r = m_index[added];
    ElementRecord& p = m_index[parent];
    // Siblings form a ring through prevSibling: the first child's prevSibling is the last child,
    // while the last child's nextSibling is 0.
    if (m_currentPos != 0) {
        ElementRecord& cur = m_index[m_currentPos];
        r.prevSibling = m_currentPos;
        r.nextSibling = cur.nextSibling;
        if (cur.nextSibling != 0) {
            m_index[cur.nextSibling].prevSibling = added;
        } else {
            // The new element becomes the last child, so the first child's back link must point to
            // it.
            m_index[p.firstChild].prevSibling = added;
        }
        cur.nextSibling = added;
    } else if (p.firstChild == 0) {
        p.firstChild = added;
        // A lone child is its own prevSibling.
        r.prevSibling = added;
        r.levelFlags |= ElementRecord::kFirstChild;
    } else {
        ElementRecord& first = m_index[p.firstChild];
        uint32_t last = first.prevSibling;
        m_index[last].nextSibling = added;
        r.prevSibling = last;
        first.prevSibling = added;
    }
    m_currentPos = added;
    m_childPos = 0;
    // The new "<name/>" has no attributes, so the cache is primed with an empty list for it.
    m_attrElement = added;
    m_attrs.clear();
    return true;
}

}  // namespace talvane68
