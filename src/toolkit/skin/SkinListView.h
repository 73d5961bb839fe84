#pragma once

// A list shown on a run of skinned row items: row r (the item with id
// firstRowId + r) shows the list's text at ViewStartAt + r, empty past the
// end, and is active when r is the list's CursorPos. An optional scroll bar
// drives the list: each of its notifications moves the bar's position (one
// row for the arrows, a page for the page areas, the dragged position) and
// then the list's cursor to that index.
//
// A window declares one view per list of a page, calls refreshRows before it
// paints, and passes every scroll notification to its views (handleScroll
// takes only those of its own bar).

#include <QRect>
#include <functional>

#include "keys/ScrollList.h"

namespace talvane68 {

class CSkinScrollBar;
class SkinnedDialog;
struct SkinItem;

class SkinListView {
public:
    // The rows are the window's items with ids firstRowId ... firstRowId +
    // rowCount - 1. The window, the list and the bar must outlive the view.
    SkinListView(SkinnedDialog& window, int firstRowId, int rowCount, ScrollList& list,
                 CSkinScrollBar* bar = nullptr);

    ScrollList& list() const { return *m_list; }
    CSkinScrollBar* bar() const { return m_bar; }
    int rowCount() const { return m_rowCount; }

    // The row of an item id, -1 when the id is not one of the rows.
    int rowOf(int itemId) const;
    // Whether a row shows an item of the list.
    bool rowHoldsItem(int row) const;

    // Captions (in every language) and active flags of the rows, from the list.
    void refreshRows();
    // Invalidates the rows' rectangles.
    void repaintRows();

    // Sets the bar to the list: range 0 to count + SizeOfView - 1 (so the
    // last item is the highest position), page SizeOfView, and the position.
    void setBarRange(int position);
    // The list gained (positive) or lost rows: the bar's range follows.
    void extendRange(int delta);
    // After any change to the list: the selection is kept on a shown row, and
    // the bar's range follows the count (count + page - 1, its page as the
    // window set it) and its position the selected item, so that the thumb
    // and the arrows go on from the rows shown.
    void follow();
    // The rectangle the rows cover, in item coordinates.
    QRect rowsArea() const;
    // Turns of the wheel over the rows or the bar: each notch moves one row
    // as the bar's arrows do (positive: up). False when the view has no bar.
    bool wheel(int notches);

    // What a scroll to a position does; by default the list's cursor moves to
    // that index. Windows whose lists load other lists on a move set their own.
    void setScrollHandler(std::function<void(int position)> handler) { m_onScroll = std::move(handler); }
    // A notification from a bar: false, and nothing happens, when it is not
    // this view's bar. Otherwise the bar's position moves (limited to its
    // range), the scroll handler runs and the rows are refreshed and repainted.
    bool handleScroll(CSkinScrollBar& from, int code);

private:
    SkinItem* row(int r) const;

    SkinnedDialog& m_window;
    int m_firstRowId;
    int m_rowCount;
    ScrollList* m_list;
    CSkinScrollBar* m_bar;
    std::function<void(int)> m_onScroll;
};

}  // namespace talvane68
