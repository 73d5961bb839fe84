#pragma once

// The one set of limits on what a profile holds. The file reader refuses a
// value outside them, a save refuses to write one, and the command line
// refuses to take one, so that nothing written is ever refused when read
// back. A setting is checked where it reaches the keyboard: a macro's play
// mode, its repeat count when it plays a number of times, its interval when
// it is fixed, the delay steps it records, and an emulation's delay; the
// settings of a list without steps play nothing and are not checked.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keys/ScrollList.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

struct ValueRange {
    std::int64_t low;
    std::int64_t high;
    constexpr bool holds(std::int64_t value) const { return value >= low && value <= high; }
};

// Items of one list: the file numbers them "ID" 0..65535.
inline constexpr std::int64_t kMaxListItems = 65536;
// Levels of lists inside lists; the editor's nest three deep.
inline constexpr int kMaxListDepth = 16;
inline constexpr ValueRange kKeyModeRange{0, kModeCount - 1};
// Key function codes travel to the keyboard as one byte.
inline constexpr ValueRange kKeyCodeRange{0, 255};
inline constexpr ValueRange kColourRange{0, 255};
inline constexpr ValueRange kCyclesRange{1, 255};
inline constexpr ValueRange kPlayModeRange{0, 2};
// Delays travel as 16 bits; the keyboard plays an emulation's delay up to 6 s.
inline constexpr ValueRange kMacroDelayRange{0, 65535};
inline constexpr ValueRange kEmulationDelayRange{0, 6000};

// What a list's settings mean: a macro's steps, an emulation's, or neither.
enum class ListRole { Other, Macro, Emulation };

// The role of a key's list under the key's mode.
constexpr ListRole roleOfKeyMode(std::int32_t mode) {
    return mode == toInt(KeyMode::Macro)       ? ListRole::Macro
           : mode == toInt(KeyMode::Emulation) ? ListRole::Emulation
                                               : ListRole::Other;
}

// The first value of a list (or of a profile) outside its limit.
struct LimitViolation {
    enum class What {
        Cycles,          // a macro's repeat count
        PlayMode,        // a macro's play mode
        FixedInterval,   // a macro's fixed interval
        EmulationDelay,  // an emulation's delay
        DelayStep,       // a recorded delay step "[N ms]"; item is its index
        ItemCount,       // more items than a list holds
        Depth,           // lists nested too deep
        KeyMode,
        KeyCode,
        ColourValue,
    };
    What what = What::Cycles;
    std::int64_t value = 0;
    ValueRange range{0, 0};
    std::size_t item = 0;
};

// The settings of list in its role: play mode, repeat count, interval, delay
// (whether or not it holds steps).
std::optional<LimitViolation> checkListSettings(const ScrollList& list, ListRole role);
// One item text, the item-th, of list in its role: a recorded delay step of a macro.
std::optional<LimitViolation> checkListStep(const ScrollList& list, ListRole role, const std::u16string& text,
                                            std::size_t item);
// The whole list at depth (0 for a key's list or a library): its settings,
// its item count, its steps, and (unless withChildren is false) the count
// and depth of every list inside it, whose settings mean nothing.
std::optional<LimitViolation> checkList(const ScrollList& list, ListRole role, int depth = 0,
                                        bool withChildren = true);

// The value the limit is about, as the file writes it: "Cycles", "t1", ...
std::string_view limitAttribute(LimitViolation::What what);
// The violation in words, in "zh-CN" or (any other code) English, e.g. "the
// repeat count 300 is outside 1..255".
std::u16string describeLimitViolation(const LimitViolation& violation, std::string_view language);

}  // namespace talvane68
