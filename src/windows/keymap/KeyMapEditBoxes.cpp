/*
 * Creates the key assignment window's four edit boxes through the window from keyMapEditBoxes()
 * and keeps typed pointers to them. apply then shows or hides and enables each box as a page's
 * PageControls says.
 */
#include "keymap/KeyMapEditBoxes.h"

#include "skin/SkinnedDialog.h"

namespace talvane68 {
namespace {

// Visibility and enabled state are set apart, so a box can be shown but disabled.
void applyState(QWidget& box, EditBoxState state) {
    box.setVisible(state.shown);
    box.setEnabled(state.enabled);
}

}  // namespace

// The window owns the boxes; the pointers stay null until create runs, so apply and byId need it
// first.
void KeyMapEditBoxes::create(SkinnedDialog& window) {
    window.createEditBoxes(keyMapEditBoxes());
    const SkinEditBoxes& boxes = window.editBoxes();
    count = boxes.line(kCountBox);
    interval = boxes.line(kIntervalBox);
    floating = boxes.line(kFloatingBox);
    comboKeys = boxes.lines(kComboKeysBox);
    // It only shows the keys: no focus, no selection either.
    comboKeys->setFocusPolicy(Qt::NoFocus);
    comboKeys->setTextInteractionFlags(Qt::NoTextInteraction);
}

void KeyMapEditBoxes::apply(const PageControls& controls) const {
    applyState(*count, controls.count);
    applyState(*interval, controls.interval);
    applyState(*floating, controls.floating);
    applyState(*comboKeys, controls.comboKeys);
}

// Unknown ids, including those of other controls, give nullptr.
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
