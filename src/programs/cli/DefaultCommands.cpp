/*
 * Registers two commands built on defaultProfile(). defaults prints every key's factory assignment
 * through printKeys, as JSON with --json. write-defaults opens the keyboard and sends that same
 * profile's keys with writeProfileKeys, returning 1 when opening or writing fails.
 */
#include "cli/DefaultCommands.h"

#include <memory>

#include "cli/Context.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileOutput.h"
#include "profile/KeyboardProfile.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// One line per key and layer, as show prints them: "first 1 Single ESC".
int defaults(Context& context, const Args&) {
    printKeys(context.out(), *defaultProfile(), context.flag("--json"));
    return 0;
}

int writeDefaults(Context& context, const Args&) {
    // The default profile is built before the keyboard is opened, so a failure here happens with
    // nothing sent.
    const auto profile = defaultProfile();
    if (!context.openKeyboard()) {
        return 1;
    }
    return writeProfileKeys(context, *profile) ? 0 : 1;
}

}  // namespace

void addDefaultCommands(CommandTable& table) {
    table.add({"defaults", "", "print the default assignment of every key on both layers", 0, 0, defaults, {},
               {"--json"}});
    table.add({"write-defaults", "", "write the default assignment of every key to the keyboard", 0, 0,
               writeDefaults});
}

}  // namespace talvane68::cli
