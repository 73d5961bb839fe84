#pragma once

// An Intel HEX firmware text, checked as a whole and cut into the records the
// download sends, one report each.
//
// Lines end with CR, CR LF or LF; a last line without a line end counts.
// Every line up to the end-of-file record must be a record: ':', an even
// number of hexadecimal digits, at most 999 characters, at most 62 bytes (one
// report), a byte count that agrees with the data, a correct checksum (all
// bytes sum to 0 modulo 256), a type 00..05 with the length its type needs,
// and data addresses that no earlier record used. Exactly one end-of-file
// record (type 01) ends the records; only empty lines may follow it, so a
// truncated file is refused whole. A zero byte anywhere in the text is a
// fault on its line: nothing after it is cut off unseen.

#include <array>
#include <cstdint>
#include <vector>

#include "hwi/FirmwareCheck.h"

namespace talvane68 {

class FirmwareImage {
public:
    static constexpr int kMaxRecordBytes = 62;  // payload bytes 2..63
    static constexpr int kMaxLineLength = 999;

    struct Record {
        std::array<std::uint8_t, kMaxRecordBytes> bytes{};
        int size = 0;
    };

    // Reads size bytes of text; a zero byte among them is a fault. False,
    // keeping no records, when the text fails the check; check() then tells
    // the first problem and its line.
    bool parse(const char* text, int size);

    const FirmwareCheck& check() const { return m_check; }
    // The records to send, the end-of-file record last.
    const std::vector<Record>& records() const { return m_records; }

private:
    bool fail(FirmwareProblem problem, int line);

    std::vector<Record> m_records;
    FirmwareCheck m_check;
};

}  // namespace talvane68
