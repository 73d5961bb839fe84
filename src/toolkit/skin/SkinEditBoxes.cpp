/*
 * Builds a window's edit boxes from their records and keeps plain pointers to them in a map by id;
 * each lookup, read or write then goes through that map and a cast to the box's kind. Each box is
 * a child of the window, which owns and deletes it. fitLines measures test lines in a throwaway
 * document laid out the way the box lays out its text.
 */
#include "skin/SkinEditBoxes.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>

#include "skin/SkinResources.h"

namespace talvane68 {
namespace {

// Multi-line boxes have both scroll bars off, so a box shows only what fits its rectangle.
QWidget* makeBox(QWidget& window, const EditBoxSpec& spec) {
    if (!spec.multiLine) {
        auto* box = new QLineEdit(&window);
        box->setFrame(false);
        // A read-only line edit draws no caret.
        box->setReadOnly(spec.textOnly);
        return box;
    }
    auto* box = new QPlainTextEdit(&window);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (spec.textOnly) {
        box->setReadOnly(true);
        // Selectable by the mouse only: no caret, whatever has the focus.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->setCursorWidth(0);
    }
    return box;
}

}  // namespace

void SkinEditBoxes::create(QWidget& window, const SkinResources& resources,
                           std::span<const EditBoxSpec> specs) {
    for (const EditBoxSpec& spec : specs) {
        QWidget* box = makeBox(window, spec);
        box->setObjectName(QString::number(spec.id));
        if (spec.placed()) {
            box->setGeometry(spec.rect.left, spec.rect.top, spec.rect.width(), spec.rect.height());
        }
        box->setFont(resources.font(spec.fontIndex));
        style(*box, spec.text, resources);
        // A hidden box is also disabled, so it takes no focus or input.
        box->setVisible(!spec.hidden);
        box->setEnabled(!spec.hidden);
        // A later record with the same id replaces this entry; the earlier box stays on the window
        // but can no longer be reached by id.
        m_boxes[spec.id] = box;
    }
}

QWidget* SkinEditBoxes::box(int id) const {
    const auto it = m_boxes.find(id);
    return it == m_boxes.end() ? nullptr : it->second;
}

QLineEdit* SkinEditBoxes::line(int id) const {
    return qobject_cast<QLineEdit*>(box(id));
}

QPlainTextEdit* SkinEditBoxes::lines(int id) const {
    return qobject_cast<QPlainTextEdit*>(box(id));
}

void SkinEditBoxes::setText(int id, const QString& text) const {
    if (QLineEdit* l = line(id)) {
        if (l->text() != text) {
            l->setText(text);
        }
    } else if (QPlainTextEdit* p = lines(id)) {
        if (p->toPlainText() != text) {
            p->setPlainText(text);
        }
    }
}

QString SkinEditBoxes::text(int id) const {
    if (const QLineEdit* l = line(id)) {
        return l->text();
    }
    if (const QPlainTextEdit* p = lines(id)) {
        return p->toPlainText();
    }
    return {};
}

void SkinEditBoxes::style(QWidget& box, Colour text, const SkinResources& resources) {
    QPalette palette = box.palette();
    // Colour keeps red in the low byte, so rgb(200, 100, 50) splits back into 200, 100 and 50
    // here.
    palette.setColor(QPalette::Text, QColor(redOf(text), greenOf(text), blueOf(text)));
    palette.setBrush(QPalette::Base, resources.darkBrush());
    box.setPalette(palette);
    box.setAutoFillBackground(true);
}

void SkinEditBoxes::fitLines(QPlainTextEdit& box, int lines) {
    constexpr int kSmallestPixelSize = 8;
    box.document()->setDocumentMargin(0);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    const int room = box.contentsRect().height();
    QFont font = box.font();
    // A font sized in points has pixelSize -1, so the matched face's pixel size is used; once the
    // font is fixed in pixels, the loop can step it down by one.
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPixelSize(size);
    // Stops at 8 pixels even if the lines still overflow; if 3 lines measure 48 at 14 pixels, 42
    // at 12 and 39 at 11 against a room of 40, the font ends at 11.
    while (size > kSmallestPixelSize && linesHeight(font, lines) > room) {
        font.setPixelSize(--size);
    }
    box.setFont(font);
}

int SkinEditBoxes::linesHeight(const QFont& font, int lines) {
    // Measured on the layout the box itself uses, which rounds each line up.
    QTextDocument document;
    auto* layout = new QPlainTextDocumentLayout(&document);
    document.setDocumentLayout(layout);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    // Each line holds a cap and a descender; a count of zero or less measures one line.
    document.setPlainText(QStringList(std::max(lines, 1), QStringLiteral("Fy")).join(u'\n'));
    qreal height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        height += layout->blockBoundingRect(block).height();
    }
    // Rounded up, so a fractional total never cuts off the last descender.
    return qCeil(height);
}

}  // namespace talvane68
