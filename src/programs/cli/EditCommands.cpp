/*
 * Registers set-key, clear-key and set-colour. Each handler parses its words into a KeyChange
 * closure that edits a KeyboardProfile. changeKeys then applies that closure either to a profile
 * file, which is loaded and saved whole, or, with --keyboard, to the keyboard's key table.
 * set-colour on the keyboard goes through the light table instead. The index first is 1 when a
 * FILE comes before the other words and 0 with --keyboard, so the same parsing serves both forms.
 */
#include "cli/EditCommands.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "cli/Context.h"
#include "cli/KeyArguments.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileIo.h"
#include "deviceops/KeyConfigConversion.h"
#include "hwi/KeyboardModel.h"
#include "profile/AssignmentText.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;
using KeyChange = std::function<void(KeyboardProfile&)>;

// With --keyboard the file argument is left out.
bool onKeyboard(const Context& context) {
    return context.flag("--keyboard");
}

int wrongArguments(Context& context, const std::string& usage) {
    context.err() << "talvane68ctl: wrong arguments\nusage: talvane68ctl " << usage << "\n";
    // Returns kExitUsage (2), the status the help text documents for a wrong command line.
    return kExitUsage;
}

// Reads the keyboard's key table, changes it, and writes it back. Only the
// keys the change touched are replaced in the table read: the others go back
// as the keyboard sent them, even where the profile could not hold them
// exactly (codes without a name in a list).
int changeKeyboardKeys(Context& context, const KeyChange& change) {
    if (!context.openKeyboard()) {
        return kExitFailure;
    }
    const auto profile = readKeyboardProfile(context, false);
    if (!profile) {
        return kExitFailure;
    }
    // Slot s stands for keyId = s / kLayerCount on layer s % kLayerCount; with two layers, slot 7
    // is key 3 on layer 1.
    std::vector<std::vector<int>> before;
    for (int s = 0; s < kKeySlots; ++s) {
        before.push_back(keyConfigBlockOf(*profile, s % kLayerCount, s / kLayerCount));
    }
    change(*profile);
    bool changed = false;
    // The loop starts at the first key's slot, while before still holds every slot from 0, so
    // before[s] and slot s always match.
    for (int s = slot(kFirstKeyId, 0); s < kKeySlots; ++s) {
        const int layer = s % kLayerCount;
        const int keyId = s / kLayerCount;
        std::vector<int> block = keyConfigBlockOf(*profile, layer, keyId);
        // Unchanged blocks are skipped, so those keys go back exactly as the keyboard sent them.
        if (block == before[static_cast<std::size_t>(s)]) {
            continue;
        }
        if (block.empty()) {
            block = {0, 0};  // a normal key with no code: nothing assigned
        }
        context.device().setKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
        changed = true;
    }
    // The table is written only when some block changed; a change that altered nothing returns
    // success without an exchange.
    return !changed || writeKeyTable(context) ? kExitSuccess : kExitFailure;
}

// Loads the file, changes it, and saves it whole; or changes the keyboard's keys.
int changeKeys(Context& context, const std::string& file, const KeyChange& change) {
    if (onKeyboard(context)) {
        return changeKeyboardKeys(context, change);
    }
    const auto profile = loadProfileArgument(context, file, "nothing was changed");
    if (!profile) {
        return kExitFailure;
    }
    change(*profile);
    return saveProfileArgument(context, *profile, file) ? kExitSuccess : kExitFailure;
}

// Reads LAYER and KEY at args[first], args[first + 1].
bool layerAndKey(Context& context, const Args& args, std::size_t first, int& layer, int& keyId) {
    // On a failure, fail prints the message and records it, and the callers return kExitFailure.
    const auto parsedLayer = parseLayer(args[first]);
    if (!parsedLayer) {
        context.fail("unknown layer \"" + args[first] + "\" (first or fn)");
        return false;
    }
    std::string error;
    const auto parsedKey = parseKey(args[first + 1], error);
    if (!parsedKey) {
        context.fail(error);
        return false;
    }
    layer = *parsedLayer;
    keyId = *parsedKey;
    return true;
}

int setKey(Context& context, const Args& args) {
    const std::size_t first = onKeyboard(context) ? 0 : 1;
    // After first, at least three words are needed: layer, key and at least one word of the
    // assignment.
    if (args.size() < first + 3) {
        return wrongArguments(context, "set-key FILE.prf|--keyboard LAYER KEY ASSIGNMENT...");
    }
    int layer = 0;
    int keyId = 0;
    if (!layerAndKey(context, args, first, layer, keyId)) {
        return kExitFailure;
    }
    std::string text;
    for (std::size_t i = first + 2; i < args.size(); ++i) {
        // The remaining words are joined with single spaces, so "Single", "Left", "CONTROL" become
        // "Single Left CONTROL".
        text += (i == first + 2 ? "" : " ") + args[i];
    }
    const auto tables = defaultProfile();
    Assignment assignment;
    std::string error;
    // The assignment is parsed against the default profile's tables before any file or keyboard is
    // touched.
    if (!parseAssignment(*tables, text, assignment, error)) {
        return context.fail(error + "; nothing was changed");
    }
    return changeKeys(context, first == 0 ? std::string() : args[0],
                      [&](KeyboardProfile& profile) { assignKey(profile, layer, keyId, assignment); });
}

int clearKey(Context& context, const Args& args) {
    const std::size_t first = onKeyboard(context) ? 0 : 1;
    if (args.size() != first + 2) {
        return wrongArguments(context, "clear-key FILE.prf|--keyboard LAYER KEY");
    }
    int layer = 0;
    int keyId = 0;
    if (!layerAndKey(context, args, first, layer, keyId)) {
        return kExitFailure;
    }
    return changeKeys(context, first == 0 ? std::string() : args[0], [&](KeyboardProfile& profile) {
        // Only the key's mode is set to NotSet; the rest of that key's data in the profile is left
        // as it was.
        profile.keyMode[slot(keyId, layer)] = toInt(KeyMode::NotSet);
    });
}

// The colour is the last word (#RRGGBB or a name) or the last three (R G B).
int setColour(Context& context, const Args& args) {
    const std::size_t first = onKeyboard(context) ? 0 : 1;
    if (args.size() < first + 2) {
        return wrongArguments(context, "set-colour FILE.prf|--keyboard KEY...|all COLOUR");
    }
    // The last three words are taken as R G B only when each starts with a digit and at least four
    // words follow first. So "f.prf 5 255 0 0" colours key 5, while "f.prf 1 2 3" colours key 1
    // with "2", "3" being a two-word colour... rather, with only four words in all, the single
    // word "3" is read as the colour.
    const bool threeWords = args.size() >= first + 4 &&
                            std::all_of(args.end() - 3, args.end(), [](const std::string& word) {
                                return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
                            });
    const auto colourStart = args.end() - (threeWords ? 3 : 1);
    std::string error;
    const auto colour = parseColour(Args(colourStart, args.end()), error);
    if (!colour) {
        return context.fail(error + "; nothing was changed");
    }
    std::vector<int> keys;
    for (auto it = args.begin() + static_cast<std::ptrdiff_t>(first); it != colourStart; ++it) {
        // "all" adds every key from kFirstKeyId to kLastKeyId. A key named twice is painted twice,
        // which changes nothing.
        if (*it == "all") {
            for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
                keys.push_back(keyId);
            }
            continue;
        }
        const auto keyId = parseKey(*it, error);
        if (!keyId) {
            return context.fail(error + "; nothing was changed");
        }
        keys.push_back(*keyId);
    }
    if (keys.empty()) {
        // keys is empty when only colour words follow first.
        return wrongArguments(context, "set-colour FILE.prf|--keyboard KEY...|all COLOUR");
    }
    const auto paint = [&](KeyboardProfile& profile) {
        for (const int keyId : keys) {
            std::copy(colour->begin(), colour->end(), profile.keyColor[keyId].begin());
        }
    };
    if (!onKeyboard(context)) {
        return changeKeys(context, args[0], paint);
    }
    // On the keyboard the light table is read, put into a default profile, painted, then taken
    // back out and written. Keys not named therefore keep the colours the keyboard sent.
    LightValues values{};
    if (!context.openKeyboard()) {
        return kExitFailure;
    }
    // The backlight check comes before the light table is read, so a keyboard without per-key
    // colours gets no exchange.
    if (!hasBacklight(context.device().DetectDeviceType())) {
        return context.fail("this keyboard has no per-key colours; nothing was changed");
    }
    if (!readLightTable(context, values)) {
        return kExitFailure;
    }
    const auto profile = defaultProfile();
    LightArea area{};
    std::copy(values.begin(), values.end(), area.begin());
    applyLightArea(*profile, area);
    paint(*profile);
    area = lightAreaOf(*profile);
    std::copy(area.begin(), area.end(), values.begin());
    return writeLightTable(context, values) ? kExitSuccess : kExitFailure;
}

}  // namespace

void addEditCommands(CommandTable& table) {
    // kAny is the upper limit used for commands with open-ended word lists.
    constexpr std::size_t kAny = 4096;
    table.add({"set-key", "FILE.prf LAYER KEY ASSIGNMENT...",
               "give one key on one layer an assignment (text form below)", 2, kAny, setKey, {}, {"--keyboard"}});
    // clear-key takes 2 words with --keyboard and 3 with a file.
    table.add({"clear-key", "FILE.prf LAYER KEY", "make one key on one layer NotSet", 2, 3, clearKey, {},
               {"--keyboard"}});
    table.add({"set-colour", "FILE.prf KEY...|all COLOUR", "colour some keys, or all of them", 2, kAny, setColour,
               {}, {"--keyboard"}});
}

}  // namespace talvane68::cli
