/*
 * Converts a key assignment (a mode with either a code or a list of steps) to one line of text,
 * and reads such a line back. Both directions use the name catalogues of a profile's tables, which
 * are rebuilt on each call: key names for list steps, and the captions of each mode's codes.
 * formatAssignment writes a caption only when parseCode reads it back to the same code, and
 * stepText quotes any step the parser would not return unchanged. parseAssignment reads the mode
 * word, then either a code or a list (settings, steps, delay order), and then checks the limits.
 * assignKey stores the result in a profile.
 */
#include "profile/AssignmentText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <set>

#include "language/InterfaceLanguage.h"
#include "profile/JsonWriter.h"
#include "profile/NameMatch.h"
#include "profile/ProfileLimits.h"
#include "xml/TextCodec.h"

namespace talvane68 {

namespace {

// parseSteps splits at these same separators, so joined steps read back as the same steps.
constexpr std::string_view kComboSeparator = " + ";
constexpr std::string_view kStepSeparator = ", ";
// Defaults that the settings text leaves out: one cycle, and a 30 ms interval with recorded
// delays.
constexpr std::int32_t kDefaultCycles = 1;
constexpr std::int32_t kDefaultDelay = 30;
// Under the Mouse mode, codeBelongsTo accepts this code as well as the codes that modeForCode
// gives to Mouse.
constexpr std::int32_t kDoubleClick = 199;
// A Function assignment with this code is written by assignKey to every layer, not only to the
// chosen one.
constexpr std::int32_t kFnCode = 156;

// Indexed by mode value, so modeWord and parseCode need a mode from 0 to kModeCount - 1.
const char* const kModeWords[kModeCount] = {"NotSet",    "Single",     "Combo", "Macro",   "Emulation",
                                            "Multimedia", "Mouse",     "Function", "Power"};

std::string utf8(const std::u16string& text) {
    return TextCodec::utf8FromUtf16(text);
}

std::u16string utf16(std::string_view text) {
    return TextCodec::utf16FromUtf8(text);
}

// Lowers each byte on its own, so that mode words and setting phrases match in any letter case.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole optionally signed decimal number that fits 32 bits.
std::optional<std::int32_t> wholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end || text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

// "N ms" (or "N" before the unit when unit is empty).
std::optional<std::int32_t> milliseconds(std::string_view text) {
    // The space before "ms" is required: "100 ms" gives 100, "100ms" gives nothing, and " 100  ms"
    // still gives 100 after trimming.
    if (!text.ends_with(" ms")) {
        return std::nullopt;
    }
    return wholeNumber(trim(text.substr(0, text.size() - 3)));
}

// The stored form of a delay step, for example "[100 ms]". delaysAlternate recognises it by its
// "ms]" ending.
std::string delayItem(std::int32_t ms) {
    return "[" + std::to_string(ms) + " ms]";
}

// True for the modes from Single to Power that are not list modes, that is, the modes whose
// assignment is one code.
bool isCodeMode(std::int32_t mode) {
    return mode >= toInt(KeyMode::Single) && mode <= toInt(KeyMode::Power) && !isListMode(mode);
}

bool codeBelongsTo(std::int32_t code, std::int32_t mode) {
    return toInt(KeyboardProfile::modeForCode(code)) == mode ||
           (mode == toInt(KeyMode::Mouse) && code == kDoubleClick);
}

// Every name of the catalogue, once, in ascending virtual-key order.
std::vector<std::string> keyNameList(const KeyboardProfile& tables) {
    std::vector<std::string> names;
    std::set<std::u16string> seen;
    for (const auto& [vk, name] : tables.keyNames) {
        // A name shared by several virtual keys is listed once, at its first virtual key.
        if (seen.insert(name).second) {
            names.push_back(utf8(name));
        }
    }
    return names;
}

std::string unknownName(std::string_view what, std::string_view name, const std::vector<std::string>& names) {
    // For example, 'unknown mode "Macr" (closest: "Macro")' when suggestNames offers Macro. With
    // no suggestions the message ends at the quoted name.
    std::string message = "unknown " + std::string(what) + " \"" + std::string(name) + "\"";
    const auto closest = suggestNames(name, names);
    for (std::size_t i = 0; i < closest.size(); ++i) {
        message += (i == 0 ? " (closest: " : ", ") + quoteText(closest[i]);
    }
    return closest.empty() ? message : message + ")";
}

// "\"Ctrl\" names several WHAT: \"Left CONTROL\" or \"Right CONTROL\"; give one of them"
std::string severalNames(std::string_view name, std::string_view what, const std::vector<std::string>& names) {
    return "\"" + std::string(name) + "\" names several " + std::string(what) + ": " + quotedChoice(names) +
           "; give one of them";
}

// Reads a quoted text at the start of text; the rest follows it.
bool unquote(std::string_view& text, std::string& out, std::string& error) {
    // Expects text to start with the opening quote, which index 0 skips. On success text is
    // advanced past the closing quote. On failure text is left as it was and error is set.
    out.clear();
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return true;
        }
        // The check i + 5 < size leaves room for four hex digits and at least one character after
        // them.
        if (c == '\\' && i + 5 < text.size() && text[i + 1] == 'u') {
            // \uXXXX, as control characters are written
            unsigned code = 0;
            const auto [at, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // All four characters must be hex digits. The code becomes one UTF-16 unit, converted
            // to UTF-8.
            if (ec == std::errc() && at == text.data() + i + 6) {
                out += TextCodec::utf8FromUtf16(std::u16string(1, static_cast<char16_t>(code)));
                i += 5;
                continue;
            }
            // When the four hex digits are missing, the backslash is dropped and the 'u' is kept
            // as a literal letter.
            out += 'u';
            ++i;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else {
            out += c;
        }
    }
    error = "a quoted text has no closing quote";
    return false;
}

// ---- writing ----

const std::string* plainName(const std::string& text, const std::vector<std::string>& names) {
    // An exact, case-sensitive match against the catalogue names, unlike matchName in parseStep.
    const auto it = std::find(names.begin(), names.end(), text);
    return it == names.end() ? nullptr : &*it;
}

// Whether a name can stand bare in a list with this separator and read back the same.
bool bareSafe(const std::string& name, std::string_view separator) {
    // Each condition excludes a name that parseStep or parseSteps would read differently. A name
    // containing the separator would split, a leading quote would start a literal, spaces at
    // either end would be trimmed, " down" or " up" would mark a press or release, and "5 ms"
    // would read as a delay.
    return !name.empty() && name.find(separator) == std::string::npos && name.front() != '"' &&
           trim(name) == name && !name.ends_with(" down") && !name.ends_with(" up") && !milliseconds(name);
}

std::string stepText(const std::string& text, const std::vector<std::string>& names, std::string_view separator) {
    // A delay is written as "N ms" only when its stored form is exactly what delayItem produces. A
    // form such as "[007 ms]" is quoted instead, so it reads back unchanged.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        const auto ms = milliseconds(std::string_view(text).substr(1, text.size() - 2));
        if (ms && delayItem(*ms) == text) {
            return std::to_string(*ms) + " ms";
        }
    }
    const auto isBareName = [&](const std::string& name) {
        return plainName(name, names) != nullptr && bareSafe(name, separator);
    };
    if (isBareName(text)) {
        return text;
    }
    // A stored step ending in the press or release arrows is written as "name down" or "name up".
    // parseStep appends the same arrows when reading.
    for (const auto& [arrows, word] : {std::pair{kPressArrows, " down"}, std::pair{kReleaseArrows, " up"}}) {
        const std::string mark = utf8(arrows);
        if (text.ends_with(mark)) {
            const std::string name = text.substr(0, text.size() - mark.size());
            if (isBareName(name)) {
                return name + word;
            }
        }
    }
    // Everything else is written as a quoted literal, which parseSteps takes as it stands without
    // a name lookup.
    return quoteText(text);
}

std::string joinSteps(const KeyboardProfile& tables, const ScrollList& list, std::string_view separator) {
    const auto names = keyNameList(tables);
    std::string text;
    for (const auto& item : list.items()) {
        // Example for a combo: the stored items "Left CONTROL" and "C" are joined as "Left CONTROL
        // + C".
        text += (text.empty() ? "" : std::string(separator)) + stepText(utf8(item), names, separator);
    }
    return text;
}

std::string playPhrase(const ScrollList& list) {
    // PlayMode 0 carries the cycle count in its own phrase. Any unnamed value is written as a raw
    // number, which parseSettings reads back with "play mode N".
    switch (list.PlayMode) {
        case 0:
            return "times " + std::to_string(list.Cycles);
        case 1:
            return "while held";
        case 2:
            return "toggle";
        default:
            return "play mode " + std::to_string(list.PlayMode);
    }
}

std::string macroSettings(const ScrollList& list) {
    std::string text = playPhrase(list);
    // A separate cycles phrase is needed only when the play phrase lacks it. Example: PlayMode 1,
    // Cycles 3, recorded delays, Delay 30 gives "while held, cycles 3, recorded delays".
    if (list.PlayMode != 0 && list.Cycles != kDefaultCycles) {
        text += ", cycles " + std::to_string(list.Cycles);
    }
    // A fixed interval always states its length ("fixed interval 50 ms"). With recorded delays,
    // the interval appears only when it differs from 30 ms.
    if (list.IsAutoInterval) {
        text += ", fixed interval " + std::to_string(list.Delay) + " ms";
    } else {
        text += ", recorded delays";
        if (list.Delay != kDefaultDelay) {
            text += ", interval " + std::to_string(list.Delay) + " ms";
        }
    }
    return text;
}

std::string emulationSettings(const ScrollList& list) {
    // The delay is always written, and PlayMode 0 adds no phrase. Example: Delay 30, PlayMode 0,
    // Cycles 2, fixed interval gives "delay 30 ms, cycles 2, fixed interval".
    std::string text = "delay " + std::to_string(list.Delay) + " ms";
    if (list.PlayMode != 0) {
        text += ", " + playPhrase(list);
    }
    if (list.Cycles != kDefaultCycles) {
        text += ", cycles " + std::to_string(list.Cycles);
    }
    if (list.IsAutoInterval) {
        text += ", fixed interval";
    }
    return text;
}

// ---- reading ----

std::vector<std::pair<std::string, std::int32_t>> namedCodes(const KeyboardProfile& tables, std::int32_t mode) {
    // Only codes some virtual key maps to have a caption.
    std::set<std::int32_t> codes;
    for (const std::int32_t code : tables.vkToCode) {
        if (code > 0) {
            codes.insert(code);
        }
    }
    std::vector<std::pair<std::string, std::int32_t>> result;
    // The set keeps each code once and in ascending order, so the result is ordered by code.
    for (const std::int32_t code : codes) {
        const std::u16string caption = tables.codeCaption(code);
        if (caption != kNoName && codeBelongsTo(code, mode)) {
            result.emplace_back(utf8(caption), code);
        }
    }
    return result;
}

// Lookup order: a name that matches exactly one caption of the mode, then a number with or without
// '#', then an error. A quoted name must be the whole text.
bool parseCode(const KeyboardProfile& tables, std::int32_t mode, std::string_view text, std::int32_t& code,
               std::string& error) {
    text = trim(text);
    std::string name(text);
    if (!text.empty() && text.front() == '"') {
        std::string_view rest = text;
        if (!unquote(rest, name, error)) {
            return false;
        }
        if (!trim(rest).empty()) {
            error = "unexpected text after the quoted name: " + std::string(trim(rest));
            return false;
        }
    }
    const std::string modeWord = kModeWords[mode];
    if (name.empty()) {
        error = modeWord + " needs a name or a code";
        return false;
    }
    const auto named = namedCodes(tables, mode);
    std::vector<std::string> names;
    for (const auto& entry : named) {
        names.push_back(entry.first);
    }
    const auto matches = matchName(name, names);
    if (matches.size() == 1) {
        // The position of the matched name in names is also its position in named, because names
        // was filled from named in the same order.
        code = named[static_cast<std::size_t>(std::find(names.begin(), names.end(), matches[0]) - names.begin())].second;
        return true;
    }
    if (matches.size() > 1) {
        error = severalNames(name, modeWord + " functions", matches);
        return false;
    }
    // A '#' makes a digit text a code. For example, "#5" gives code 5 even when "5" is the caption
    // of another code. A lone "#" is treated as a name.
    const bool hashed = name.size() > 1 && name.front() == '#';
    if (const auto number = wholeNumber(hashed ? name.substr(1) : name); number && *number >= 0) {
        // A non-negative number outside kKeyCodeRange is refused. A negative number falls through
        // to the unknown-name error.
        if (!kKeyCodeRange.holds(*number)) {
            error = utf8(describeLimitViolation(
                LimitViolation{LimitViolation::What::KeyCode, *number, kKeyCodeRange, 0}, kEnglishCode));
            return false;
        }
        code = *number;
        return true;
    }
    error = unknownName(modeWord + " name", name, names);
    return false;
}

// Tried in order: a delay "N ms" (stored as "[N ms]"), a key name, "name down" or "name up"
// (stored with the arrows), and finally a positive code that has a caption (stored as that
// caption).
bool parseStep(std::string_view token, const KeyboardProfile& tables, const std::vector<std::string>& names,
               std::u16string& item, std::string& error) {
    if (const auto ms = milliseconds(token)) {
        item = utf16(delayItem(*ms));
        return true;
    }
    const auto matches = matchName(token, names);
    if (matches.size() == 1) {
        item = utf16(matches[0]);
        return true;
    }
    if (matches.size() > 1) {
        error = severalNames(token, "keys", matches);
        return false;
    }
    // A name that itself ends in " up" has already matched above, so the suffix is read as a
    // release only when the whole token is not a name.
    for (const auto& [word, arrows] : {std::pair{" down", kPressArrows}, std::pair{" up", kReleaseArrows}}) {
        if (token.ends_with(word)) {
            const std::string_view key = trim(token.substr(0, token.size() - std::string_view(word).size()));
            const auto named = matchName(key, names);
            if (named.size() == 1) {
                item = utf16(named[0]) + arrows;
                return true;
            }
            if (named.size() > 1) {
                error = severalNames(key, "keys", named);
                return false;
            }
        }
    }
    if (const auto number = wholeNumber(token)) {
        const std::u16string caption = tables.codeCaption(*number);
        if (*number > 0 && caption != kNoName) {
            item = caption;
            return true;
        }
    }
    error = unknownName("key name", token, names);
    return false;
}

// Splits the steps at separator; a quoted step is taken as it is.
bool parseSteps(const KeyboardProfile& tables, std::string_view text, std::string_view separator, ScrollList& list,
                std::string& error) {
    const auto names = keyNameList(tables);
    text = trim(text);
    while (!text.empty()) {
        std::u16string item;
        if (text.front() == '"') {
            std::string literal;
            if (!unquote(text, literal, error)) {
                return false;
            }
            item = utf16(literal);
            // After a quoted step only the trimmed separator is required. For example, '"A" , B'
            // with ", " continues at "B", and '"A"+B' in a combo continues at "B".
            text = trim(text);
            const std::string_view bareSeparator = trim(separator);
            if (!text.empty() && !text.starts_with(bareSeparator)) {
                error = "expected \"" + std::string(bareSeparator) + "\" after a quoted step, found: " +
                        std::string(text);
                return false;
            }
            text = trim(text.substr(std::min(text.size(), bareSeparator.size())));
        } else {
            // A step is never empty, so a separator at the very start belongs
            // to the step (the keys "+" and ",").
            const std::size_t end = text.find(separator, 1);
            const std::string_view token = trim(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : trim(text.substr(end + separator.size()));
            if (!parseStep(token, tables, names, item, error)) {
                return false;
            }
        }
        list.appendItem(item, ScrollList(list.SizeOfView));
    }
    return true;
}

bool parseSettings(std::string_view text, std::int32_t mode, ScrollList& list, std::string& error) {
    // Phrases are split at commas and lower-cased, so "Times 3" and "TIMES 3" read alike. A later
    // phrase overrides an earlier one, so "times 2, cycles 5" leaves 5 cycles. The mode affects
    // only the error text, and ranges are checked afterwards by withinLimits.
    while (!(text = trim(text)).empty()) {
        const std::size_t comma = text.find(',');
        const std::string phrase = lower(trim(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto numberAfter = [&](std::string_view head) -> std::optional<std::int32_t> {
            if (!phrase.starts_with(head)) {
                return std::nullopt;
            }
            return wholeNumber(trim(std::string_view(phrase).substr(head.size())));
        };
        const auto msAfter = [&](std::string_view head) -> std::optional<std::int32_t> {
            if (!phrase.starts_with(head)) {
                return std::nullopt;
            }
            return milliseconds(trim(std::string_view(phrase).substr(head.size())));
        };
        if (const auto times = numberAfter("times ")) {
            list.PlayMode = 0;
            list.Cycles = *times;
        } else if (phrase == "while held") {
            list.PlayMode = 1;
        } else if (phrase == "toggle") {
            list.PlayMode = 2;
        } else if (const auto playMode = numberAfter("play mode ")) {
            list.PlayMode = *playMode;
        } else if (const auto cycles = numberAfter("cycles ")) {
            list.Cycles = *cycles;
        } else if (phrase == "recorded delays") {
            list.IsAutoInterval = false;
        } else if (phrase == "fixed interval") {
            list.IsAutoInterval = true;
        } else if (const auto fixed = msAfter("fixed interval ")) {
            list.IsAutoInterval = true;
            list.Delay = *fixed;
        } else if (const auto interval = msAfter("interval ")) {
            list.Delay = *interval;
        } else if (const auto delay = msAfter("delay ")) {
            list.Delay = *delay;
        } else {
            error = "unknown " + std::string(kModeWords[mode]) + " setting \"" + phrase +
                    "\" (expected times N, while held, toggle, cycles N, recorded delays, fixed interval N ms, "
                    "interval N ms or delay N ms)";
            return false;
        }
    }
    return true;
}

// The keyboard takes a macro with recorded delays as key, delay, key, ...
// and one with a fixed interval as keys alone; a delay is any text the
// device write reads as one.
bool delaysAlternate(const ScrollList& list, std::string& error) {
    for (std::size_t i = 0; i < list.items().size(); ++i) {
        // A step counts as a delay when it contains "ms]". This includes a quoted literal such as
        // "[5 ms]".
        const bool delay = list.items()[i].find(u"ms]") != std::u16string::npos;
        // With recorded delays, steps 2, 4, ... must be delays and the others keys. "A, 100 ms, B"
        // passes, while "A, B" fails at step 2. With a fixed interval, no step may be a delay.
        const bool wanted = !list.IsAutoInterval && i % 2 == 1;
        if (delay != wanted) {
            error = list.IsAutoInterval
                        ? "a macro with a fixed interval has no delay steps (step " + std::to_string(i + 1) + ")"
                        : "with recorded delays the steps alternate: key, delay, key ... (step " +
                              std::to_string(i + 1) + ")";
            return false;
        }
    }
    return true;
}

std::int32_t viewSizeOf(std::int32_t mode) {
    // Any list mode other than Combo and Macro gets the emulation view size.
    return mode == toInt(KeyMode::Combo) ? kComboViewSize
                                         : mode == toInt(KeyMode::Macro) ? kMacroViewSize : kEmulationViewSize;
}

bool parseList(const KeyboardProfile& tables, std::int32_t mode, std::string_view text, ScrollList& list,
               std::string& error) {
    // The list is rebuilt from scratch, so nothing from the caller's list survives parsing.
    list = ScrollList(viewSizeOf(mode));
    if (mode == toInt(KeyMode::Combo)) {
        return parseSteps(tables, text, kComboSeparator, list, error);
    }
    // Settings come before the first colon; without one the text is all steps.
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && !parseSettings(text.substr(0, colon), mode, list, error)) {
        return false;
    }
    if (!parseSteps(tables, colon == std::string_view::npos ? text : text.substr(colon + 1), kStepSeparator, list,
                    error)) {
        return false;
    }
    // Only macros are checked for the key, delay alternation.
    return mode != toInt(KeyMode::Macro) || delaysAlternate(list, error);
}

// Whether the list fits what a profile file may hold, so that nothing taken
// here is refused when the file is read back.
bool withinLimits(const ScrollList& list, std::int32_t mode, std::string& error) {
    // roleOfKeyMode picks the list role whose limits checkList applies. The message is in English.
    if (const auto violation = checkList(list, roleOfKeyMode(mode))) {
        error = utf8(describeLimitViolation(*violation, kEnglishCode));
        return false;
    }
    return true;
}

}  // namespace

std::string quoteText(std::string_view text) {
    return jsonString(text);
}

const char* modeWord(std::int32_t mode) {
    // No range check is made here; mode must be from 0 to kModeCount - 1.
    return kModeWords[mode];
}

std::vector<std::string> stepKeyNames(const KeyboardProfile& tables) {
    return keyNameList(tables);
}

std::int32_t modeOfWord(std::string_view word) {
    // Case-insensitive: "macro" gives the Macro mode. Any word that is not a mode gives -1.
    for (std::int32_t mode = 0; mode < kModeCount; ++mode) {
        if (lower(word) == lower(kModeWords[mode])) {
            return mode;
        }
    }
    return -1;
}

std::string formatAssignment(const KeyboardProfile& tables, std::int32_t mode, std::int32_t code,
                             const ScrollList& list) {
    // A combo without steps is written as the bare word "Combo". A macro or emulation without
    // steps still ends in its settings and a colon.
    if (mode == toInt(KeyMode::Combo)) {
        const std::string steps = joinSteps(tables, list, kComboSeparator);
        return steps.empty() ? "Combo" : "Combo " + steps;
    }
    if (mode == toInt(KeyMode::Macro) || mode == toInt(KeyMode::Emulation)) {
        const bool macro = mode == toInt(KeyMode::Macro);
        const std::string steps = joinSteps(tables, list, kStepSeparator);
        return std::string(macro ? "Macro " : "Emulation ") + (macro ? macroSettings(list) : emulationSettings(list)) +
               ":" + (steps.empty() ? "" : " " + steps);
    }
    // Both NotSet and any mode value outside the known modes are written as "NotSet".
    if (!isCodeMode(mode)) {
        return "NotSet";
    }
    const std::string word = kModeWords[mode];
    const std::u16string caption = tables.codeCaption(code);
    std::int32_t back = -1;
    std::string ignored;
    // The caption is used only when it reads back to this code. A caption that is ambiguous under
    // matchName, or shared with another code, falls back to the number.
    if (caption != kNoName && parseCode(tables, mode, utf8(caption), back, ignored) && back == code) {
        return word + " " + utf8(caption);
    }
    // A bare number that is also a name (the digit keys) reads as the name.
    const std::string number = std::to_string(code);
    const bool readsAsName = parseCode(tables, mode, number, back, ignored) && back != code;
    // Example: when "5" is the caption of another code of the mode, code 5 is written as "#5",
    // which parseCode reads as the number. A number that reads as nothing is written bare.
    return word + " " + (readsAsName ? "#" : "") + number;
}

std::string formatKeyAssignment(const KeyboardProfile& profile, int layer, int keyId) {
    // slot gives the index of this key and layer in the parallel keyMode, keyCode and keyList
    // tables.
    const int at = slot(keyId, layer);
    return formatAssignment(profile, profile.keyMode[at], profile.keyCode[at], profile.keyList[at]);
}

std::vector<std::string> formatSteps(const KeyboardProfile& tables, std::int32_t mode, const ScrollList& list) {
    const auto names = keyNameList(tables);
    // The same separator as in formatAssignment, so each step is quoted exactly as it would be in
    // the joined text.
    const std::string_view separator = mode == toInt(KeyMode::Combo) ? kComboSeparator : kStepSeparator;
    std::vector<std::string> steps;
    for (const auto& item : list.items()) {
        steps.push_back(stepText(utf8(item), names, separator));
    }
    return steps;
}

bool parseAssignment(const KeyboardProfile& tables, std::string_view text, Assignment& out, std::string& error) {
    text = trim(text);
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The mode word runs up to the first space. Example: "Combo Left CONTROL + C" gives the word
    // "Combo" and the rest "Left CONTROL + C".
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(text.substr(space));
    const std::int32_t mode = modeOfWord(word);
    if (mode < 0) {
        std::vector<std::string> words(std::begin(kModeWords), std::end(kModeWords));
        error = unknownName("mode", word, words);
        return false;
    }
    // The result is built apart from out, so out stays unchanged when reading fails.
    Assignment result;
    result.mode = mode;
    if (mode == toInt(KeyMode::NotSet)) {
        // NotSet must stand alone.
        if (!rest.empty()) {
            error = "NotSet takes nothing after it";
            return false;
        }
    } else if (isListMode(mode)) {
        if (!parseList(tables, mode, rest, result.list, error) || !withinLimits(result.list, mode, error)) {
            return false;
        }
    } else if (!parseCode(tables, mode, rest, result.code, error)) {
        return false;
    }
    out = std::move(result);
    return true;
}

bool parseLibraryEntry(const KeyboardProfile& tables, std::int32_t mode, std::string_view text, ScrollList& out,
                       std::string& error) {
    text = trim(text);
    const std::string_view word = text.substr(0, text.find(' '));
    // The leading mode word is optional: "Macro times 1, recorded delays: A" and "times 1,
    // recorded delays: A" both read. A different mode word is kept as part of the text.
    if (modeOfWord(word) == mode) {
        text = trim(text.substr(word.size()));
    }
    return parseList(tables, mode, text, out, error) && withinLimits(out, mode, error);
}

void assignKey(KeyboardProfile& profile, int layer, int keyId, const Assignment& assignment) {
    // Function with kFnCode is written to every layer. Any other assignment goes to the given
    // layer only.
    const bool fn = assignment.mode == toInt(KeyMode::Function) && assignment.code == kFnCode;
    for (int each = 0; each < kLayerCount; ++each) {
        if (each != layer && !fn) {
            continue;
        }
        const int at = slot(keyId, each);
        profile.keyMode[at] = assignment.mode;
        // A list mode zeroes the code and copies the list. A code mode sets the code and leaves
        // the stored list. NotSet changes only the mode.
        if (isListMode(assignment.mode)) {
            profile.keyCode[at] = 0;
            profile.keyList[at] = assignment.list;
        } else if (assignment.mode != toInt(KeyMode::NotSet)) {
            profile.keyCode[at] = assignment.code;
        }
    }
}

std::vector<std::pair<std::int32_t, std::string>> functionsOfMode(const KeyboardProfile& tables, std::int32_t mode) {
    std::vector<std::pair<std::int32_t, std::string>> result;
    // The same codes as namedCodes, in ascending code order, with each pair turned round to (code,
    // caption).
    for (auto& [name, code] : namedCodes(tables, mode)) {
        result.emplace_back(code, std::move(name));
    }
    return result;
}

}  // namespace talvane68
