/*
 * Ties a scroll list to a run of row items on a skinned window; every change ends in follow, which
 * keeps the selection shown, sets the optional bar, rewrites the rows and invalidates them. Wheel
 * notches become arrow notifications on the same bar, and the view only points at the window, list
 * and bar.
 */
#include "skin/SkinListView.h"

#include "keys/ListScrolling.h"
#include "skin/CSkinScrollBar.h"
#include "skin/SkinnedDialog.h"

namespace talvane68 {

SkinListView::SkinListView(SkinnedDialog& window, int firstRowId, int rowCount, ScrollList& list,
                           CSkinScrollBar* bar)
    : m_window(window), m_firstRowId(firstRowId), m_rowCount(rowCount), m_list(&list), m_bar(bar) {}

int SkinListView::rowOf(int itemId) const {
    const int r = itemId - m_firstRowId;
    return r >= 0 && r < m_rowCount ? r : -1;
}

bool SkinListView::rowHoldsItem(int r) const {
    // Widened to 64 bits so ViewStartAt plus the row cannot overflow; ViewStartAt 10 and row 3
    // with 12 items give index 13, past the end.
    const std::int64_t index = std::int64_t{m_list->ViewStartAt} + r;
    return r >= 0 && r < m_rowCount && index >= 0 && index < m_list->count();
}

SkinItem* SkinListView::row(int r) const {
    return m_window.findItem(m_firstRowId + r);
}

void SkinListView::refreshRows() {
    for (int r = 0; r < m_rowCount; ++r) {
        SkinItem* item = row(r);
        if (item == nullptr) {
            continue;
        }
        const std::u16string text = m_list->textAt(r);
        item->caption.set(text, text);
        // The row number is compared with CursorPos, so CursorPos counts rows on screen.
        item->active = r == m_list->CursorPos;
    }
}

QRect SkinListView::rowsArea() const {
    // A null QRect united with a row's rect gives that rect; with no rows found the area stays
    // empty and repaintRows skips it.
    QRect area;
    for (int r = 0; r < m_rowCount; ++r) {
        if (const SkinItem* item = row(r)) {
            area |= SkinnedDialog::toQRect(item->rect);
        }
    }
    return area;
}

void SkinListView::repaintRows() {
    const QRect area = rowsArea();
    if (!area.isEmpty()) {
        m_window.updateItemArea(area);
    }
}

void SkinListView::follow() {
    keepSelectionShown(*m_list, m_rowCount);
    if (m_bar != nullptr) {
        ScrollState s = m_bar->scrollInfo();
        // A bar whose page was never set takes SizeOfView; 20 items with a page of 5 give a
        // maximum of 24.
        if (s.page <= 0) {
            s.page = m_list->SizeOfView;
        }
        s.minimum = 0;
        s.maximum = m_list->count() + s.page - 1;
        s.position = scrollPositionOf(*m_list);
        m_bar->setScrollInfo(kScrollInfoRange | kScrollInfoPage | kScrollInfoPosition, s);
    }
    refreshRows();
    repaintRows();
}

bool SkinListView::wheel(int notches) {
    if (m_bar == nullptr) {
        return false;
    }
    // Each notch goes through handleScroll, so the cursor and the rows follow every step.
    for (; notches > 0; --notches) {
        handleScroll(*m_bar, kPartLineUp);
    }
    for (; notches < 0; ++notches) {
        handleScroll(*m_bar, kPartLineDown);
    }
    return true;
}

void SkinListView::setBarRange(int position) {
    if (m_bar == nullptr) {
        return;
    }
    ScrollState s;
    s.minimum = 0;
    s.maximum = m_list->count() + m_list->SizeOfView - 1;
    s.page = m_list->SizeOfView;
    s.position = position;
    m_bar->setScrollInfo(kScrollInfoRange | kScrollInfoPage | kScrollInfoPosition, s);
}

void SkinListView::extendRange(int delta) {
    if (m_bar != nullptr) {
        m_bar->extendRange(delta);
    }
}

bool SkinListView::handleScroll(CSkinScrollBar& from, int code) {
    if (&from != m_bar) {
        return false;
    }
    ScrollState s = from.scrollInfo();
    s.position = positionAfter(s, code);
    from.setScrollInfo(kScrollInfoPosition, s);
    // A set handler replaces the cursor move; follow runs either way.
    if (m_onScroll) {
        m_onScroll(s.position);
    } else {
        m_list->cursorToIndex(s.position);
    }
    follow();
    return true;
}

}  // namespace talvane68
