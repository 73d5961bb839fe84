/*
 * Drives the key assignment window from one static table, kPages, which has a row per page.
 * Through member pointers, each row names the library and step list of pages 1 to 3, or the chosen
 * code of pages 4 to 7. open() copies the profile's libraries into working lists and picks the
 * page from the key's stored mode. Clicks and scrolls then change those lists and codes, and
 * applyOk() writes the page's choice and library back to the profile. Most methods look up the row
 * with keyMapPage() and act through its pointers rather than branching on the page number.
 */
#include "editing/KeyMapSettingsModel.h"

#include <algorithm>

#include "profile/KeyboardProfile.h"

namespace talvane68 {

namespace {

// Key ids kFirstKeyId..kLastKeyId and layers 0..kLayerCount-1. When editKeyId or currentLayer
// falls outside these, the key's slot is neither read nor written.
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
    // Example: 10 entries shown 5 rows at a time give a range of 0..14 with a page of 5.
    bar.maximum = count + rowsShown - 1;
    bar.page = rowsShown;
    // The position is the selected index clamped to 0..count-1. An empty list or a negative
    // selection gives 0, and std::max keeps the upper bound from dropping below the lower.
    bar.position = static_cast<int>(std::clamp<std::int64_t>(selected, 0, std::max(count - 1, 0)));
    return bar;
}

using M = KeyMapSettingsModel;
using Bar = KeyMapPageRow::BarPlace;

// Rows must stay in page order, because keyMapPage indexes this array by page - 1. Rows 1 to 3
// carry a library, a step list and a profile library; rows 4 to 7 carry only a chosen code. Page
// 1's right bar is placed but not shown.
const KeyMapPageRow kPages[kPageCount] = {
    {kPageSingle, KeyMode::Single, &M::combos, &M::comboKeys, &KeyboardProfile::predefinedCombos, nullptr,
     {}, {}, {true, true}, Bar{true, 369, 177, 50, 80, kComboViewSize}, Bar{false, 545, 177, 50, 80, kComboViewSize}},
    {kPageMacro, KeyMode::Macro, &M::macros, &M::macroSteps, &KeyboardProfile::predefinedMacros, nullptr,
     {true, true}, {true, false}, {}, Bar{true, 183, 152, 15, 101, kMacroViewSize},
     Bar{true, 362, 152, 15, 101, kMacroViewSize}},
    {kPageEmulation, KeyMode::Emulation, &M::emus, &M::emuSteps, &KeyboardProfile::predefinedEmus, nullptr,
     {true, true}, {}, {}, Bar{true, 181, 115, 50, 126, kEmulationViewSize},
     Bar{true, 357, 115, 50, 126, kEmulationViewSize}},
    {kPageMultimedia, KeyMode::Multimedia, nullptr, nullptr, nullptr, &M::multimediaCode, {}, {}, {}, {}, {}},
    {kPageMouse, KeyMode::Mouse, nullptr, nullptr, nullptr, &M::mouseCode, {}, {}, {}, {}, {}},
    {kPageFunction, KeyMode::Function, nullptr, nullptr, nullptr, &M::functionCode, {}, {}, {}, {}, {}},
    {kPagePower, KeyMode::Power, nullptr, nullptr, nullptr, &M::powerCode, {}, {}, {}, {}, {}},
};

// The bar of a page over a list: placed and ranged by the list when shown,
// placed only when not.
ScrollBarState pageBar(const Bar& place, const ScrollList& list) {
    ScrollBarState bar;
    // A hidden bar still gets its place and page size, but its range and position stay zero.
    if (place.shown) {
        bar = listBar(place.x, place.y, place.height, list.count(), place.rows, list.selectedIndex());
    } else {
        bar.x = place.x;
        bar.y = place.y;
        bar.height = place.height;
        bar.page = place.rows;
    }
    // The table's width overrides the 50 that listBar sets, for example 15 on the macro page.
    bar.width = place.width;
    return bar;
}

}  // namespace

const KeyMapPageRow* keyMapPage(int page) {
    // pageControls and applyOk dereference the result without a check, so page must stay within
    // 1..7, which showPage ensures.
    return page >= 1 && page <= kPageCount ? &kPages[page - 1] : nullptr;
}

void KeyMapSettingsModel::open(const KeyboardProfile& profile) {
    // Every capture, recording and edit flag and every chosen code is reset, so nothing from an
    // earlier opening carries over.
    renaming = capturingSingle = recordingCombo = recordingMacro = recordingEmu = editingDelay = false;
    lastEventCode = capturedVk = multimediaCode = mouseCode = functionCode = powerCode = -1;

    combos = profile.predefinedCombos;
    // The profile's lists are copied, and their view sizes are forced to this window's row counts.
    combos.SizeOfView = kComboViewSize;
    macros = profile.predefinedMacros;
    macros.SizeOfView = kMacroViewSize;
    emus = profile.predefinedEmus;
    emus.SizeOfView = kEmulationViewSize;
    // Each library's working step list starts as a copy of its selected entry.
    for (int p : {kPageSingle, kPageMacro, kPageEmulation}) {
        loadSteps(p);
    }

    // Single-key mode is the default; only a stored Combo switches page 1 to combination mode.
    singleMode = 1;
    const int key = profile.editKeyId;
    const int layer = profile.currentLayer;
    // An invalid key or layer shows page 1 with no key captured.
    if (!validKey(key, layer)) {
        showPage(kPageSingle);
        return;
    }
    const int s = slot(key, layer);
    const int c = profile.keyCode[s];
    const KeyMode mode = static_cast<KeyMode>(profile.keyMode[s]);
    if (mode == KeyMode::Single) {
        // The stored key function code is turned back into the virtual-key code that the capture
        // works with.
        capturedVk = tableEntry(profile.codeToVk, c);
        showPage(kPageSingle);
        return;
    }
    if (mode == KeyMode::Combo) {
        singleMode = 0;
        selectKeyList(kPageSingle, profile.keyList[s]);
        showPage(kPageSingle);
        return;
    }
    // Finds the page whose mode matches the stored one, skipping page 1, whose modes were handled
    // above. List pages select the stored list; function pages take the stored code. A mode no
    // page matches falls through to page 1.
    for (const KeyMapPageRow& row : kPages) {
        if (row.page == kPageSingle || row.mode != mode) {
            continue;
        }
        if (row.library != nullptr) {
            selectKeyList(row.page, profile.keyList[s]);
        } else {
            this->*row.chosen = c;
        }
        showPage(row.page);
        return;
    }
    showPage(kPageSingle);
}

void KeyMapSettingsModel::selectKeyList(int listPage, const ScrollList& keyList) {
    // Only called with pages 1 to 3, whose library pointer is set. Loading the steps afterwards
    // makes the working list show the entry just selected.
    library(listPage)->selectOrAppend(keyList);
    loadSteps(listPage);
}

void KeyMapSettingsModel::showPage(int p) {
    // Any number is clamped to 1..7: for example 9 shows page 7 and 0 shows page 1.
    page = std::clamp(p, kPageSingle, kPagePower);
}

PageControls KeyMapSettingsModel::pageControls() const {
    PageControls c;
    // Dereferenced without a check, which holds only while page stays within 1..7.
    const KeyMapPageRow& row = *keyMapPage(page);
    c.count = row.count;
    c.interval = row.interval;
    c.comboKeys = row.comboKeys;
    if (row.library != nullptr) {
        // Only list pages get bars. On function pages both bars keep their defaults: hidden, with
        // zero width.
        c.left = pageBar(row.left, this->*row.library);
        c.right = pageBar(row.right, this->*row.steps);
    }
    return c;
}

int* KeyMapSettingsModel::chosenCode(int functionPage) {
    const KeyMapPageRow* row = keyMapPage(functionPage);
    // Returns the address of the row's member inside this model, so a write through it changes the
    // model's own field.
    return row != nullptr && row->chosen != nullptr ? &(this->*row->chosen) : nullptr;
}

const int* KeyMapSettingsModel::chosenCode(int functionPage) const {
    // Reuses the non-const lookup; the const version only reads through the result.
    return const_cast<KeyMapSettingsModel*>(this)->chosenCode(functionPage);
}

void KeyMapSettingsModel::clickFunction(int functionPage, int code) {
    // A second click on the chosen code clears it. For example, 120 then 120 leaves -1, and OK
    // then makes no assignment from this page.
    if (int* chosen = chosenCode(functionPage)) {
        *chosen = *chosen == code ? -1 : code;
    }
}

void KeyMapSettingsModel::clickSingleChoice(bool) {
    // Either button flips the mode: a click on the active one picks the other.
    singleMode = singleMode == 1 ? 0 : 1;
}

bool KeyMapSettingsModel::toggleSingleCapture() {
    // Refused in combination mode, with the capture state left unchanged.
    if (singleMode != 1) {
        return false;
    }
    capturingSingle = !capturingSingle;
    if (capturingSingle) {
        // Starting clears the pressed-key table and the last event code, so the first press counts
        // even when it repeats the previous code.
        keyDown.fill(0);
        lastEventCode = -1;
    }
    // The event time is reset on both start and stop.
    lastEventTime = 0;
    return capturingSingle;
}

void KeyMapSettingsModel::stopSingleCapture() {
    capturingSingle = false;
}

CaptureOutcome KeyMapSettingsModel::captureKey(int eventCode, const KeyboardProfile& profile) {
    CaptureOutcome outcome;
    // Codes with kReleaseFlag set are releases. Only a press during capture that differs from the
    // previous event code changes capturedVk.
    const bool press = (eventCode & kReleaseFlag) == 0;
    if (capturingSingle && press && eventCode != lastEventCode) {
        // The low nine bits index the table. Mapping to a key function code and back gives the
        // virtual-key code that the function code stands for, which can differ from the event
        // code.
        const int code = tableEntry(profile.vkToCode, eventCode & 511);
        capturedVk = tableEntry(profile.codeToVk, code);
        outcome.counted = true;
        if (eventCode != capturedVk) {
            outcome.mismatch =
                std::array<int, 3>{eventCode, tableEntry(profile.vkToCode, eventCode), capturedVk};
        }
    }
    // Every event, releases included, becomes the last one, so pressing the same key again after
    // its release counts.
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
    // An empty working list leaves the key NotSet and its code unchanged.
    auto assignList = [&](const ScrollList& steps, KeyMode mode) {
        if (!steps.empty()) {
            profile.keyList[s] = steps;
            profile.keyMode[s] = toInt(mode);
            profile.keyCode[s] = 0;
        }
    };
    // The key is set to NotSet first; each branch below overwrites that only when it has a valid
    // choice.
    profile.keyMode[s] = toInt(KeyMode::NotSet);
    const KeyMapPageRow& row = *keyMapPage(page);
    if (row.library != nullptr) {
        if (page == kPageSingle && singleMode == 1) {
            // A negative capturedVk means nothing was captured. A table result of 0 also leaves
            // the key NotSet.
            const int code = capturedVk < 0 ? 0 : tableEntry(profile.vkToCode, capturedVk & 511);
            if (code > 0) {
                profile.keyCode[s] = code;
                profile.keyMode[s] = toInt(KeyMode::Single);
            }
        } else {
            // Page 1 in combination mode makes a Combo; pages 2 and 3 use their row's mode.
            assignList(this->*row.steps, page == kPageSingle ? KeyMode::Combo : row.mode);
        }
        // The library is copied back even when the key stays NotSet, so entry edits made in the
        // window are kept.
        profile.*row.profileLibrary = this->*row.library;
        return;
    }
    const int code = this->*row.chosen;
    if (code > 0) {
        const std::int32_t mode = toInt(row.mode);
        profile.keyCode[s] = code;
        profile.keyMode[s] = mode;
        // The Fn function is also set on the other layer, found with 1 - layer: layer 0 gives 1,
        // and layer 1 gives 0.
        if (page == kPageFunction && code == kFnFunctionCode) {
            const int other = slot(key, 1 - layer);
            profile.keyCode[other] = code;
            profile.keyMode[other] = mode;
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
    // d is -1 for an invalid key or layer, which leads to page 1 with nothing captured.
    const int d = validKey(key, layer) ? defaultKeyCodesFor(profile.deviceType)[key][layer] : -1;
    constexpr int kLastKeyCode = 107;
    constexpr int kExtraKeyCode = 160;  // the key beside the left Shift
    // Codes up to 107, and 160, are ordinary keys and go to page 1. 108..125 go to multimedia,
    // 126..134 to mouse and 135..198 to function. A code of 199 or more changes nothing.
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
    // A non-negative default code is turned into the virtual-key code shown as captured; OK turns
    // it back into a key function code.
    capturedVk = d < 0 ? -1 : tableEntry(profile.codeToVk, d);
}

void KeyMapSettingsModel::applyEmpty() {
    // With capturedVk at -1, a following OK leaves the key NotSet.
    capturedVk = -1;
    chooseSingleMode();
}

ScrollList* KeyMapSettingsModel::library(int listPage) {
    const KeyMapPageRow* row = keyMapPage(listPage);
    return row != nullptr && row->library != nullptr ? &(this->*row->library) : nullptr;
}

ScrollList* KeyMapSettingsModel::steps(int listPage) {
    const KeyMapPageRow* row = keyMapPage(listPage);
    return row != nullptr && row->steps != nullptr ? &(this->*row->steps) : nullptr;
}

void KeyMapSettingsModel::saveBack(int listPage) {
    ScrollList* lib = library(listPage);
    // Writes only when the cursor is on an existing entry; with no selection the working list is
    // stored nowhere.
    if (lib != nullptr && lib->selectedIndex() >= 0 && lib->selectedIndex() < lib->count()) {
        // steps() is not null here, because each row with a library also has a step list.
        lib->setChildAt(lib->CursorPos, *steps(listPage));
    }
}

void KeyMapSettingsModel::loadSteps(int listPage) {
    // Pages without a library leave everything as it is.
    if (ScrollList* lib = library(listPage)) {
        *steps(listPage) = lib->childAt(lib->CursorPos);
    }
}

ScrollList* KeyMapSettingsModel::listOfBar(bool rightBar) {
    if (rightBar) {
        // Page 1's right bar drives no list.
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
        // Moving within a working list changes only its cursor, with no save or load.
        list->cursorToIndex(position);
        return;
    }
    // The steps shown so far stay with the entry they were loaded from.
    saveBack(page);
    list->cursorToIndex(position);
    loadSteps(page);
}

}  // namespace talvane68
