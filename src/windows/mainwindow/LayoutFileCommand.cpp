/*
 * Saves the profile's keyboard layout as a picture file. The save dialog opens with a PDF default
 * and bilingual filters, and the chosen path's extension picks the render format. A sheet with
 * both layers in the interface language is then built, rendered and written over the file. A
 * cancelled dialog returns false with no message; every later failure shows a message that
 * includes the path, then returns false.
 */
#include "mainwindow/LayoutFileCommand.h"

#include "language/InterfaceLanguage.h"
#include "layout/LayoutSheet.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"
#include "profile/ReplaceFile.h"
#include "render/LayoutRenderer.h"

namespace talvane68 {
namespace {

// A PNG for the screen: twice the sheet's units, sharp at 200 %.
constexpr double kPngScale = 2.0;

// Picks the Chinese or the English form by the profile's interface language.
QString text(const KeyboardProfile& profile, const char16_t* zh, const char16_t* en) {
    return messages::text(profile.language, Bilingual{zh, en});
}

}  // namespace

FileDialogOptions layoutFileDialogOptions(const KeyboardProfile& profile) {
    FileDialogOptions options;
    options.defaultSuffix = QStringLiteral("pdf");
    options.initialFileName = text(profile, u"键盘布局.pdf", u"keyboard-layout.pdf");
    options.filter = text(profile, u"PDF 文档 (*.pdf);;SVG 图片 (*.svg);;PNG 图片 (*.png)",
                          u"PDF document (*.pdf);;SVG picture (*.svg);;PNG picture (*.png)");
    options.overwritePrompt = true;
    return options;
}

bool saveLayoutWithDialog(QWidget* parent, const KeyboardProfile& profile) {
    const std::optional<QString> path = dialogService().saveFile(parent, layoutFileDialogOptions(profile));
    if (!path) {
        return false;
    }
    // The format comes from the path's ending alone; an unknown ending is refused before anything
    // is built or drawn.
    const std::optional<RenderFormat> format = renderFormatOf(path->toStdString());
    if (!format) {
        messages::show(parent, text(profile, u"布局图的文件名须以 .pdf、.svg 或 .png 结尾。",
                                    u"The layout's file name must end in .pdf, .svg or .png.") +
                                   u'\n' + *path);
        return false;
    }
    const LayoutSheet sheet = buildLayoutSheet(profile, SheetLayers::Both, profile.language);
    const RenderReply picture = renderLayout(sheet, *format, kPngScale);
    FileWriteFailure failure;
    // A failed render short-circuits the write and leaves failure as constructed, so only a write
    // failure that sets a kind adds its reason after the path.
    if (!picture.ok || !replaceFileWith(path->toStdString(), picture.data, &failure)) {
        QString why = *path;
        if (failure.kind != FileWriteFailure::Kind::None) {
            why += QStringLiteral(": ") +
                   QString::fromStdU16String(fileWriteFailureText(failure, profile.language));
        }
        messages::show(parent, text(profile, u"保存布局图失败!", u"Saving the layout failed!") + u'\n' + why);
        return false;
    }
    return true;
}

}  // namespace talvane68
