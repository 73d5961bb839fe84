// The scroll bar's press, repeat, drag and hover behaviour on a simulated
// clock: timers fire exactly when due, and the parent scrolls on every
// notification as the list windows do.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "skin/ScrollBarController.h"

using namespace talvane68;

namespace {

constexpr int kCell = 15;
constexpr int kLength = 101;  // 71-pixel track

struct Notice {
    int code;
    int position;
    long at;  // ms since the start of the test
    bool operator==(const Notice&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Notice& n) {
    return os << "{" << n.code << ", " << n.position << ", " << n.at << "}";
}

class ScrollBarControllerTest : public ::testing::Test, protected ScrollBarController::Host {
protected:
    void SetUp() override {
        bar.setCellSize(kCell);
        bar.setBarLength(kLength);
    }

    void setState(int maximum, int page, int position) {
        ScrollState s;
        s.maximum = maximum;
        s.page = page;
        s.position = position;
        bar.setScrollInfo(kScrollInfoAll, s, true);
    }
    int position() const { return bar.state().position; }

    // Runs the clock forward, firing every timer as it falls due.
    void advance(long ms) {
        const long end = now + ms;
        for (;;) {
            auto next = timers.end();
            for (auto it = timers.begin(); it != timers.end(); ++it) {
                if (it->second.due <= end && (next == timers.end() || it->second.due < next->second.due)) {
                    next = it;
                }
            }
            if (next == timers.end()) {
                break;
            }
            now = next->second.due;
            next->second.due += next->second.interval;
            bar.timerFired(next->first);
        }
        now = end;
    }

    static ScrollPoint at(int along) { return {along, 7}; }

    void notify(int code, int position) override {
        notices.push_back({code, position, now});
        if (parentScrolls) {
            ScrollState s;
            bar.getScrollInfo(kScrollInfoAll, s);
            s.position = positionAfter(s, code);
            bar.setScrollInfo(kScrollInfoPosition, s, true);
        }
    }
    void setTimer(int id, int intervalMs) override { timers[id] = {intervalMs, now + intervalMs}; }
    void stopTimer(int id) override { timers.erase(id); }
    void repaintSpan(ScrollSpan span) override { repainted.push_back(span); }
    bool trackLeave() override { return true; }

    struct Timer {
        int interval;
        long due;
    };
    ScrollBarController bar{*this};
    std::vector<Notice> notices;
    std::vector<ScrollSpan> repainted;
    std::map<int, Timer> timers;
    long now = 0;
    bool parentScrolls = true;
};

TEST_F(ScrollBarControllerTest, SetAndGetScrollInfo) {
    setState(16, 7, 3);
    ScrollState in;
    in.minimum = 99;
    in.maximum = 99;
    in.position = 50;  // not limited
    in.trackPosition = 9;
    bar.setScrollInfo(kScrollInfoPosition, in, false);
    EXPECT_EQ(bar.state().position, 50);
    EXPECT_EQ(bar.state().maximum, 16);
    EXPECT_TRUE(repainted.size() == 1) << "only the redrawing set repaints";

    ScrollState out;
    out.page = 1234;
    EXPECT_EQ(bar.getScrollInfo(kScrollInfoRange | kScrollInfoTrackPosition, out), 1);
    EXPECT_EQ(out.maximum, 16);
    EXPECT_EQ(out.trackPosition, -1) << "outside a drag";
    EXPECT_EQ(out.page, 1234) << "fields outside the mask stay as they were";

    // The redrawing set repaints the page areas and the thumb, not the arrows.
    EXPECT_EQ(repainted.front(), (ScrollSpan{kCell, kLength - kCell}));
}

TEST_F(ScrollBarControllerTest, HeldArrowRepeatsAfterTheDelayAndStopsAtItsEnd) {
    struct Case {
        const char* name;
        int maximum, page, start, part;
        std::vector<long> times;
        int end;
    } const cases[] = {
        // One at once, one at 500 ms, then every 100 ms for 1.25 s.
        {"down, long list", 100, 7, 0, kPartLineDown, {0, 500, 600, 700, 800, 900, 1000, 1100, 1200}, 9},
        // With a page of 1 the position reaches the maximum itself.
        {"down to the maximum", 10, 1, 6, kPartLineDown, {0, 500, 600, 700}, 10},
        {"up to the minimum", 16, 7, 3, kPartLineUp, {0, 500, 600}, 0},
        // The parent stops at maximum - page + 1; the bar repeats on.
        {"down, page above 1", 16, 7, 8, kPartLineDown, {0, 500, 600, 700, 800, 900, 1000, 1100, 1200}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        now = 0;
        setState(c.maximum, c.page, c.start);
        bar.buttonDown(at(c.part == kPartLineUp ? 3 : kLength - 3));
        advance(1250);
        std::vector<long> times;
        for (const Notice& n : notices) {
            EXPECT_EQ(n.code, c.part);
            times.push_back(n.at);
        }
        EXPECT_EQ(times, c.times);
        EXPECT_EQ(position(), c.end);
        bar.buttonUp();
        EXPECT_TRUE(timers.empty());
        advance(1000);
        EXPECT_EQ(notices.size(), c.times.size()) << "nothing after the release";
    }
}

TEST_F(ScrollBarControllerTest, HeldPageAreaStopsAtTheThumbAndPausesWhileAway) {
    // 30 rows, 7 shown: 13-pixel thumb, 58 pixels for 30 positions. The
    // pointer at 80 is reached when the position is 28.
    setState(36, 7, 0);
    bar.buttonDown(at(80));
    advance(1000);
    EXPECT_EQ(notices, (std::vector<Notice>{{3, 0, 0}, {3, 0, 500}, {3, 0, 600}, {3, 0, 700}}));
    EXPECT_EQ(position(), 28);
    EXPECT_FALSE(timers.count(ScrollBarController::kRepeatTimer));
    bar.buttonUp();

    // Away from the pressed part (beside the bar) the repeat pauses.
    notices.clear();
    now = 0;
    setState(36, 7, 0);
    bar.buttonDown(at(80));
    advance(550);
    bar.pointerMoved({80, 40});
    EXPECT_TRUE(bar.pointerAway());
    advance(400);
    EXPECT_EQ(notices.size(), 2U);
    bar.pointerMoved(at(80));
    advance(100);
    EXPECT_EQ(notices.back(), (Notice{3, 0, 1000}));
    bar.buttonUp();

    // Page up from the bottom, pointer on the first pixel below the up arrow.
    notices.clear();
    setState(36, 7, 29);
    bar.buttonDown(at(15));
    advance(2000);
    EXPECT_EQ(position(), 0);
    EXPECT_FALSE(timers.count(ScrollBarController::kRepeatTimer));
    bar.buttonUp();
}

TEST_F(ScrollBarControllerTest, DragTracksAndEndsWithThePosition) {
    setState(16, 7, 0);  // thumb [15, 44)
    bar.buttonDown(at(20));
    EXPECT_TRUE(bar.dragging());
    EXPECT_TRUE(notices.empty());
    ScrollState s;
    bar.getScrollInfo(kScrollInfoTrackPosition, s);
    EXPECT_EQ(s.trackPosition, 0);

    bar.pointerMoved(at(41));  // 21 pixels: 5 positions
    bar.pointerMoved(at(42));  // still 5: no notification
    bar.getScrollInfo(kScrollInfoTrackPosition, s);
    EXPECT_EQ(s.trackPosition, 5);
    EXPECT_EQ(bar.paintedGeometry().thumbOffset(), 21) << "the thumb follows the track position";
    bar.pointerMoved(at(500));   // past the end
    bar.pointerMoved(at(-500));  // past the start
    bar.pointerMoved({-500, 300});
    bar.pointerLeft();  // keeps the thumb where it is
    EXPECT_EQ(bar.paintedGeometry().thumbOffset(), 0);
    bar.buttonUp();
    EXPECT_EQ(notices, (std::vector<Notice>{{5, 5, 0}, {5, 10, 0}, {5, 0, 0}, {4, 0, 0}}));
    bar.getScrollInfo(kScrollInfoTrackPosition, s);
    EXPECT_EQ(s.trackPosition, -1);
    EXPECT_FALSE(bar.dragging());

    // Without a parent that follows, the thumb goes back to the position.
    parentScrolls = false;
    notices.clear();
    bar.buttonDown(at(20));
    bar.pointerMoved(at(60));
    EXPECT_EQ(bar.paintedGeometry().thumbOffset(), 37);
    bar.buttonUp();
    EXPECT_EQ(notices.back(), (Notice{4, 9, 0}));
    EXPECT_EQ(bar.paintedGeometry().thumbOffset(), 0);
}

TEST_F(ScrollBarControllerTest, PageCoveringTheRangeDragsWithoutMoving) {
    setState(4, 5, 0);
    EXPECT_EQ(bar.paintedGeometry().thumbLength(), 0) << "no visible thumb";
    bar.buttonDown(at(50));
    EXPECT_TRUE(bar.dragging());
    bar.pointerMoved(at(90));
    bar.pointerMoved(at(0));
    bar.buttonUp();
    EXPECT_EQ(notices, (std::vector<Notice>{{4, 0, 0}}));
    EXPECT_EQ(position(), 0);
}

TEST_F(ScrollBarControllerTest, ShortBarIsTwoArrows) {
    bar.setBarLength(20);
    setState(16, 7, 3);
    EXPECT_EQ(bar.paintedGeometry().thumbLength(), 0);
    bar.buttonDown(at(12));
    bar.buttonUp();
    bar.buttonDown(at(2));
    bar.buttonUp();
    EXPECT_EQ(notices, (std::vector<Notice>{{1, 0, 0}, {0, 0, 0}}));
}

TEST_F(ScrollBarControllerTest, LooksFollowHoverPressAndLeave) {
    setState(16, 7, 0);  // thumb [15, 44)
    using C = ScrollBarController;
    const auto looks = [&] {
        return std::vector<int>{bar.look(kPartLineUp), bar.look(kPartThumb), bar.look(kPartLineDown)};
    };
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookNormal}));
    bar.pointerMoved(at(5));
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookHover, C::kLookNormal, C::kLookNormal}));
    bar.pointerMoved(at(20));
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookHover, C::kLookNormal}));
    bar.pointerMoved(at(60));  // page areas have no hover look
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookNormal}));
    bar.pointerMoved(at(95));
    bar.buttonDown(at(95));
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookPressed}));
    bar.pointerMoved(at(50));  // off the pressed arrow
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookNormal}));
    bar.pointerMoved(at(96));
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookPressed}));
    bar.buttonUp();
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookHover}));
    bar.pointerLeft();
    EXPECT_EQ(looks(), (std::vector<int>{C::kLookNormal, C::kLookNormal, C::kLookNormal}));

    // The dragged thumb shows its pressed look; released over it, its hover look.
    bar.pointerMoved(at(20));
    bar.buttonDown(at(20));
    EXPECT_EQ(bar.look(kPartThumb), C::kLookPressed);
    bar.pointerMoved(at(30));
    bar.buttonUp();
    EXPECT_EQ(bar.look(kPartThumb), C::kLookHover);
}

}  // namespace
