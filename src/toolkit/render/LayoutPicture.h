#pragma once

// A LayoutSheet laid out on a page and drawn with QPainter: the keyboard's
// key caps, each framed in its key's colour with its name and the short text
// of each layer shown, then the legend in two columns. Everything is placed
// when the picture is made, in sheet units (the keyboard picture's pixels),
// so that tests can check where each text went; texts that do not fit a key
// cap are wrapped, made smaller and at last cut with "…" (the legend holds
// the full text of every combination, macro and emulation).
//
// Needs a QGuiApplication (fonts).

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "layout/LayoutSheet.h"

class QPainter;

namespace talvane68 {

class LayoutPicture {
public:
    // Width of the frame in the key's colour around each key cap.
    static constexpr double kFrameWidth = 3.0;

    struct Text {
        QRectF box;  // the line's place; its text lies inside
        QString text;
        QFont font;
        QColor colour;
        bool centred = false;
    };
    struct Cap {
        int keyId = 0;
        QRectF frame;  // the middle line of the coloured frame
        QRectF inner;  // where its texts go
        QColor colour;
        std::vector<Text> texts;  // the key's name, then each layer's lines
    };

    explicit LayoutPicture(const LayoutSheet& sheet);

    QSizeF size() const { return m_size; }
    const std::vector<Cap>& caps() const { return m_caps; }
    // Title, notes and legend lines.
    const std::vector<Text>& texts() const { return m_texts; }
    const Cap* capOf(int keyId) const;

    // Draws the picture at (0, 0) in sheet units on a white page.
    void paint(QPainter& painter) const;

private:
    void placeKeyboard(const LayoutSheet& sheet, double top);
    double placeLegend(const LayoutSheet& sheet, double top);
    // Lines of at most width, at most maxLines of them; the last one cut
    // with "…" when the text needs more. fits tells whether it was cut.
    static std::vector<QString> wrap(const QString& text, const QFont& font, double width, int maxLines,
                                     bool& fits);
    double addLines(const QString& text, const QFont& font, const QColor& colour, QRectF box, int maxLines,
                    bool centred, std::vector<Text>& into);

    QSizeF m_size;
    QRectF m_keyboard;
    std::vector<Cap> m_caps;
    std::vector<Text> m_texts;
};

}  // namespace talvane68
