/*
 * Builds the firmware window's texts in Chinese or English: fixed prompts, the checker's problem
 * with its line, the version change and the message for each download result. Each text is a
 * Bilingual pair, Chinese first, narrowed by pick to the interface language; numbers, versions and
 * paths are widened from UTF-8 to UTF-16 through TextCodec. Functions that join several pieces
 * check the language first, so an unknown language yields an empty string rather than separators
 * or a bare path.
 */
#include "deviceops/FirmwareMessages.h"

#include "language/InterfaceLanguage.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

// A language that languageOf maps to Other makes the joining functions below return empty text.
bool known(std::string_view language) {
    return languageOf(language) != Language::Other;
}

// The text in the interface language; empty for a language other than the two.
std::u16string pick(const Bilingual& text, std::string_view language) {
    // A null choice becomes an empty string, so callers can concatenate the result unchecked.
    const char16_t* chosen = text.onlyIn(language);
    return chosen != nullptr ? chosen : u"";
}

// None, and any value outside the enumerators, reach the empty pair below.
Bilingual problemText(FirmwareProblem problem) {
    switch (problem) {
        case FirmwareProblem::None:
            break;
        case FirmwareProblem::Empty:
            return {u"文件为空", u"the file is empty"};
        case FirmwareProblem::MissingColon:
            return {u"记录不以“:”开头", u"the record does not start with ':'"};
        case FirmwareProblem::LineTooLong:
            return {u"行长超过 999 个字符", u"the line is longer than 999 characters"};
        case FirmwareProblem::OddDigitCount:
            return {u"十六进制数字的个数为奇数", u"the record has an odd number of hexadecimal digits"};
        case FirmwareProblem::NotHexDigit:
            return {u"记录中有非十六进制字符",
                    u"the record holds a character that is not a hexadecimal digit"};
        case FirmwareProblem::TooShort:
            return {u"记录短于 5 个字节", u"the record is shorter than 5 bytes"};
        case FirmwareProblem::TooLongForReport:
            return {u"记录长于 62 个字节", u"the record is longer than 62 bytes"};
        case FirmwareProblem::ByteCountMismatch:
            return {u"字节数与数据长度不符", u"the byte count does not match the data"};
        case FirmwareProblem::BadChecksum:
            return {u"校验和错误", u"the checksum is wrong"};
        case FirmwareProblem::UnknownRecordType:
            return {u"记录类型不在 00 到 05 之间", u"the record type is not 00 to 05"};
        case FirmwareProblem::BadRecordLength:
            return {u"记录长度与其类型不符", u"the record's length does not suit its type"};
        case FirmwareProblem::EmptyLine:
            return {u"文件结束记录之前有空行", u"an empty line comes before the end-of-file record"};
        case FirmwareProblem::MissingEndRecord:
            return {u"文件缺少结束记录，可能不完整",
                    u"the file has no end-of-file record; it may be cut short"};
        case FirmwareProblem::DataAfterEnd:
            return {u"文件结束记录之后还有数据", u"a record follows the end-of-file record"};
        case FirmwareProblem::OverlappingAddress:
            return {u"记录的地址与前面的记录重叠", u"the record's addresses overlap an earlier record"};
        case FirmwareProblem::ZeroByte:
            return {u"含有零字节", u"a zero byte"};
    }
    return {u"", u""};
}

// Decimal digits from to_string, widened to UTF-16 for joining with the other texts.
std::u16string number(int value) {
    return TextCodec::utf16FromUtf8(std::to_string(value));
}

}  // namespace

// Relies on pick alone, so an unknown language gives empty text in every case.
std::u16string firmwareText(FirmwareText which, std::string_view language) {
    switch (which) {
        case FirmwareText::VersionReadFailed:
            return pick({u"读取键盘版本失败", u"Failed on reading keyboard version infomation"}, language);
        case FirmwareText::Busy:
            return pick(
                {u"固件正在下载，请勿关闭窗口或拔下键盘!",
                 u"The firmware is being downloaded. Do not close the window or unplug the keyboard."},
                language);
        case FirmwareText::BackupQuestion:
            return pick({u"无法备份键盘的按键和灯光设置。\r\n是否不备份直接下载固件？",
                         u"The keyboard's key and light settings could not be backed up.\r\n"
                         u"Download the firmware without a backup?"},
                        language);
        case FirmwareText::RestoreQuestion:
            return pick(
                {u"固件已更新。键盘的按键和背光设置与更新前不同。是否写回更新前的设置?",
                 u"The firmware was updated. The keyboard's key and light settings differ from before "
                 u"the update. Write the previous settings back?"},
                language);
        case FirmwareText::Restored:
            return pick({u"已写回更新前的按键和背光设置。",
                         u"The key and light settings from before the update were written back."},
                        language);
    }
    return {};
}

// Either version missing shows as "?", e.g. a version "1.2" before and no answer after gives
// "Version 1.2 → ?".
std::u16string versionChangeText(const FirmwareOutcome& outcome, std::string_view language) {
    if (!known(language)) {
        return {};
    }
    const auto shown = [](const std::optional<std::string>& version) {
        return version ? TextCodec::utf16FromUtf8(*version) : std::u16string(u"?");
    };
    return pick({u"版本 ", u"Version "}, language) + shown(outcome.versionBefore) + u" → " +
           shown(outcome.versionAfter);
}

// For an unknown language pick gives nothing and the path is left off as well, so the whole result
// is empty.
std::u16string notRestoredText(const std::string& backupPath, std::string_view language) {
    return pick({u"更新前的设置没有写回。它们保存在 ",
                 u"The settings from before the update were not written back. They are saved in "},
                language) +
           (known(language) ? TextCodec::utf16FromUtf8(backupPath) : u"");
}

// A passing check or an unknown language gives empty text.
std::u16string firmwareCheckText(const FirmwareCheck& check, std::string_view language) {
    if (!known(language) || check.ok()) {
        return {};
    }
    std::u16string text = pick(problemText(check.problem), language);
    // A problem not tied to a line (line zero or less) shows the bare text.
    if (check.line <= 0) {
        return text;
    }
    return language == "zh-CN" ? u"第 " + number(check.line) + u" 行：" + text
                               : u"line " + number(check.line) + u": " + text;
}

// Starts from the text for outcome.result and, for a download, appends the version change or
// replug advice, any unreadable settings and the backup path, each on its own line.
std::u16string firmwareOutcomeMessage(const FirmwareOutcome& outcome, std::string_view language) {
    if (!known(language)) {
        return {};
    }
    switch (outcome.result) {
        case FirmwareResult::Downloaded: {
            std::u16string text = pick({u"固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完"
                                        u"成，请拔下USB重新上电。",
                                        u"The Firmware is downloaded successfully.\r\nPlease keep the USB "
                                        u"plug in until three indicator "
                                        u"lights flash simultaneously.\r\nThen firmware updated "
                                        u"completely,pleased unplug the USB and "
                                        u"plug in."},
                                       language);
            // keyboardBack needs both a download and a version read afterwards; otherwise the
            // replug advice is appended in place of the version change.
            if (outcome.keyboardBack()) {
                text += u"\r\n" + versionChangeText(outcome, language);
            } else {
                text += pick({u"\r\n下载后 10 秒内键盘没有再应答。请拔下键盘再重新插上。",
                              u"\r\nThe keyboard has not answered in the 10 seconds after the download. "
                              u"Unplug it and plug it in again."},
                             language);
            }
            // Only Unreadable adds a line; Same, Differ and NotCompared add nothing to this
            // message.
            if (outcome.settings == SettingsAfter::Unreadable) {
                text +=
                    pick({u"\r\n更新后无法读取键盘的按键和背光设置。",
                          u"\r\nThe keyboard's key and light settings could not be read after the update."},
                         language);
            }
            // The path is shown whenever one was recorded, whether this job wrote the backup or
            // the caller supplied it.
            if (!outcome.backupPath.empty()) {
                text +=
                    pick({u"\r\n按键和灯光设置已备份到 ", u"\r\nThe key and light settings were saved to "},
                         language) +
                    TextCodec::utf16FromUtf8(outcome.backupPath);
            }
            return text;
        }
        case FirmwareResult::Failed:
            return pick({u"固件下载失败!", u"Firmware download failed."}, language);
        case FirmwareResult::CannotOpen: {
            std::u16string text = pick({u"打开固件文件失败", u"Can't open firmware file"}, language);
            // The system reason follows a separator only when readFailure holds one (kind other
            // than None).
            if (outcome.readFailure.kind != FileReadFailure::Kind::None) {
                text += pick({u"：", u": "}, language) + fileReadFailureText(outcome.readFailure, language);
            }
            return text;
        }
        case FirmwareResult::Refused:
            return pick({u"固件文件有误，未下载：", u"The firmware file was not downloaded: "}, language) +
                   firmwareCheckText(outcome.check, language) +
                   pick({u"。\r\n未向键盘发送任何数据。", u".\r\nNothing was sent to the keyboard."},
                        language);
        case FirmwareResult::BackupFailed:
            break;
    }
    return {};
}

}  // namespace talvane68
