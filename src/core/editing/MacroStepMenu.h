#pragma once

// The context menu of macro steps: mouse events inserted before the clicked
// step, deleting it, and the trim to the macro's limit afterwards.

#include <cstdint>
#include <span>

#include "keys/KeyCatalogue.h"
#include "keys/ScrollList.h"

namespace talvane68 {

enum MacroMenuCommand : int {
    kMenuLeftPress = 1135,
    kMenuLeftRelease = 1136,
    kMenuLeftClick = 1137,
    kMenuRightPress = 1138,
    kMenuRightRelease = 1139,
    kMenuRightClick = 1140,
    kMenuMiddlePress = 1141,
    kMenuMiddleRelease = 1142,
    kMenuMiddleClick = 1143,
    kMenuWheelUp = 1144,
    kMenuWheelDown = 1145,
    kMenuDelete = 1147,
};

struct MacroMenuAction {
    int command;
    const char16_t* zh;
    const char16_t* en;
};

// One entry of the menu: a submenu with its actions, or (no actions) the
// command of the entry itself.
struct MacroMenuEntry {
    const char16_t* zh;
    const char16_t* en;
    std::span<const MacroMenuAction> actions;
    int command;  // 0 for a submenu
};

// The menu in order: Left Click, Right Click, Middle Click and Wheel
// submenus, then Delete.
std::span<const MacroMenuEntry> macroStepMenu();

// Runs a menu command on the step at absolute index menuIndex, then trims
// the list to its limit (799 items with recorded delays, 1600 with a fixed
// interval). Press, release and the wheel insert the mouse caption before
// the step, each with a "[0 ms]" beside it when the macro keeps recorded
// delays, so events and delays keep alternating; a click inserts a press and
// a release. Delete removes the step and, with recorded delays, its partner:
// an event's delay after it (before it, for the last step), a delay's event
// before it. False when menuIndex or the command names nothing.
bool runMacroMenuCommand(ScrollList& steps, std::int64_t menuIndex, int command, const KeyNameMap& keyNames,
                         const CodeTable& codeToVk);

// Removes items from the end while the list holds more than its limit.
// Returns how many went.
int trimMacroSteps(ScrollList& steps);

}  // namespace talvane68
