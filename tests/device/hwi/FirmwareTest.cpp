/*
 * Tests firmware upload from Intel HEX text, using the fixture's hwi, a recording window and the
 * log of the opened keyboard. CheckFirmwareText judges the whole text and names the first faulty
 * line. WriteFirmwareToKeyboard sends one report per record and posts a WM_DEVICE_PROGRESS step
 * after each one. A refused text sends no report and posts no message, and a failed write or a
 * cancel ends the upload right there.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/device/hwi/KeyboardFixture.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

using Firmware = KeyboardFixture;

// Two data records and an end record. Their address ranges do not overlap, so one valid text may
// hold both data records.
const std::string kData = ":10010000214601360121470136007EFE09D2190140";
const std::string kData2 = ":100110002146017E17C20001FF5F16002148011928";
const std::string kEof = ":00000001FF";

// The expected first report for kData, compared whole; any change in how a line is packed into a
// report breaks it.
Payload dataPayload() {
    return payload({0x00, 0x3A, 0x10, 0x01, 0x00, 0x00, 0x21, 0x46, 0x01, 0x36, 0x01, 0x21,
                    0x47, 0x01, 0x36, 0x00, 0x7E, 0xFE, 0x09, 0xD2, 0x19, 0x01, 0x40});
}

}  // namespace

// Progress climbs to 150 in equal steps per record. Three records give 50, 100, 150, and two give
// 75, 150.
TEST_F(Firmware, ThreeLinesThreeReportsAndProgressTo150) {
    const std::string text = kData + "\r\n" + kData2 + "\r\n" + kEof + "\r\n";
    EXPECT_TRUE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), window.handle()));
    ASSERT_EQ(log().sent.size(), 3u);
    EXPECT_EQ(log().sent[0], dataPayload());
    // The end record is sent as well, as the last report.
    EXPECT_EQ(log().sent[2], payload({0x00, 0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}));
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), (std::vector<WParam>{50, 100, 150}));
}

TEST_F(Firmware, LineEndsAndLetterCaseDoNotChangeTheReports) {
    std::string lower = kData;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Each text is one data line and the end record under a different line end or letter case, and
    // every one must give the same two reports.
    const std::string texts[] = {
        kData + "\r" + kEof + "\r",      // CR only
        lower + "\r\n" + kEof + "\r\n",  // lower-case digits
        kData + "\n" + kEof + "\n",      // LF only
        kData + "\r\n" + kEof,           // last line without a line end
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The fixture's log and window outlive the loop, so they are cleared each round before the
        // write.
        log().sent.clear();
        window.messages.clear();
        EXPECT_TRUE(
            hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), window.handle()));
        ASSERT_EQ(log().sent.size(), 2u);
        EXPECT_EQ(log().sent[0], dataPayload());
        EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), (std::vector<WParam>{75, 150}));
    }
}

// Blank lines after the end record are ignored, whereas a blank line before it is refused, as the
// next test shows.
TEST_F(Firmware, EmptyLinesAfterTheEndRecordAreNotSent) {
    const std::string text = kData + "\r\n" + kEof + "\r\n\r\n\n";
    EXPECT_TRUE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), window.handle()));
    EXPECT_EQ(log().sent.size(), 2u);
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), (std::vector<WParam>{75, 150}));
}

TEST_F(Firmware, RefusedTextsNameTheLineAndSendNothing) {
    std::string badChecksum = kData2;
    // Changing the last digit spoils only the checksum and leaves the line otherwise well-formed.
    badChecksum.back() = '9';
    // Byte count 3B means 59 data bytes, which matches the zero digits, so only the report size
    // refuses this line.
    const std::string tooLong = ":3B000000" + std::string(2 * 59, '0') + "C5";  // 63 bytes
    const std::string crlf = "\r\n";
    const std::string nul(1, '\0');
    struct Case {
        std::string text;
        FirmwareProblem problem;
        int line;
    };
    const Case cases[] = {
        {"", FirmwareProblem::Empty, 0},
        {crlf + kData + crlf + kEof, FirmwareProblem::EmptyLine, 1},
        {kData + crlf + badChecksum + crlf + kEof, FirmwareProblem::BadChecksum, 2},
        {kData + crlf + ":00000001F" + crlf, FirmwareProblem::OddDigitCount, 2},
        {kData + crlf + ":00000001FG" + crlf, FirmwareProblem::NotHexDigit, 2},
        {kData + crlf + "00000001FF" + crlf, FirmwareProblem::MissingColon, 2},
        {":01000001FE" + crlf, FirmwareProblem::ByteCountMismatch, 1},
        {":00000001" + crlf, FirmwareProblem::TooShort, 1},
        {tooLong + crlf + kEof, FirmwareProblem::TooLongForReport, 1},
        {":" + std::string(1000, '0') + crlf, FirmwareProblem::LineTooLong, 1},
        {kEof + " " + crlf, FirmwareProblem::NotHexDigit, 1},
        {":00000006FA" + crlf + kEof, FirmwareProblem::UnknownRecordType, 1},
        {":0100000401FA" + crlf + kEof, FirmwareProblem::BadRecordLength, 1},  // type 04 needs 2 bytes
        // Truncated: the end record never comes, or a blank line comes first.
        {kData + crlf + kData2 + crlf, FirmwareProblem::MissingEndRecord, 2},
        {kData + crlf + kData2, FirmwareProblem::MissingEndRecord, 2},
        {kData + crlf + crlf + kEof + crlf, FirmwareProblem::EmptyLine, 2},
        {kData + crlf + kEof + crlf + kData2 + crlf, FirmwareProblem::DataAfterEnd, 3},
        {kEof + crlf + crlf + kEof + crlf, FirmwareProblem::DataAfterEnd, 3},
        // kData covers 0100..010F; a record at 0108 overlaps it.
        {kData + crlf + ":0101080000F6" + crlf + kEof, FirmwareProblem::OverlappingAddress, 2},
        // The same offset under another linear base does not overlap...
        {kData + crlf + ":020000040001F9" + crlf + kData + crlf + kEof, FirmwareProblem::None, 0},
        // ...but segment 1000 (0x10000) and linear 0001 are the same place.
        {":020000021000EC" + crlf + kData + crlf + ":020000040001F9" + crlf + kData + crlf + kEof,
         FirmwareProblem::OverlappingAddress, 4},
        // A zero byte is a fault where it stands: inside a record, at the
        // start, or after the end record before a second image or garbage.
        {kData.substr(0, 9) + nul + kData.substr(9) + crlf + kEof, FirmwareProblem::ZeroByte, 1},
        {nul + kData + crlf + kEof, FirmwareProblem::ZeroByte, 1},
        {kData + crlf + kEof + crlf + nul + kData2 + crlf + kEof + crlf, FirmwareProblem::ZeroByte, 3},
        {kData + "\r" + kEof + "\n\n" + nul, FirmwareProblem::ZeroByte, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FirmwareCheck check = CheckFirmwareText(c.text.c_str(), static_cast<int>(c.text.size()));
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.line, c.line);
        log().sent.clear();
        window.messages.clear();
        const bool sent =
            hwi.WriteFirmwareToKeyboard(c.text.c_str(), static_cast<int>(c.text.size()), window.handle());
        EXPECT_EQ(sent, c.problem == FirmwareProblem::None);
        // A refused text must never reach the device, so every check finishes before the first
        // write.
        if (!sent) {
            EXPECT_TRUE(log().sent.empty());
            EXPECT_TRUE(window.messages.empty());
        }
    }
    // A null text or a size of zero is refused outright, even with no window to post to.
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(nullptr, 10, nullptr));
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(kEof.c_str(), 0, nullptr));
}

TEST_F(Firmware, TextEndsAtItsSize) {
    const std::string text = kData + "\r\n" + kEof + "\r\n";
    // The size cuts the end record away: a truncated text.
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(kData.size() + 2), nullptr));
    EXPECT_TRUE(log().sent.empty());
    // The caller's zero byte after the text lies beyond the size: not a fault.
    EXPECT_TRUE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), nullptr));
    EXPECT_EQ(log().sent.size(), 2u);
}

TEST_F(Firmware, FailedWriteOrCancelStopsAtOnce) {
    const std::string text = kData + "\r\n" + kData2 + "\r\n" + kEof + "\r\n";
    // failWriteAt 1 lets the first write through and fails the second. One report goes out, and
    // only the first progress step, 50, is posted.
    log().failWriteAt = 1;
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), window.handle()));
    EXPECT_EQ(log().sent.size(), 1u);
    EXPECT_EQ(window.params(WM_DEVICE_PROGRESS), (std::vector<WParam>{50}));

    // log() hands back the live log, so assigning to it resets what the keyboard saw.
    log() = DeviceLog{};
    // With cancel set, the upload stops before writing anything at all.
    hwi.setCancelled(true);
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(text.c_str(), static_cast<int>(text.size()), nullptr));
    EXPECT_TRUE(log().sent.empty());
}
