/*
 * Fits a caption into a box: it first tries the font as given, then smaller pixel sizes one at a
 * time, and at the smallest size cuts each line with an ellipsis. The text is split at line
 * breaks, and every line must fit the box's width.
 */
#include "skin/CaptionFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace talvane68 {
namespace {

int pixelSizeOf(const QFont& font) {
    // A font set in points reports a pixel size of −1, so QFontInfo supplies the size it resolves
    // to.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

bool linesFit(const QFont& font, const QStringList& lines, int width) {
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString elideLine(const QFont& font, const QString& line, int width) {
    return QFontMetrics(font).elidedText(line, Qt::ElideRight, width);
}

FittedCaption fitCaption(const QFont& font, const QString& text, QSize box) {
    FittedCaption fitted{font, text, false};
    if (box.width() <= 0 || text.isEmpty()) {
        return fitted;
    }
    QString plain = text;
    // "\r\n" is changed to "\n" first, so that no '\r' is left at the end of a measured line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = plain.split(u'\n');
    if (linesFit(font, lines, box.width())) {
        return fitted;
    }
    const int size = pixelSizeOf(font);
    // The lower bound never exceeds the original size. A 14-pixel font tries 13, 12 and 11. A
    // 10-pixel font tries nothing smaller and goes straight to cutting at 10.
    const int smallest = std::min(size, kSmallestCaptionPixels);
    for (int px = size - 1; px >= smallest; --px) {
        fitted.font.setPixelSize(px);
        if (linesFit(fitted.font, lines, box.width())) {
            return fitted;
        }
    }
    fitted.font.setPixelSize(smallest);
    QStringList cut;
    for (const QString& line : lines) {
        cut << elideLine(fitted.font, line, box.width());
    }
    fitted.text = cut.join(u'\n');
    // This is set whenever the cutting step runs, even though lines that already fit come back
    // whole.
    fitted.elided = true;
    return fitted;
}

}  // namespace talvane68
