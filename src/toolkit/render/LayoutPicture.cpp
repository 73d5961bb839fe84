/*
 * Lays out a printable picture of a layout sheet once, in the constructor, and keeps it as
 * positioned text runs and cap frames that paint() only draws. The constructor stacks the title,
 * layer note, keyboard, unpictured-keys line and legend downward, each step adding the height
 * addLines returns. placeKeyboard fits each cap's layer texts by trying shrinking font sizes
 * through wrap(), and placeLegend fills two columns. The picture's size follows from the last y
 * plus the margin.
 */
#include "render/LayoutPicture.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace talvane68 {
namespace {

constexpr double kMargin = 24.0;
constexpr double kColumnGap = 24.0;
constexpr double kCapInset = 1.5;    // between neighbouring caps
constexpr double kCapPadding = 2.5;  // between the frame and the texts
constexpr int kLegendNameLines = 12;
// Tried largest first; the last size is used even when the text still does not fit.
constexpr int kLayerFontSizes[] = {10, 9, 8, 7};

const QColor kInk(32, 32, 32);
const QColor kFnInk(31, 79, 191);
const QColor kGrey(120, 120, 120);
const QColor kPlate(232, 232, 232);

// The family is looked up once, on the first call, and kept for the rest of the run.
QFont sheetFont(int pixelSize, bool bold = false) {
    // The face the program's windows use, which holds Latin and Chinese.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("WenQuanYi Micro Hei"))
                                      ? QStringLiteral("WenQuanYi Micro Hei")
                                      : QFont().family();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Unhinted, so that widths measured here hold at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString qs(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

}  // namespace

std::vector<QString> LayoutPicture::wrap(const QString& text, const QFont& font, double width, int maxLines,
                                         bool& fits) {
    const QFontMetricsF metrics(font);
    std::vector<QString> lines;
    fits = true;
    // With no lines allowed, only empty text counts as fitting.
    if (maxLines <= 0) {
        fits = text.isEmpty();
        return lines;
    }
    // Greedy by words; a word wider than a line is broken between letters.
    QString line;
    int at = 0;
    const int length = static_cast<int>(text.size());
    while (at < length) {
        // Splits only at single spaces; two spaces in a row give an empty word, which joins as an
        // extra space.
        int end = text.indexOf(QLatin1Char(' '), at);
        if (end < 0) {
            end = length;
        }
        const QString word = text.mid(at, end - at);
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            // Skips the space as well; after the last word, end + 1 passes length and ends the
            // loop.
            at = end + 1;
            continue;
        }
        if (!line.isEmpty()) {
            lines.push_back(line);
            line.clear();
            // The same word is tried again on a fresh line, with at left where it was.
            continue;
        }
        // A single word too wide: as many letters as fit (at least one).
        int take = 1;
        while (take < word.size() && metrics.horizontalAdvance(word.left(take + 1)) <= width) {
            ++take;
        }
        lines.push_back(word.left(take));
        at += take;
    }
    if (!line.isEmpty()) {
        lines.push_back(line);
    }
    if (static_cast<int>(lines.size()) > maxLines) {
        fits = false;
        QString rest = lines[maxLines - 1];
        for (std::size_t i = maxLines; i < lines.size(); ++i) {
            rest += QLatin1Char(' ') + lines[i];
        }
        lines.resize(maxLines);
        // Elided to leave room for the mark, whatever the rest held.
        lines.back() = metrics.elidedText(rest + QStringLiteral(" …"), Qt::ElideRight, width);
    }
    return lines;
}

double LayoutPicture::addLines(const QString& text, const QFont& font, const QColor& colour, QRectF box,
                               int maxLines, bool centred, std::vector<Text>& into) {
    bool fits = true;
    // The height returned is the number of lines times the line spacing, which lets callers stack
    // blocks; empty text yields no lines and zero.
    const double spacing = QFontMetricsF(font).lineSpacing();
    double y = box.top();
    for (const QString& line : wrap(text, font, box.width(), maxLines, fits)) {
        into.push_back({QRectF(box.left(), y, box.width(), spacing), line, font, colour, centred});
        y += spacing;
    }
    return y - box.top();
}

LayoutPicture::LayoutPicture(const LayoutSheet& sheet) {
    // The keyboard's own width plus a margin on each side.
    const double width = sheet.keyboardWidth + 2 * kMargin;
    double y = kMargin;
    const QRectF line(kMargin, 0, sheet.keyboardWidth, 0);
    y += addLines(qs(sheet.title), sheetFont(16, true), kInk, line.translated(0, y), 1, false, m_texts);
    // The note sits 2 below the title and adds 2 more after its lines; with no note nothing is
    // added.
    if (!sheet.layerNote.empty()) {
        y += addLines(qs(sheet.layerNote), sheetFont(10), kGrey, line.translated(0, y + 2), 2, false,
                      m_texts) +
             2;
    }
    y += 8;
    placeKeyboard(sheet, y);
    // What follows starts 10 below the keyboard's rectangle; the caps' texts lie inside it.
    y = m_keyboard.bottom() + 10;
    if (!sheet.unpicturedKeys.empty()) {
        y += addLines(qs(sheet.unpicturedKeys), sheetFont(10), kInk, line.translated(0, y), 2, false,
                      m_texts) +
             6;
    }
    y = placeLegend(sheet, y);
    m_size = QSizeF(width, y + kMargin);
}

void LayoutPicture::placeKeyboard(const LayoutSheet& sheet, double top) {
    m_keyboard = QRectF(kMargin, top, sheet.keyboardWidth, sheet.keyboardHeight);
    // The lower area of every cap is split into as many equal blocks as layersOf(sheet.layers)
    // returns, whatever the key itself holds, and key.layers[i] takes block i.
    const std::size_t layers = layersOf(sheet.layers).size();
    for (const SheetKey& key : sheet.keys) {
        Cap cap;
        cap.keyId = key.keyId;
        cap.colour = QColor(key.colour[0], key.colour[1], key.colour[2]);
        const QRectF place(m_keyboard.left() + key.place.left, top + key.place.top,
                           key.place.right - key.place.left, key.place.bottom - key.place.top);
        // The outline is the key's place less the gap to its neighbours. The frame is stroked half
        // a pen width inside it, so the pen's outer edge meets the outline. Texts start past the
        // full pen width plus the padding.
        const QRectF outline = place.adjusted(kCapInset, kCapInset, -kCapInset, -kCapInset);
        const double half = kFrameWidth / 2;
        cap.frame = outline.adjusted(half, half, -half, -half);
        const double in = kFrameWidth + kCapPadding;
        cap.inner = outline.adjusted(in, in, -in, -in);

        const QFont nameFont = sheetFont(7);
        addLines(qs(key.name), nameFont, kGrey, cap.inner, 1, false, cap.texts);
        const double nameHeight = QFontMetricsF(nameFont).lineSpacing();
        const QRectF area = cap.inner.adjusted(0, nameHeight, 0, 0);
        const double blockHeight = area.height() / static_cast<double>(layers);
        for (std::size_t i = 0; i < key.layers.size(); ++i) {
            const SheetAssignment& shown = key.layers[i];
            // An assignment that points into the legend and has no text of its own shows that
            // legend entry's name.
            const QString text = shown.legendEntry >= 0 && shown.text.empty()
                                     ? qs(sheet.legend[shown.legendEntry].name)
                                     : qs(shown.text);
            if (text.isEmpty()) {
                continue;
            }
            const QRectF block(area.left(), area.top() + blockHeight * static_cast<double>(i), area.width(),
                               blockHeight);
            // Layer 1 is inked in the Fn colour and every other layer in the plain ink.
            const QColor colour = shown.layer == 1 ? kFnInk : kInk;
            // The largest size at which the whole text fits its block.
            for (const int size : kLayerFontSizes) {
                const QFont font = sheetFont(size);
                // At least one line, even when the block is lower than one line of this font.
                const int maxLines =
                    std::max(1, static_cast<int>(block.height() / QFontMetricsF(font).lineSpacing()));
                bool fits = true;
                // This call only measures; addLines wraps the text again once a size is chosen.
                wrap(text, font, block.width(), maxLines, fits);
                if (fits || size == kLayerFontSizes[std::size(kLayerFontSizes) - 1]) {
                    addLines(text, font, colour, block, maxLines, true, cap.texts);
                    break;
                }
            }
        }
        m_caps.push_back(std::move(cap));
    }
}

double LayoutPicture::placeLegend(const LayoutSheet& sheet, double top) {
    if (sheet.legend.empty()) {
        return top;
    }
    double y = top + 4;
    const QRectF line(kMargin, 0, sheet.keyboardWidth, 0);
    y += addLines(qs(sheet.legendHeading), sheetFont(12, true), kInk, line.translated(0, y), 1, false,
                  m_texts) +
         4;
    // Two columns; each entry goes into the shorter one.
    const double columnWidth = (sheet.keyboardWidth - kColumnGap) / 2;
    double bottoms[2] = {y, y};
    for (const SheetLegendEntry& entry : sheet.legend) {
        // Ties go to the left column, so the first entry goes left and the second right.
        const int column = bottoms[1] < bottoms[0] ? 1 : 0;
        const QRectF box(kMargin + column * (columnWidth + kColumnGap), bottoms[column], columnWidth, 0);
        // The name whole (a key cap may show it cut), the steps in a few lines.
        double height =
            addLines(qs(entry.name), sheetFont(10, true), kInk, box, kLegendNameLines, false, m_texts);
        height += addLines(qs(usedByText(sheet, entry)), sheetFont(9), kGrey, box.translated(0, height), 2,
                           false, m_texts);
        height += addLines(qs(entry.text), sheetFont(9), kInk, box.translated(0, height), 4, false, m_texts);
        // 8 between entries in a column.
        bottoms[column] += height + 8;
    }
    // The longer column decides where the picture ends.
    return std::max(bottoms[0], bottoms[1]);
}

const LayoutPicture::Cap* LayoutPicture::capOf(int keyId) const {
    const auto found =
        std::find_if(m_caps.begin(), m_caps.end(), [&](const Cap& cap) { return cap.keyId == keyId; });
    // Linear search; the first cap with that id wins, and nullptr when none has it.
    return found != m_caps.end() ? &*found : nullptr;
}

void LayoutPicture::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn in order: white background, then a plate 6 wider than the keyboard on each side, then
    // each cap's frame and texts, then the sheet texts, each painting over the ones before.
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPlate);
    painter.drawRoundedRect(m_keyboard.adjusted(-6, -6, 6, 6), 8, 8);
    const auto drawText = [&painter](const Text& text) {
        painter.setFont(text.font);
        painter.setPen(text.colour);
        painter.drawText(text.box, (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                         text.text);
    };
    for (const Cap& cap : m_caps) {
        // A white fill, so the cap stands out from the grey plate.
        painter.setBrush(Qt::white);
        painter.setPen(QPen(cap.colour, kFrameWidth));
        painter.drawRoundedRect(cap.frame, 4, 4);
        for (const Text& text : cap.texts) {
            drawText(text);
        }
    }
    for (const Text& text : m_texts) {
        drawText(text);
    }
    // Gives the painter back in the state the caller had set.
    painter.restore();
}

}  // namespace talvane68
