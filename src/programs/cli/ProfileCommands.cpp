/*
 * Registers read-keys, write-keys and write-lights. read-keys opens the keyboard, reads keys and
 * lights over the default profile and saves the result. The two write commands load the profile
 * first and open the keyboard only once it has loaded. They then send either its key assignments
 * or its colours. Each returns a success or failure status, with the message already given by the
 * helper that failed.
 */
#include "cli/ProfileCommands.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/Context.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileIo.h"
#include "deviceops/ProfileTransfers.h"
#include "deviceops/KeyConfigConversion.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

std::unique_ptr<KeyboardProfile> loadedProfile(Context& context, const std::string& path) {
    // Every load failure message ends by saying the keyboard was not touched, which holds because
    // callers load before they open the keyboard.
    return loadProfileArgument(context, path, "the keyboard was not touched");
}

// The keyboard's keys and lights over the defaults, saved ("-": standard output).
int readKeys(Context& context, const Args& args) {
    if (!context.openKeyboard()) {
        return kExitFailure;
    }
    // true makes the light table be read as well as the keys.
    const auto profile = readKeyboardProfile(context, true);
    if (!profile || !saveProfileArgument(context, *profile, args[0])) {
        return kExitFailure;
    }
    return kExitSuccess;
}

int writeKeys(Context& context, const Args& args) {
    const auto profile = loadedProfile(context, args[0]);
    if (!profile || !context.openKeyboard()) {
        return 1;
    }
    return writeProfileKeys(context, *profile) ? 0 : 1;
}

int writeLights(Context& context, const Args& args) {
    const auto profile = loadedProfile(context, args[0]);
    if (!profile || !context.openKeyboard()) {
        return 1;
    }
    const LightArea area = lightAreaOf(*profile);
    LightValues values{};
    // The profile's light area is copied element by element into the table sent to the keyboard.
    std::copy(area.begin(), area.end(), values.begin());
    return writeLightTable(context, values) ? 0 : 1;
}

bool isProfile(const Args& args) {
    // Given only to write-lights; true when the file argument ends in .prf.
    return hasExtension(args[0], ".prf");
}

}  // namespace

void addProfileCommands(CommandTable& table) {
    table.add({"read-keys", "FILE.prf",
               "read the keyboard's keys and lights into the default profile and save it as FILE.prf", 1, 1,
               readKeys});
    table.add({"write-keys", "FILE.prf", "write the key assignments of a profile to the keyboard", 1, 1,
               writeKeys});
    table.add({"write-lights", "FILE.prf", "write the key colours of a profile to the keyboard", 1, 1,
               writeLights, isProfile});
}

}  // namespace talvane68::cli
