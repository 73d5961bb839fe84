#pragma once

// The standard edit boxes of a skinned window, made from their records
// (EditBoxSpec): placed, sized, fonted and coloured, single- or multi-line,
// and text-only where a box only shows. Owned by the window's base; the
// window reaches its boxes by id.

#include <QString>
#include <map>
#include <span>

#include "skin/EditBoxSpec.h"

class QFont;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace talvane68 {

class SkinResources;

class SkinEditBoxes {
public:
    // Creates one box per record as a child of window.
    void create(QWidget& window, const SkinResources& resources, std::span<const EditBoxSpec> specs);

    // The box with that id; nullptr when there is none (or it is of the
    // other kind).
    QWidget* box(int id) const;
    QLineEdit* line(int id) const;
    QPlainTextEdit* lines(int id) const;

    // Sets the text only when it differs, so the caret and the box's change
    // handling stay quiet when nothing changed. Unknown ids do nothing.
    void setText(int id, const QString& text) const;
    QString text(int id) const;

    // Colours a box: the text colour on the application's dark brush.
    static void style(QWidget& box, Colour text, const SkinResources& resources);

    // Makes a text-only box show `lines` whole lines, descenders included:
    // no margin above the first line, no wrapping (a long line is cut at the
    // right, never pushed onto the next), and its font shrunk, pixel by
    // pixel, until the lines as laid out fit the box's height.
    static void fitLines(QPlainTextEdit& box, int lines);
    // Height of `lines` lines of the font as a plain text box lays them out.
    static int linesHeight(const QFont& font, int lines);

private:
    std::map<int, QWidget*> m_boxes;
};

}  // namespace talvane68
