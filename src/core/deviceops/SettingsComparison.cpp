/*
 * Compares two profiles position by position through their key configuration blocks, then, only
 * when lights is set, through their per-key colours. Each position that differs is collected in
 * loop order.
 */
#include "deviceops/SettingsComparison.h"

#include "deviceops/KeyConfigConversion.h"

namespace talvane68 {

SettingsDifferences compareSettings(const KeyboardProfile& a, const KeyboardProfile& b, bool lights) {
    SettingsDifferences found;
    found.lights = lights;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            if (keyConfigBlockOf(a, layer, keyId) != keyConfigBlockOf(b, layer, keyId)) {
                found.keys.emplace_back(layer, keyId);
            }
        }
    }
    // The lights test sits in the loop condition, so with lights false no colour is read and
    // colours stays empty.
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId && lights; ++keyId) {
        if (a.keyColor[keyId] != b.keyColor[keyId]) {
            found.colours.push_back(keyId);
        }
    }
    return found;
}

}  // namespace talvane68
