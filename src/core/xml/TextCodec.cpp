/*
 * Converts text between UTF-16 and byte encodings. UTF-8 and little-endian UTF-32 are handled by
 * hand, with SSE2 and eight-byte ASCII fast paths for UTF-8. Every other charset goes through an
 * iconv descriptor opened for each call, converting to or from native-order UTF-16. Bad input
 * never stops a conversion: an undecodable byte becomes U+FFFD, an unencodable character becomes
 * the target's '?', and the encoders count these in losses. ansiCharset reports the environment's
 * character set unless setAnsiCharset has stored an override, and one mutex guards both.
 */
#include "xml/TextCodec.h"

#include <iconv.h>

#include "xml/Prefault.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace talvane68 {
namespace {

// U+FFFD, the Unicode replacement character, is put in place of input that cannot be decoded.
constexpr char16_t kReplacement = 0xFFFD;

// Owns one iconv descriptor.
class IconvHandle {
public:
    // iconv_open reports failure with (iconv_t)-1 rather than throwing, so callers must check
    // valid() before use.
    IconvHandle(const std::string& to, const std::string& from)
        : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    // The handle is not copyable, so each descriptor is closed exactly once, by the destructor.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Function-local statics are built on first use with thread-safe initialisation, and they are
// shared by ansiCharset and setAnsiCharset.
std::mutex& ansiMutex() {
    static std::mutex m;
    return m;
}

std::string& ansiOverride() {
    static std::string s;
    return s;
}

// The UTF-16 name that matches this machine's byte order, so that a
// std::u16string's storage can be handed to iconv as it is.
const char* nativeUtf16() {
    // An explicit byte order means iconv neither writes nor expects a byte-order mark.
    return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

// UTF-8 is converted by our own code: glibc's iconv manages well under 100 MB/s
// on it, several times slower than parsing the result.
bool isUtf8Name(std::string_view charset) {
    // Only these three spellings take the fast path; any other, such as lower-case utf8, still
    // goes through iconv.
    return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8";
}

}  // namespace

// Returns the offset of the lead byte of the first bad sequence, or npos when every byte is valid
// UTF-8, which includes the empty string.
size_t TextCodec::firstInvalidUtf8(std::string_view bytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* p = begin;
    const auto* end = p + bytes.size();
    while (p < end) {
        // Skips eight bytes at a time while none of them has its high bit set, that is, while all
        // are ASCII.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) {
                break;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t n;
        uint32_t cp;
        // Lead bytes C2-DF take one continuation byte, E0-EF take two and F0-F4 take three. C0,
        // C1, F5-FF and a stray continuation byte can never start a sequence.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return static_cast<size_t>(p - begin);
        }
        // A sequence cut off by the end of the input counts as invalid here, since no later piece
        // can finish it.
        if (static_cast<size_t>(end - p) <= n) {
            return static_cast<size_t>(p - begin);
        }
        for (size_t i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return static_cast<size_t>(p - begin);
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // After the loop, cp holds the decoded value: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        // Overlong forms such as E0 80 80 (cp 0), surrogates such as ED A0 80 (0xD800) and values
        // past U+10FFFF are rejected.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (n == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return static_cast<size_t>(p - begin);
        }
        p += n + 1;
    }
    return std::string_view::npos;
}

bool TextCodec::isValidUtf8(std::string_view bytes) {
    return firstInvalidUtf8(bytes) == std::string_view::npos;
}

// Returns false, with out empty, when iconv has no converter for charset or fails for a reason
// other than room or bad input.
bool TextCodec::toUtf16(std::string_view bytes, std::string_view charset, std::u16string& out) {
    if (isUtf8Name(charset)) {
        out = utf16FromUtf8(bytes);
        return true;
    }
    out.clear();
    IconvHandle cd(nativeUtf16(), std::string(charset));
    if (!cd.valid()) {
        return false;
    }
    // One byte never yields more than one UTF-16 unit in the sets we meet;
    // E2BIG below covers any that does.
    out.resize(bytes.size() + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t used = 0;
    // used is recomputed from outLeft after each call, and outPtr is rebuilt at the top of each
    // pass, because resizing out may move its storage.
    for (;;) {
        char* outPtr = reinterpret_cast<char*>(out.data() + used);
        size_t outLeft = (out.size() - used) * sizeof(char16_t);
        // The null-input form runs only when a pass begins with no input left, which happens for
        // empty input or after a skipped byte was the last one.
        size_t r = inLeft ? iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft)
                          : iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - outLeft / sizeof(char16_t);
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                break;
            }
            continue;
        }
        // On E2BIG the buffer grows by half plus 16 units and conversion resumes where iconv
        // stopped. EILSEQ (a bad sequence) and EINVAL (a sequence cut off at the end) each replace
        // and skip one byte, so a bad sequence of several bytes may become several U+FFFD.
        if (errno == E2BIG) {
            out.resize(out.size() + out.size() / 2 + 16);
        } else if (errno == EILSEQ || errno == EINVAL) {
            if (used == out.size()) {
                out.resize(out.size() + 16);
            }
            out[used++] = kReplacement;
            ++in;
            --inLeft;
            // A cut-off sequence that ended the input leaves nothing to convert, so the loop stops
            // here.
            if (errno == EINVAL && inLeft == 0) {
                break;
            }
        } else {
            out.clear();
            return false;
        }
    }
    // Drops the unused tail of the buffer; used counts UTF-16 units, not bytes.
    out.resize(used);
    return true;
}

// losses counts characters the charset cannot take, each written as its own '?'. Returns false,
// with out empty, when charset cannot be opened or iconv fails for another reason.
bool TextCodec::fromUtf16(std::u16string_view text, std::string_view charset, std::string& out,
                          size_t& losses) {
    if (isUtf8Name(charset)) {
        out = utf8FromUtf16(text, losses);
        return true;
    }
    out.clear();
    losses = 0;
    IconvHandle cd(std::string(charset), nativeUtf16());
    if (!cd.valid()) {
        return false;
    }
    // Three bytes per unit plus slack is only a starting size; E2BIG grows it.
    out.resize(text.size() * 3 + 16);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = text.size() * sizeof(char16_t);
    size_t used = 0;
    auto grow = [&] { out.resize(out.size() + out.size() / 2 + 16); };
    bool flushed = false;
    // flushed turns true at the first successful call that leaves no input. The null-input call
    // happens only when a pass starts with nothing left.
    while (!flushed) {
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        size_t r = inLeft ? iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft)
                          : iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (r != static_cast<size_t>(-1)) {
            flushed = inLeft == 0;
            continue;
        }
        if (errno == E2BIG) {
            grow();
        } else if (errno == EILSEQ || errno == EINVAL) {
            // Skip the unit (or the pair) and put the set's question mark in its place.
            size_t skip = sizeof(char16_t);
            // A supplementary character the set lacks, such as U+1F600 (D83D DE00) converted into
            // ISO-8859-1, is skipped as four bytes and costs one '?' and one loss, not two.
            if (inLeft >= 4) {
                char16_t u0, u1;
                std::memcpy(&u0, in, 2);
                std::memcpy(&u1, in + 2, 2);
                if (u0 >= 0xD800 && u0 <= 0xDBFF && u1 >= 0xDC00 && u1 <= 0xDFFF) {
                    skip = 4;
                }
            }
            skip = std::min(skip, inLeft);
            in += skip;
            inLeft -= skip;
            ++losses;
            // The '?' goes through the same descriptor, so it comes out as the target set's own
            // bytes for a question mark.
            char16_t question = u'?';
            char* qIn = reinterpret_cast<char*>(&question);
            size_t qLeft = sizeof(question);
            for (;;) {
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                size_t q = iconv(cd.get(), &qIn, &qLeft, &outPtr, &outLeft);
                used = out.size() - outLeft;
                // Only lack of room is retried; any other failure to write the '?' leaves it out,
                // and conversion goes on.
                if (q == static_cast<size_t>(-1) && errno == E2BIG) {
                    grow();
                    continue;
                }
                break;
            }
        } else {
            out.clear();
            return false;
        }
    }
    out.resize(used);
    return true;
}

// Emits four bytes per code point, lowest byte first, whatever the machine's byte order. A
// surrogate pair becomes one code point; an unpaired surrogate becomes U+FFFD and one loss.
std::string TextCodec::utf32FromUtf16(std::u16string_view text, size_t& losses) {
    losses = 0;
    std::string out;
    out.reserve(text.size() * 4);
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
            ++losses;
        }
        for (int b = 0; b < 4; ++b) {
            out.push_back(static_cast<char>((cp >> (8 * b)) & 0xFF));
        }
    }
    return out;
}

// Reads little-endian four-byte units and ignores a trailing group of fewer than four bytes.
// Values above U+10FFFF or in the surrogate range become U+FFFD.
std::u16string TextCodec::utf16FromUtf32(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size() / 4 + 1);
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t cp = 0;
        for (int b = 3; b >= 0; --b) {
            cp = (cp << 8) | static_cast<unsigned char>(bytes[i + b]);
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
        } else if (cp >= 0x10000) {
            // 0x1F600 - 0x10000 = 0xF600, which splits into a high part of 0x3D and a low part of
            // 0x200, giving D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::u16string TextCodec::utf16FromUtf8(std::string_view bytes, size_t* firstInvalid) {
    std::u16string out;
    out.reserve(bytes.size());
    // No UTF-8 byte yields more than one UTF-16 unit (a four-byte sequence gives two), so after
    // reserving bytes.size() units the appends never reallocate and the hints land on the final
    // storage.
    adviseHugePages(out.data(), bytes.size() * sizeof(char16_t));
    prefault(out.data(), bytes.size() * sizeof(char16_t));
    appendUtf16FromUtf8(bytes, true, out, firstInvalid);
    return out;
}

// Returns how many bytes were consumed. With last false, a multi-byte sequence cut short by the
// end of bytes is left unconsumed, so the caller can resend it with the next chunk; with last true
// it becomes U+FFFD.
size_t TextCodec::appendUtf16FromUtf8(std::string_view bytes, bool last, std::u16string& out,
                                      size_t* firstInvalid) {
    // Decoded a piece at a time into a small buffer and appended, so that the
    // result is written once rather than zero-filled first.
    constexpr size_t kPiece = 8192;
    // The sixteen units of slack matter because each pass writes at most sixteen units and the
    // flush happens once 8192 are reached, so piece never overflows.
    char16_t piece[kPiece + 16];
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char16_t* o = piece;
    auto flush = [&] {
        out.append(piece, o - piece);
        o = piece;
    };
    while (p < end) {
        if (o - piece >= static_cast<std::ptrdiff_t>(kPiece)) {
            flush();
        }
#ifdef __SSE2__
        // When all sixteen bytes are ASCII, two unpacks against zero widen them into sixteen
        // units.
        if (end - p >= 16) {
            __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (_mm_movemask_epi8(bytes16) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(bytes16, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(bytes16, zero));
                o += 16;
                p += 16;
                continue;
            }
        }
#endif
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k) {
                    o[k] = p[k];
                }
                o += 8;
                p += 8;
                continue;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            *o++ = c;
            ++p;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        }
        // An invalid lead byte (n of 0) is not held back; only a valid lead whose continuation
        // bytes lie past the end is.
        if (!last && n != 0 && static_cast<size_t>(end - p) <= n) {
            break;  // the sequence may go on in the next piece
        }
        bool ok = n != 0 && static_cast<size_t>(end - p) > n;
        for (size_t i = 1; ok && i <= n; ++i) {
            ok = (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (ok && ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))) {
            ok = false;
        }
        // Each bad sequence costs one U+FFFD and a one-byte step, so C3 28 gives U+FFFD and then
        // '(' without losing the 28.
        if (!ok) {
            // Only the first bad offset is kept, and only when the caller set *firstInvalid to
            // npos beforehand; the offset counts from the start of this call's bytes.
            if (firstInvalid != nullptr && *firstInvalid == std::string_view::npos) {
                *firstInvalid = static_cast<size_t>(p - reinterpret_cast<const unsigned char*>(bytes.data()));
            }
            *o++ = kReplacement;
            ++p;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
        p += n + 1;
    }
    flush();
    return static_cast<size_t>(p - reinterpret_cast<const unsigned char*>(bytes.data()));
}

// out must hold three bytes per unit, since a lone unit needs at most three bytes and a pair needs
// four. Returns the bytes written; losses is added to, not reset, once for each unpaired surrogate
// written as '?'.
size_t TextCodec::writeUtf8FromUtf16(std::u16string_view text, char* out, size_t& losses) {
    auto* o = reinterpret_cast<unsigned char*>(out);
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    while (p < end) {
#ifdef __SSE2__
        // Sixteen ASCII units at a time, narrowed by a saturating pack.
        const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
        // A lane with any of the bits 0xFF80 set holds a unit of 0x80 or more. When no lane does,
        // the saturating pack narrows all sixteen units exactly.
        while (end - p >= 16) {
            __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
            __m128i any = _mm_and_si128(_mm_or_si128(a, b), high);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) != 0xFFFF) {
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
            o += 16;
            p += 16;
        }
#endif
        // Applies the same test to four units read as one 64-bit word, which also covers the tail
        // the SSE2 loop leaves.
        while (end - p >= 4) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0xFF80FF80FF80FF80ull) {
                break;
            }
            for (int k = 0; k < 4; ++k) {
                o[k] = static_cast<unsigned char>(p[k]);
            }
            o += 4;
            p += 4;
        }
        if (p == end) {
            break;
        }
        uint32_t cp = *p++;
        if (cp >= 0xD800 && cp <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // An unpaired surrogate has no UTF-8 form.
            cp = u'?';
            ++losses;
        }
        // U+20AC takes the three-byte form, E2 82 AC.
        if (cp < 0x80) {
            *o++ = static_cast<unsigned char>(cp);
        } else if (cp < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
    }
    return static_cast<size_t>(o - reinterpret_cast<unsigned char*>(out));
}

std::string TextCodec::utf8FromUtf16(std::u16string_view text, size_t& losses) {
    losses = 0;
    // text.size() * 3 covers the worst case, so writing never runs past out; the string is then
    // cut to the bytes actually written.
    std::string out(text.size() * 3, '\0');
    out.resize(writeUtf8FromUtf16(text, out.data(), losses));
    return out;
}

std::string TextCodec::utf8FromUtf16(std::u16string_view text) {
    size_t losses = 0;
    return utf8FromUtf16(text, losses);
}

std::string TextCodec::ansiCharset() {
    {
        // The lock is held only while the override is read, never during the locale query.
        std::lock_guard<std::mutex> lock(ansiMutex());
        if (!ansiOverride().empty()) {
            return ansiOverride();
        }
    }
    // The program may never call setlocale, so ask for the environment's
    // LC_CTYPE explicitly instead of the "C" locale every process starts in.
    std::string charset;
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (loc != static_cast<locale_t>(0)) {
        const char* cs = nl_langinfo_l(CODESET, loc);
        charset = cs ? cs : "";
        freelocale(loc);
    } else {
        // When newlocale fails, the current locale's codeset is used instead, which is the C
        // locale's unless the program called setlocale.
        const char* cs = nl_langinfo(CODESET);
        charset = cs ? cs : "";
    }
    // An empty codeset falls back to ANSI_X3.4-1968, the standard name of ASCII.
    return charset.empty() ? std::string("ANSI_X3.4-1968") : charset;
}

// Storing an empty charset clears the override, because ansiCharset treats an empty override as
// unset.
void TextCodec::setAnsiCharset(std::string charset) {
    std::lock_guard<std::mutex> lock(ansiMutex());
    ansiOverride() = std::move(charset);
}

}  // namespace talvane68
