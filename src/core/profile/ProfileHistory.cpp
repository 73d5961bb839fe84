/*
 * Moves snapshots between two stacks. push records the parts a command is about to replace. Undo
 * and redo each pop a step, swap it into the profile through swapIn, and push what it displaced
 * onto the other stack. A new push empties redo, and the undo stack drops its oldest steps once it
 * holds more than the depth.
 */
#include "profile/ProfileHistory.h"

namespace talvane68 {
namespace {

// Puts the step's parts into the profile and returns what they replaced.
ProfileHistory::Snapshot swapIn(ProfileHistory::Snapshot step, KeyboardProfile& profile) {
    // Taken before the copy so the displaced parts survive, with the same part mask, so the
    // returned step puts back exactly what was overwritten.
    ProfileHistory::Snapshot current = ProfileHistory::snapshot(profile, step.parts);
    copyParts(*step.data, profile, step.parts);
    return current;
}

}  // namespace

ProfileHistory::Snapshot ProfileHistory::snapshot(const KeyboardProfile& profile, ProfilePart parts) {
    Snapshot taken{parts, std::make_unique<ProfileData>()};
    copyParts(profile, *taken.data, parts);
    return taken;
}

bool ProfileHistory::unchanged(const Snapshot& before, const KeyboardProfile& profile) {
    return sameParts(*before.data, profile, before.parts);
}

void ProfileHistory::push(Snapshot before) {
    m_redo.clear();
    m_undo.push_back(std::move(before));
    // With a depth of 0 the step just pushed is dropped at once, so nothing can be undone.
    while (m_undo.size() > m_depth) {
        m_undo.pop_front();
    }
}

bool ProfileHistory::undo(KeyboardProfile& profile) {
    if (m_undo.empty()) {
        return false;
    }
    Snapshot step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(swapIn(std::move(step), profile));
    return true;
}

bool ProfileHistory::redo(KeyboardProfile& profile) {
    if (m_redo.empty()) {
        return false;
    }
    Snapshot step = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(swapIn(std::move(step), profile));
    return true;
}

}  // namespace talvane68
