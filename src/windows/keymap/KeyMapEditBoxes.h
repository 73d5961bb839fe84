#pragma once

// The key assignment window's edit boxes: 1001 (repeat count or emulation
// delay), 1002 (macro interval), 1003 (floating box over a list row) and 1005
// (the keys of the combination, read-only). Created at their places with font
// 13 and the window's colours; each page says which are shown and enabled.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "editing/KeyMapSettingsModel.h"
#include "keymap/KeyMapItems.h"

namespace talvane68 {

class SkinnedDialog;

inline constexpr int kCountBox = KeyMapControl::CountBox;
inline constexpr int kIntervalBox = KeyMapControl::IntervalBox;
inline constexpr int kFloatingBox = KeyMapControl::FloatingBox;
inline constexpr int kComboKeysBox = KeyMapControl::ComboKeysBox;

struct KeyMapEditBoxes {
    QLineEdit* count = nullptr;
    QLineEdit* interval = nullptr;
    QLineEdit* floating = nullptr;
    QPlainTextEdit* comboKeys = nullptr;

    // Creates the four boxes of keyMapEditBoxes() in the window.
    void create(SkinnedDialog& window);
    // Shows, hides, enables and disables them as the page asks.
    void apply(const PageControls& controls) const;
    // The box with that id (1001, 1002, 1003, 1005), or nullptr.
    QWidget* byId(int id) const;
};

// Sets a line edit's text only when it differs, so the caret and the change
// handling stay quiet when nothing changed.
void setBoxText(QLineEdit& box, const QString& text);

}  // namespace talvane68
