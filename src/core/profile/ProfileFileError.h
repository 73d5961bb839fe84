#pragma once

// Why a profile file was refused: what was wrong and, where it has one, the
// line, with the text the program and talvane68ctl show for it.

#include <cstdint>
#include <string>
#include <string_view>

#include "profile/RegularFile.h"

namespace talvane68 {

// No profile comes near this: the largest the editor can make is a few MiB.
inline constexpr std::uint64_t kMaxProfileBytes = std::uint64_t{256} << 20;

struct ProfileFileError {
    enum class Kind {
        None,
        File,          // not read at all: see file
        Encoding,      // zero bytes, or not UTF-8 where UTF-8 is declared or assumed
        Syntax,        // not well formed; value: the parser's first error
        NoRoot,        // no root element "Talvane68"
        NotANumber,    // attribute and value
        OutOfRange,    // attribute, value and the range low..high
        TooManyItems,  // list item ids leaving too many gaps
        TooDeep,       // lists nested too deep
    };
    Kind kind = Kind::None;
    int line = 0;  // 1-based; 0 when the fault has no line
    std::string attribute;
    std::string value;
    std::int64_t low = 0;
    std::int64_t high = 0;
    FileReadFailure file;
};

// The refusal as one line, in "zh-CN" or (any other code) English, e.g.
// "line 40: Red=\"999\" is outside 0..255" or "no such file".
std::u16string describeProfileError(const ProfileFileError& error, std::string_view language);

}  // namespace talvane68
