/*
 * Checks used while reading a profile file: strict integer parsing of attribute text, mapping a
 * text offset to its line, a byte-level encoding check, and locating the first syntax error in the
 * parser's report. checkProfileEncoding reads the fault offsets that the XmlDocument decode has
 * already recorded, and locateSyntaxError reads the document's result report, so both need the
 * document loaded first.
 */
#include "profile/ProfileFileChecks.h"

#include <algorithm>

#include "xml/EncodingTable.h"
#include "xml/TextCodec.h"
#include "xml/XmlDocument.h"
#include "xml/XmlFileCodec.h"

namespace talvane68 {
namespace {

constexpr int kUtf8CodePage = 65001;

// Report events that are no syntax error.
bool isFileEvent(std::u16string_view name) {
    for (std::u16string_view event :
         {u"read", u"write", u"bom", u"nulls_removed", u"endian_swap", u"utf8_detection", u"converted_to",
          u"converted_from", u"conversion_loss"}) {
        if (name == event) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Trims spaces, tabs, CR and LF at both ends, takes one optional sign, then needs at least one
// digit. Examples: " -12 " gives -12, "+" gives nullopt, "1a" gives nullopt, "" gives 0.
std::optional<std::int64_t> strictProfileInteger(std::u16string_view text) {
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return 0;
    }
    const bool negative = text.front() == u'-';
    if (negative || text.front() == u'+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        // Kept short of overflow; anything this large is out of every range.
        value = std::min<std::int64_t>(value * 10 + (c - u'0'), std::int64_t{1} << 40);
    }
    return negative ? -value : value;
}

int lineAt(std::u16string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), u'\n'));
}

bool checkProfileEncoding(std::string_view bytes, const XmlDocument& doc, ProfileFileError& error) {
    // Returns -1 past the end, so a file shorter than a mark never matches one.
    const auto at = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1;
    };
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF)) {
        return true;  // UTF-16 with its mark: zero bytes belong to it
    }
    std::string_view body = bytes;
    // The UTF-8 mark is dropped so that positions in body line up with the decode's offsets.
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        body.remove_prefix(3);
    }
    // The decode has already looked at every byte; its offsets count from
    // the same place as body.
    const XmlFileCodec::ByteFaults& faults = doc.byteFaults();
    // A zero byte is refused whatever encoding is declared. Bad UTF-8 counts only when there is no
    // zero byte and the declaration in the first 1024 bytes names no encoding or names UTF-8.
    std::size_t bad = faults.firstZero;
    if (bad == std::string_view::npos) {
        const std::string declared = XmlFileCodec::declaredEncoding(
            TextCodec::utf16FromUtf8(body.substr(0, std::min<std::size_t>(body.size(), 1024))));
        if (declared.empty() || EncodingTable::codePageForName(declared) == kUtf8CodePage) {
            bad = faults.firstBadUtf8;
        }
    }
    if (bad == std::string_view::npos) {
        return true;
    }
    bad = std::min(bad, body.size());
    error.kind = ProfileFileError::Kind::Encoding;
    // The line is counted in body's raw bytes, up to the first fault.
    error.line =
        1 + static_cast<int>(std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(bad), '\n'));
    return false;
}

void locateSyntaxError(const XmlDocument& doc, ProfileFileError& error) {
    // Defaults, so that a report with no usable event still yields a Syntax error with value
    // "syntax" and no line.
    error.kind = ProfileFileError::Kind::Syntax;
    error.value = "syntax";
    error.line = 0;
    const std::u16string_view report = doc.resultReport();
    for (std::size_t at = report.find(u'<'); at != std::u16string_view::npos;
         at = report.find(u'<', at + 1)) {
        // The event name runs from just after '<' to the first space, slash or '>'; with none of
        // these the defaults stand.
        const std::size_t nameEnd = report.find_first_of(u" />", at + 1);
        if (nameEnd == std::u16string_view::npos) {
            return;
        }
        const std::u16string_view name = report.substr(at + 1, nameEnd - at - 1);
        if (isFileEvent(name)) {
            continue;
        }
        error.value = TextCodec::utf8FromUtf16(name);
        const std::size_t tagEnd = report.find(u'>', nameEnd);
        const std::u16string_view tag =
            report.substr(nameEnd, tagEnd == std::u16string_view::npos ? tagEnd : tagEnd - nameEnd);
        const std::size_t tagName = tag.find(u" tagname=\"");
        if (tagName != std::u16string_view::npos) {
            // 10 is the length of ` tagname="`; the text up to the next quote becomes the
            // attribute.
            error.attribute = TextCodec::utf8FromUtf16(
                tag.substr(tagName + 10, tag.find(u'"', tagName + 10) - tagName - 10));
        }
        const std::size_t offset = tag.find(u" offset=\"");
        if (offset != std::u16string_view::npos) {
            // 9 is the length of ` offset="`. The digits are an offset into the document text,
            // which lineAt turns into a line.
            const std::u16string_view digits =
                tag.substr(offset + 9, tag.find(u'"', offset + 9) - offset - 9);
            // A negative or unreadable offset leaves line at 0.
            if (const auto value = strictProfileInteger(digits); value && *value >= 0) {
                error.line = lineAt(doc.text(), static_cast<std::size_t>(*value));
            }
        }
        return;
    }
}

}  // namespace talvane68
