#pragma once

// A keyboard event source for tests: InstallHook succeeds (or, with available
// false, fails as when another program holds the keyboard) without touching
// any real keyboard. Keys are fed with feedHookKey, or WM_HOOK_KEY is posted
// directly. Plugged in for the object's lifetime.

#include "hwi/KeyboardHook.h"

namespace talvane68::test {

class FakeKeyboardSource : public KeyboardEventSource {
public:
    FakeKeyboardSource() { setKeyboardEventSource(this); }
    ~FakeKeyboardSource() override { setKeyboardEventSource(nullptr); }
    FakeKeyboardSource(const FakeKeyboardSource&) = delete;
    FakeKeyboardSource& operator=(const FakeKeyboardSource&) = delete;

    bool start() override {
        ++starts;
        return available;
    }
    void stop() override { ++stops; }

    bool available = true;
    int starts = 0;
    int stops = 0;
};

}  // namespace talvane68::test
