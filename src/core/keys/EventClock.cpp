/*
 * Reads time in nanoseconds from a replaceable source, by default the steady clock, and turns
 * spans into the millisecond delays a step holds.
 */
#include "keys/EventClock.h"

#include <algorithm>
#include <chrono>

namespace talvane68 {

EventClock::EventClock()
    : m_source([] {
          return std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

std::int64_t EventClock::now() const {
    // Clamping up to 1 also turns negative readings into 1.
    return std::max<std::int64_t>(1, m_source());
}

std::int32_t EventClock::elapsedMs(std::int64_t earlier, std::int64_t later) {
    if (later <= earlier) {
        return 0;
    }
    // Dividing first keeps a huge span from overflowing.
    const std::int64_t ms = (later - earlier) / 1'000'000;
    // 5,000,000,000 ns gives 5000; 70,000,000,000 ns gives 70000, which is capped to 65535.
    return static_cast<std::int32_t>(std::min<std::int64_t>(ms, 65535));
}

}  // namespace talvane68
