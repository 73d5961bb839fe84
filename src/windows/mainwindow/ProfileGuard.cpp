/*
 * Guards the profile against losing the user's work. The end-of-program questions compare the
 * profile with its kept content. Wholesale replacements go through replace, which snapshots the
 * named parts, runs the command, and pushes the snapshot onto the history when the parts changed
 * or a transfer still runs. Undo and redo are refused while the shared device worker runs, because
 * that worker may still write the profile.
 */
#include "mainwindow/ProfileGuard.h"

#include "deviceops/DeviceOperationWorker.h"
#include "language/InterfaceLanguage.h"
#include "mainwindow/ProfileFileCommands.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

bool ask(QWidget* parent, const KeyboardProfile& profile, Bilingual question) {
    return messages::askYesNo(parent, profile.language, question);
}

}  // namespace

bool ProfileGuard::mayEnd(QWidget* parent) {
    // A nonzero askSaveOnExit asks even when nothing changed; only both conditions together end
    // without a question.
    if (m_profile.askSaveOnExit == 0 && !m_profile.kept.differsFrom(m_profile)) {
        return true;
    }
    if (!ask(parent, m_profile, {u"是否保存配置文件?", u"Save configuration file?"})) {
        return true;
    }
    // The user wants the configuration kept: a save that did not happen
    // keeps the program open, so that it can be saved elsewhere or later.
    return saveProfileWithDialog(parent, m_profile) == ProfileFileResult::Done;
}

void ProfileGuard::offerToSaveEdits(QWidget* parent) {
    constexpr Bilingual kQuestion{
        u"有些更改既未写入键盘，也未保存到文件。是否在程序结束前将它们保存到配置文件?",
        u"Some changes were neither written to the keyboard nor saved to a file. Save them to a profile file "
        u"before the program ends?"};
    // A cancelled or failed save leaves the edits unkept, so the question returns; it stops when a
    // save succeeds or the user says No.
    while (m_profile.kept.differsFrom(m_profile) && ask(parent, m_profile, kQuestion)) {
        saveProfileWithDialog(parent, m_profile);
    }
}

bool ProfileGuard::restoreDefaults(QWidget* parent) {
    constexpr Bilingual kQuestion{
        u"默认配置会替换所有按键设置并清空宏、组合和模拟列表，其中有尚未保存的更改。是否继续?",
        u"Default replaces every key assignment and empties the macro, combination and emulation lists, and "
        u"some of that is not saved anywhere. Continue?"};
    // The question comes only when Default would discard unkept edits; otherwise the defaults are
    // restored at once.
    if (defaultsDiscardUnkeptEdits(m_profile) && !ask(parent, m_profile, kQuestion)) {
        return false;
    }
    // Only key assignments and libraries are snapshotted, so undo restores those parts and leaves
    // the others as they are.
    replace(ProfilePart::KeyAssignments | ProfilePart::Libraries, [this] { m_profile.restoreDefaults(); });
    return true;
}

void ProfileGuard::loadProfile(QWidget* parent) {
    // The load's result is ignored: a cancelled or failed load leaves the profile unchanged, so
    // replace pushes nothing unless a transfer runs.
    replace(ProfilePart::Everything, [this, parent] { loadProfileWithDialog(parent, m_profile); });
}

bool ProfileGuard::mayReplaceColours(QWidget* parent) {
    // No question when the keyboard has no backlight or its colours hold no unkept edits.
    if (!hasBacklight(m_profile.deviceType) || !m_profile.kept.differsFrom(m_profile, ProfilePart::Colours)) {
        return true;
    }
    return ask(parent, m_profile,
               {u"读取会替换尚未写入键盘的背光颜色。是否继续?",
                u"Reading replaces backlight colours that were not written to the keyboard. Continue?"});
}

void ProfileGuard::replace(ProfilePart parts, const std::function<void()>& command) {
    // The snapshot must be taken before the command runs, so that undo can return to it.
    ProfileHistory::Snapshot before = ProfileHistory::snapshot(m_profile, parts);
    command();
    // A transfer still running may write the profile yet: it counts as a
    // change, and is not compared while it writes.
    if (transferRuns() || !ProfileHistory::unchanged(before, m_profile)) {
        m_history.push(std::move(before));
    }
}

bool ProfileGuard::undo() {
    return !transferRuns() && m_history.undo(m_profile);
}

bool ProfileGuard::redo() {
    return !transferRuns() && m_history.redo(m_profile);
}

bool ProfileGuard::transferRuns() const {
    return DeviceOperationWorker::shared().isRunning();
}

}  // namespace talvane68
