/*
 * Builds the key assignment window's four edit boxes and keeps them in step with the page. create
 * makes each box once as a hidden, disabled child of the window. apply then sets each box's
 * visibility and enabled state from the page's PageControls. byId maps a control id back to its
 * box, and setBoxText writes text only when it differs.
 */
#include "keymap/KeyMapEditBoxes.h"

#include "skin/SkinnedDialog.h"

namespace talvane68 {
namespace {

constexpr Colour kEditText = rgb(255, 111, 0);
constexpr int kEditFont = 13;

// Styling shared by every box: its geometry, the window's font 13 and its edit-box look with
// orange text. Each box starts hidden and disabled until apply shows the ones a page asks for.
void place(SkinnedDialog& window, QWidget& box, const QRect& rect) {
    box.setGeometry(rect);
    box.setFont(window.resources().font(kEditFont));
    window.styleEditBox(box, kEditText);
    box.hide();
    box.setEnabled(false);
}

QLineEdit* lineEdit(SkinnedDialog& window, int id, const QRect& rect) {
    auto* box = new QLineEdit(&window);
    // The id goes into the object name as decimal text, so box 1001 is named "1001".
    box->setObjectName(QString::number(id));
    box->setFrame(false);
    place(window, *box, rect);
    return box;
}

void applyState(QWidget& box, EditBoxState state) {
    box.setVisible(state.shown);
    box.setEnabled(state.enabled);
}

}  // namespace

void KeyMapEditBoxes::create(SkinnedDialog& window) {
    count = lineEdit(window, kCountBox, QRect(495, 107, 44, 18));
    interval = lineEdit(window, kIntervalBox, QRect(495, 196, 44, 18));
    floating = lineEdit(window, kFloatingBox, QRect(0, 0, 136, 14));
    // Unlike the line edits, this box holds several lines. With both scroll bars off, text past
    // its 136 by 78 area cannot be scrolled into view.
    comboKeys = new QPlainTextEdit(&window);
    comboKeys->setObjectName(QString::number(kComboKeysBox));
    comboKeys->setReadOnly(true);
    // It only shows the keys: no caret, no focus, no selection.
    comboKeys->setFocusPolicy(Qt::NoFocus);
    comboKeys->setTextInteractionFlags(Qt::NoTextInteraction);
    comboKeys->setFrameShape(QFrame::NoFrame);
    comboKeys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comboKeys->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(window, *comboKeys, QRect(406, 177, 136, 78));
}

// All four pointers are dereferenced here, so create must have run before apply.
void KeyMapEditBoxes::apply(const PageControls& controls) const {
    applyState(*count, controls.count);
    applyState(*interval, controls.interval);
    applyState(*floating, controls.floating);
    applyState(*comboKeys, controls.comboKeys);
}

// Any other id, such as 1004, gives nullptr, so callers must check the result before using it.
QWidget* KeyMapEditBoxes::byId(int id) const {
    switch (id) {
        case kCountBox:
            return count;
        case kIntervalBox:
            return interval;
        case kFloatingBox:
            return floating;
        case kComboKeysBox:
            return comboKeys;
        default:
            return nullptr;
    }
}

void setBoxText(QLineEdit& box, const QString& text) {
    if (box.text() != text) {
        box.setText(text);
    }
}

}  // namespace talvane68
