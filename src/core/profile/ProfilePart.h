#pragma once

// The parts of a profile that are kept and replaced apart: the keyboard
// holds the key assignments and the colours, a profile file holds those and
// the predefined lists (libraries); restoring the defaults replaces the key
// assignments and the libraries, a key read the key assignments (and, on a
// keyboard with a backlight, the colours).

namespace talvane68 {

enum class ProfilePart : unsigned {
    KeyAssignments = 1,  // keyMode, keyCode, keyList
    Colours = 2,         // keyColor
    Libraries = 4,       // predefinedMacros, predefinedCombos, predefinedEmus
    Everything = 7,
};

constexpr ProfilePart operator|(ProfilePart a, ProfilePart b) {
    return static_cast<ProfilePart>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// True when `parts` holds any of `part`.
constexpr bool includes(ProfilePart parts, ProfilePart part) {
    return (static_cast<unsigned>(parts) & static_cast<unsigned>(part)) != 0;
}

}  // namespace talvane68
