/*
 * Brings the skin items of the shown page in line with the settings model. Page 1 lights the
 * single or combination choice, sets the capture and record buttons and shows the captured key.
 * Page 2 lights the play mode and interval choice. Page 3 sets its record button. Function pages
 * light the item whose value is the chosen code. PageItems finds items by id in a linear scan and
 * skips any id it does not find.
 */
#include "keymap/KeyMapPageItems.h"

#include "editing/KeyMapSettingsModel.h"
#include "profile/KeyboardProfile.h"
#include "keymap/KeyMapItems.h"

namespace talvane68 {
namespace {

using namespace KeyMapItem;

class PageItems {
public:
    explicit PageItems(std::vector<SkinItem>& items) : m_items(items) {}

    // With duplicate ids only the first item is returned.
    SkinItem* find(int id) {
        for (SkinItem& item : m_items) {
            if (item.id == id) {
                return &item;
            }
        }
        return nullptr;
    }
    void setActive(int id, bool active) {
        if (SkinItem* item = find(id)) {
            item->active = active;
        }
    }
    // A button with its "Record" and "Stop Rec" labels.
    void setRecording(int button, int recordLabel, int stopLabel, bool running) {
        setActive(button, running);
        if (SkinItem* item = find(recordLabel)) {
            item->textVisible = !running;
        }
        if (SkinItem* item = find(stopLabel)) {
            item->textVisible = running;
        }
    }

private:
    std::vector<SkinItem>& m_items;
};

bool isFunctionPage(int page) {
    return page >= kPageMultimedia && page <= kPagePower;
}

}  // namespace

bool isOnPage(const SkinItem& item, int page) {
    return itemOnPage(item.id, page);
}

// Keys {"Ctrl", "C"} give "Ctrl + C", and an empty list gives an empty string.
std::u16string joinedKeys(const ScrollList& keys) {
    std::u16string text;
    for (const std::u16string& key : keys.items()) {
        if (!text.empty()) {
            text += u" + ";
        }
        text += key;
    }
    return text;
}

void refreshPageItems(std::vector<SkinItem>& items, const KeyMapSettingsModel& model,
                      const KeyboardProfile& profile) {
    PageItems page(items);
    switch (model.page) {
        case kPageSingle: {
            // Only singleMode 1 lights the single pair; any other value lights the combination
            // pair.
            const bool single = model.singleMode == 1;
            page.setActive(ChooseSingle, single);
            page.setActive(SingleLabel, single);
            page.setActive(ChooseCombo, !single);
            page.setActive(ComboLabel, !single);
            page.setRecording(CaptureKey, CaptureLabel, CaptureStopLabel, model.capturingSingle);
            page.setRecording(RecordCombo, RecordComboLabel, RecordComboStopLabel, model.recordingCombo);
            if (SkinItem* key = page.find(CapturedKeyLabel)) {
                const std::u16string text = profile.keyEventText(model.capturedVk, false);
                // The key's text is the same in both languages.
                key->caption.set(text, text);
            }
            break;
        }
        case kPageMacro: {
            const int mode = model.macroSteps.PlayMode;
            page.setActive(PlayTimes, mode == 0);
            page.setActive(PlayWhileHeld, mode == 1);
            page.setActive(PlayToggle, mode == 2);
            page.setActive(AutoInterval, model.macroSteps.IsAutoInterval);
            page.setActive(RecordedDelays, !model.macroSteps.IsAutoInterval);
            page.setRecording(RecordMacro, RecordMacroLabel, RecordMacroStopLabel, model.recordingMacro);
            break;
        }
        case kPageEmulation:
            page.setRecording(RecordEmu, RecordEmuLabel, RecordEmuStopLabel, model.recordingEmu);
            break;
        default:
            if (isFunctionPage(model.page)) {
                // The chosen code is dereferenced without a check, so chosenCode must give a value
                // for every function page.
                const int chosen = *model.chosenCode(model.page);
                for (SkinItem& item : items) {
                    // On page 5, for example, every present non-label item numbered 500 to 599 is
                    // compared, and an item with value 0 or less never lights.
                    if (item.present() && !item.label && item.id / 100 == model.page) {
                        item.active = item.value > 0 && item.value == chosen;
                    }
                }
            }
            break;
    }
}

}  // namespace talvane68
