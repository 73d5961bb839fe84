#include "editing/MacroStepMenu.h"

#include "keys/ListLimits.h"
#include "keys/StepTexts.h"

namespace talvane68 {

namespace {

constexpr char16_t kZeroDelay[] = u"[0 ms]";

constexpr MacroMenuAction kLeft[] = {
    {kMenuLeftPress, u"按下", u"Press"},
    {kMenuLeftRelease, u"释放", u"Release"},
    {kMenuLeftClick, u"点击", u"Click"},
};
constexpr MacroMenuAction kRight[] = {
    {kMenuRightPress, u"按下", u"Press"},
    {kMenuRightRelease, u"释放", u"Release"},
    {kMenuRightClick, u"点击", u"Click"},
};
constexpr MacroMenuAction kMiddle[] = {
    {kMenuMiddlePress, u"按下", u"Press"},
    {kMenuMiddleRelease, u"释放", u"Release"},
    {kMenuMiddleClick, u"点击", u"Click"},
};
constexpr MacroMenuAction kWheel[] = {
    {kMenuWheelUp, u"前翻", u"Up"},
    {kMenuWheelDown, u"后翻", u"Down"},
};
constexpr MacroMenuEntry kMenu[] = {
    {u"鼠标左键", u"Left Click", kLeft, 0},     {u"鼠标右键", u"Right Click", kRight, 0},
    {u"鼠标中键", u"Middle Click", kMiddle, 0}, {u"滚轮", u"Wheel", kWheel, 0},
    {u"删除", u"Delete", {}, kMenuDelete},
};

// Mouse key function codes: left, right, middle button, wheel up, down.
constexpr int kMouseLeftCode = 130;
constexpr int kMouseWheelUpCode = 133;

// Inserts one mouse event before the step at index (and its "[0 ms]" with
// recorded delays): on a delay step the new delay goes first, on an event
// step after the mouse event, so the list keeps alternating.
void insertMouseEvent(ScrollList& steps, std::int64_t index, const std::u16string& mouseText) {
    const std::int64_t row = index - steps.ViewStartAt;
    const bool onDelay = isDelayText(steps.items()[index]);
    const bool delays = !steps.IsAutoInterval;
    if (onDelay) {
        steps.insertAt(row, mouseText);
        if (delays) {
            steps.insertAt(row, kZeroDelay);
        }
    } else {
        if (delays) {
            steps.insertAt(row, kZeroDelay);
        }
        steps.insertAt(row, mouseText);
    }
}

void deleteStep(ScrollList& steps, std::int64_t index) {
    std::int64_t partner = -1;
    if (!steps.IsAutoInterval) {
        const bool onDelay = isDelayText(steps.items()[index]);
        const bool last = index + 1 == steps.count();
        // An event owns the delay after it; the last event, the one before it.
        // A delay belongs to the event before it.
        partner = onDelay ? (index > 0 ? index - 1 : index + 1) : (last ? index - 1 : index + 1);
        if (partner < 0 || partner >= steps.count() || isDelayText(steps.items()[partner]) == onDelay) {
            partner = -1;
        }
    }
    // The later one first, so the earlier index still names its step.
    if (partner > index) {
        steps.removeAt(partner - steps.ViewStartAt);
    }
    steps.removeAt(index - steps.ViewStartAt);
    if (partner >= 0 && partner < index) {
        steps.removeAt(partner - steps.ViewStartAt);
    }
}

}  // namespace

std::span<const MacroMenuEntry> macroStepMenu() {
    return kMenu;
}

bool runMacroMenuCommand(ScrollList& steps, std::int64_t menuIndex, int command, const KeyNameMap& keyNames,
                         const CodeTable& codeToVk) {
    if (menuIndex < 0 || menuIndex >= steps.count()) {
        return false;
    }
    if (command == kMenuDelete) {
        deleteStep(steps, menuIndex);
    } else if (command >= kMenuLeftPress && command <= kMenuMiddleClick) {
        const int button = (command - kMenuLeftPress) / 3;
        const bool click = (command - kMenuLeftPress) % 3 == 2;
        const std::u16string text = codeCaption(keyNames, codeToVk, kMouseLeftCode + button);
        insertMouseEvent(steps, menuIndex, text);
        if (click) {
            // Press and release have the same text (the keyboard toggles
            // the button on each), so the second goes in the same way.
            insertMouseEvent(steps, menuIndex, text);
        }
    } else if (command == kMenuWheelUp || command == kMenuWheelDown) {
        insertMouseEvent(steps, menuIndex,
                         codeCaption(keyNames, codeToVk, kMouseWheelUpCode + (command - kMenuWheelUp)));
    } else {
        return false;
    }
    trimMacroSteps(steps);
    return true;
}

int trimMacroSteps(ScrollList& steps) {
    const int limit = stepLimit(ListKind::Macro, steps);
    int removed = 0;
    while (steps.count() > limit) {
        steps.removeAt(std::int64_t{steps.count()} - steps.ViewStartAt);
        ++removed;
    }
    return removed;
}

}  // namespace talvane68
