/*
 * Moves key assignments and key colours between a KeyboardProfile and the device library. The
 * write functions turn each slot into a block and store it, then send everything at once. The read
 * functions first fetch the whole table from the keyboard and only then copy it into the profile
 * slot by slot, so a failed fetch leaves the profile untouched. The forms without a device
 * argument use the profile's own device.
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
    return writeKeysToDevice(profile, profile.device, window);
}

bool writeKeysToDevice(const KeyboardProfile& profile, CVrelHWI& device, WindowHandle window) {
    device.prepare();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Both layers are covered, with keys kFirstKeyId through kLastKeyId inclusive.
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

bool readKeysFromDevice(KeyboardProfile& profile, CVrelHWI& device, WindowHandle window) {
    if (!device.readKeyDefinationFromDev(window)) {
        return false;
    }
    std::vector<int> block(kKeyBlockCapacity);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            // One buffer serves every slot and is zeroed before each fetch, so values left by a
            // longer earlier definition cannot show through a shorter one.
            std::fill(block.begin(), block.end(), 0);
            device.getKeyConfiguration(layer, keyId, block.data(), static_cast<int>(block.size()));
            applyKeyConfigBlock(profile, layer, keyId, block);
        }
    }
    return true;
}

bool writeLightsToDevice(KeyboardProfile& profile) {
    // The colours are converted from the profile and handed to the library as a raw pointer; the
    // result is the library's.
    LightArea area = lightAreaOf(profile);
    return profile.device.setKeyboardLightArea(area.data());
}

bool readLightsFromDevice(KeyboardProfile& profile) {
    return readLightsFromDevice(profile, profile.device);
}

bool readLightsFromDevice(KeyboardProfile& profile, CVrelHWI& device) {
    if (!device.readKeyLightFromDev()) {
        return false;
    }
    LightArea area{};
    // Returns false with the colours unchanged when the table was read but the area could not be
    // fetched from it.
    if (!device.getKeyboardLightArea(area.data())) {
        return false;
    }
    applyLightArea(profile, area);
    return true;
}

}  // namespace talvane68
