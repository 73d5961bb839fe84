/*
 * Does the scroll-state arithmetic in 64 bits and clamps results back into the 32-bit range, then
 * lays out the arrows, track, thumb and page areas from that state. A ScrollBarGeometry is built
 * for each query from the bar length, cell size, state and a position. dragPosition, extendedRange
 * and positionAfter reuse the same limiting rules.
 */
#include "skin/ScrollBarGeometry.h"

#include <algorithm>
#include <limits>

namespace talvane68 {
namespace {

// A thumb shorter than this is drawn at this length.
constexpr int kMinThumb = 6;
// A track this short or shorter shows no thumb.
constexpr int kNoThumbTrack = 5;

std::int32_t toInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int64_t ScrollState::freePositions() const {
    // E.g. minimum 0, maximum 99 and page 10 give 90 free positions and a highest position of 90;
    // a page wider than the range gives 0 or less.
    return std::int64_t{maximum} - minimum - page + 1;
}

std::int32_t ScrollState::highestPosition() const {
    return toInt32(std::max<std::int64_t>(minimum, minimum + freePositions()));
}

std::int32_t ScrollState::limited(std::int64_t p) const {
    return toInt32(std::clamp<std::int64_t>(p, minimum, highestPosition()));
}

ScrollBarGeometry::ScrollBarGeometry(int barLength, int cellSize, const ScrollState& state,
                                     std::int32_t position, Thumb rule)
    : m_barLength(std::max(barLength, 0)) {
    // E.g. bar 200, cell 16: track 168 and arrows 16. Range 0..99 with page 10 gives a thumb of 10
    // * 168 / 100 = 16 and room 152, and position 45 gives an offset of 45 * 152 / 90 = 76.
    m_track = std::max(m_barLength - 2 * cellSize, 0);
    // A bar shorter than two cells gives each arrow half of it.
    m_arrow = m_track > 0 ? cellSize : m_barLength / 2;

    const std::int64_t range = std::int64_t{state.maximum} - state.minimum + 1;
    const std::int64_t free = state.freePositions();
    m_thumb = 0;
    // Tracks of 5 pixels or less get no thumb under either rule.
    if (m_track > kNoThumbTrack && (rule == Thumb::HitTest || free > 0)) {
        // A page larger than the range (or an empty range) fills the track.
        const std::int64_t thumb = range > 0 ? std::int64_t{state.page} * m_track / range : m_track;
        m_thumb = static_cast<int>(std::clamp<std::int64_t>(thumb, kMinThumb, m_track));
    }
    const int room = m_track - m_thumb;
    if (free <= 0) {
        // With no free position, a thumb kept by the hit test is centred; a thumb clamped to the
        // whole track leaves room 0 and offset 0.
        m_offset = room / 2;
    } else {
        // Positions outside the range (set-scroll-info does not limit them)
        // keep the thumb inside the track.
        const std::int64_t offset = (std::int64_t{position} - state.minimum) * room / free;
        m_offset = static_cast<int>(std::clamp<std::int64_t>(offset, 0, room));
    }
}

ScrollSpan ScrollBarGeometry::span(int part) const {
    const int thumbBegin = m_arrow + m_offset;
    const int thumbEnd = thumbBegin + m_thumb;
    switch (part) {
        case kPartLineUp:
            return {0, m_arrow};
        case kPartPageUp:
            return {m_arrow, thumbBegin};
        case kPartThumb:
            return {thumbBegin, thumbEnd};
        case kPartPageDown:
            return {thumbEnd, m_barLength - m_arrow};
        case kPartLineDown:
            return {m_barLength - m_arrow, m_barLength};
        default:
            return {};
    }
}

int ScrollBarGeometry::partAt(int along) const {
    // Spans are tried in order along the axis. Empty spans contain nothing, so with no thumb the
    // two page areas meet.
    for (int part : {kPartLineUp, kPartPageUp, kPartThumb, kPartPageDown, kPartLineDown}) {
        if (span(part).contains(along)) {
            return part;
        }
    }
    return kNoPart;
}

std::int32_t dragPosition(int barLength, int cellSize, const ScrollState& state, std::int32_t startPosition,
                          int delta) {
    // The hit-test rule gives the same thumb length the drag was started on.
    const ScrollBarGeometry g(barLength, cellSize, state, startPosition, ScrollBarGeometry::Thumb::HitTest);
    const int room = g.trackLength() - g.thumbLength();
    // Pixels convert to positions at free / room: with room 152 and 90 free positions, a 76-pixel
    // move adds 45. A thumb that fills its track moves nothing.
    const std::int64_t moved = room == 0 ? 0 : std::int64_t{delta} * state.freePositions() / room;
    return state.limited(std::int64_t{startPosition} + moved);
}

ScrollState extendedRange(const ScrollState& state, int delta) {
    ScrollState s = state;
    const std::int64_t maximum = std::int64_t{s.maximum} + delta;
    // E.g. maximum 99 and delta -150 give -51, so the maximum becomes page - 1 and the position is
    // limited to the new range.
    s.maximum = maximum < 0 ? toInt32(std::int64_t{s.page} - 1) : toInt32(maximum);
    s.position = s.limited(s.position);
    return s;
}

std::int32_t positionAfter(const ScrollState& state, int code) {
    std::int64_t p = state.position;
    switch (code) {
        case kPartLineUp:
            p -= 1;
            break;
        case kPartLineDown:
            p += 1;
            break;
        case kPartPageUp:
            p -= state.page;
            break;
        case kPartPageDown:
            p += state.page;
            break;
        case kScrollThumbTrack:
            // Without a drag (track position -1), code 5 leaves the position as it is.
            if (state.trackPosition >= 0) {
                p = state.trackPosition;
            }
            break;
        // Code 4 lands here too and keeps the position.
        default:
            break;
    }
    return state.limited(p);
}

}  // namespace talvane68
