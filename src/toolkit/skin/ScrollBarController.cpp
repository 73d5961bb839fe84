/*
 * Drives a skinned scroll bar from pointer and timer events. Each event updates the press, drag,
 * hover and away flags, asks the Host to repaint only the spans whose look or place changed, and
 * sends notifications that the parent answers by setting new scroll info. Hit testing and painting
 * both build a ScrollBarGeometry from the same state, with the thumb placed at the track position
 * while a drag runs. A press on an arrow or page area runs the delay timer, then the repeat timer,
 * until release, the end of the range or the thumb reaching the pointer.
 */
#include "skin/ScrollBarController.h"

#include <algorithm>

namespace talvane68 {
namespace {

bool isArrow(int part) {
    return part == kPartLineUp || part == kPartLineDown;
}

// Parts that have hover and pressed looks.
bool hasLooks(int part) {
    return isArrow(part) || part == kPartThumb;
}

// Empty spans are ignored, so uniting an empty span that begins further up with {50, 60} still
// repaints only {50, 60}.
ScrollSpan unite(ScrollSpan a, ScrollSpan b) {
    if (a.length() <= 0) {
        return b;
    }
    if (b.length() <= 0) {
        return a;
    }
    return {std::min(a.begin, b.begin), std::max(a.end, b.end)};
}

// Range, page and position as the mask names them; never the track position.
void copyFields(unsigned mask, const ScrollState& from, ScrollState& to) {
    if (mask & kScrollInfoRange) {
        to.minimum = from.minimum;
        to.maximum = from.maximum;
    }
    if (mask & kScrollInfoPage) {
        to.page = from.page;
    }
    if (mask & kScrollInfoPosition) {
        to.position = from.position;
    }
}

}  // namespace

// The repaint runs from the end of the up arrow to the start of the down arrow, e.g. 16 to 184 for
// a 200-pixel bar with 16-pixel arrows.
int ScrollBarController::setScrollInfo(unsigned mask, const ScrollState& info, bool redraw) {
    copyFields(mask, info, m_state);
    if (redraw) {
        // The page areas and the thumb; the arrows do not change.
        const ScrollBarGeometry g = paintedGeometry();
        m_host.repaintSpan({g.arrowLength(), m_barLength - g.arrowLength()});
    }
    return 1;
}

int ScrollBarController::getScrollInfo(unsigned mask, ScrollState& info) const {
    copyFields(mask, m_state, info);
    if (mask & kScrollInfoTrackPosition) {
        // Outside a drag the stored track position is reported as -1 whatever it holds.
        info.trackPosition = m_dragging ? m_state.trackPosition : -1;
    }
    return 1;
}

void ScrollBarController::extendRange(int delta) {
    // The mask names the track position too, but copyFields never writes it, so only range, page
    // and the limited position go back.
    ScrollState s;
    getScrollInfo(kScrollInfoAll, s);
    setScrollInfo(kScrollInfoAll, extendedRange(s, delta), true);
}

ScrollBarGeometry ScrollBarController::paintedGeometry() const {
    const std::int32_t at = m_dragging ? m_state.trackPosition : m_state.position;
    return ScrollBarGeometry(m_barLength, m_cellSize, m_state, at, ScrollBarGeometry::Thumb::Painted);
}

ScrollBarGeometry ScrollBarController::hitGeometry() const {
    const std::int32_t at = m_dragging ? m_state.trackPosition : m_state.position;
    return ScrollBarGeometry(m_barLength, m_cellSize, m_state, at, ScrollBarGeometry::Thumb::HitTest);
}

int ScrollBarController::partUnder(ScrollPoint point) const {
    // Points beyond the bar's thickness, like the (-1, -1) a leave sends, hit nothing even when
    // their along coordinate falls on a part.
    if (point.across < 0 || point.across >= m_cellSize) {
        return kNoPart;
    }
    return hitGeometry().partAt(point.along);
}

bool ScrollBarController::insidePart(int part, ScrollPoint point) const {
    return point.across >= 0 && point.across < m_cellSize && hitGeometry().span(part).contains(point.along);
}

int ScrollBarController::look(int part) const {
    if (part == kPartThumb) {
        if (m_dragging) {
            return kLookPressed;
        }
        // The thumb hovers only while no arrow or page area is held.
        return m_pressedPart == kNoPart && m_hotPart == kPartThumb ? kLookHover : kLookNormal;
    }
    if (!isArrow(part)) {
        return kLookNormal;
    }
    if (m_pressedPart == part) {
        // A held arrow drops to its normal look while the pointer is off it and takes back the
        // pressed look when the pointer returns.
        return m_pointerAway ? kLookNormal : kLookPressed;
    }
    return !m_dragging && m_pressedPart == kNoPart && m_hotPart == part ? kLookHover : kLookNormal;
}

void ScrollBarController::repaintPart(int part) {
    if (part == kPartThumb) {
        // The painted thumb may be absent where the hit test has one.
        m_host.repaintSpan(unite(paintedGeometry().span(part), hitGeometry().span(part)));
    } else if (part != kNoPart) {
        m_host.repaintSpan(hitGeometry().span(part));
    }
}

void ScrollBarController::buttonDown(ScrollPoint point) {
    // A second press while a part is held or a drag runs is ignored.
    if (m_dragging || m_pressedPart != kNoPart) {
        return;
    }
    // The pointer is recorded even on a miss, so buttonUp and the page repeat see where it is.
    m_pointer = point;
    const int part = hitGeometry().partAt(point.along);
    if (part == kNoPart) {
        return;
    }
    if (part == kPartThumb) {
        m_dragging = true;
        m_dragStart = point;
        m_dragStartPos = m_state.position;
        // The drag starts at the current position, so the first paint shows the thumb where it
        // was.
        m_state.trackPosition = m_state.position;
        repaintPart(kPartThumb);
        return;
    }
    m_pressedPart = part;
    m_repeating = false;
    notify(part);
    m_host.setTimer(kDelayTimer, kDelayMs);
    m_pointerAway = false;
    repaintPart(part);
}

void ScrollBarController::buttonUp() {
    if (m_dragging) {
        m_dragging = false;
        // The parent gets code 4 with the last track position. Resetting the track position then
        // lets the thumb be painted at whatever position the parent set, so the whole bar is
        // repainted.
        notify(kScrollThumbPosition, m_state.trackPosition);
        m_state.trackPosition = -1;
        // The thumb goes back to the position; the part under the pointer
        // shows its hover look at once.
        m_hotPart = partUnder(m_pointer);
        m_host.repaintSpan({0, m_barLength});
        return;
    }
    if (m_pressedPart == kNoPart) {
        return;
    }
    // Only one of the two timers runs for a held part, and m_repeating tells which.
    if (m_repeating) {
        m_repeating = false;
        m_host.stopTimer(kRepeatTimer);
    } else {
        m_host.stopTimer(kDelayTimer);
    }
    const int released = m_pressedPart;
    m_pressedPart = kNoPart;
    m_pointerAway = false;
    // The part under the pointer shows its hover look at once.
    const int previousHot = m_hotPart;
    m_hotPart = partUnder(m_pointer);
    repaintPart(released);
    if (m_hotPart != released) {
        repaintPart(m_hotPart);
    }
    // Hover is not tracked while a part is held, so the part that was hot before the press may
    // differ from both the released part and the new hot part; its hover look still has to be
    // cleared.
    if (previousHot != released && previousHot != m_hotPart && hasLooks(previousHot)) {
        repaintPart(previousHot);
    }
}

void ScrollBarController::pointerMoved(ScrollPoint point) {
    if (!m_leaveTracking) {
        // Leave tracking is asked for again on the first move after each leave, since pointerLeft
        // clears the flag.
        m_leaveTracking = m_host.trackLeave();
    }
    handleMove(point);
}

void ScrollBarController::pointerLeft() {
    m_leaveTracking = false;
    // A drag keeps its thumb where it is until the button comes up.
    if (m_dragging) {
        return;
    }
    // (-1, -1) lies outside the bar across its axis, so a held part is marked away and the hot
    // part becomes kNoPart.
    handleMove({-1, -1});
}

void ScrollBarController::handleMove(ScrollPoint point) {
    m_pointer = point;
    if (m_dragging) {
        dragTo(point);
        return;
    }
    if (m_pressedPart != kNoPart) {
        const bool away = !insidePart(m_pressedPart, point);
        // Only a change of side repaints, and only for arrows, since page areas always show the
        // normal look.
        if (away != m_pointerAway) {
            m_pointerAway = away;
            if (isArrow(m_pressedPart)) {
                repaintPart(m_pressedPart);
            }
        }
        return;
    }
    const int part = partUnder(point);
    if (part == m_hotPart) {
        return;
    }
    const int old = m_hotPart;
    m_hotPart = part;
    if (hasLooks(old)) {
        repaintPart(old);
    }
    if (hasLooks(part)) {
        repaintPart(part);
    }
}

void ScrollBarController::dragTo(ScrollPoint point) {
    const std::int32_t position =
        dragPosition(m_barLength, m_cellSize, m_state, m_dragStartPos, point.along - m_dragStart.along);
    // Moves that stay on the same position send nothing and repaint nothing.
    if (position == m_state.trackPosition) {
        return;
    }
    const ScrollSpan old = paintedGeometry().span(kPartThumb);
    m_state.trackPosition = position;
    // Both the old and the new thumb spans are repainted, so the pixels the thumb left are painted
    // again.
    m_host.repaintSpan(unite(old, paintedGeometry().span(kPartThumb)));
    notify(kScrollThumbTrack, position);
}

void ScrollBarController::timerFired(int id) {
    if (id == kDelayTimer) {
        // The delay timer fires once: it is stopped, the repeat timer takes over, and the first
        // repeated step runs at once instead of 100 ms later.
        m_host.stopTimer(kDelayTimer);
        if (m_pressedPart == kNoPart) {
            return;
        }
        m_repeating = true;
        m_host.setTimer(kRepeatTimer, kRepeatMs);
        repeatStep();
    } else if (id == kRepeatTimer) {
        repeatStep();
    }
}

void ScrollBarController::repeatStep() {
    // While the pointer is away, the repeat timer keeps running but sends nothing, so steps resume
    // as soon as the pointer comes back.
    if (m_pointerAway || m_pressedPart == kNoPart) {
        return;
    }
    switch (m_pressedPart) {
        case kPartLineUp:
            // The check reads the state the parent last set through setScrollInfo in answer to
            // each notification.
            if (m_state.position == m_state.minimum) {
                m_host.stopTimer(kRepeatTimer);
            } else {
                notify(kPartLineUp);
            }
            break;
        case kPartLineDown:
            // Only the maximum itself stops it; the parent keeps the position
            // at or below maximum - page + 1, so a page above 1 repeats on.
            if (m_state.position == m_state.maximum) {
                m_host.stopTimer(kRepeatTimer);
            } else {
                notify(kPartLineDown);
            }
            break;
        default:  // page areas: until the thumb reaches the pointer
            // m_pointer is the last pointer position, and the thumb sits at the position the
            // parent set after the previous step, so paging stops once the thumb lies under the
            // pointer.
            if (insidePart(kPartThumb, m_pointer)) {
                m_host.stopTimer(kRepeatTimer);
            } else {
                notify(m_pressedPart);
            }
            break;
    }
}

}  // namespace talvane68
