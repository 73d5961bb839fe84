#pragma once

// Records key events from the keyboard capture into a combination, a macro
// or an emulation. The window starts it on the Record button, feeds it every
// WM_HOOK_KEY while it runs and stops it at the next click.

#include <array>
#include <cstdint>

#include "keys/EventClock.h"
#include "keys/HookEvent.h"
#include "keys/KeyCatalogue.h"
#include "keys/ListLimits.h"

namespace talvane68 {

// The window's record of the last key events, which the recorder reads and
// writes: which keys are down, and the code and time of the last event (-1
// and 0 before the first event of a recording).
struct KeyEventMemory {
    std::array<std::uint8_t, 256>& keyDown;
    int& lastEventCode;
    std::int64_t& lastEventTime;
};

class KeyRecorder {
public:
    KeyRecorder(const KeyNameMap& keyNames, KeyEventMemory memory, EventClock clock = EventClock());

    // Empties steps for a new recording, keeping a macro's play settings or
    // an emulation's delay, and forgets which keys are down and the last event.
    void start(ListKind kind, ScrollList& steps);
    void stop() { m_running = false; }
    bool running() const { return m_running; }
    ListKind kind() const { return m_kind; }

    // Handles one WM_HOOK_KEY while running, the Shift keys as the capture
    // last saw them in shift: combinations take presses that differ from the
    // last event, up to 6; emulations presses of keys that were up, not
    // repeating the last event, up to 6; macros presses of keys that were up
    // and releases of keys that were down, each after the delay since the
    // previous event when the macro keeps recorded delays. Returns how many
    // items were appended.
    int handle(std::uint64_t wParam, std::uint64_t lParam, ShiftSides& shift, ScrollList& steps);

    // Events of this recording that found the list full and were dropped.
    int dropped() const { return m_dropped; }

private:
    // Flips the key's down state when the event matches it; false when the
    // event repeats a press or releases a key that is up.
    bool countsForKeyState(int eventCode);
    // Combinations and emulations: the key's name for a new press.
    int recordKeyName(int eventCode, ScrollList& steps);
    int recordMacro(int eventCode, std::int32_t elapsedMs, ScrollList& steps);

    const KeyNameMap& m_keyNames;
    KeyEventMemory m_memory;
    EventClock m_clock;
    ListKind m_kind = ListKind::Combo;
    bool m_running = false;
    int m_dropped = 0;
};

}  // namespace talvane68
