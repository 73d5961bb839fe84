#pragma once

// What the main window does so that nothing the user made is lost on the way
// out or by a command that replaces the profile wholesale: the save question
// before the program ends, the questions before Default and before a key read
// replaces colours that were never written, and undo and redo of Default,
// Load profile and Read keys (the profile only, never the keyboard).

#include <functional>

#include "profile/ProfileHistory.h"

class QWidget;

namespace talvane68 {

class KeyboardProfile;

class ProfileGuard {
public:
    explicit ProfileGuard(KeyboardProfile& profile) : m_profile(profile) {}

    // Before the program ends by the user's choice: when askSaveOnExit is set
    // or the profile holds edits kept nowhere, asks whether to save; Yes
    // opens the save dialog. True when the program may end (No, nothing to
    // ask, or saved); false when the save dialog was cancelled or the save
    // failed, so that the program stays open.
    bool mayEnd(QWidget* parent);
    // Before the program ends because the keyboard is gone: while the
    // profile holds edits kept nowhere, offers to save them (a cancelled or
    // failed save asks again; No lets them go).
    void offerToSaveEdits(QWidget* parent);

    // Restores the defaults, first asking when that would discard edits kept
    // nowhere; false when the user said No.
    bool restoreDefaults(QWidget* parent);
    // Loads a profile file chosen in the open dialog.
    void loadProfile(QWidget* parent);
    // Before a key read on a keyboard with a backlight, which replaces the
    // colours: asks when they hold edits that were never written. False when
    // the user said No.
    bool mayReplaceColours(QWidget* parent);
    // Runs a command that may replace the parts wholesale; undo takes it back
    // when it changed them, or may still change them (a cancelled transfer
    // still finishing).
    void replace(ProfilePart parts, const std::function<void()>& command);

    // False when there is nothing to undo or redo, or while a transfer that
    // writes the profile runs.
    bool undo();
    bool redo();
    const ProfileHistory& history() const { return m_history; }

private:
    bool transferRuns() const;

    KeyboardProfile& m_profile;
    ProfileHistory m_history;
};

}  // namespace talvane68
