/*
 * Resolves typed names against a list of known names in widening steps, and ranks suggestions when
 * nothing resolves. matchName stops at the first step that yields any name: exact match,
 * lower-cased match, squashed match, then alias captions filtered to known names. suggestNames and
 * closestNames score each candidate with distance, where containment scores 0 and anything else
 * scores 1 plus the edit distance. closestOf then keeps up to three of them. suggestNames also
 * ranks alias names and replaces a chosen alias with the known names it leads to. quotedChoice
 * turns the result into message text.
 */
#include "profile/NameMatch.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "keys/KeyNameAliases.h"
#include "profile/JsonWriter.h"
#include "xml/TextCodec.h"

namespace talvane68 {

namespace {

// Each byte is cast to unsigned char so that bytes above 0x7F are valid arguments to std::tolower.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// The text goes through UTF-16 because aliasKey works on UTF-16. matchName's second loose step
// compares two such keys.
std::u16string squashed(std::string_view text) {
    return aliasKey(TextCodec::utf16FromUtf8(text));
}

// The known names among an alias's captions, in the alias's order.
std::vector<std::string> knownCaptions(const std::vector<std::u16string>& captions,
                                       const std::vector<std::string>& known) {
    // Duplicates are dropped and the first occurrence keeps its place.
    std::vector<std::string> names;
    for (const std::u16string& caption : captions) {
        const std::string name = TextCodec::utf8FromUtf16(caption);
        if (std::find(known.begin(), known.end(), name) != known.end() &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

// This is the Levenshtein distance kept in one row, where insert, delete and substitute each cost
// 1. diagonal holds the previous row's value at j-1 before it is overwritten. Example: "cat"
// against "cut" gives 1.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far a candidate is from the text typed (letter case aside): 0 when it
// holds the text, or, for a heldCounts candidate, when the text holds it;
// else 1 + the edit distance.
std::size_t distance(const std::string& wanted, std::string_view name, bool heldCounts) {
    const std::string candidate = lower(name);
    // The size > 1 test stops a one-letter name counting as held by the text. An empty text never
    // contains anything, so it scores 1 plus the candidate's length. Example: "contrl" against
    // "left control" is not contained either way; it needs 6 insertions, so the score is 7.
    const bool contains =
        !wanted.empty() &&
        (candidate.find(wanted) != std::string::npos ||
         (heldCounts && candidate.size() > 1 && wanted.find(candidate) != std::string::npos));
    return contains ? 0 : 1 + editDistance(wanted, candidate);
}

// The up to three closest of ranked (distance, name) pairs, closest first;
// beyond the first, none further than the text is long.
std::vector<std::string> closestOf(std::vector<std::pair<std::size_t, std::string>> ranked,
                                   std::size_t length) {
    // The sort is stable, so names at equal distance keep the order they were ranked in. In
    // suggestNames that puts known names ahead of aliases.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> closest;
    for (const auto& [far, name] : ranked) {
        // The first candidate is always taken, however far it is. Later ones are taken only while
        // their distance is at most the text's length. Example: for "xq" (length 2), a best score
        // of 5 is kept and the next score of 5 stops the loop. A duplicate is skipped without
        // counting toward the three.
        if (closest.size() == 3 || (far > length && !closest.empty())) {
            break;
        }
        if (std::find(closest.begin(), closest.end(), name) == closest.end()) {
            closest.push_back(name);
        }
    }
    return closest;
}

}  // namespace

std::vector<std::string> matchName(std::string_view text, const std::vector<std::string>& known) {
    // An exact match wins alone, even when other names differ from it only by letter case.
    if (std::find(known.begin(), known.end(), text) != known.end()) {
        return {std::string(text)};
    }
    // Letter case aside, then spaces and underscores aside too.
    for (const auto& same :
         {+[](std::string_view a, std::string_view b) { return lower(a) == lower(b); },
          +[](std::string_view a, std::string_view b) { return squashed(a) == squashed(b); }}) {
        std::vector<std::string> names;
        for (const std::string& name : known) {
            if (same(name, text)) {
                names.push_back(name);
            }
        }
        if (!names.empty()) {
            return names;
        }
    }
    // This is the last step; an empty result means the name is unknown.
    return knownCaptions(captionsOfAlias(TextCodec::utf16FromUtf8(text)), known);
}

std::vector<std::string> suggestNames(std::string_view text, const std::vector<std::string>& known) {
    // Known names and the aliases of some of them rank together; a short alias
    // the text merely holds ("Left" in "Left CONTRL") does not count as close.
    const std::string wanted = lower(text);
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& name : known) {
        ranked.emplace_back(distance(wanted, name, true), name);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> aliases;
    for (const KeyNameAlias& alias : keyNameAliases()) {
        auto names = knownCaptions(alias.captions, known);
        const std::string name = TextCodec::utf8FromUtf16(alias.name);
        // An alias is ranked only when it leads to at least one known name and is not itself a
        // known name, which would rank it twice.
        if (!names.empty() && std::find(known.begin(), known.end(), name) == known.end()) {
            // With heldCounts false, an alias is close only when it holds the text, not when the
            // text holds it.
            ranked.emplace_back(distance(wanted, name, false), name);
            aliases.emplace_back(name, std::move(names));
        }
    }
    std::vector<std::string> suggestions;
    // add caps the list at three and drops duplicates, because an alias may expand to names
    // already suggested.
    const auto add = [&](const std::string& name) {
        if (suggestions.size() < 3 &&
            std::find(suggestions.begin(), suggestions.end(), name) == suggestions.end()) {
            suggestions.push_back(name);
        }
    };
    for (const std::string& close : closestOf(std::move(ranked), wanted.size())) {
        const auto alias =
            std::find_if(aliases.begin(), aliases.end(), [&](const auto& a) { return a.first == close; });
        if (alias == aliases.end()) {
            add(close);
        } else {
            // One close alias may fill all three places with the names it stands for.
            for (const std::string& name : alias->second) {
                add(name);
            }
        }
    }
    return suggestions;
}

std::vector<std::string> closestNames(std::string_view unknown, const std::vector<std::string>& names) {
    const std::string wanted = lower(unknown);
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const auto& name : names) {
        ranked.emplace_back(distance(wanted, name, true), name);
    }
    // Ranks only the given names; aliases play no part here.
    return closestOf(std::move(ranked), wanted.size());
}

std::string quotedChoice(const std::vector<std::string>& names, std::string_view conjunction) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // ", " goes between names and the conjunction goes before the last one. {"A","B","C"}
            // gives "A", "B" or "C", one name gives just that name quoted, and no names give an
            // empty string.
            text += i + 1 == names.size() ? " " + std::string(conjunction) + " " : ", ";
        }
        text += jsonString(names[i]);
    }
    return text;
}

}  // namespace talvane68
