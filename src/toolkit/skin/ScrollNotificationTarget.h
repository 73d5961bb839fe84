#pragma once

// What a window implements to hear from the skinned scroll bars it holds: a
// vertical bar reports through onVScroll, a horizontal one through onHScroll,
// with the code (a part code, 4 for the end of a drag, 5 for each dragged
// position) and, for codes 4 and 5, the position.

namespace talvane68 {

class CSkinScrollBar;

class ScrollNotificationTarget {
public:
    virtual void onVScroll(int code, int position, CSkinScrollBar& bar) = 0;
    virtual void onHScroll(int /*code*/, int /*position*/, CSkinScrollBar& /*bar*/) {}

protected:
    ~ScrollNotificationTarget() = default;
};

}  // namespace talvane68
