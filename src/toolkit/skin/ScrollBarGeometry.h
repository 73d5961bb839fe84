#pragma once

// Where the parts of a skinned scroll bar lie along its axis, and the
// arithmetic of its scroll state. No Qt: the bar widget, its painter and the
// tests all read the same numbers.
//
// Along the axis, with L the bar length and c the cell size (the bar's
// thickness): the up (left) arrow, the page-up area, the thumb, the page-down
// area and the down (right) arrow, in that order. Across the axis every part
// spans 0 to c.

#include <cstdint>

namespace talvane68 {

// Parts of the bar; each is also the notification code it sends when pressed.
constexpr int kNoPart = -1;
constexpr int kPartLineUp = 0;    // up or left arrow
constexpr int kPartLineDown = 1;  // down or right arrow
constexpr int kPartPageUp = 2;
constexpr int kPartPageDown = 3;
constexpr int kPartThumb = 5;

// Notification codes that are not parts.
constexpr int kScrollThumbPosition = 4;  // a drag ended, with its position
constexpr int kScrollThumbTrack = 5;     // the thumb is dragged to a position

// Which fields a set or get of the scroll info touches.
constexpr unsigned kScrollInfoRange = 0x01;  // minimum and maximum
constexpr unsigned kScrollInfoPage = 0x02;
constexpr unsigned kScrollInfoPosition = 0x04;
constexpr unsigned kScrollInfoTrackPosition = 0x10;
constexpr unsigned kScrollInfoAll = 0x17;

struct ScrollState {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
    std::int32_t trackPosition = -1;  // the thumb's position during a drag, -1 otherwise

    bool operator==(const ScrollState&) const = default;

    // Positions above the minimum that the page leaves free: max - min - page + 1.
    std::int64_t freePositions() const;
    // The highest position a user can scroll to: minimum + freePositions(),
    // never below the minimum.
    std::int32_t highestPosition() const;
    // The position limited to minimum ... highestPosition().
    std::int32_t limited(std::int64_t position) const;
};

// Half-open interval [begin, end) along the bar's axis.
struct ScrollSpan {
    int begin = 0;
    int end = 0;

    int length() const { return end - begin; }
    bool contains(int along) const { return along >= begin && along < end; }
    bool operator==(const ScrollSpan&) const = default;
};

class ScrollBarGeometry {
public:
    // The painted thumb is absent when no position is free; the hit test
    // keeps a thumb whenever the track is longer than 5 pixels, so a press in
    // the middle of a bar whose page covers the range still starts a drag.
    enum class Thumb { Painted, HitTest };

    // position: the track position during a drag, the position otherwise.
    ScrollBarGeometry(int barLength, int cellSize, const ScrollState& state, std::int32_t position,
                      Thumb rule);

    int barLength() const { return m_barLength; }
    int trackLength() const { return m_track; }  // 0 when the arrows fill the bar
    int arrowLength() const { return m_arrow; }
    int thumbLength() const { return m_thumb; }   // 0: no thumb
    int thumbOffset() const { return m_offset; }  // from the end of the up arrow

    // The span of a part; an empty span for kNoPart or an unknown code.
    ScrollSpan span(int part) const;
    // The part at a coordinate along the axis; kNoPart when it is negative
    // or past the end of the bar.
    int partAt(int along) const;

private:
    int m_barLength;
    int m_track;
    int m_arrow;
    int m_thumb;
    int m_offset;
};

// The position a drag reaches after the pointer moved delta pixels along the
// axis from where the drag started at startPosition, limited to the scroll range.
std::int32_t dragPosition(int barLength, int cellSize, const ScrollState& state, std::int32_t startPosition,
                          int delta);

// The state with delta added to the maximum (a sum below 0 makes the maximum
// page - 1) and the position limited to the new range.
ScrollState extendedRange(const ScrollState& state, int delta);

// Where a parent scrolls on a notification: one row for the arrows, a page
// for the page areas, the track position while the thumb is dragged, the
// position unchanged for any other code; limited to the range.
std::int32_t positionAfter(const ScrollState& state, int code);

}  // namespace talvane68
