#pragma once

// The key assignment window's edit boxes: 1001 (repeat count or emulation
// delay), 1002 (macro interval), 1003 (floating box over a list row) and 1005
// (the keys of the combination, read-only). Created at their places with font
// 13 and the window's colours; each page says which are shown and enabled.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "keymap/KeyMapSettingsModel.h"

namespace talvane68 {

class SkinnedDialog;

inline constexpr int kCountBox = 1001;
inline constexpr int kIntervalBox = 1002;
inline constexpr int kFloatingBox = 1003;
inline constexpr int kComboKeysBox = 1005;

struct KeyMapEditBoxes {
    QLineEdit* count = nullptr;
    QLineEdit* interval = nullptr;
    QLineEdit* floating = nullptr;
    QPlainTextEdit* comboKeys = nullptr;

    // Creates the four boxes as children of window.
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
