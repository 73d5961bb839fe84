/*
 * Checks an Intel HEX text as a whole and keeps its records only if every check passes. parse
 * splits the text into lines and hands each non-empty one to parseRecord for format, length and
 * checksum. It then hands the record to AddressMap, which follows the extended address records and
 * refuses data bytes placed twice. fail stores the first problem and its line and drops any
 * records; lineOf is needed only for a zero byte, which is found before any line is split.
 */
#include "hwi/FirmwareImage.h"

#include <iterator>
#include <map>
#include <string_view>

#include "hwi/HexDigit.h"

namespace talvane68 {
namespace {

enum RecordType : std::uint8_t {
    kData = 0x00,
    kEndOfFile = 0x01,
    kExtendedSegmentAddress = 0x02,
    kStartSegmentAddress = 0x03,
    kExtendedLinearAddress = 0x04,
    kStartLinearAddress = 0x05,
};

// Data length each record type other than data must have.
constexpr int kFixedLength[] = {-1, 0, 2, 4, 2, 4};

FirmwareProblem parseRecord(std::string_view line, FirmwareImage::Record& record) {
    // parse never passes an empty line, so line[0] exists once the length is within bounds.
    if (line.size() > FirmwareImage::kMaxLineLength) {
        return FirmwareProblem::LineTooLong;
    }
    if (line[0] != ':') {
        return FirmwareProblem::MissingColon;
    }
    const std::string_view digits = line.substr(1);
    // Every character is checked before any pair is decoded, so hexValue never yields -1 in the
    // decode loop below.
    for (const char c : digits) {
        if (hexValue(c) < 0) {
            return FirmwareProblem::NotHexDigit;
        }
    }
    if (digits.size() % 2 != 0) {
        return FirmwareProblem::OddDigitCount;
    }
    const std::size_t size = digits.size() / 2;
    // Byte count, two address bytes, record type, data, checksum.
    if (size < 5) {
        return FirmwareProblem::TooShort;
    }
    // The bound also keeps the decode loop inside the 62-byte bytes array.
    if (size > FirmwareImage::kMaxRecordBytes) {
        return FirmwareProblem::TooLongForReport;
    }
    record.size = static_cast<int>(size);
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        record.bytes[i] =
            static_cast<std::uint8_t>(hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]));
        sum += record.bytes[i];
    }
    // Byte 0 counts only the data: a count of 16 needs 21 bytes, that is 42 digits.
    if (record.bytes[0] + 5 != record.size) {
        return FirmwareProblem::ByteCountMismatch;
    }
    if (sum % 256 != 0) {
        return FirmwareProblem::BadChecksum;
    }
    const std::uint8_t type = record.bytes[3];
    if (type > kStartLinearAddress) {
        return FirmwareProblem::UnknownRecordType;
    }
    // kFixedLength is indexed by type; a data record's length is bounded only by the size check.
    if (type != kData && record.bytes[0] != kFixedLength[type]) {
        return FirmwareProblem::BadRecordLength;
    }
    return FirmwareProblem::None;
}

// Absolute addresses the data records have filled, as [start, end) ranges
// keyed by start; they never overlap one another.
class AddressMap {
public:
    // Follows the extended address records; false when a data record's bytes
    // overlap bytes an earlier one gave.
    bool add(const FirmwareImage::Record& record) {
        const std::uint8_t* b = record.bytes.data();
        const std::uint32_t offset = (std::uint32_t{b[1]} << 8) | b[2];
        const std::uint32_t value = (std::uint32_t{b[4]} << 8) | b[5];
        switch (b[3]) {
            case kExtendedSegmentAddress:
                // A segment base is the value times 16: 0x1000 gives 0x10000.
                m_base = value << 4;
                m_segmented = true;
                return true;
            case kExtendedLinearAddress:
                // A linear base is the value times 65536: 0x0800 gives 0x08000000.
                m_base = value << 16;
                m_segmented = false;
                return true;
            case kData:
                break;
            default:
                return true;
        }
        const std::uint32_t length = b[0];
        if (length == 0) {
            return true;
        }
        // A segment address wraps within its 64 KiB; a linear one runs on.
        if (m_segmented && offset + length > 0x10000) {
            // Offset 0xFFF0 with 0x20 bytes puts 0x10 bytes at base + 0xFFF0 and the other 0x10 at
            // base + 0.
            const std::uint32_t first = 0x10000 - offset;
            return insert(std::uint64_t{m_base} + offset, first) && insert(m_base, length - first);
        }
        return insert(std::uint64_t{m_base} + offset, length);
    }

private:
    bool insert(std::uint64_t start, std::uint64_t length) {
        const std::uint64_t end = start + length;
        // lower_bound finds the first range starting at or after start; as ranges never overlap,
        // only it and the one before can meet the new range.
        auto next = m_ranges.lower_bound(start);
        if (next != m_ranges.end() && next->first < end) {
            return false;
        }
        if (next != m_ranges.begin() && std::prev(next)->second > start) {
            return false;
        }
        // Records usually follow one another: extend the range before.
        if (next != m_ranges.begin() && std::prev(next)->second == start) {
            std::prev(next)->second = end;
        } else {
            m_ranges.emplace_hint(next, start, end);
        }
        return true;
    }

    std::map<std::uint64_t, std::uint64_t> m_ranges;
    std::uint32_t m_base = 0;
    bool m_segmented = false;
};

// The 1-based line of offset, lines ending with CR, CR LF or LF.
int lineOf(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        // A CR directly followed by LF is not counted, so the pair ends one line at its LF.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

}  // namespace

bool FirmwareImage::fail(FirmwareProblem problem, int line) {
    m_records.clear();
    m_check = {problem, line};
    return false;
}

bool FirmwareImage::parse(const char* text, int size) {
    m_records.clear();
    m_check = {};
    if (text == nullptr || size <= 0) {
        return fail(FirmwareProblem::Empty, 0);
    }
    const std::string_view all(text, static_cast<std::size_t>(size));
    // A zero byte is no character of a HEX file: it is a fault on the line it
    // stands in, even after the end record.
    if (const std::size_t zero = all.find('\0'); zero != std::string_view::npos) {
        return fail(FirmwareProblem::ZeroByte, lineOf(all, zero));
    }

    std::vector<Record> records;
    AddressMap addresses;
    bool ended = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < all.size()) {
        // A CR LF pair counts as one line end because the LF is skipped below, so the numbering
        // agrees with lineOf.
        const std::size_t end = all.find_first_of("\r\n", pos);
        const std::string_view line = all.substr(pos, end == std::string_view::npos ? all.npos : end - pos);
        ++lineNumber;
        // Empty lines before the end record are faults; after it they are passed over. A final
        // line end leaves pos at the text's end, so it adds no empty line.
        if (line.empty()) {
            if (!ended) {
                return fail(FirmwareProblem::EmptyLine, lineNumber);
            }
        } else if (ended) {
            return fail(FirmwareProblem::DataAfterEnd, lineNumber);
        } else {
            Record record;
            const FirmwareProblem problem = parseRecord(line, record);
            if (problem != FirmwareProblem::None) {
                return fail(problem, lineNumber);
            }
            if (!addresses.add(record)) {
                return fail(FirmwareProblem::OverlappingAddress, lineNumber);
            }
            // Once set, any further non-empty line fails, so the end record is the last record
            // kept.
            ended = record.bytes[3] == kEndOfFile;
            records.push_back(record);
        }
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + 1;
        if (all[end] == '\r' && pos < all.size() && all[pos] == '\n') {
            ++pos;
        }
    }
    if (!ended) {
        return fail(FirmwareProblem::MissingEndRecord, lineNumber);
    }
    // Records gather locally, so a failure midway leaves m_records as fail cleared it.
    m_records = std::move(records);
    return true;
}

}  // namespace talvane68
