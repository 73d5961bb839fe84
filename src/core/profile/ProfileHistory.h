#pragma once

// Undo and redo of the commands that replace the profile wholesale (restore
// the defaults, load a profile file, read the keyboard's keys). Each step
// holds the parts the command replaced as they were before it; undo puts
// them back and keeps what it took away for redo. Edits made between two
// commands travel with the steps, so an undo followed by a redo loses
// nothing. Only the profile is undone, never the keyboard or a file.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileData.h"

namespace talvane68 {

class ProfileHistory {
public:
    // The parts a command is about to replace, as the profile holds them.
    struct Snapshot {
        ProfilePart parts = ProfilePart::Everything;
        std::unique_ptr<ProfileData> data;
    };

    // Keeps at most `depth` steps back; the oldest go first.
    explicit ProfileHistory(std::size_t depth = 10) : m_depth(depth) {}

    static Snapshot snapshot(const KeyboardProfile& profile, ProfilePart parts);
    // True when the profile still holds what the snapshot took.
    static bool unchanged(const Snapshot& before, const KeyboardProfile& profile);

    // Records a command that replaced what `before` holds; redo is cleared.
    void push(Snapshot before);

    // Put back the parts of the last step (or those undo took away); false
    // when there is nothing to undo or redo.
    bool undo(KeyboardProfile& profile);
    bool redo(KeyboardProfile& profile);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

private:
    std::size_t m_depth;
    std::deque<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
};

}  // namespace talvane68
