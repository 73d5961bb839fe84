#pragma once

// KeyboardProfile: the program's whole working configuration. There is one,
// owned by the application for the whole run; windows receive it by
// reference and worker threads as their parameter, and all of them read and
// write its fields directly. Nothing in it is saved automatically.
// The part a profile file holds (key assignments, colours, libraries) is its
// ProfileData base.

#include <array>
#include <cstdint>
#include <string>

#include "hwi/KeyboardModel.h"
#include "hwi/Talvane68HWI.h"
#include "keys/DefaultKeyCodes.h"
#include "keys/KeyCatalogue.h"
#include "keys/ScrollList.h"
#include "profile/KeptContent.h"
#include "profile/KeyMode.h"
#include "profile/ProfileData.h"

namespace talvane68 {

class KeyboardProfile : public ProfileData {
public:
    KeyboardProfile() = default;
    KeyboardProfile(const KeyboardProfile&) = delete;  // it owns the device
    KeyboardProfile& operator=(const KeyboardProfile&) = delete;

    // Interface language, "zh-CN" or "en-US"; empty until buildKeyTables.
    std::string language;
    // Keyboard type from CVrelHWI::DetectDeviceType (0..3).
    std::int32_t deviceType = 0;
    // 1 once keys were written to or read from the keyboard: the exit
    // command then asks whether to save a profile.
    std::int32_t askSaveOnExit = 0;
    // Set once this run has read the keyboard's keys, loaded a profile file
    // or written the keys: from then on a write replaces nothing the user
    // has not had in front of them.
    bool keyTableKnown = false;
    // Outcome of the last DeviceOperation::CheckKeys: true when the
    // keyboard held the default key table (or no key settings at all).
    bool keyboardHoldsDefaults = false;
    // What was last written to or read from the keyboard, or saved to or
    // loaded from a file: edits since then exist nowhere else.
    KeptContent kept;
    // English name of each virtual-key code (0..511).
    KeyNameMap keyNames;
    // Key function code of each virtual-key code, and the inverse.
    CodeTable vkToCode{};
    CodeTable codeToVk{};
    // Captions of the nine KeyMode values.
    ModeNames modeNamesZh;
    ModeNames modeNamesEn;
    // Key whose assignment window is open, and the layer shown and edited.
    std::int32_t editKeyId = 0;
    std::int32_t currentLayer = 0;
    // Keys selected in the backlight window.
    std::array<bool, kKeyRows> lightSelected{};
    // The one way to the keyboard.
    CVrelHWI device;
    // Window that workers post WM_DEVICE_PROGRESS and WM_DEVICE_DONE to.
    WindowHandle progressWindow = nullptr;
    // Firmware file chosen in the firmware update window.
    std::u16string firmwarePath;

    // Fills keyNames, vkToCode, codeToVk and the mode captions, and sets the
    // language to "zh-CN". Run once at start-up.
    void buildKeyTables();
    // Empties the predefined lists (7, 5 and 7 rows) and gives every key on
    // both layers its DefaultKeyCodes code, with the mode modeForCode gives
    // and an empty list. Colours, language and the rest stay as they are.
    void restoreDefaults();
    // The same with another table of defaults (defaultKeyCodesFor a type).
    void restoreDefaults(const DefaultKeyTable& defaults);
    // Caption of a key function code, or "-- --" when it has none.
    std::u16string codeCaption(std::int64_t code) const;
    // List text of a key event (see keyEventText in the catalogue).
    std::u16string keyEventText(std::int64_t eventCode, bool withArrows) const;
    // Caption of a KeyMode value in the current language (English unless
    // it is "zh-CN"); empty for a value outside 0..8.
    std::u16string modeCaption(std::int32_t mode) const;
    // The mode a key function code belongs to.
    static KeyMode modeForCode(std::int64_t code);
};

}  // namespace talvane68
