/*
 * Implements diff and apply. Both load a profile file, open the keyboard, read its keys (and its
 * colours when it has a backlight), and compare the two profiles. diff prints the differences as
 * text or JSON and exits with kExitDifferences when there are any. apply sends the whole key table
 * and the whole light table, each only when that table has a difference. Keys are compared by
 * their encoded config blocks, colours by their RGB triples.
 */
#include "cli/SyncCommands.h"

#include <algorithm>

#include "cli/Context.h"
#include "cli/KeyArguments.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileIo.h"
#include "cli/ProfileOutput.h"
#include "deviceops/KeyConfigConversion.h"
#include "hwi/KeyboardModel.h"
#include "profile/AssignmentText.h"
#include "profile/JsonWriter.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// Where a file and the keyboard differ. Keys are compared by what goes to
// the keyboard (their key definitions), so a file that holds more than the
// keyboard keeps (the press and release marks of macro steps) is the same.
struct Differences {
    std::vector<std::pair<int, int>> keys;  // layer, key id
    std::vector<int> colours;               // key ids
    bool lights = true;                     // false: the keyboard has no per-key colours
    // lights is ignored here, so a keyboard without per-key colours counts as the same when all of
    // its keys match.
    bool none() const { return keys.empty() && colours.empty(); }
};

Differences compare(const KeyboardProfile& file, const KeyboardProfile& keyboard, bool lights) {
    Differences found;
    found.lights = lights;
    // Every layer and every key id from kFirstKeyId to kLastKeyId inclusive is checked, so the
    // list comes out ordered by layer, then key.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            if (keyConfigBlockOf(file, layer, keyId) != keyConfigBlockOf(keyboard, layer, keyId)) {
                found.keys.emplace_back(layer, keyId);
            }
        }
    }
    // When lights is false this loop does not run, and colours stays empty.
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId && lights; ++keyId) {
        if (file.keyColor[keyId] != keyboard.keyColor[keyId]) {
            found.colours.push_back(keyId);
        }
    }
    return found;
}

std::string rgb(const KeyboardProfile& profile, int keyId) {
    const auto& c = profile.keyColor[keyId];
    // Example: the colour (1, 2, 3) prints as "1 2 3".
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
}

// "fn 30 file: Multimedia Mute | keyboard: NotSet", "colour 5 file: 1 2 3 | keyboard: 0 0 0"
void printDifferences(std::ostream& out, const Differences& found, const KeyboardProfile& file,
                      const KeyboardProfile& keyboard) {
    for (const auto& [layer, keyId] : found.keys) {
        out << layerWord(layer) << " " << keyId << " file: " << formatKeyAssignment(file, layer, keyId)
            << " | keyboard: " << formatKeyAssignment(keyboard, layer, keyId) << "\n";
    }
    for (const int keyId : found.colours) {
        out << "colour " << keyId << " file: " << rgb(file, keyId) << " | keyboard: " << rgb(keyboard, keyId)
            << "\n";
    }
}

void writeColour(JsonWriter& json, const KeyboardProfile& profile, int keyId) {
    const auto& c = profile.keyColor[keyId];
    json.beginObject().member("r", c[0]).member("g", c[1]).member("b", c[2]).endObject();
}

// {"same": false, "lights": true, "keys": [{"layer", "key", "file", "keyboard"}], "colours": [{"key", "file": {"r", "g",
// "b"}, "keyboard": {...}}]}
void writeDifferencesJson(std::ostream& out, const Differences& found, const KeyboardProfile& file,
                          const KeyboardProfile& keyboard) {
    JsonWriter json;
    // "same" is taken from none() before the lists are written, so it always agrees with them.
    json.beginObject().member("same", found.none()).member("lights", found.lights).key("keys").beginArray();
    for (const auto& [layer, keyId] : found.keys) {
        json.beginObject().member("layer", layer).member("key", keyId);
        json.member("file", formatKeyAssignment(file, layer, keyId));
        json.member("keyboard", formatKeyAssignment(keyboard, layer, keyId)).endObject();
    }
    json.endArray().key("colours").beginArray();
    for (const int keyId : found.colours) {
        json.beginObject().member("key", keyId).key("file");
        writeColour(json, file, keyId);
        json.key("keyboard");
        writeColour(json, keyboard, keyId);
        json.endObject();
    }
    // endArray closes the colours list and endObject closes the top object before the text is
    // taken.
    out << json.endArray().endObject().text() << "\n";
}

struct Comparison {
    std::unique_ptr<KeyboardProfile> file;
    std::unique_ptr<KeyboardProfile> keyboard;
    Differences found;
};

// Reads the file, then the keyboard's keys and colours; false after a message.
bool compareWithKeyboard(Context& context, const std::string& path, Comparison& comparison) {
    // The file is read before the keyboard is opened, so a file that fails to load never opens the
    // device.
    comparison.file = loadProfileArgument(context, path, "the keyboard was not touched");
    if (!comparison.file || !context.openKeyboard()) {
        return false;
    }
    // The same flag decides both whether the keyboard's profile is read with lights and whether
    // colours are compared.
    const bool lights = hasBacklight(context.device().DetectDeviceType());
    comparison.keyboard = readKeyboardProfile(context, lights);
    if (!comparison.keyboard) {
        return false;
    }
    comparison.found = compare(*comparison.file, *comparison.keyboard, lights);
    return true;
}

int diff(Context& context, const Args& args) {
    Comparison c;
    if (!compareWithKeyboard(context, args[0], c)) {
        return kExitFailure;
    }
    if (context.flag("--json")) {
        writeDifferencesJson(context.out(), c.found, *c.file, *c.keyboard);
    } else {
        printDifferences(context.out(), c.found, *c.file, *c.keyboard);
    }
    // The exit status separates "same" from "different" so that scripts can test it without
    // parsing the output.
    return c.found.none() ? kExitSuccess : kExitDifferences;
}

// Sends the key table when a key differs and the light table when a colour
// does; --dry-run prints the differences instead.
int apply(Context& context, const Args& args) {
    Comparison c;
    if (!compareWithKeyboard(context, args[0], c)) {
        return kExitFailure;
    }
    if (context.flag("--dry-run")) {
        // Unlike diff, --dry-run prints the text form and exits with success even when something
        // differs.
        printDifferences(context.out(), c.found, *c.file, *c.keyboard);
        return kExitSuccess;
    }
    // The whole file profile is sent, not only the keys that differ.
    if (!c.found.keys.empty() && !writeProfileKeys(context, *c.file)) {
        return kExitFailure;
    }
    if (!c.found.colours.empty()) {
        const LightArea area = lightAreaOf(*c.file);
        // values starts zeroed, so any entries the area does not cover are sent as zero.
        LightValues values{};
        std::copy(area.begin(), area.end(), values.begin());
        if (!writeLightTable(context, values)) {
            return kExitFailure;
        }
    }
    // This summary is printed only after both writes succeed; a failed write has already returned.
    context.out() << "keys: " << c.found.keys.size() << " differed"
                  << (c.found.keys.empty() ? ", nothing sent" : ", key table sent") << "\n";
    if (!c.found.lights) {
        context.out() << "colours: this keyboard has no per-key colours\n";
    } else {
        context.out() << "colours: " << c.found.colours.size() << " differed"
                      << (c.found.colours.empty() ? ", nothing sent" : ", light table sent") << "\n";
    }
    return kExitSuccess;
}

}  // namespace

void addSyncCommands(CommandTable& table) {
    table.add({"diff", "FILE.prf",
               "print every key and colour where the keyboard and the file differ (exit status 3 when any)", 1, 1,
               diff, {}, {"--json"}});
    table.add({"apply", "FILE.prf", "write the file's keys and colours to the keyboard, each table only if it differs",
               1, 1, apply, {}, {"--dry-run"}});
}

}  // namespace talvane68::cli
