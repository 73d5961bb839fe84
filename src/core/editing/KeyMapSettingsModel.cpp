#include "editing/KeyMapSettingsModel.h"

#include <algorithm>

#include "profile/KeyboardProfile.h"

namespace talvane68 {

namespace {

bool validKey(int keyId, int layer) {
    return keyId >= kFirstKeyId && keyId <= kLastKeyId && layer >= 0 && layer < kLayerCount;
}

// A bar over a list of count items showing rowsShown rows; its position is the
// selected item, so that the first scroll moves on from there.
ScrollBarState listBar(int x, int y, int height, int count, int rowsShown, std::int64_t selected) {
    ScrollBarState bar;
    bar.shown = true;
    bar.x = x;
    bar.y = y;
    bar.width = 50;
    bar.height = height;
    bar.maximum = count + rowsShown - 1;
    bar.page = rowsShown;
    bar.position = static_cast<int>(std::clamp<std::int64_t>(selected, 0, std::max(count - 1, 0)));
    return bar;
}

}  // namespace

void KeyMapSettingsModel::open(const KeyboardProfile& profile) {
    renaming = capturingSingle = recordingCombo = recordingMacro = recordingEmu = editingDelay = false;
    lastEventCode = capturedVk = multimediaCode = mouseCode = functionCode = powerCode = -1;

    combos = profile.predefinedCombos;
    combos.SizeOfView = kComboViewSize;
    macros = profile.predefinedMacros;
    macros.SizeOfView = kMacroViewSize;
    emus = profile.predefinedEmus;
    emus.SizeOfView = kEmulationViewSize;
    for (int p : {kPageSingle, kPageMacro, kPageEmulation}) {
        loadSteps(p);
    }

    singleMode = 1;
    const int key = profile.editKeyId;
    const int layer = profile.currentLayer;
    if (!validKey(key, layer)) {
        showPage(kPageSingle);
        return;
    }
    const int s = slot(key, layer);
    const int c = profile.keyCode[s];
    switch (static_cast<KeyMode>(profile.keyMode[s])) {
        case KeyMode::Single:
            capturedVk = tableEntry(profile.codeToVk, c);
            showPage(kPageSingle);
            break;
        case KeyMode::Combo:
            singleMode = 0;
            selectKeyList(kPageSingle, profile.keyList[s]);
            showPage(kPageSingle);
            break;
        case KeyMode::Macro:
            selectKeyList(kPageMacro, profile.keyList[s]);
            showPage(kPageMacro);
            break;
        case KeyMode::Emulation:
            selectKeyList(kPageEmulation, profile.keyList[s]);
            showPage(kPageEmulation);
            break;
        case KeyMode::Multimedia:
            multimediaCode = c;
            showPage(kPageMultimedia);
            break;
        case KeyMode::Mouse:
            mouseCode = c;
            showPage(kPageMouse);
            break;
        case KeyMode::Function:
            functionCode = c;
            showPage(kPageFunction);
            break;
        case KeyMode::Power:
            powerCode = c;
            showPage(kPagePower);
            break;
        default:
            showPage(kPageSingle);
            break;
    }
}

void KeyMapSettingsModel::selectKeyList(int listPage, const ScrollList& keyList) {
    library(listPage)->selectOrAppend(keyList);
    loadSteps(listPage);
}

void KeyMapSettingsModel::showPage(int p) {
    page = std::clamp(p, kPageSingle, kPagePower);
}

PageControls KeyMapSettingsModel::pageControls() const {
    PageControls c;
    switch (page) {
        case kPageSingle:
            c.comboKeys = {true, true};
            c.left = listBar(369, 177, 80, combos.count(), 5, combos.selectedIndex());
            c.right = {false, 545, 177, 50, 80, 0, 0, 5, 0};
            break;
        case kPageMacro:
            c.count = {true, true};
            c.interval = {true, false};
            c.left = listBar(183, 152, 101, macros.count(), 7, macros.selectedIndex());
            c.right = listBar(362, 152, 101, macroSteps.count(), 7, macroSteps.selectedIndex());
            c.left.width = c.right.width = 15;
            break;
        case kPageEmulation:
            c.count = {true, true};
            c.left = listBar(181, 115, 126, emus.count(), 7, emus.selectedIndex());
            c.right = listBar(357, 115, 126, emuSteps.count(), 7, emuSteps.selectedIndex());
            break;
        default:
            break;
    }
    return c;
}

int* KeyMapSettingsModel::chosenCode(int functionPage) {
    switch (functionPage) {
        case kPageMultimedia:
            return &multimediaCode;
        case kPageMouse:
            return &mouseCode;
        case kPageFunction:
            return &functionCode;
        case kPagePower:
            return &powerCode;
        default:
            return nullptr;
    }
}

const int* KeyMapSettingsModel::chosenCode(int functionPage) const {
    return const_cast<KeyMapSettingsModel*>(this)->chosenCode(functionPage);
}

void KeyMapSettingsModel::clickFunction(int functionPage, int code) {
    if (int* chosen = chosenCode(functionPage)) {
        *chosen = *chosen == code ? -1 : code;
    }
}

void KeyMapSettingsModel::clickSingleChoice(bool) {
    // Either button flips the mode: a click on the active one picks the other.
    singleMode = singleMode == 1 ? 0 : 1;
}

bool KeyMapSettingsModel::toggleSingleCapture() {
    if (singleMode != 1) {
        return false;
    }
    capturingSingle = !capturingSingle;
    if (capturingSingle) {
        keyDown.fill(0);
        lastEventCode = -1;
    }
    lastEventTime = 0;
    return capturingSingle;
}

void KeyMapSettingsModel::stopSingleCapture() {
    capturingSingle = false;
}

CaptureOutcome KeyMapSettingsModel::captureKey(int eventCode, const KeyboardProfile& profile) {
    CaptureOutcome outcome;
    const bool press = (eventCode & kReleaseFlag) == 0;
    if (capturingSingle && press && eventCode != lastEventCode) {
        const int code = tableEntry(profile.vkToCode, eventCode & 511);
        capturedVk = tableEntry(profile.codeToVk, code);
        outcome.counted = true;
        if (eventCode != capturedVk) {
            outcome.mismatch =
                std::array<int, 3>{eventCode, tableEntry(profile.vkToCode, eventCode), capturedVk};
        }
    }
    lastEventCode = eventCode;
    return outcome;
}

void KeyMapSettingsModel::applyOk(KeyboardProfile& profile) const {
    const int key = profile.editKeyId;
    const int layer = profile.currentLayer;
    if (!validKey(key, layer)) {
        return;
    }
    const int s = slot(key, layer);
    auto assignList = [&](const ScrollList& steps, KeyMode mode) {
        if (!steps.empty()) {
            profile.keyList[s] = steps;
            profile.keyMode[s] = toInt(mode);
            profile.keyCode[s] = 0;
        }
    };
    profile.keyMode[s] = toInt(KeyMode::NotSet);
    switch (page) {
        case kPageSingle:
            if (singleMode == 1) {
                const int code = capturedVk < 0 ? 0 : tableEntry(profile.vkToCode, capturedVk & 511);
                if (code > 0) {
                    profile.keyCode[s] = code;
                    profile.keyMode[s] = toInt(KeyMode::Single);
                }
            } else {
                assignList(comboKeys, KeyMode::Combo);
            }
            profile.predefinedCombos = combos;
            break;
        case kPageMacro:
            assignList(macroSteps, KeyMode::Macro);
            profile.predefinedMacros = macros;
            break;
        case kPageEmulation:
            assignList(emuSteps, KeyMode::Emulation);
            profile.predefinedEmus = emus;
            break;
        default: {
            const int code = *chosenCode(page);
            if (code > 0) {
                const auto mode = static_cast<std::int32_t>(page + 1);  // pages 4..7 are modes 5..8
                profile.keyCode[s] = code;
                profile.keyMode[s] = mode;
                if (page == kPageFunction && code == kFnFunctionCode) {
                    const int other = slot(key, 1 - layer);
                    profile.keyCode[other] = code;
                    profile.keyMode[other] = mode;
                }
            }
            break;
        }
    }
}

void KeyMapSettingsModel::chooseSingleMode() {
    singleMode = 1;
    capturingSingle = false;
    recordingCombo = false;
    showPage(kPageSingle);
}

void KeyMapSettingsModel::applyDefault(const KeyboardProfile& profile) {
    const int key = profile.editKeyId;
    const int layer = profile.currentLayer;
    const int d = validKey(key, layer) ? defaultKeyCodesFor(profile.deviceType)[key][layer] : -1;
    constexpr int kLastKeyCode = 107;
    constexpr int kExtraKeyCode = 160;  // the key beside the left Shift
    if (d > kLastKeyCode && d != kExtraKeyCode) {
        if (d < 126) {
            multimediaCode = d;
            showPage(kPageMultimedia);
        } else if (d < 135) {
            mouseCode = d;
            showPage(kPageMouse);
        } else if (d < 199) {
            functionCode = d;
            showPage(kPageFunction);
        }
        return;
    }
    chooseSingleMode();
    capturedVk = d < 0 ? -1 : tableEntry(profile.codeToVk, d);
}

void KeyMapSettingsModel::applyEmpty() {
    capturedVk = -1;
    chooseSingleMode();
}

ScrollList* KeyMapSettingsModel::library(int listPage) {
    switch (listPage) {
        case kPageSingle:
            return &combos;
        case kPageMacro:
            return &macros;
        case kPageEmulation:
            return &emus;
        default:
            return nullptr;
    }
}

ScrollList* KeyMapSettingsModel::steps(int listPage) {
    switch (listPage) {
        case kPageSingle:
            return &comboKeys;
        case kPageMacro:
            return &macroSteps;
        case kPageEmulation:
            return &emuSteps;
        default:
            return nullptr;
    }
}

void KeyMapSettingsModel::saveBack(int listPage) {
    ScrollList* lib = library(listPage);
    if (lib != nullptr && lib->selectedIndex() >= 0 && lib->selectedIndex() < lib->count()) {
        lib->setChildAt(lib->CursorPos, *steps(listPage));
    }
}

void KeyMapSettingsModel::loadSteps(int listPage) {
    if (ScrollList* lib = library(listPage)) {
        *steps(listPage) = lib->childAt(lib->CursorPos);
    }
}

ScrollList* KeyMapSettingsModel::listOfBar(bool rightBar) {
    if (rightBar) {
        return page == kPageSingle ? nullptr : steps(page);
    }
    return library(page);
}

void KeyMapSettingsModel::scrollTo(bool rightBar, int position) {
    ScrollList* list = listOfBar(rightBar);
    if (list == nullptr) {
        return;
    }
    if (rightBar) {
        list->cursorToIndex(position);
        return;
    }
    // The steps shown so far stay with the entry they were loaded from.
    saveBack(page);
    list->cursorToIndex(position);
    loadSteps(page);
}

}  // namespace talvane68
