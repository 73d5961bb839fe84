#pragma once

// The behaviour of a skinned scroll bar without any window: its scroll state,
// the press, drag, auto-repeat and hover rules, and which look each part
// shows. The widget feeds it pointer events and timer expiries along the
// bar's axis and gives it a Host for what it asks of the window.
//
// A press on an arrow or a page area notifies once at once, then (timer 200,
// 500 ms) once more and every 100 ms (timer 100) while the button stays down:
// an arrow until the position reaches its end of the range, a page area until
// the thumb reaches the pointer. The repeat pauses while the pointer is off the
// pressed part. A press on the thumb drags it, notifying each new position
// (code 5) and the end of the drag (code 4).

#include "skin/ScrollBarGeometry.h"

namespace talvane68 {

// A pointer position in the bar's own coordinates: along and across its axis.
struct ScrollPoint {
    int along = 0;
    int across = 0;
};

class ScrollBarController {
public:
    static constexpr int kDelayTimer = 200;
    static constexpr int kDelayMs = 500;
    static constexpr int kRepeatTimer = 100;
    static constexpr int kRepeatMs = 100;

    // Looks, which are also the rows of the skin picture.
    static constexpr int kLookNormal = 0;
    static constexpr int kLookHover = 1;
    static constexpr int kLookPressed = 2;

    class Host {
    public:
        // A notification to the parent; position is 0 except for codes 4 and 5.
        virtual void notify(int code, int position) = 0;
        // Window timers by id; setting a running id restarts it.
        virtual void setTimer(int id, int intervalMs) = 0;
        virtual void stopTimer(int id) = 0;
        // The span along the axis needs painting again.
        virtual void repaintSpan(ScrollSpan span) = 0;
        // Asks for a leave notification; true when it will come.
        virtual bool trackLeave() = 0;

    protected:
        ~Host() = default;
    };

    explicit ScrollBarController(Host& host) : m_host(host) {}

    int cellSize() const { return m_cellSize; }
    void setCellSize(int cellSize) { m_cellSize = cellSize; }
    int barLength() const { return m_barLength; }
    void setBarLength(int barLength) { m_barLength = barLength; }

    // Copies the fields the mask names; the track position is never set and
    // the position is not limited. With redraw the page areas and the thumb
    // are painted again. Answers 1.
    int setScrollInfo(unsigned mask, const ScrollState& info, bool redraw);
    // Fills the fields the mask names (track position -1 outside a drag). Answers 1.
    int getScrollInfo(unsigned mask, ScrollState& info) const;
    const ScrollState& state() const { return m_state; }
    // Adds delta to the maximum, keeping the position in the range; repaints.
    void extendRange(int delta);

    // Left button pressed, released (wherever the pointer is), a real pointer
    // movement, the leave notification, a timer expiry.
    void buttonDown(ScrollPoint point);
    void buttonUp();
    void pointerMoved(ScrollPoint point);
    void pointerLeft();
    void timerFired(int id);

    // The geometry as painted: the thumb at the track position during a drag.
    ScrollBarGeometry paintedGeometry() const;
    // Look of an arrow or the thumb (page areas always show the normal look).
    int look(int part) const;

    bool dragging() const { return m_dragging; }
    int pressedPart() const { return m_pressedPart; }
    int hotPart() const { return m_hotPart; }
    bool pointerAway() const { return m_pointerAway; }

private:
    ScrollBarGeometry hitGeometry() const;
    // The part under a point, kNoPart when it lies across outside the bar.
    int partUnder(ScrollPoint point) const;
    bool insidePart(int part, ScrollPoint point) const;
    void handleMove(ScrollPoint point);
    void dragTo(ScrollPoint point);
    void repeatStep();
    void repaintPart(int part);
    void notify(int code, int position = 0) { m_host.notify(code, position); }

    Host& m_host;
    int m_cellSize = 0;
    int m_barLength = 0;
    ScrollState m_state;
    bool m_dragging = false;
    ScrollPoint m_dragStart;
    std::int32_t m_dragStartPos = 0;
    int m_pressedPart = kNoPart;
    bool m_repeating = false;
    int m_hotPart = kNoPart;
    bool m_pointerAway = false;
    bool m_leaveTracking = false;
    ScrollPoint m_pointer;  // last pointer position seen
};

}  // namespace talvane68
