#include "skin/SkinListView.h"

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
        item->active = r == m_list->CursorPos;
    }
}

void SkinListView::repaintRows() {
    QRect area;
    for (int r = 0; r < m_rowCount; ++r) {
        if (const SkinItem* item = row(r)) {
            area |= SkinnedDialog::toQRect(item->rect);
        }
    }
    if (!area.isEmpty()) {
        m_window.update(area);
    }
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
    if (m_onScroll) {
        m_onScroll(s.position);
    } else {
        m_list->cursorToIndex(s.position);
    }
    refreshRows();
    repaintRows();
    return true;
}

}  // namespace talvane68
