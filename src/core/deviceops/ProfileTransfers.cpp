/*
 * Moves key assignments and colours between a KeyboardProfile and a CVrelHWI device object,
 * converting through keyConfigBlockOf/applyKeyConfigBlock and lightAreaOf/applyLightArea. The
 * overloads without a device use profile.device and, on success, mark the transferred parts as
 * kept. The overloads that take a device serve device objects other than the profile's. Each read
 * has two steps: a library read from the keyboard into the device object, then one
 * getKeyConfiguration call per key and layer. The profile changes only after that library read has
 * succeeded.
 */
#include "deviceops/ProfileTransfers.h"

#include <algorithm>
#include <vector>

#include "deviceops/KeyConfigConversion.h"

namespace talvane68 {

namespace {

// Room for the longest definition the library can hold, so that every
// getKeyConfiguration fits.
constexpr std::size_t kKeyBlockCapacity = 65536;

}  // namespace

bool writeKeysToDevice(KeyboardProfile& profile, WindowHandle window) {
    // The device overload takes a const profile and marks nothing, so keyTableKnown and kept are
    // updated here, and only when the send succeeded.
    const bool ok = writeKeysToDevice(profile, profile.device, window);
    if (ok) {
        profile.keyTableKnown = true;
        profile.kept.keep(profile, KeptContent::Part::KeyAssignments);
    }
    return ok;
}

bool writeKeysToDevice(const KeyboardProfile& profile, CVrelHWI& device, WindowHandle window) {
    // Only keys with a non-empty block are stored after prepare, so a NotSet key or a key with an
    // empty list goes out as whatever prepare left in the table.
    device.prepare();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            std::vector<int> block = keyConfigBlockOf(profile, layer, keyId);
            if (!block.empty()) {
                device.setKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
            }
        }
    }
    return device.writeKeyConfigurationToDev(window);
}

bool readKeysFromDevice(KeyboardProfile& profile, WindowHandle window) {
    return readKeysFromDevice(profile, profile.device, window);
}

namespace {

// Sets every key's assignment from the key table the device read last.
void takeKeyTable(KeyboardProfile& profile, CVrelHWI& device) {
    std::vector<int> block(kKeyBlockCapacity);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            // Each key's read starts from zeros, so a count that reaches past what the library
            // wrote reads 0s, not the previous key's codes. The full capacity is passed, so
            // applyKeyConfigBlock cuts counts only at this length.
            std::fill(block.begin(), block.end(), 0);
            device.getKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
            applyKeyConfigBlock(profile, layer, keyId, block);
        }
    }
    profile.keyTableKnown = true;
    profile.kept.keep(profile, KeptContent::Part::KeyAssignments);
}

bool readLightArea(CVrelHWI& device, LightArea& area) {
    // Short-circuit: getKeyboardLightArea runs only after the keyboard's table was read into the
    // device.
    return device.readKeyLightFromDev() && device.getKeyboardLightArea(area.data());
}

void takeLightArea(KeyboardProfile& profile, const LightArea& area) {
    applyLightArea(profile, area);
    profile.kept.keep(profile, KeptContent::Part::Colours);
}

}  // namespace

bool readKeysFromDevice(KeyboardProfile& profile, CVrelHWI& device, WindowHandle window) {
    if (!device.readKeyDefinationFromDev(window)) {
        return false;
    }
    takeKeyTable(profile, device);
    return true;
}

bool readKeysAndLightsFromDevice(KeyboardProfile& profile, WindowHandle window) {
    CVrelHWI& device = profile.device;
    LightArea area{};
    // Both tables are read before either reaches the profile; a read cut
    // short by Cancel takes nothing either.
    if (!device.readKeyDefinationFromDev(window) || !readLightArea(device, area) || device.isCancelled()) {
        return false;
    }
    takeKeyTable(profile, device);
    takeLightArea(profile, area);
    return true;
}

bool checkKeyboardHoldsDefaults(KeyboardProfile& profile, WindowHandle window) {
    if (!profile.device.readKeyDefinationFromDev(window)) {
        return false;
    }
    // A keyboard is compared with the defaults of its own type.
    KeyboardProfile defaults;
    // This is a separate profile, so the caller's assignments stay untouched.
    defaults.restoreDefaults(defaultKeyCodesFor(profile.deviceType));
    // {0, 0} is a normal block with count 0, which is what an unset key reads back as. A default
    // that keyConfigBlockOf leaves empty is therefore compared as this.
    const std::vector<int> unset{0, 0};
    bool allDefault = true;
    bool allUnset = true;
    std::vector<int> block(kKeyBlockCapacity);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            std::fill(block.begin(), block.end(), 0);
            profile.device.getKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
            // A block's counts lie inside its head, so equal heads of the
            // expected length mean equal definitions.
            std::vector<int> expected = keyConfigBlockOf(defaults, layer, keyId);
            if (expected.empty()) {
                expected = unset;
            }
            // std::equal reads only expected.size() elements of the 65536-element block. For
            // example, expected {0, 1, 4} matches a read block {0, 1, 4, 0, ...}.
            allDefault = allDefault && std::equal(expected.begin(), expected.end(), block.begin());
            allUnset = allUnset && std::equal(unset.begin(), unset.end(), block.begin());
        }
    }
    // Both flags are false after one key that fits neither case.
    profile.keyboardHoldsDefaults = allDefault || allUnset;
    return true;
}

bool writeLightsToDevice(KeyboardProfile& profile) {
    LightArea area = lightAreaOf(profile);
    // The colours count as kept only when the library reports success.
    if (!profile.device.setKeyboardLightArea(area.data())) {
        return false;
    }
    profile.kept.keep(profile, KeptContent::Part::Colours);
    return true;
}

bool readLightsFromDevice(KeyboardProfile& profile) {
    return readLightsFromDevice(profile, profile.device);
}

bool readLightsFromDevice(KeyboardProfile& profile, CVrelHWI& device) {
    LightArea area{};
    if (!readLightArea(device, area)) {
        return false;
    }
    takeLightArea(profile, area);
    return true;
}

}  // namespace talvane68
