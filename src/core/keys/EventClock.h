#pragma once

// The clock that times the key events of a recording: nanoseconds of a
// steady clock, injectable for tests.

#include <cstdint>
#include <functional>

namespace talvane68 {

class EventClock {
public:
    using Source = std::function<std::int64_t()>;

    EventClock();
    explicit EventClock(Source source) : m_source(std::move(source)) {}

    // Never 0, because a time of 0 means "no event yet".
    std::int64_t now() const;

    // Milliseconds from earlier to later, 0 when later is not after it,
    // capped at 65535 (the largest delay a step holds).
    static std::int32_t elapsedMs(std::int64_t earlier, std::int64_t later);

private:
    Source m_source;
};

}  // namespace talvane68
