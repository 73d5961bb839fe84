#pragma once

// Step and setting commands of the macro and emulation pages: selecting a
// step, editing a delay step, the play mode, the repeat count, the fixed
// interval or recorded delays, and the emulation delay. Each one that
// changes the steps leaves saving them back to the caller.

#include <cstdint>
#include <optional>
#include <string>

#include "keys/ListLimits.h"
#include "keys/StepTexts.h"

namespace talvane68 {

// Bounds of the numbers the edit boxes take.
constexpr std::int32_t kMinRepeatCount = 1;
constexpr std::int32_t kMaxRepeatCount = 255;
constexpr std::int32_t kMaxInterval = 60000;
constexpr std::int32_t kMaxEmulationDelay = 6000;
constexpr std::int32_t kMaxStepDelay = 65535;

enum class StepClick {
    None,       // the row holds no step
    Selected,   // the row is now the selected step
    EditDelay,  // the row was selected and holds a delay: edit it
};
// A click on step row (relative to the view). Only a macro's delay steps can
// be edited; emulation steps are only selected.
StepClick clickStep(ScrollList& steps, std::int64_t row, bool delaysEditable);

// The step text a delay edit commits: the number read from the box and
// clamped to 0..65535 (not a number gives 0), as "[%d ms]".
std::u16string committedDelay(std::u16string_view boxText);
// Replaces the step at absolute index; false when there is none.
bool replaceStep(ScrollList& steps, std::int64_t index, const std::u16string& text);

// Play mode 0 (Cycles times), 1 (while held) or 2 (press to start or stop).
void setPlayMode(ScrollList& steps, std::int32_t mode);
// Repeat count from edit box 1001: 1..255.
ClampedEntry setRepeatCount(ScrollList& steps, std::u16string_view boxText);
// Fixed interval from edit box 1002: 0..60000 ms.
ClampedEntry setInterval(ScrollList& steps, std::u16string_view boxText);
// Emulation delay from edit box 1001: 0..6000 ms.
ClampedEntry setEmulationDelay(ScrollList& steps, std::u16string_view boxText);

// Fixed interval: takes the interval from the box and keeps only the items
// at even positions, which drops the delays of a list that alternates events
// and delays. Does nothing (false) when the fixed interval is already chosen:
// it would drop events. The clamped interval is returned either way.
bool chooseFixedInterval(ScrollList& steps, std::u16string_view intervalBox, ClampedEntry& interval);
// Recorded delays: puts a delay of Delay ms between every two items, keeping
// as many events as fit 799 steps. Does nothing (false) when recorded delays
// are already chosen: it would put delays between delays.
bool chooseRecordedDelays(ScrollList& steps);

}  // namespace talvane68
