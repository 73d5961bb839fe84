/*
 * Checks that an operation value is one of the known operations and runs the matching transfer on
 * a profile. The key or light transfer is chosen from the operation and the keyboard's backlight;
 * for RestoreSettings, a source profile's tables are written to this profile's device.
 */
#include "deviceops/DeviceOperation.h"

#include "deviceops/ProfileTransfers.h"
#include "hwi/Talvane68HWI.h"

namespace talvane68 {

// The switch has no default, so a value cast from any other number falls through to the false
// below.
bool isDeviceOperation(DeviceOperation operation) {
    switch (operation) {
        case DeviceOperation::WriteKeys:
        case DeviceOperation::ReadKeys:
        case DeviceOperation::WriteLights:
        case DeviceOperation::ReadLights:
        case DeviceOperation::CheckKeys:
        case DeviceOperation::RestoreSettings:
            return true;
    }
    return false;
}

bool performDeviceOperation(KeyboardProfile& profile, DeviceOperation operation,
                            const KeyboardProfile* source) {
    // Refuses before touching the device: an unknown value, or RestoreSettings with no source to
    // copy from, returns false and posts nothing.
    if (!isDeviceOperation(operation) ||
        (operation == DeviceOperation::RestoreSettings && source == nullptr)) {
        return false;
    }
    bool ok = false;
    switch (operation) {
        case DeviceOperation::WriteKeys:
            ok = writeKeysToDevice(profile, profile.progressWindow);
            break;
        case DeviceOperation::ReadKeys:
            // A keyboard with a backlight has both tables read in one transfer; others have only
            // the key table read.
            ok = hasBacklight(profile.deviceType)
                     ? readKeysAndLightsFromDevice(profile, profile.progressWindow)
                     : readKeysFromDevice(profile, profile.progressWindow);
            break;
        case DeviceOperation::WriteLights:
            ok = writeLightsToDevice(profile);
            // The light transfers post no progress of their own, so the full bar is posted after
            // them whether they succeeded or not.
            postMessage(profile.progressWindow, WM_DEVICE_PROGRESS, kLightsProgress, 0);
            break;
        case DeviceOperation::ReadLights:
            ok = readLightsFromDevice(profile);
            postMessage(profile.progressWindow, WM_DEVICE_PROGRESS, kLightsProgress, 0);
            break;
        case DeviceOperation::CheckKeys:
            ok = checkKeyboardHoldsDefaults(profile, profile.progressWindow);
            break;
        case DeviceOperation::RestoreSettings:
            // Keys are written first; the lights are written only when the key write succeeded and
            // the keyboard has a backlight.
            ok = writeKeysToDevice(*source, profile.device, profile.progressWindow) &&
                 (!hasBacklight(profile.deviceType) || writeLightsToDevice(*source, profile.device));
            break;
    }
    return ok;
}

}  // namespace talvane68
