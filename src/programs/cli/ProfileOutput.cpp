/*
 * Turns a profile into the text lines and JSON that talvane68ctl prints. The printers and writers
 * walk layers 0 to kLayerCount-1 and keys kFirstKeyId to kLastKeyId. They walk the libraries in
 * the order of kLibraries: combo, macro, emu. Step text and assignment text come from the
 * AssignmentText helpers, and libraryOf maps a mode to the profile's list for it. printKeys
 * chooses between plain lines and a single JSON object.
 */
#include "cli/ProfileOutput.h"

#include "cli/KeyArguments.h"
#include "profile/AssignmentText.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

// One library: its mode, and the names it goes by in plain and JSON output.
struct Library {
    std::int32_t mode;
    const char* word;      // in show's lines
    const char* jsonName;  // in --json
};

constexpr Library kLibraries[] = {
    {toInt(KeyMode::Combo), "combo", "combos"},
    {toInt(KeyMode::Macro), "macro", "macros"},
    {toInt(KeyMode::Emulation), "emu", "emulations"},
};

void writeListJson(JsonWriter& json, const KeyboardProfile& profile, std::int32_t mode, const ScrollList& list) {
    // steps holds one string per step; settings then holds the list's play mode, cycles,
    // fixed-interval flag and delay.
    json.key("steps").beginArray();
    for (const std::string& step : formatSteps(profile, mode, list)) {
        json.value(step);
    }
    json.endArray();
    json.key("settings").beginObject();
    json.member("playMode", list.PlayMode).member("cycles", list.Cycles);
    json.member("fixedInterval", list.IsAutoInterval).member("delay", list.Delay);
    json.endObject();
}

}  // namespace

ScrollList& libraryOf(KeyboardProfile& profile, std::int32_t mode) {
    // Any mode other than Combo or Macro gives the emulation library.
    return mode == toInt(KeyMode::Combo)   ? profile.predefinedCombos
           : mode == toInt(KeyMode::Macro) ? profile.predefinedMacros
                                           : profile.predefinedEmus;
}

const ScrollList& libraryOf(const KeyboardProfile& profile, std::int32_t mode) {
    // The const form reuses the mutable one and hands back a const reference; the mutable one
    // itself changes nothing.
    return libraryOf(const_cast<KeyboardProfile&>(profile), mode);
}

std::string keyLine(const KeyboardProfile& profile, int layer, int keyId) {
    return std::string(layerWord(layer)) + " " + std::to_string(keyId) + " " +
           formatKeyAssignment(profile, layer, keyId);
}

std::string colourLine(const KeyboardProfile& profile, int keyId) {
    // keyColor is indexed by the key id itself, not by the id less one.
    const auto& c = profile.keyColor[keyId];
    return "colour " + std::to_string(keyId) + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " +
           std::to_string(c[2]);
}

void printKeyLines(std::ostream& out, const KeyboardProfile& profile) {
    // Layer by layer, so every first-layer line comes before any fn line.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            out << keyLine(profile, layer, keyId) << "\n";
        }
    }
}

void printColourLines(std::ostream& out, const KeyboardProfile& profile) {
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        out << colourLine(profile, keyId) << "\n";
    }
}

void printLibraryLines(std::ostream& out, const KeyboardProfile& profile) {
    for (const Library& library : kLibraries) {
        const ScrollList& entries = libraryOf(profile, library.mode);
        // Each entry line is the word, the quoted name, then the steps, as in macro "Name"
        // followed by its assignment.
        for (int i = 0; i < entries.count(); ++i) {
            out << library.word << " " << quoteText(TextCodec::utf8FromUtf16(entries.items()[i])) << " "
                << formatAssignment(profile, library.mode, 0, entries.children()[i]) << "\n";
        }
    }
}

void writeKeyJson(JsonWriter& json, const KeyboardProfile& profile, int layer, int keyId) {
    const int at = slot(keyId, layer);
    const std::int32_t mode = profile.keyMode[at];
    // Only modes 1 to kModeCount-1 that are not list modes carry a code. Mode 0, list modes and
    // out-of-range modes write code 0 and an empty caption.
    const bool codeMode = mode > 0 && mode < kModeCount && !isListMode(mode);
    json.beginObject();
    json.member("layer", layer).member("key", keyId).member("name", keyPictureName(keyId));
    // A mode outside 0 to kModeCount-1 is written as "NotSet".
    json.member("mode", mode >= 0 && mode < kModeCount ? TextCodec::utf8FromUtf16(profile.modeNamesEn[mode])
                                                       : std::string("NotSet"));
    json.member("code", codeMode ? profile.keyCode[at] : 0);
    json.member("caption", codeMode ? TextCodec::utf8FromUtf16(profile.codeCaption(profile.keyCode[at])) : "");
    json.member("text", formatKeyAssignment(profile, layer, keyId));
    if (isListMode(mode)) {
        writeListJson(json, profile, mode, profile.keyList[at]);
    } else {
        // Non-list modes still get an empty steps array, so every key object has that member; only
        // list modes add settings.
        json.key("steps").beginArray().endArray();
    }
    json.endObject();
}

void writeKeysJson(JsonWriter& json, const KeyboardProfile& profile) {
    json.key("keys").beginArray();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            writeKeyJson(json, profile, layer, keyId);
        }
    }
    json.endArray();
}

void writeColoursJson(JsonWriter& json, const KeyboardProfile& profile) {
    json.key("colours").beginArray();
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        const auto& c = profile.keyColor[keyId];
        json.beginObject().member("key", keyId).member("r", c[0]).member("g", c[1]).member("b", c[2]).endObject();
    }
    json.endArray();
}

void writeLibrariesJson(JsonWriter& json, const KeyboardProfile& profile) {
    json.key("libraries").beginObject();
    for (const Library& library : kLibraries) {
        const ScrollList& entries = libraryOf(profile, library.mode);
        json.key(library.jsonName).beginArray();
        for (int i = 0; i < entries.count(); ++i) {
            // Each entry holds its name and assignment text, then steps and settings in the same
            // form as a key in a list mode.
            json.beginObject().member("name", TextCodec::utf8FromUtf16(entries.items()[i]));
            json.member("text", formatAssignment(profile, library.mode, 0, entries.children()[i]));
            writeListJson(json, profile, library.mode, entries.children()[i]);
            json.endObject();
        }
        json.endArray();
    }
    json.endObject();
}

}  // namespace talvane68::cli

namespace talvane68::cli {

void printKeys(std::ostream& out, const KeyboardProfile& profile, bool json) {
    if (!json) {
        printKeyLines(out, profile);
        return;
    }
    // The object holds only "keys", and it is written out whole once it is closed.
    JsonWriter writer;
    writer.beginObject();
    writeKeysJson(writer, profile);
    writer.endObject();
    out << writer.text() << "\n";
}

}  // namespace talvane68::cli
