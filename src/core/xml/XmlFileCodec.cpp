/*
 * Turns file bytes into UTF-16 text and back, choosing the encoding from a byte-order mark, a
 * declaration in the first 1024 units, or a check for valid UTF-8. examine decides on the encoding
 * from the head alone. decode converts a whole byte buffer with that choice. decodeFile reads from
 * a FILE, handing non-UTF-8 input to decode and streaming UTF-8 through a 64 KiB buffer. encode
 * reads the declaration back out of the text and writes bytes to a sink, adding a mark when the
 * flag bit that examine set is present. Each step appends entries to the caller's XmlReport.
 */
#include "xml/XmlFileCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "xml/EncodingTable.h"
#include "xml/Prefault.h"
#include "xml/TextCodec.h"
#include "xml/XmlSyntax.h"

namespace talvane68 {
namespace {

using namespace xmlsyntax;

// Length of the head searched for a declaration: units in declaredEncoding, bytes in examine and
// decodeFile.
constexpr size_t kHeadBytes = 1024;
constexpr int kUtf8 = 65001;
constexpr int kUtf16LE = 1200;
constexpr int kUtf16BE = 1201;

// Both views point into the text given to readAttributes and live only as long as it does.
struct Attr {
    std::u16string_view name;
    std::u16string_view value;
};

// Reads name="value" pairs from `pos` until ">" or "?>"; stops at anything else.
std::vector<Attr> readAttributes(std::u16string_view text, size_t pos) {
    // A name without "=" is kept with an empty value. An unclosed quote ends the list without that
    // attribute. The list also ends at any unit that starts no name, such as "?" or ">". An
    // unquoted value stops at a space, ">" or "?".
    std::vector<Attr> attrs;
    const size_t n = text.size();
    for (;;) {
        while (pos < n && isSpace(text[pos])) {
            ++pos;
        }
        size_t nameLength = nameLengthAt(text, pos);
        if (nameLength == 0) {
            return attrs;
        }
        Attr a{text.substr(pos, nameLength), {}};
        pos += nameLength;
        while (pos < n && isSpace(text[pos])) {
            ++pos;
        }
        if (pos < n && text[pos] == u'=') {
            ++pos;
            while (pos < n && isSpace(text[pos])) {
                ++pos;
            }
            if (pos < n && (text[pos] == u'"' || text[pos] == u'\'')) {
                // The closing quote is searched for up to the end of the text, not just to the end
                // of the tag.
                size_t close = text.find(text[pos], pos + 1);
                if (close == std::u16string_view::npos) {
                    return attrs;
                }
                a.value = text.substr(pos + 1, close - pos - 1);
                pos = close + 1;
            } else {
                size_t start = pos;
                while (pos < n && !isSpace(text[pos]) && text[pos] != u'>' && text[pos] != u'?') {
                    ++pos;
                }
                a.value = text.substr(start, pos - start);
            }
        }
        attrs.push_back(a);
    }
}

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    return namesEqual(a, b, true);
}

// A plain scan of every start; a `from` past the last possible start finds nothing. It only runs
// over a head of at most kHeadBytes units.
size_t findIgnoreCase(std::u16string_view text, std::u16string_view what, size_t from = 0) {
    if (what.size() > text.size()) {
        return std::u16string_view::npos;
    }
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        if (equalsIgnoreCase(text.substr(i, what.size()), what)) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

// Each unit of 0x80 or more becomes '?', so the output always has one byte per unit.
std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// The charset is read only after "<html" followed by "<head". Each later "<meta" is tried in turn
// until one has http-equiv="Content-Type" and a content attribute holding "charset=". Attribute
// order does not matter, and the last content attribute wins. For example, content="text/html;
// charset=iso-8859-1" yields "iso-8859-1", which stops at ";" or a space.
std::string htmlCharset(std::u16string_view head) {
    size_t html = findIgnoreCase(head, u"<html");
    size_t headTag = html == std::u16string_view::npos ? html : findIgnoreCase(head, u"<head", html);
    if (headTag == std::u16string_view::npos) {
        return {};
    }
    for (size_t meta = findIgnoreCase(head, u"<meta", headTag); meta != std::u16string_view::npos;
         meta = findIgnoreCase(head, u"<meta", meta + 5)) {
        bool contentType = false;
        std::u16string_view content;
        for (const Attr& a : readAttributes(head, meta + 5)) {
            if (equalsIgnoreCase(a.name, u"http-equiv") && equalsIgnoreCase(a.value, u"content-type")) {
                contentType = true;
            } else if (equalsIgnoreCase(a.name, u"content")) {
                content = a.value;
            }
        }
        size_t cs = contentType ? findIgnoreCase(content, u"charset=") : std::u16string_view::npos;
        if (cs != std::u16string_view::npos) {
            std::u16string_view value = content.substr(cs + 8);
            size_t end = 0;
            while (end < value.size() && value[end] != u';' && !isSpace(value[end])) {
                ++end;
            }
            return narrow(value.substr(0, end));
        }
    }
    return {};
}

// Overwrites out from its start with one unit per byte pair, dropping an odd trailing byte.
// Little-endian data on a little-endian machine is copied directly; otherwise the bytes are
// combined in the right order. For example, big-endian 0x00 0x41 gives U+0041.
void appendUnits(std::u16string& out, std::string_view bytes, bool bigEndian) {
    out.resize(bytes.size() / 2);
    if (!bigEndian && std::endian::native == std::endian::little) {
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        auto b0 = static_cast<unsigned char>(bytes[2 * i]);
        auto b1 = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = bigEndian ? static_cast<char16_t>((b0 << 8) | b1) : static_cast<char16_t>((b1 << 8) | b0);
    }
}

std::u16string asciiName(std::string_view name) {
    return TextCodec::utf16FromUtf8(name);
}

}  // namespace

// An XML declaration requires whitespace after "<?xml", so "<?xml-stylesheet" does not count. Once
// a declaration is found, its case-sensitive "encoding" attribute decides, or the result is empty,
// and HTML meta tags are not consulted.
std::string XmlFileCodec::declaredEncoding(std::u16string_view text) {
    std::u16string_view head = text.substr(0, std::min(text.size(), kHeadBytes));
    if (!head.empty() && head[0] == 0xFEFF) {
        head.remove_prefix(1);
    }
    if (head.size() > 5 && head.substr(0, 5) == u"<?xml" && isSpace(head[5])) {
        for (const Attr& a : readAttributes(head, 5)) {
            if (a.name == u"encoding") {
                return narrow(a.value);
            }
        }
        return {};
    }
    return htmlCharset(head);
}

XmlFileCodec::Head XmlFileCodec::examine(std::string_view bytes, uint32_t& flags, XmlReport& report) {
    // Returns -1 past the end, so input shorter than a mark never matches one.
    auto byteAt = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1; };
    Head h;
    if (byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        h.codePage = kUtf8, h.encodingName = "UTF-8", h.skip = 3, flags |= 0x4;
    } else if (byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        h.utf16 = true, h.encodingName = "UTF-16LE", h.skip = 2, flags |= 0x1;
    } else if (byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        h.utf16 = true, h.bigEndian = true, h.encodingName = "UTF-16BE", h.skip = 2, flags |= 0x80;
    }
    if (h.skip) {
        report.add(u"bom", {{u"encoding", asciiName(h.encodingName)}});
    } else {
        // Without a mark, the head bytes are read as UTF-8 only to find a declaration such as
        // encoding="ISO-8859-1".
        std::string declared =
            declaredEncoding(TextCodec::utf16FromUtf8(bytes.substr(0, std::min(bytes.size(), kHeadBytes))));
        int declaredPage = EncodingTable::codePageForName(declared);
        // A declaration readable as 8-bit text cannot belong to a 16- or 32-bit
        // file, and a code page without a converter cannot be read: detect instead.
        bool usable = declaredPage != 0 && declaredPage != kUtf16LE && declaredPage != kUtf16BE &&
                      declaredPage != 12000 && declaredPage != 12001 &&
                      !EncodingTable::iconvNameForCodePage(declaredPage).empty();
        if (usable) {
            h.codePage = declaredPage;
            h.encodingName = declared;
        } else if (declared.empty() && byteAt(0) == '<') {
            h.codePage = kUtf8;
            h.encodingName = "UTF-8";
        }
    }
    return h;
}

std::u16string XmlFileCodec::decode(std::string_view bytes, uint32_t& flags, XmlReport& report,
                                    ByteFaults* faults) {
    ByteFaults unused;
    // A caller that passes no faults gets a local to write into, so later code can set fields
    // unconditionally.
    ByteFaults& found = faults != nullptr ? *faults : unused;
    found = {};
    // Only the head is examined, but conversion covers the whole body after the mark.
    Head h = examine(bytes.substr(0, std::min(bytes.size(), kHeadBytes)), flags, report);
    int codePage = h.codePage;
    bool utf16 = h.utf16;
    bool bigEndian = h.bigEndian;
    std::string encodingName = h.encodingName;
    std::string_view body = bytes.substr(h.skip);
    report.add(u"read",
               {{u"encoding", asciiName(encodingName)}, {u"length", XmlReport::number(body.size())}});

    std::u16string text;
    // UTF-16 zero units are removed after conversion, and firstZero is not set on this path.
    if (utf16) {
        appendUnits(text, body, bigEndian);
        if (bigEndian) {
            report.add(u"endian_swap", {{u"length", XmlReport::number(text.size())}});
        }
        size_t zeros = std::count(text.begin(), text.end(), u'\0');
        if (zeros) {
            text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
            report.add(u"nulls_removed", {{u"count", XmlReport::number(zeros)}});
        }
        return text;
    }

    std::string cleaned;
    // firstZero is an offset in the body after the mark, counted before zeros are removed.
    found.firstZero = body.find('\0');
    if (found.firstZero != std::string_view::npos) {
        cleaned.reserve(body.size());
        std::copy_if(body.begin(), body.end(), std::back_inserter(cleaned), [](char c) { return c != '\0'; });
        report.add(u"nulls_removed", {{u"count", XmlReport::number(body.size() - cleaned.size())}});
        body = cleaned;
    }
    std::string charset;
    if (codePage == 0) {
        // Without a chosen code page, the whole cleaned body decides: valid UTF-8 is read as
        // UTF-8, anything else with the ANSI character set. firstBadUtf8 is an offset in the body
        // with its zeros already removed.
        found.firstBadUtf8 = TextCodec::firstInvalidUtf8(body);
        bool valid = found.firstBadUtf8 == std::string_view::npos;
        charset = valid ? std::string("UTF-8") : TextCodec::ansiCharset();
        encodingName = charset;
        report.add(u"utf8_detection", {{u"encoding", asciiName(charset)}});
    } else {
        charset = std::string(EncodingTable::iconvNameForCodePage(codePage));
    }
    if (codePage == kUtf8) {
        // Decoded here rather than through toUtf16 so that the decode also
        // finds the first malformed sequence.
        text = TextCodec::utf16FromUtf8(body, &found.firstBadUtf8);
    } else if (!TextCodec::toUtf16(body, charset, text)) {
        // An ANSI character set iconv does not know: keep what UTF-8 gives.
        encodingName = "UTF-8";
        text = TextCodec::utf16FromUtf8(body);
    }
    report.add(u"converted_to",
               {{u"encoding", asciiName(encodingName)}, {u"length", XmlReport::number(text.size())}});
    return text;
}

XmlFileCodec::FileResult XmlFileCodec::decodeFile(std::FILE* file, size_t size, uint32_t& flags,
                                                  XmlReport& report, std::u16string& out,
                                                  ByteFaults* faults) {
    ByteFaults unused;
    ByteFaults& found = faults != nullptr ? *faults : unused;
    found = {};
    constexpr size_t kChunk = 1 << 16;
    std::string buffer(kChunk + 4, '\0');
    char* buf = buffer.data();
    // A short read without a stream error means the file no longer has the expected size.
    auto failed = [&] { return std::ferror(file) ? FileResult::kReadError : FileResult::kChanged; };
    const size_t headLength = std::min(size, kHeadBytes);
    if (std::fread(buf, 1, headLength, file) != headLength) {
        return failed();
    }
    std::string_view head(buf, headLength);
    // The probe works on a copy of the flags and a throwaway report, so the caller's are touched
    // only once the path is chosen. On the UTF-8 path, the head is examined again with the real
    // flags and report so that the mark's flag bit and "bom" entry are recorded.
    uint32_t headFlags = flags;
    XmlReport probe;
    Head h = examine(head, headFlags, probe);
    if (h.utf16 || h.codePage != kUtf8) {
        // Other encodings convert the whole text at once.
        std::string bytes(size + 1, '\0');
        std::memcpy(bytes.data(), buf, headLength);
        size_t rest = size - headLength;
        if (std::fread(bytes.data() + headLength, 1, rest + 1, file) != rest) {
            return failed();
        }
        bytes.pop_back();
        out = decode(bytes, flags, report, &found);
        return FileResult::kDecoded;
    }
    // UTF-8 is read and decoded a piece at a time, so that the bytes of the
    // whole file are never held and each piece is decoded while in cache.
    examine(head, flags, report);
    report.add(u"read",
               {{u"encoding", asciiName(h.encodingName)}, {u"length", XmlReport::number(size - h.skip)}});
    out.clear();
    // UTF-8 never yields more UTF-16 units than it has bytes, so size minus the mark is enough
    // capacity.
    out.reserve(size - h.skip);
    adviseHugePages(out.data(), (size - h.skip) * sizeof(char16_t));
    prefault(out.data(), (size - h.skip) * sizeof(char16_t));
    size_t have = headLength - h.skip;
    // Moves the head after the mark to the buffer start, so buffer offsets begin at the body.
    std::memmove(buf, buf + h.skip, have);
    size_t fresh = 0;  // bytes before it were already cleaned of zeros
    size_t remaining = size - headLength;
    size_t zeros = 0;
    size_t bodyRead = have;  // bytes after the mark read so far, zeros included
    size_t decoded = 0;      // bytes handed to the decoder, without the zeros
    for (;;) {
        // Only bytes from fresh on are new; the carried bytes before them were cleaned already.
        // The new bytes begin at body offset bodyRead - (have - fresh). For example, in the first
        // pass without a mark, have and bodyRead are 1024 and fresh is 0, so a zero at buf[10] is
        // at offset 10.
        if (const void* zero = std::memchr(buf + fresh, 0, have - fresh)) {
            if (found.firstZero == std::string_view::npos) {
                found.firstZero = bodyRead - (have - fresh) +
                                  static_cast<size_t>(static_cast<const char*>(zero) - (buf + fresh));
            }
            char* kept = std::remove(buf + fresh, buf + have, '\0');
            zeros += static_cast<size_t>(buf + have - kept);
            have = static_cast<size_t>(kept - buf);
        }
        const bool last = remaining == 0;
        if (last) {
            char extra;
            // After the expected size has been read, any further byte means the file grew.
            if (std::fread(&extra, 1, 1, file) != 0 || std::ferror(file)) {
                return failed();
            }
        }
        size_t bad = std::string_view::npos;
        // used may stop short of have when the piece ends inside a sequence and it is not the last
        // piece. The unused tail is carried to the next pass.
        size_t used = TextCodec::appendUtf16FromUtf8(std::string_view(buf, have), last, out, &bad);
        if (bad != std::string_view::npos && found.firstBadUtf8 == std::string_view::npos) {
            // decoded counts bytes without their zeros, so this offset is in the zero-free stream,
            // as in decode.
            found.firstBadUtf8 = decoded + bad;
        }
        decoded += used;
        if (last) {
            break;
        }
        size_t carry = have - used;
        std::memmove(buf, buf + used, carry);
        // The carried tail plus one chunk must fit in the kChunk + 4 bytes of the buffer.
        size_t want = std::min(kChunk, remaining);
        if (std::fread(buf + carry, 1, want, file) != want) {
            return failed();
        }
        remaining -= want;
        bodyRead += want;
        fresh = carry;
        have = carry + want;
    }
    if (zeros) {
        report.add(u"nulls_removed", {{u"count", XmlReport::number(zeros)}});
    }
    report.add(u"converted_to",
               {{u"encoding", asciiName(h.encodingName)}, {u"length", XmlReport::number(out.size())}});
    return FileResult::kDecoded;
}

// The encoding is taken from the text's own declaration, and empty means UTF-8. Whatever the
// outcome, finish records the bytes written and any losses.
bool XmlFileCodec::encode(std::u16string_view text, uint32_t flags, XmlReport& report, const Sink& sink) {
    std::string declared = declaredEncoding(text);
    size_t losses = 0;
    size_t written = 0;
    std::u16string reportName;
    // Counts bytes even when the sink fails, and never calls the sink with nothing.
    auto put = [&](std::string_view bytes) {
        written += bytes.size();
        return bytes.empty() || sink(bytes);
    };
    auto finish = [&](bool ok) {
        report.add(u"converted_from", {{u"encoding", reportName}, {u"length", XmlReport::number(written)}});
        if (losses) {
            report.add(u"conversion_loss",
                       {{u"encoding", reportName}, {u"count", XmlReport::number(losses)}});
        }
        return ok;
    };
    // UTF-32 is handled before the code page lookup and is written without a mark.
    if (declared == "UTF-32") {
        reportName = u"UTF-32";
        return finish(put(TextCodec::utf32FromUtf16(text, losses)));
    }
    int codePage = declared.empty() ? kUtf8 : EncodingTable::codePageForName(declared);
    std::string_view charset = EncodingTable::iconvNameForCodePage(codePage);
    // When the declared name has no converter, the report names UTF-8 and the text is written as
    // UTF-8.
    if (charset.empty()) {
        // No converter for the declared name: UTF-8 loses nothing.
        codePage = kUtf8;
        charset = "UTF-8";
        declared.clear();
    }
    reportName = asciiName(declared.empty() ? "UTF-8" : declared);
    // The mark is written only when the flags carry the bit examine set on reading a UTF-8 mark;
    // 0x1 and 0x80 do the same for UTF-16.
    if (codePage == kUtf8 && (flags & 0x4) && !put("\xEF\xBB\xBF")) {
        return finish(false);
    }
    if (codePage == kUtf16LE || codePage == kUtf16BE) {
        if ((codePage == kUtf16LE && (flags & 0x1) && !put("\xFF\xFE")) ||
            (codePage == kUtf16BE && (flags & 0x80) && !put("\xFE\xFF"))) {
            return finish(false);
        }
        // Swaps when the target order differs from the machine's. For example, big-endian output
        // on a little-endian machine turns U+0041 into the bytes 0x00 0x41.
        bool swap = (codePage == kUtf16BE) == (std::endian::native == std::endian::little);
        std::string out(text.size() * 2, '\0');
        std::memcpy(out.data(), text.data(), out.size());
        if (swap) {
            for (size_t i = 0; i + 1 < out.size(); i += 2) {
                std::swap(out[i], out[i + 1]);
            }
            report.add(u"endian_swap", {{u"length", XmlReport::number(text.size())}});
        }
        return finish(put(out));
    }
    if (codePage != kUtf8) {
        std::string converted;
        TextCodec::fromUtf16(text, charset, converted, losses);
        return finish(put(converted));
    }
    // UTF-8 is encoded and written a piece at a time into one buffer that
    // stays in cache, so that no second copy of a large document is made.
    constexpr size_t kPiece = 1 << 15;
    // Each UTF-16 unit gives at most 3 UTF-8 bytes and a pair gives 4, so 3 bytes per unit of a
    // piece of at most kPiece + 1 units suffices. Empty text gets an empty buffer and the loop
    // never runs.
    const auto buffer = std::make_unique_for_overwrite<char[]>(std::min(kPiece + 1, text.size()) * 3);
    for (size_t pos = 0; pos < text.size();) {
        size_t n = std::min(kPiece, text.size() - pos);
        // A piece ending on a high surrogate takes one more unit. For example, when unit 32767 of
        // a piece is high, n becomes 32769, so the pair is written together.
        if (pos + n < text.size() && text[pos + n - 1] >= 0xD800 && text[pos + n - 1] <= 0xDBFF) {
            ++n;  // keep a surrogate pair together
        }
        size_t length = TextCodec::writeUtf8FromUtf16(text.substr(pos, n), buffer.get(), losses);
        if (!put(std::string_view(buffer.get(), length))) {
            return finish(false);
        }
        pos += n;
    }
    return finish(true);
}

}  // namespace talvane68
