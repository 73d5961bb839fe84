#pragma once

// The result of checking a firmware text before anything is sent: the first
// problem found and the line it is on. Part of the library's public
// interface (CheckFirmwareText in Talvane68HWI.h).

namespace talvane68 {

enum class FirmwareProblem : int {
    None = 0,
    Empty,               // no text at all
    MissingColon,        // a record line does not start with ':'
    LineTooLong,         // more than 999 characters
    OddDigitCount,       // the digits after ':' do not pair up into bytes
    NotHexDigit,         // a character after ':' is not a hexadecimal digit
    TooShort,            // fewer than 5 bytes (count, address, type, checksum)
    TooLongForReport,    // more than 62 bytes: it does not fit one report
    ByteCountMismatch,   // the byte count field disagrees with the data
    BadChecksum,         // the bytes do not sum to 0 modulo 256
    UnknownRecordType,   // a type other than 00..05
    BadRecordLength,     // a type 01..05 record of the wrong data length
    EmptyLine,           // an empty line before the end-of-file record
    MissingEndRecord,    // the text ends without an end-of-file record
    DataAfterEnd,        // a record after the end-of-file record
    OverlappingAddress,  // data at addresses an earlier record already holds
    ZeroByte,            // a zero byte inside the text, where no character may be
};

struct FirmwareCheck {
    FirmwareProblem problem = FirmwareProblem::None;
    int line = 0;  // 1-based line of the problem; 0 when the text is empty

    bool ok() const { return problem == FirmwareProblem::None; }
    // Written out: the public headers stay usable from C++17.
    bool operator==(const FirmwareCheck& other) const { return problem == other.problem && line == other.line; }
};

}  // namespace talvane68
