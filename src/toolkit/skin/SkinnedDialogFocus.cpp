// The skinned window's keyboard use: the focus ring over its items.

#include <QKeyEvent>

#include "skin/SkinnedDialog.h"

namespace talvane68 {

// An item takes the ring only when it is present, is not a label and is shown, so Tab lands on a
// button and never on the text drawn over it.
bool SkinnedDialog::isFocusable(const SkinItem& item) const {
    return item.present() && !item.label && isShown(item);
}

// Repaints the area of the item that held the ring before hiding it, so the old ring is erased.
// When no ring shows, or its item no longer exists, nothing is repainted.
void SkinnedDialog::hideFocusRing() {
    if (const SkinItem* item = m_focus.shown() ? findItem(m_focus.item()) : nullptr) {
        updateItemArea(toQRect(item->rect));
    }
    m_focus.hide();
}

// Returns true when the key was used. Arrows, Tab and Backtab move the ring, and Return, Enter and
// Space click the ringed item. Any other key returns false and is left to the caller.
bool SkinnedDialog::navigationKey(const QKeyEvent& key) {
    // The keypad flag is stripped so that keypad arrows and the keypad Enter count as plain keys.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    // Next stays the move for Tab, whose case only breaks.
    ItemFocus::Move move = ItemFocus::Move::Next;
    switch (key.key()) {
        case Qt::Key_Left:
            move = ItemFocus::Move::Left;
            break;
        case Qt::Key_Right:
            move = ItemFocus::Move::Right;
            break;
        case Qt::Key_Up:
            move = ItemFocus::Move::Up;
            break;
        case Qt::Key_Down:
            move = ItemFocus::Move::Down;
            break;
        case Qt::Key_Tab:
            break;
        case Qt::Key_Backtab:
            move = ItemFocus::Move::Previous;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Before the ring shows, these keep their window's meaning.
            if (modifiers != Qt::NoModifier || !m_focus.shown()) {
                return false;
            }
            // The ringed item may since have been hidden or removed. It is clicked only if it can
            // still take focus, otherwise the key goes back to the window.
            if (const SkinItem* item = findItem(m_focus.item()); item != nullptr && isFocusable(*item)) {
                onItemClicked(item->id);
                return true;
            }
            return false;
        default:
            return false;
    }
    // Moves need no modifier, except Backtab, which arrives with Shift held. For example,
    // Shift+Backtab moves back, while Ctrl+Right returns false.
    if (modifiers != Qt::NoModifier &&
        !(move == ItemFocus::Move::Previous && modifiers == Qt::ShiftModifier)) {
        return false;
    }
    // The tooltip and the old ring are cleared first. The move then picks the next item that
    // passes isFocusable.
    hideTooltip();
    hideFocusRing();
    const int id = m_focus.move(move, m_items, [this](const SkinItem& item) { return isFocusable(item); });
    // When no item has the returned id, nothing is repainted or announced, yet the key still
    // counts as used.
    if (const SkinItem* item = findItem(id)) {
        updateItemArea(toQRect(item->rect));
        notifyAccessibleFocus(id);
    }
    return true;
}

}  // namespace talvane68
