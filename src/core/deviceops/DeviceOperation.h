#pragma once

// The device operations the progress window runs, free of any window and
// thread: DeviceOperationWorker runs them on its own thread.

#include "hwi/Messaging.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

// The operation a progress window is opened with (the numbers are those the
// windows have always used). CheckKeys reads the keyboard's key table
// without touching the profile's assignments and records in
// keyboardHoldsDefaults whether it held the defaults; the main window runs
// it before the first write of a run.
enum class DeviceOperation : int { WriteKeys = 1, ReadKeys = 3, WriteLights = 4, ReadLights = 5, CheckKeys = 6 };

// wParam of WM_DEVICE_DONE: 0 when the exchange succeeded, 1 when it failed.
constexpr WParam kDeviceDoneOk = 0;
constexpr WParam kDeviceDoneFailed = 1;
// WM_DEVICE_PROGRESS value the light operations post (the full bar).
constexpr WParam kLightsProgress = 150;

// True when operation is one of the above (a value cast from another
// number is not).
bool isDeviceOperation(DeviceOperation operation);

// Runs the transfer of the operation (ReadKeys on a keyboard of type 1 reads
// the light table too, so the profile holds all the keyboard holds, and
// takes neither table unless both were read); the
// light operations then post
// WM_DEVICE_PROGRESS 150 to progressWindow (the key transfers post their
// slots themselves). Returns whether the transfer succeeded; an unknown
// operation returns false and posts nothing.
bool performDeviceOperation(KeyboardProfile& profile, DeviceOperation operation);

}  // namespace talvane68
