/*
 * Computes shell completion candidates for a partly typed talvane68ctl command line. completionsOf
 * first steps over the leading global options and the values of --device and --timeout. It then
 * offers global options or command names, a value for an option, or passes the command's remaining
 * words to commandWords. commandWords goes through each table entry of that name, splits its usage
 * text into tokens, and maps the token at the current position through wordsFor to actual words or
 * ::files directives. The key tables behind mode functions and step key names are built once, on
 * first use, in a static profile.
 */
#include "cli/Completion.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "cli/KeyArguments.h"
#include "keys/KeyCaps.h"
#include "profile/AssignmentText.h"
#include "profile/KeyboardProfile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

// These match the options before COMMAND in printUsage. --keyboard is a command flag, not one of
// them.
const char* const kGlobalOptions[] = {"--device", "--timeout", "--progress", "--version", "--help"};

// This is the same case-insensitive comparison as hasExtension, but at the front. An empty prefix
// matches everything, so an empty current word keeps every candidate.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isFlag(const std::string& word) {
    // A bare "--" is not treated as a flag, so it counts as a positional word.
    return word.size() > 2 && word.rfind("--", 0) == 0;
}

const KeyboardProfile& tables() {
    // The profile and its key tables are built on the first call only, by a function-local static
    // initialiser.
    static const std::unique_ptr<KeyboardProfile> profile = [] {
        auto built = std::make_unique<KeyboardProfile>();
        built->buildKeyTables();
        return built;
    }();
    return *profile;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const KeyCap& cap : mainWindowKeyCaps()) {
        names.push_back(TextCodec::utf8FromUtf16(cap.name));
    }
    return names;
}

std::vector<std::string> tokensOf(const std::string& args) {
    std::vector<std::string> tokens;
    std::istringstream in(args);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

// The argument token of a usage ("FILE.prf LAYER KEY ASSIGNMENT...") at a
// position; one ending in "..." takes every later position, and the token
// after it ("COLOUR" after "KEY...|all") too.
std::vector<std::string> tokensAt(const std::vector<std::string>& tokens, std::size_t position) {
    // For "FILE.prf LAYER KEY ASSIGNMENT..." at position 5, the token at index 3 repeats and 5 >=
    // 3, so the result is {"ASSIGNMENT..."}. For "KEY...|all COLOUR" at position 3, the result is
    // both tokens. A position past a usage with no repeating token gives nothing.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool repeats = tokens[i].find("...") != std::string::npos;
        // The repeat test comes before the equality test, so at the repeating token's own position
        // the tokens after it are offered too.
        if (repeats && position >= i) {
            std::vector<std::string> at(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens.end());
            return at;
        }
        if (i == position) {
            return {tokens[i]};
        }
    }
    return {};
}

// What the assignment text may hold next, given its words so far.
std::vector<std::string> assignmentWords(const std::vector<std::string>& sofar) {
    std::vector<std::string> words;
    // With no words yet, every mode word from 0 to kModeCount - 1 is offered.
    if (sofar.empty()) {
        for (std::int32_t mode = 0; mode < kModeCount; ++mode) {
            words.emplace_back(modeWord(mode));
        }
        return words;
    }
    const std::int32_t mode = modeOfWord(sofar.front());
    // Only the first word decides the offer, so every later word of a combo, macro or emulation
    // gets the step key names again.
    if (mode == toInt(KeyMode::Combo) || mode == toInt(KeyMode::Macro) || mode == toInt(KeyMode::Emulation)) {
        return stepKeyNames(tables());
    }
    // A mode of 0 or below offers no further words.
    if (mode > 0) {
        for (const auto& [code, name] : functionsOfMode(tables(), mode)) {
            words.push_back(name);
        }
    }
    return words;
}

std::vector<std::string> wordsFor(const std::string& token, const std::string& command,
                                  const std::vector<std::string>& positional, std::size_t assignmentAt) {
    if (token == "FILE.prf") {
        // Directives pass the prefix filter in completionsOf unchanged, and the shell turns them
        // into file names.
        return {"::files:.prf"};
    }
    if (token == "FILE") {
        return {"::files"};
    }
    if (token == "LAYER") {
        return {"first", "fn"};
    }
    if (token == "KEY") {
        return pictureNames();
    }
    if (token == "KEY...|all") {
        auto names = pictureNames();
        names.insert(names.begin(), "all");
        return names;
    }
    if (token == "COLOUR") {
        return colourNames();
    }
    if (token == "export|import") {
        return {"export", "import"};
    }
    // Only set-key completes the assignment text. tokensAt yields ASSIGNMENT... only once
    // positional holds at least assignmentAt words, so the slice starts inside the vector.
    if (token == "ASSIGNMENT..." && command == "set-key") {
        return assignmentWords(std::vector<std::string>(
            positional.begin() + static_cast<std::ptrdiff_t>(assignmentAt), positional.end()));
    }
    return {};
}

std::vector<std::string> commandWords(const CommandTable& table, const std::string& name,
                                      const std::vector<std::string>& rest, const std::string& current) {
    std::vector<std::string> words;
    std::vector<std::string> positional;
    bool keyboard = false;
    // Flags are set aside so that the count of positional words gives the argument position being
    // typed. Only --keyboard changes what is offered.
    for (const std::string& word : rest) {
        if (isFlag(word)) {
            keyboard = keyboard || word == "--keyboard";
        } else {
            positional.push_back(word);
        }
    }
    for (const Command& command : table.commands()) {
        if (command.name != name) {
            continue;
        }
        // A current word starting with "-" gets the entry's flags instead of argument words.
        if (current.rfind("-", 0) == 0) {
            words.insert(words.end(), command.flags.begin(), command.flags.end());
            continue;
        }
        auto tokens = tokensOf(command.args);
        // With --keyboard, the leading FILE.prf token is dropped, so the first positional word
        // counts as the token after it.
        if (keyboard && !tokens.empty() && tokens.front() == "FILE.prf") {
            tokens.erase(tokens.begin());
        }
        const auto assignment = std::find(tokens.begin(), tokens.end(), "ASSIGNMENT...");
        // Without ASSIGNMENT..., assignmentAt equals tokens.size(), but wordsFor uses it only for
        // that token.
        const auto assignmentAt = static_cast<std::size_t>(assignment - tokens.begin());
        for (const std::string& token : tokensAt(tokens, positional.size())) {
            const auto more = wordsFor(token, name, positional, assignmentAt);
            words.insert(words.end(), more.begin(), more.end());
        }
    }
    if (current.rfind("-", 0) == 0) {
        // --progress is offered after any command name, including a name not in the table.
        words.emplace_back("--progress");
    }
    return words;
}

}  // namespace

std::vector<std::string> completionsOf(const CommandTable& table, const std::vector<std::string>& words) {
    // current is the word being typed, possibly empty, and typed counts the finished words before
    // it.
    const std::string current = words.empty() ? std::string() : words.back();
    const std::size_t typed = words.empty() ? 0 : words.size() - 1;
    std::vector<std::string> candidates;
    std::size_t i = 0;
    std::string valueOf;  // the global option whose value is being typed
    while (i < typed) {
        const std::string& word = words[i];
        if (word == "--device" || word == "--timeout") {
            // For {"--device", ""}, typed is 1 and the option is the last finished word, so its
            // value is being typed. i may then pass typed, which is why the valueOf checks come
            // first below.
            if (i + 1 == typed) {
                valueOf = word;
            }
            i += 2;
        } else if (word.rfind("-", 0) == 0) {
            ++i;
        } else {
            // The first word that is not an option is taken as the command name, words[i].
            break;
        }
    }
    if (valueOf == "--device") {
        candidates = {"hid", "sim:"};
    } else if (!valueOf.empty()) {
        // A --timeout value has nothing to offer.
        return {};
    } else if (i >= typed) {
        if (current.rfind("-", 0) == 0) {
            candidates.assign(std::begin(kGlobalOptions), std::end(kGlobalOptions));
        } else {
            for (const Command& command : table.commands()) {
                candidates.push_back(command.name);
            }
        }
    } else {
        // The words between the command name and the current word are passed on as the command's
        // arguments so far.
        candidates =
            commandWords(table, words[i],
                         std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                  words.begin() + static_cast<std::ptrdiff_t>(typed)),
                         current);
    }
    std::vector<std::string> result;
    for (const std::string& candidate : candidates) {
        // Directives are kept whatever current holds. The linear find drops repeats and keeps the
        // order in which each candidate was first seen.
        const bool directive = candidate.rfind("::files", 0) == 0;
        if ((directive || startsWith(candidate, current)) &&
            std::find(result.begin(), result.end(), candidate) == result.end()) {
            result.push_back(candidate);
        }
    }
    return result;
}

}  // namespace talvane68::cli
