#include "editing/MacroSettings.h"

namespace talvane68 {

namespace {

// A new list with the settings and row count of steps and the given items,
// each appended as the window appends, so the last one ends selected.
template <typename Fill>
ScrollList rebuilt(const ScrollList& steps, Fill fill) {
    ScrollList list(steps.SizeOfView);
    list.Cycles = steps.Cycles;
    list.Delay = steps.Delay;
    list.PlayMode = steps.PlayMode;
    list.IsAutoInterval = steps.IsAutoInterval;
    fill(list);
    return list;
}

}  // namespace

StepClick clickStep(ScrollList& steps, std::int64_t row, bool delaysEditable) {
    const std::int64_t index = std::int64_t{steps.ViewStartAt} + row;
    if (row < 0 || index >= steps.count()) {
        return StepClick::None;
    }
    if (row != steps.CursorPos) {
        steps.CursorPos = static_cast<std::int32_t>(row);
        return StepClick::Selected;
    }
    return delaysEditable && isDelayText(steps.textAt(row)) ? StepClick::EditDelay : StepClick::None;
}

std::u16string committedDelay(std::u16string_view boxText) {
    return delayText(clampEntry(boxText, 0, kMaxStepDelay).value);
}

bool replaceStep(ScrollList& steps, std::int64_t index, const std::u16string& text) {
    if (index < 0 || index >= steps.count()) {
        return false;
    }
    steps.setTextAt(index - steps.ViewStartAt, text);
    return true;
}

void setPlayMode(ScrollList& steps, std::int32_t mode) {
    steps.PlayMode = mode;
}

ClampedEntry setRepeatCount(ScrollList& steps, std::u16string_view boxText) {
    const ClampedEntry entry = clampEntry(boxText, kMinRepeatCount, kMaxRepeatCount);
    steps.Cycles = entry.value;
    return entry;
}

ClampedEntry setInterval(ScrollList& steps, std::u16string_view boxText) {
    const ClampedEntry entry = clampEntry(boxText, 0, kMaxInterval);
    steps.Delay = entry.value;
    return entry;
}

ClampedEntry setEmulationDelay(ScrollList& steps, std::u16string_view boxText) {
    // A negative delay means nothing to the keyboard; it is taken as 0.
    const ClampedEntry entry = clampEntry(boxText, 0, kMaxEmulationDelay);
    steps.Delay = entry.value;
    return entry;
}

bool chooseFixedInterval(ScrollList& steps, std::u16string_view intervalBox, ClampedEntry& interval) {
    interval = setInterval(steps, intervalBox);
    if (steps.IsAutoInterval) {
        return false;
    }
    steps = rebuilt(steps, [&](ScrollList& list) {
        for (int i = 0; i < steps.count(); i += 2) {
            list.append(steps.items()[i]);
        }
        list.IsAutoInterval = true;
    });
    return true;
}

bool chooseRecordedDelays(ScrollList& steps) {
    if (!steps.IsAutoInterval) {
        return false;
    }
    // A fixed-interval macro may hold twice as many events as one with
    // delays between them: what does not fit is cut off, as an insertion
    // past the limit is.
    steps = rebuilt(steps, [&](ScrollList& list) {
        for (int i = 0; i < steps.count() && list.count() + (i > 0 ? 2 : 1) <= kMacroLimitRecordedDelays; ++i) {
            if (i > 0) {
                list.append(delayText(steps.Delay));
            }
            list.append(steps.items()[i]);
        }
        list.IsAutoInterval = false;
    });
    return true;
}

}  // namespace talvane68
