/*
 * Exports and imports the profile file through the file dialog, using the same prf options for
 * both. Each outcome becomes Done, Cancelled or Failed. After a successful save or load, the whole
 * profile is recorded as kept, which is what ProfileGuard's differsFrom checks compare against.
 */
#include "mainwindow/ProfileFileCommands.h"

#include "language/InterfaceLanguage.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68 {

FileDialogOptions profileFileDialogOptions() {
    FileDialogOptions options;
    options.defaultSuffix = QStringLiteral("prf");
    options.initialFileName = QStringLiteral("profile1.prf");
    options.filter = QStringLiteral("prf(*.prf);;All Files(*.*)");
    options.overwritePrompt = true;
    return options;
}

ProfileFileResult saveProfileWithDialog(QWidget* parent, KeyboardProfile& profile) {
    // The dialog is opened without a parent; only the error message below is placed over parent.
    const std::optional<QString> path = dialogService().saveFile(nullptr, profileFileDialogOptions());
    if (!path) {
        return ProfileFileResult::Cancelled;
    }
    ProfileSaveError error;
    // On failure, the message has a fixed first line and a second line from
    // describeProfileSaveError in the interface language.
    if (!saveProfile(profile, path->toStdString(), &error)) {
        // The first line as before; the second says why.
        messages::show(
            parent,
            messages::text(profile.language, {u"保存配置文件失败!", u"Save configuration file failed!"}) +
                QStringLiteral("\n") +
                QString::fromStdU16String(describeProfileSaveError(error, profile.language)));
        return ProfileFileResult::Failed;
    }
    // Kept content is updated only on success, so a failed save still counts the edits as unkept.
    profile.kept.keep(profile, KeptContent::Part::Everything);
    return ProfileFileResult::Done;
}

ProfileFileResult loadProfileWithDialog(QWidget* parent, KeyboardProfile& profile) {
    const std::optional<QString> path = dialogService().openFile(nullptr, profileFileDialogOptions());
    if (!path) {
        return ProfileFileResult::Cancelled;
    }
    ProfileFileError error;
    if (!loadProfile(profile, path->toStdString(), &error)) {
        // The first line as before; the second says where and why.
        messages::show(parent, messages::text(profile.language,
                                              {u"导入配置文件失败!", u"Load configuration file failed!"}) +
                                   QStringLiteral("\n") +
                                   QString::fromStdU16String(describeProfileError(error, profile.language)));
        return ProfileFileResult::Failed;
    }
    // Recording the loaded profile as kept means it shows no unkept edits until the user changes
    // something.
    profile.kept.keep(profile, KeptContent::Part::Everything);
    return ProfileFileResult::Done;
}

}  // namespace talvane68
