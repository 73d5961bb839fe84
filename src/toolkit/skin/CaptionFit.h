#pragma once

// Fitting a caption into its item's rectangle: a caption wider than its box
// is drawn in a smaller font, down to a readable size, and what still does
// not fit is cut with "…" (the whole text then goes to the item's tooltip).
// Line breaks in the text start new lines; each line is fitted.

#include <QFont>
#include <QSize>
#include <QString>

namespace talvane68 {

// Captions are not made smaller than this (pixels), nor than they were.
inline constexpr int kSmallestCaptionPixels = 11;

struct FittedCaption {
    QFont font;
    QString text;         // as drawn: the lines joined with '\n'
    bool elided = false;  // some line was cut
};

// The caption as it fits a box of that size; a box with no room keeps the
// text and font as they are.
FittedCaption fitCaption(const QFont& font, const QString& text, QSize box);

// A line cut with "…" to at most width pixels in the font (whole when it fits).
QString elideLine(const QFont& font, const QString& line, int width);

}  // namespace talvane68
