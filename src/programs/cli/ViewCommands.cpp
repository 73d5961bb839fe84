/*
 * Implements show, functions and keys. show loads a profile file and prints its keys, colours and
 * library entries, either as text lines or as one JSON object. functions lists every code with its
 * name for five modes, taken from the default profile. keys lists each key id with its name on the
 * keyboard picture. None of these commands opens the keyboard.
 */
#include "cli/ViewCommands.h"

#include "cli/Context.h"
#include "cli/KeyArguments.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileIo.h"
#include "cli/ProfileOutput.h"
#include "profile/AssignmentText.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// Every key and layer, then the colours, then the library entries.
int show(Context& context, const Args& args) {
    const auto profile = loadProfileArgument(context, args[0], "nothing was shown");
    if (!profile) {
        return kExitFailure;
    }
    // In JSON form the three writers add members to one object, in the same order as the text
    // form.
    if (context.flag("--json")) {
        JsonWriter json;
        json.beginObject();
        writeKeysJson(json, *profile);
        writeColoursJson(json, *profile);
        writeLibrariesJson(json, *profile);
        json.endObject();
        context.out() << json.text() << "\n";
        return kExitSuccess;
    }
    printKeyLines(context.out(), *profile);
    printColourLines(context.out(), *profile);
    printLibraryLines(context.out(), *profile);
    return kExitSuccess;
}

// "Multimedia 112 Mute": every function of the code modes, by mode and code.
int functions(Context& context, const Args&) {
    // Mode names and function tables come from the default profile, so this command needs no file
    // argument.
    const auto profile = defaultProfile();
    for (const KeyMode mode : {KeyMode::Single, KeyMode::Multimedia, KeyMode::Mouse, KeyMode::Function,
                               KeyMode::Power}) {
        // Mode names are stored as UTF-16 and converted to UTF-8 for output.
        const std::string word = TextCodec::utf8FromUtf16(profile->modeNamesEn[toInt(mode)]);
        for (const auto& [code, name] : functionsOfMode(*profile, toInt(mode))) {
            context.out() << word << " " << code << " " << name << "\n";
        }
    }
    return kExitSuccess;
}

// "1 ESC": the key ids with their names on the keyboard picture.
int keys(Context& context, const Args&) {
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        const std::string name = keyPictureName(keyId);
        // Ids without a picture name are still listed, so the output covers the whole id range
        // with no gaps.
        context.out() << keyId << " " << (name.empty() ? "(not on the picture)" : name) << "\n";
    }
    return kExitSuccess;
}

}  // namespace

void addViewCommands(CommandTable& table) {
    table.add({"show", "FILE.prf", "print a profile's keys (assignment text), colours and library entries", 1, 1,
               show, {}, {"--json"}});
    table.add({"functions", "", "list every function a key can be given: mode, code, name", 0, 0, functions});
    table.add({"keys", "", "list the key ids 1..69 with their names on the keyboard picture", 0, 0, keys});
}

}  // namespace talvane68::cli
