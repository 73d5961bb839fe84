#pragma once

// The four exchanges between the profile and the keyboard. Each converts
// (see KeyConfigConversion.h), calls the device library on the profile's
// device, and returns whether the library's transfer succeeded. They wait
// for nothing and post nothing themselves; the library posts the key
// transfers' WM_DEVICE_PROGRESS to the given window.

#include "hwi/Messaging.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

// Empties the device's key table, stores the block of every key and layer
// that has an assignment, and sends the table. The result is the send's;
// on success the profile's keyTableKnown is set and its key assignments
// count as kept.
bool writeKeysToDevice(KeyboardProfile& profile, WindowHandle window);
// The same through another, already opened, device object (talvane68ctl
// keeps its own).
bool writeKeysToDevice(const KeyboardProfile& profile, CVrelHWI& device, WindowHandle window);

// Reads the keyboard's key table and sets every key's assignment on both
// layers from it, sets keyTableKnown and keeps the key assignments (kept).
// When the read fails the profile is left as it was and the result is false.
bool readKeysFromDevice(KeyboardProfile& profile, WindowHandle window);
// The same through another device object (the firmware backup reads into a
// profile of its own).
bool readKeysFromDevice(KeyboardProfile& profile, CVrelHWI& device, WindowHandle window);

// Reads the key table and then the light table, and only when both reads
// succeed (and no cancel came meanwhile) sets the key assignments and the
// colours from them and keeps both. Otherwise the profile is left as it was
// and the result is false.
bool readKeysAndLightsFromDevice(KeyboardProfile& profile, WindowHandle window);

// Reads the keyboard's key table into the device only and sets the
// profile's keyboardHoldsDefaults to whether every key on both layers holds
// the default of the keyboard's type (defaultKeyCodesFor(deviceType)), or
// every key is unset. The profile's assignments are not touched. False when
// the read fails.
bool checkKeyboardHoldsDefaults(KeyboardProfile& profile, WindowHandle window);

// Sends the colours of keys 1..69 and reads the table back to confirm it:
// true (and the colours kept) when the keyboard then holds them.
bool writeLightsToDevice(KeyboardProfile& profile);

// Reads the light table into the colours of keys 1..69 and keeps them
// (kept). When the read fails
// the colours are left as they were and the result is false.
bool readLightsFromDevice(KeyboardProfile& profile);
bool readLightsFromDevice(KeyboardProfile& profile, CVrelHWI& device);

}  // namespace talvane68
