#include "keys/KeyRecorder.h"

#include "keys/StepTexts.h"

namespace talvane68 {

KeyRecorder::KeyRecorder(const KeyNameMap& keyNames, KeyEventMemory memory, EventClock clock)
    : m_keyNames(keyNames), m_memory(memory), m_clock(std::move(clock)) {}

void KeyRecorder::start(ListKind kind, ScrollList& steps) {
    const ScrollList settings = steps;
    steps.clear();
    if (kind == ListKind::Macro) {
        steps.Cycles = settings.Cycles;
        steps.IsAutoInterval = settings.IsAutoInterval;
        steps.Delay = settings.Delay;
        steps.PlayMode = settings.PlayMode;
    } else if (kind == ListKind::Emulation) {
        steps.Delay = settings.Delay;
    }
    m_kind = kind;
    m_running = true;
    m_memory.keyDown.fill(0);
    m_memory.lastEventCode = -1;
    m_memory.lastEventTime = 0;
    m_dropped = 0;
}

int KeyRecorder::handle(std::uint64_t wParam, std::uint64_t lParam, ShiftSides& shift, ScrollList& steps) {
    if (!m_running) {
        return 0;
    }
    const std::int64_t now = m_clock.now();
    const HookEvent event = hookEventOf(wParam, static_cast<std::int64_t>(lParam), shift);
    int eventCode = event.code;
    // The keypad Enter's release is turned like its press, so a macro never
    // presses one Enter and releases the other.
    if (event.release && event.vk == kVkReturn && (lParam & kHookExtendedBit) != 0) {
        eventCode = kVkKeypadEnter + kReleaseFlag;
    }
    int appended = 0;
    switch (m_kind) {
        case ListKind::Combo:
            appended = recordKeyName(eventCode, steps);
            break;
        case ListKind::Emulation:
            // A key counts only when it was up, so its repeats never do.
            appended = countsForKeyState(eventCode) ? recordKeyName(eventCode, steps) : 0;
            break;
        case ListKind::Macro:
            appended = recordMacro(eventCode, EventClock::elapsedMs(m_memory.lastEventTime, now), steps);
            break;
    }
    // Every event moves these on, also one that was ignored, so an
    // auto-repeated press never counts twice and a delay runs from the last
    // event the capture saw.
    m_memory.lastEventTime = now;
    m_memory.lastEventCode = eventCode;
    return appended;
}

bool KeyRecorder::countsForKeyState(int eventCode) {
    const bool release = eventCode >= kReleaseFlag;
    std::uint8_t& down = m_memory.keyDown[eventCode & 0xFF];
    if ((down != 0) != release) {
        return false;
    }
    down = release ? 0 : 1;
    return true;
}

int KeyRecorder::recordKeyName(int eventCode, ScrollList& steps) {
    // Presses only, and an auto-repeated press only once.
    if (eventCode >= kReleaseFlag || eventCode == m_memory.lastEventCode) {
        return 0;
    }
    if (steps.count() >= stepLimit(m_kind, steps)) {
        ++m_dropped;
        return 0;
    }
    steps.append(keyEventText(m_keyNames, eventCode, false));
    return 1;
}

int KeyRecorder::recordMacro(int eventCode, std::int32_t elapsedMs, ScrollList& steps) {
    if (!countsForKeyState(eventCode)) {
        return 0;
    }
    int appended = 0;
    // No delay before the first event of the recording.
    if (!steps.IsAutoInterval && m_memory.lastEventTime > 0 && steps.count() < kMacroLimitRecordedDelays) {
        steps.append(delayText(elapsedMs));
        ++appended;
    }
    if (steps.count() < stepLimit(ListKind::Macro, steps)) {
        steps.append(keyEventText(m_keyNames, eventCode, true));
        ++appended;
    } else {
        ++m_dropped;
    }
    return appended;
}

}  // namespace talvane68
