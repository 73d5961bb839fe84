#pragma once

// The list editing of the key assignment window's pages 1 to 3 (new, delete,
// rename, record, macro steps and settings), behind one interface so that the
// window stays about choosing and applying an assignment. The window calls
// these at the points its click, key and message handling reach them; the
// default does nothing.

#include <QPoint>
#include <memory>

#include "hwi/Messaging.h"

namespace talvane68 {

class CVrelDialogKeyMapSettings;

class KeyMapListEditing {
public:
    virtual ~KeyMapListEditing() = default;

    // A click on a list command of the page shown: 105 to 107, 121 to 125,
    // 201 to 210, 221 to 227, 241 to 247, 302, 305, 306, 321 to 329, 341 to 349.
    virtual void onCommand(int /*id*/) {}
    // Right-button release at a client point (the macro steps' menu).
    virtual void onContextMenu(QPoint /*clientPoint*/) {}
    // A WM_HOOK_KEY while recordingCombo, recordingMacro or recordingEmu is set.
    virtual void onHookKey(WParam /*wParam*/, LParam /*lParam*/) {}
    // Stops the running recording (a click, the idle release, the window ending).
    virtual void stopRecording() {}
    // Commits or abandons the floating edit box 1003 (renaming, delay editing).
    virtual void commitFloatingEdit() {}
    virtual void abandonFloatingEdit() {}
    // Commits what was typed into number box 1001 or 1002: the number is read,
    // clamped to the box's limits and stored, and the box shows the value.
    virtual void commitNumberBox(int /*boxId*/) {}
    // Edit box 1003 lost the focus.
    virtual void onFloatingEditLeft() {}
};

// The list editing the window uses.
std::unique_ptr<KeyMapListEditing> makeKeyMapListEditing(CVrelDialogKeyMapSettings& window);

}  // namespace talvane68
