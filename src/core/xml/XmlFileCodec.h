#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "xml/XmlReport.h"

namespace talvane68 {

// Turns the bytes of a file into document text and back: byte order marks,
// the declared encoding, UTF-8 detection and the ANSI fallback on reading;
// the declared encoding on writing.
class XmlFileCodec {
public:
    // Where a decode met bytes that break their encoding, as offsets after any
    // byte order mark; npos for none. Zero bytes are looked for in 8-bit files
    // only (they are dropped from the text). firstBadUtf8 is the first byte of
    // a malformed sequence where the bytes were read, or tried, as UTF-8 (it
    // became U+FFFD), counted without the zeros.
    struct ByteFaults {
        size_t firstZero = std::string_view::npos;
        size_t firstBadUtf8 = std::string_view::npos;
    };

    // Decodes file bytes into UTF-16 text and sets the mark flags in `flags`
    // (0x1 UTF-16LE, 0x4 UTF-8 mark, 0x80 UTF-16BE). Never fails.
    static std::u16string decode(std::string_view bytes, uint32_t& flags, XmlReport& report,
                                 ByteFaults* faults = nullptr);

    // The same for a file of `size` bytes read from its start. kChanged when
    // the file did not hold exactly `size` bytes (out and the report are then
    // to be discarded), kReadError on a read error.
    enum class FileResult { kDecoded, kChanged, kReadError };
    static FileResult decodeFile(std::FILE* file, size_t size, uint32_t& flags, XmlReport& report,
                                 std::u16string& out, ByteFaults* faults = nullptr);

    // Encodes the text in its declared encoding (UTF-8 when none or unknown),
    // with a mark only when the matching flag is set, handing the bytes to
    // `sink` piece by piece. False as soon as the sink fails.
    using Sink = std::function<bool(std::string_view)>;
    static bool encode(std::u16string_view text, uint32_t flags, XmlReport& report, const Sink& sink);

    // The "encoding" of the XML declaration at the start of the text, or for
    // HTML without one the "charset" of its Content-Type meta element; empty
    // when there is none.
    static std::string declaredEncoding(std::u16string_view text);

private:
    struct Head {
        int codePage = 0;  // 0: not determined yet
        bool utf16 = false;
        bool bigEndian = false;
        std::string encodingName;
        size_t skip = 0;  // length of the byte order mark
    };
    // Byte order mark and declared encoding from the first bytes of a file.
    static Head examine(std::string_view head, uint32_t& flags, XmlReport& report);
};

}  // namespace talvane68
