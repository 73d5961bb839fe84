/*
 * Reads standard input in 64 KiB pieces up to a byte limit. One overload hands each piece to a
 * callback; the other collects the pieces into a string through that callback. tooLargeText words
 * the overflow the way the file readers word theirs.
 */
#include "cli/StandardInput.h"

#include <iostream>

#include "language/InterfaceLanguage.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

InputRead readStandardInput(std::uint64_t maxBytes, const std::function<bool(std::string_view)>& sink) {
    char buffer[1 << 16];
    std::uint64_t total = 0;
    for (;;) {
        std::cin.read(buffer, sizeof buffer);
        // gcount also counts a final short read, so the last partial piece is handed on before a
        // zero count ends the loop.
        const auto got = static_cast<std::uint64_t>(std::cin.gcount());
        if (got == 0) {
            break;
        }
        total += got;
        // The limit is checked before the piece reaches the sink, so nothing past maxBytes is
        // delivered: a piece that crosses the limit is dropped whole.
        if (total > maxBytes) {
            return InputRead::kTooLarge;
        }
        if (!sink(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            return InputRead::kFailed;
        }
    }
    // End of input sets eof and fail, which is normal here. Only bad marks a read error.
    return std::cin.bad() ? InputRead::kFailed : InputRead::kRead;
}

InputRead readStandardInput(std::uint64_t maxBytes, std::string& text) {
    text.clear();
    const InputRead result = readStandardInput(maxBytes, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    if (result != InputRead::kRead) {
        // After a failure or an overflow the caller never sees a partial text.
        text.clear();
    }
    return result;
}

std::string tooLargeText(std::uint64_t maxBytes) {
    FileReadFailure failure;
    failure.kind = FileReadFailure::Kind::TooLarge;
    failure.limit = maxBytes;
    return TextCodec::utf8FromUtf16(fileReadFailureText(failure, kEnglishCode));
}

}  // namespace talvane68::cli
