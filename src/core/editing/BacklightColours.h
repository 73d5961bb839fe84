#pragma once

// The backlight window's working colours and key selection, apart from any
// window: the copy of the profile's colours the user edits, the keys chosen
// for the next colour, and the undo history of colour changes.

#include <array>
#include <cstdint>
#include <vector>

#include "profile/KeyboardProfile.h"

namespace talvane68 {

struct Rgb {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

class BacklightColours {
public:
    // Starts from a copy of the colours, with nothing selected and no history.
    explicit BacklightColours(const ColourTable& start);

    const ColourTable& colours() const { return m_colours; }
    Rgb colour(int keyId) const;

    // Selection by key id 1..69; other ids are ignored (false).
    bool isSelected(int keyId) const;
    // Flips the key's selection and returns the new state.
    bool toggle(int keyId);
    void select(int keyId);
    void clearSelection();
    bool hasSelection() const;
    const std::array<bool, kKeyRows>& selection() const { return m_selected; }

    // Every row, 0 to 69 (rows no key shows included). Keeps the selection.
    void setAll(Rgb colour);
    // Every row black; the default look.
    void setDefault() { setAll(Rgb{}); }
    // The selected keys take the colour, then nothing is selected. Without a
    // selection nothing changes.
    void colourSelection(Rgb colour);
    // One key: the key leaves the selection; false and no change when the
    // colour is the one it has.
    bool setKey(int keyId, Rgb colour);
    // The whole table, as read from the keyboard.
    void replaceAll(const ColourTable& colours);

    // Steps back and forth through the colour changes made since the start;
    // false when there is nothing to undo or redo. Selection is not history.
    bool undo();
    bool redo();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

private:
    // Records the table before a change; a change that changes nothing is
    // taken back out again by commit().
    void remember();
    void commit();

    ColourTable m_colours;
    std::array<bool, kKeyRows> m_selected{};
    std::vector<ColourTable> m_undo;
    std::vector<ColourTable> m_redo;
};

}  // namespace talvane68
