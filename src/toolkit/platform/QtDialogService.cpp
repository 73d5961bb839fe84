/*
 * Implements the dialog service with Qt's modal boxes, each built on the stack, given the dark
 * palette and run with exec(), so each call blocks until the box closes. Open and save share
 * runFileDialog, differing only in accept mode and file mode. A cancelled dialog, or one accepted
 * with nothing selected, becomes nullopt.
 */
#include "platform/QtDialogService.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

#include "platform/DarkDialogStyle.h"

namespace talvane68 {
namespace {

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogOptions& options, bool save) {
    QFileDialog dialog(parent);
    // Qt's own dialog, so that it takes the dark look like the message boxes.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    applyDarkDialogStyle(dialog);
    // The last column (the modification date) takes the room that is left,
    // rather than being cut short beside it.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        // findChild returns the first tree view found, and when there is none this step is
        // skipped.
        details->header()->setStretchLastSection(true);
    }
    // expandedTo keeps the larger of each side, so a hint of 600×500 becomes 720×500.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(720, 440)));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // On open only an existing file can be accepted, while save may name a file that does not
    // exist yet.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // With ReadOnly off, the dialog lets the user create, rename and delete entries.
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The option is the inverse of overwritePrompt: false there means no confirmation before
    // replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    if (!options.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(options.defaultSuffix);
    }
    if (!options.filter.isEmpty()) {
        dialog.setNameFilter(options.filter);
    }
    if (!options.initialFileName.isEmpty()) {
        dialog.selectFile(options.initialFileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Both file modes used here allow a single selection, so the front entry is the chosen path.
    return dialog.selectedFiles().front();
}

}  // namespace

void QtDialogService::messageBox(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    applyDarkDialogStyle(box);
    box.exec();
}

bool QtDialogService::askYesNo(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    applyDarkDialogStyle(box);
    // Any result other than Yes, including closing the box, counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogService::openFile(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, false);
}

std::optional<QString> QtDialogService::saveFile(QWidget* parent, const FileDialogOptions& options) {
    return runFileDialog(parent, options, true);
}

std::optional<QColor> QtDialogService::chooseColour(QWidget* parent, const QColor& initial) {
    // Qt's colour dialog always shows its full form (custom colours included).
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    applyDarkDialogStyle(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // selectedColor is read only after an accepted exec.
    return dialog.selectedColor();
}

}  // namespace talvane68
