/*
 * Fills the profile's lookup tables, resets assignments from a table of defaults, and maps
 * function codes to modes and captions. restoreDefaults takes each key's mode from modeForCode, so
 * mode and code agree after a reset. codeCaption and keyEventText forward to the catalogue
 * functions with this profile's tables.
 */
#include "profile/KeyboardProfile.h"

#include "language/InterfaceLanguage.h"

namespace talvane68 {

namespace {

// Empties the list and sets how many rows it shows. The libraries get their view size back here,
// while key lists are only cleared.
void resetList(ScrollList& list, std::int32_t sizeOfView) {
    list.clear();
    list.SizeOfView = sizeOfView;
}

}  // namespace

void KeyboardProfile::buildKeyTables() {
    talvane68::buildKeyTables(keyNames, vkToCode, codeToVk, modeNamesZh, modeNamesEn);
    language = "zh-CN";
}

void KeyboardProfile::restoreDefaults() {
    restoreDefaults(DefaultKeyCodes);
}

void KeyboardProfile::restoreDefaults(const DefaultKeyTable& defaults) {
    resetList(predefinedMacros, kMacroViewSize);
    resetList(predefinedCombos, kComboViewSize);
    resetList(predefinedEmus, kEmulationViewSize);
    // keyId starts at 0, so row 0, which holds no key, also receives defaults[0]. All kKeyRows × 2
    // slots are written.
    for (int keyId = 0; keyId < kKeyRows; ++keyId) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int index = slot(keyId, layer);
            keyCode[index] = defaults[keyId][layer];
            keyList[index].clear();  // keeps its SizeOfView
            // The mode follows the code. Code 112 gives Multimedia (108..125), and the list is
            // emptied whatever the mode.
            keyMode[index] = toInt(modeForCode(keyCode[index]));
        }
    }
}

std::u16string KeyboardProfile::codeCaption(std::int64_t code) const {
    return talvane68::codeCaption(keyNames, codeToVk, code);
}

std::u16string KeyboardProfile::keyEventText(std::int64_t eventCode, bool withArrows) const {
    return talvane68::keyEventText(keyNames, eventCode, withArrows);
}

std::u16string KeyboardProfile::modeCaption(std::int32_t mode) const {
    // Out-of-range values give an empty caption instead of indexing past the caption tables.
    if (mode < 0 || mode >= kModeCount) {
        return {};
    }
    return languageOf(language) == Language::Chinese ? modeNamesZh[mode] : modeNamesEn[mode];
}

KeyMode KeyboardProfile::modeForCode(std::int64_t code) {
    // 160, the extra key beside the left Shift, lies in the function range
    // but is an ordinary key.
    if (code == 160) {
        return KeyMode::Single;
    }
    if (code == 0) {
        return KeyMode::NotSet;
    }
    if (code >= 75 && code <= 77) {
        return KeyMode::Power;
    }
    if (code < 108) {
        return KeyMode::Single;
    }
    if (code <= 125) {
        return KeyMode::Multimedia;
    }
    if (code <= 134) {
        return KeyMode::Mouse;
    }
    if (code <= 199) {
        return KeyMode::Function;
    }
    return KeyMode::Single;
}

}  // namespace talvane68
