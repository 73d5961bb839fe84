#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "keys/KeyRecorder.h"
#include "tests/core/editing/KeyTables.h"

namespace talvane68 {
namespace {

using Texts = std::vector<std::u16string>;

constexpr std::uint64_t kRelease = kHookReleaseBit;
constexpr std::uint64_t kExtended = kHookExtendedBit;

// A recorder on a clock the test moves by hand, in milliseconds.
struct Recording {
    std::int64_t nowMs = 1000;
    std::array<std::uint8_t, 256> keyDown{};
    int lastEventCode = 0;
    std::int64_t lastEventTime = 0;
    ShiftSides shift;
    KeyRecorder recorder{keyTables().names, KeyEventMemory{keyDown, lastEventCode, lastEventTime},
                         EventClock([this] { return nowMs * 1'000'000; })};
    ScrollList steps{7};

    void key(std::uint64_t wParam, std::int64_t afterMs = 0, std::uint64_t lParam = 0) {
        nowMs += afterMs;
        recorder.handle(wParam, lParam, shift, steps);
    }
};

TEST(EventClock, ElapsedMillisecondsAreCapped) {
    EXPECT_EQ(EventClock::elapsedMs(0, 85'400'000), 85);
    EXPECT_EQ(EventClock::elapsedMs(5, 5), 0);
    EXPECT_EQ(EventClock::elapsedMs(10, 5), 0);
    EXPECT_EQ(EventClock::elapsedMs(0, 65'536'000'000), 65535);
    EXPECT_EQ(EventClock::elapsedMs(1, INT64_MAX), 65535);
    EXPECT_EQ(EventClock([] { return 0; }).now(), 1);  // 0 stays "no event yet"
}

TEST(KeyRecorder, MacroWithRecordedDelaysTimesEachEvent) {
    Recording r;
    r.steps.Cycles = 3;
    r.steps.PlayMode = 2;
    r.steps.appendItem(u"old", ScrollList(7));
    r.recorder.start(ListKind::Macro, r.steps);
    EXPECT_TRUE(r.steps.empty());
    EXPECT_EQ(r.steps.Cycles, 3);  // play settings survive the start
    EXPECT_EQ(r.steps.PlayMode, 2);

    r.key(0x41, 500);  // the first event gets no delay before it
    r.key(0x41 | kRelease, 85);
    EXPECT_EQ(r.steps.items(), (Texts{u"A  ↓↓", u"[85 ms]", u"A  ↑↑"}));
    EXPECT_EQ(r.lastEventCode, 65 + 512);
    EXPECT_EQ(r.lastEventTime, r.nowMs * 1'000'000);
    EXPECT_EQ(r.steps.selectedIndex(), 2);  // the last append stays selected
}

TEST(KeyRecorder, HeldKeyRecordsOnePressAndOneRelease) {
    Recording r;
    r.recorder.start(ListKind::Macro, r.steps);
    r.key(0x41);
    for (int i = 0; i < 5; ++i) {
        r.key(0x41, 33);  // auto-repeat
    }
    r.key(0x41 | kRelease, 40);
    r.key(0x42 | kRelease, 10);  // release of a key that was never down
    // The delay runs from the last event the capture saw, the last repeat.
    EXPECT_EQ(r.steps.items(), (Texts{u"A  ↓↓", u"[40 ms]", u"A  ↑↑"}));
}

TEST(KeyRecorder, MacroWithFixedIntervalHasNoDelays) {
    Recording r;
    r.steps.IsAutoInterval = true;
    r.recorder.start(ListKind::Macro, r.steps);
    r.key(0xA2);
    r.key(0x43, 20);
    r.key(0x43 | kRelease, 20);
    r.key(0xA2 | kRelease, 20);
    EXPECT_EQ(r.steps.items(), (Texts{u"Left CONTROL  ↓↓", u"C  ↓↓", u"C  ↑↑", u"Left CONTROL  ↑↑"}));
}

TEST(KeyRecorder, MacroStopsAtItsLimitAndCountsWhatIsDropped) {
    for (const bool fixed : {false, true}) {
        Recording r;
        r.steps.IsAutoInterval = fixed;
        r.recorder.start(ListKind::Macro, r.steps);
        for (int i = 0; i < 900; ++i) {
            r.key(0x41, 1);
            r.key(0x41 | kRelease, 1);
        }
        const int limit = fixed ? 1600 : 799;
        ASSERT_EQ(r.steps.count(), limit);
        EXPECT_EQ(r.steps.items().back(), u"A  ↑↑");  // never a delay last
        EXPECT_EQ(r.recorder.dropped(), 1800 - (fixed ? 1600 : 400));
    }
}

TEST(KeyRecorder, CombinationTakesUpToSixDifferentPresses) {
    Recording r;
    r.steps.appendItem(u"old", ScrollList(5));
    r.recorder.start(ListKind::Combo, r.steps);
    r.key(0xA2);
    r.key(0xA2);  // held: repeats the last event
    r.key(0xA0);
    r.key(0x41);
    r.key(0x41 | kRelease);
    EXPECT_EQ(r.steps.items(), (Texts{u"Left CONTROL", u"Left SHIFT", u"A"}));
    for (std::uint64_t vk : {0x42, 0x43, 0x44, 0x45}) {
        r.key(vk);
    }
    EXPECT_EQ(r.steps.count(), 6);
    EXPECT_EQ(r.steps.items().back(), u"D");  // the seventh, E, is ignored
    EXPECT_EQ(r.recorder.dropped(), 1);
}

TEST(KeyRecorder, EmulationRecordsPressesOfKeysThatWereUp) {
    Recording r;
    r.steps.Delay = 450;
    r.recorder.start(ListKind::Emulation, r.steps);
    EXPECT_EQ(r.steps.Delay, 450);
    r.key(0x41);
    r.key(0x41);  // auto-repeat: the same press twice in a row, once only
    r.key(0x41 | kRelease);
    r.key(0x41);  // typed again: a double letter is two steps
    r.key(0x41 | kRelease);
    r.key(0x42);
    r.key(0x42 | kRelease);
    EXPECT_EQ(r.steps.items(), (Texts{u"A", u"A", u"B"}));
    for (std::uint64_t vk : {0x43, 0x44, 0x45, 0x46}) {
        r.key(vk);
    }
    EXPECT_EQ(r.steps.count(), 6);
    EXPECT_EQ(r.steps.items().back(), u"E");
}

TEST(KeyRecorder, KeypadEnterAndUnnamedKeys) {
    Recording r;
    r.steps.IsAutoInterval = true;
    r.recorder.start(ListKind::Macro, r.steps);
    r.key(13, 0, kExtended);
    r.key(13 | kRelease, 0, kExtended);  // released as the keypad Enter too
    r.key(13);
    r.key(13 | kRelease);
    r.key(14);  // no name
    EXPECT_EQ(r.steps.items(), (Texts{u"(Enter)  ↓↓", u"(Enter)  ↑↑", u"ENTER  ↓↓", u"ENTER  ↑↑", u"-- --"}));
}

}  // namespace
}  // namespace talvane68
