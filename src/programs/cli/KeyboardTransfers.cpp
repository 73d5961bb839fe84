/*
 * Wraps the device object's key table and light table transfers. Each one runs the exchange and,
 * for key tables, closes the progress report. On failure it gives a message through failExchange
 * and returns false, so callers only need to check the result.
 */
#include "cli/KeyboardTransfers.h"

#include "deviceops/ProfileTransfers.h"

namespace talvane68::cli {

bool readKeyTable(Context& context) {
    const bool ok =
        context.device().readKeyDefinationFromDev(context.progress("reading keys", kKeyTableSlots, 1));
    // Progress is ended whether or not the transfer worked, and before any failure message.
    context.endProgress();
    if (!ok) {
        context.failExchange("reading the key table failed");
    }
    return ok;
}

bool writeKeyTable(Context& context) {
    const bool ok =
        context.device().writeKeyConfigurationToDev(context.progress("writing keys", kKeyTableSlots, 1));
    context.endProgress();
    if (!ok) {
        context.failExchange("writing the key table failed");
    }
    return ok;
}

std::unique_ptr<KeyboardProfile> defaultProfile() {
    auto profile = std::make_unique<KeyboardProfile>();
    profile->buildKeyTables();
    profile->language = "en-US";
    profile->restoreDefaults();
    return profile;
}

bool writeProfileKeys(Context& context, KeyboardProfile& profile) {
    const bool ok =
        writeKeysToDevice(profile, context.device(), context.progress("writing keys", kKeyTableSlots, 1));
    context.endProgress();
    if (!ok) {
        context.failExchange("writing the key table failed");
    }
    return ok;
}

bool readLightTable(Context& context, LightValues& values) {
    if (!context.device().readKeyLightFromDev()) {
        context.failExchange("reading the light table failed");
        return false;
    }
    // The table is copied out of the device object only after a successful read.
    context.device().getKeyboardLightArea(values.data());
    return true;
}

bool writeLightTable(Context& context, const LightValues& values) {
    // The call is given the copy's buffer, so the caller's values are never passed to it.
    LightValues sent = values;
    if (!context.device().setKeyboardLightArea(sent.data())) {
        context.failExchange("writing the light table failed");
        return false;
    }
    return true;
}

}  // namespace talvane68::cli
