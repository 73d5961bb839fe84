/*
 * Implements the painting helpers that every skin uses. It creates new pictures sized by a shared
 * scale, draws the window base and applies its colour key, and paints the panels, buttons, key
 * caps, tabs, rows and vector icons. setPictureScale writes g_pictureScale, and every later
 * newPicture call reads it. newPicture sizes the image in device pixels and sets the device pixel
 * ratio, so painters keep working in logical coordinates. Most drawing helpers save the painter,
 * switch on antialiasing and restore it, so their pen, brush and clip do not leak into the caller.
 * Colours change with the Look: normal, hover or active.
 */
#include "SkinArt.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace talvane68::skingen {
namespace {

using namespace colours;

// Sizes the DejaVu Sans font in pixels rather than points, so text follows the logical
// coordinates. The weight arrives as an int and is cast back to QFont::Weight.
QFont pixelFont(int size, int weight = QFont::Normal) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The gradient runs from r's top edge to its bottom edge, so the two colours span exactly its
// height.
QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The rectangle shrinks by half the edge width so the stroke lies inside r; with edgeWidth 1.5 it
// moves in 0.75 on each side. An edge width of 0 or less draws no outline.
void roundedFill(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& edge,
                 qreal edgeWidth = 1) {
    p.setPen(edgeWidth > 0 ? QPen(edge, edgeWidth) : Qt::NoPen);
    p.setBrush(fill);
    const qreal inset = edgeWidth / 2;
    p.drawRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// Returns an open two-segment path pointing right or left. Pointing right in a box 10 wide
// starting at x 0, the arms start at x 3.5 and meet at x 7 on the vertical centre. The arm ends
// are 20 percent in from the top and bottom.
QPainterPath chevron(const QRectF& b, bool right) {
    QPainterPath path;
    const qreal x0 = right ? b.left() + b.width() * 0.35 : b.right() - b.width() * 0.35;
    const qreal x1 = right ? b.right() - b.width() * 0.3 : b.left() + b.width() * 0.3;
    path.moveTo(x0, b.top() + b.height() * 0.2);
    path.lineTo(x1, b.center().y());
    path.lineTo(x0, b.bottom() - b.height() * 0.2);
    return path;
}

// Scale from logical to device pixels, 1 until setPictureScale changes it. Pictures already made
// keep the scale they were made with.
qreal g_pictureScale = 1;

}  // namespace

// Changes the scale for every later newPicture call, including the one inside drawUnderglow.
void setPictureScale(qreal scale) {
    g_pictureScale = scale;
}

// Each device dimension is rounded up, so a 385 by 240 picture at scale 1.5 becomes 578 by 360
// pixels. Its device pixel ratio of 1.5 keeps drawing in 385 by 240 coordinates. The image
// contents are not filled here; callers fill them.
QImage newPicture(QSize logicalSize, QImage::Format format) {
    QImage picture(qCeil(logicalSize.width() * g_pictureScale), qCeil(logicalSize.height() * g_pictureScale),
                   format);
    picture.setDevicePixelRatio(g_pictureScale);
    return picture;
}

// Converts to a floating rectangle using SkinRect's own width and height.
QRectF toRectF(const SkinRect& r) {
    return QRectF(r.left, r.top, r.width(), r.height());
}

// Fills with the bottom body colour, then paints the top-to-bottom gradient over it. The corners
// outside the rounded outline stay body-coloured here; applyColourKey is what turns them into the
// key.
QImage newWindowPicture(QSize size, qreal radius) {
    QImage picture = newPicture(size, QImage::Format_RGB32);
    picture.fill(kBodyBottom);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, size.width(), size.height());
    p.fillRect(all, vertical(all, kBodyTop, kBodyBottom));
    // A faint top light and a crisp outline.
    QLinearGradient sheen(all.topLeft(), QPointF(0, 60));
    // The sheen covers the top 60 pixels and fades from alpha 14 to 0.
    sheen.setColorAt(0, QColor(255, 255, 255, 14));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, size.width(), 60), sheen);
    // A 1.5 pixel pen on a rectangle inset by 0.75 keeps the whole outline inside the picture.
    p.setPen(QPen(kBodyEdge, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(all.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    return picture;
}

// Paints the rounded window shape into a grayscale mask with the picture's size and pixel ratio.
// It then walks the picture pixel by pixel and turns everything outside the mask into the key
// colour. The picture must hold 32-bit pixels, since each scan line is read as QRgb values.
void applyColourKey(QImage& picture, qreal radius, Colour key) {
    // The shape is rasterised without antialiasing, so no edge pixel mixes
    // the key colour into the body.
    QImage shape(picture.size(), QImage::Format_Grayscale8);
    shape.setDevicePixelRatio(picture.devicePixelRatio());
    shape.fill(0);
    {
        QPainter p(&shape);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The rectangle is given in logical size; the mask's device pixel ratio scales it to cover
        // the device pixels.
        p.drawRoundedRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), radius, radius);
    }
    const QRgb keyRgb = qRgb(redOf(key), greenOf(key), blueOf(key));
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const uchar* inside = shape.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (inside[x] == 0) {
                line[x] = keyRgb;
            } else if ((line[x] & 0x00FFFFFFu) == (keyRgb & 0x00FFFFFFu)) {
                line[x] = qRgb(qRed(keyRgb), qGreen(keyRgb) ^ 1, qBlue(keyRgb));
            }
        }
    }
}

// The plate is filled with a dark vertical gradient and given a 1.5 pixel edge.
void drawPlate(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    roundedFill(p, r, radius, vertical(r, QColor(16, 17, 20), QColor(21, 23, 27)), kPlateEdge, 1.5);
    // Inner shadow along the top edge: the keys sit in a well.
    QLinearGradient shade(r.topLeft(), r.topLeft() + QPointF(0, 14));
    shade.setColorAt(0, QColor(0, 0, 0, 90));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    // The shadow is inset by 2 with a radius smaller by 2, so it stays inside the plate's edge and
    // follows its corners. Its alpha fades from 90 to 0 over the top 14 pixels.
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    p.restore();
}

void drawPanel(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    roundedFill(p, r, radius, kPanel, kPanelEdge);
    p.restore();
}

void drawInset(QPainter& p, const QRectF& r, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    roundedFill(p, r, radius, kInset, QColor(70, 74, 82));
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    p.restore();
}

// Draws a 1 pixel line in the panel edge colour, fading from alpha 230 at from to 0 at to. Callers
// draw two from the same centre point to get a line that is bright in the middle.
void drawDivider(QPainter& p, QPointF from, QPointF to) {
    p.save();
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(kPanelEdge.red(), kPanelEdge.green(), kPanelEdge.blue(), 230));
    g.setColorAt(1, QColor(kPanelEdge.red(), kPanelEdge.green(), kPanelEdge.blue(), 0));
    p.setPen(QPen(QBrush(g), 1));
    p.drawLine(from, to);
    p.restore();
}

// The corner radius is half the height, so the strip has fully round ends. Its hue stops match
// drawUnderglow.
void drawRgbStrip(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, QColor(0, 200, 255));
    g.setColorAt(0.35, QColor(150, 90, 255));
    g.setColorAt(0.7, QColor(255, 80, 140));
    g.setColorAt(1.0, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.restore();
}

// The glow is rendered into its own transparent picture, so the fade masks touch only the glow and
// not what the painter already holds. It is then drawn at r's top left, and r.size() is rounded to
// whole logical pixels for that picture.
void drawUnderglow(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QImage glow = newPicture(r.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter g(&glow);
        QLinearGradient hues(0, 0, r.width(), 0);
        hues.setColorAt(0.0, QColor(0, 200, 255));
        hues.setColorAt(0.35, QColor(150, 90, 255));
        hues.setColorAt(0.7, QColor(255, 80, 140));
        hues.setColorAt(1.0, kAccent);
        const QRectF all(QPointF(0, 0), glow.deviceIndependentSize());
        g.fillRect(all, hues);
        // Fade towards the ends and away from the centre line.
        g.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // With DestinationIn, each fill multiplies the glow's alpha by the gradient's alpha. along
        // peaks at 255 in the middle and across peaks at 110 on the centre row, so the centre
        // pixel ends at alpha 110 and every edge at 0.
        QLinearGradient along(0, 0, r.width(), 0);
        along.setColorAt(0, QColor(0, 0, 0, 0));
        along.setColorAt(0.5, QColor(0, 0, 0, 255));
        along.setColorAt(1, QColor(0, 0, 0, 0));
        g.fillRect(all, along);
        QLinearGradient across(0, 0, 0, r.height());
        across.setColorAt(0, QColor(0, 0, 0, 0));
        across.setColorAt(0.5, QColor(0, 0, 0, 110));
        across.setColorAt(1, QColor(0, 0, 0, 0));
        g.fillRect(all, across);
    }
    p.drawImage(r.topLeft(), glow);
    p.restore();
}

// topLeft is the top of the text, because the baseline is moved down by the font's ascent. Letter
// spacing is 12 percent of the pixel size, 3.6 pixels at size 30. "68" starts where the measured
// advance of the name ends.
void drawLogo(QPainter& p, QPointF topLeft, int pixelSize) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = pixelFont(pixelSize, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize * 0.12);
    p.setFont(f);
    const QString name = QStringLiteral("TALVANE");
    const QFontMetricsF m(f);
    const QPointF base = topLeft + QPointF(0, m.ascent());
    p.setPen(kText);
    p.drawText(base, name);
    p.setPen(kAccent);
    p.drawText(base + QPointF(m.horizontalAdvance(name), 0), QStringLiteral("68"));
    p.restore();
}

// Draws a two-level cap: a skirt inset 1.5 from r, then a top face inset 4 at the sides, 3 at the
// top and 7 at the bottom, leaving room at the foot for the lit strip. selectedLook only changes
// the active look, giving a warm face, an accent edge and a corner tick.
void drawKeyCap(QPainter& p, const QRectF& r, const QString& name, Look look, bool selectedLook) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cap = r.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = 6;
    // The skirt, then the top face inset from it, as a real key cap.
    const QColor skirt = look == Look::Hover ? QColor(40, 44, 51) : QColor(30, 33, 38);
    roundedFill(p, cap, radius, skirt, QColor(12, 13, 15), 1);
    QRectF face = cap.adjusted(4, 3, -4, -7);
    QColor faceTop(64, 69, 78), faceBottom(52, 56, 64), faceEdge(80, 86, 96);
    QColor legend = kText;
    if (look == Look::Hover) {
        faceTop = QColor(88, 95, 107);
        faceBottom = QColor(72, 78, 89);
        faceEdge = QColor(196, 204, 216);
        legend = QColor(255, 255, 255);
    } else if (look == Look::Active) {
        // Lit: the legend and the strip at the key's foot glow; a selected key
        // (backlight window) also takes a warm face.
        faceTop = selectedLook ? QColor(92, 82, 56) : QColor(66, 69, 76);
        faceBottom = selectedLook ? QColor(76, 67, 42) : QColor(54, 56, 62);
        faceEdge = selectedLook ? kAccent : QColor(150, 118, 48);
        legend = kAccent;
    }
    // The face edge is 1 pixel wide in the normal look and 1.5 in hover and active.
    roundedFill(p, face, radius - 2, vertical(face, faceTop, faceBottom), faceEdge,
                look == Look::Normal ? 1 : 1.5);
    if (look == Look::Active) {
        // The lit strip at the foot of the key: this key carries an assignment.
        const QRectF led(cap.left() + 10, cap.bottom() - 5, cap.width() - 20, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(led, 1.25, 1.25);
        if (selectedLook) {
            // A tick in the corner of a selected key.
            QPainterPath tick;
            const QPointF c(face.right() - 9, face.top() + 8);
            tick.moveTo(c + QPointF(-4, 0));
            tick.lineTo(c + QPointF(-1, 3));
            tick.lineTo(c + QPointF(4, -3));
            p.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    }
    // Characters large and centred; names small, at the top left of wide keys,
    // shrunk until they fit the face.
    const bool character = name.size() == 1 || name == QStringLiteral("`~");
    const bool wide = r.width() > 80;
    const QRectF text = face.adjusted(5, 4, -5, -4);
    int size = character ? 16 : 12;
    QFont font = pixelFont(size, look == Look::Normal ? QFont::Normal : QFont::DemiBold);
    // Shrinks the font one pixel at a time until the name fits the text box or the size reaches 8;
    // at 8 the name is drawn even if still wider. Characters start at 16 and names at 12.
    while (size > 8 && QFontMetricsF(font).horizontalAdvance(name) > text.width()) {
        font.setPixelSize(--size);
    }
    p.setFont(font);
    p.setPen(legend);
    // Names on keys up to 80 wide are centred like characters; only wider keys put them at the top
    // left.
    p.drawText(text, character || !wide ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop, name);
    p.restore();
}

// The rectangle is inset by 1 on each side. A negative radius selects half the inner height capped
// at 10, so a 24 high rectangle gives 10 and a 16 high one gives 7. Each style sets its normal
// colours and then overrides them for hover or active.
void drawButton(QPainter& p, const QRectF& r, ButtonStyle style, Look look, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = r.adjusted(1, 1, -1, -1);
    if (radius < 0) {
        radius = std::min<qreal>(10, b.height() / 2);
    }
    QColor top, bottom, edge;
    switch (style) {
        case ButtonStyle::Dark:
            top = QColor(50, 54, 62);
            bottom = QColor(40, 43, 50);
            edge = QColor(68, 73, 83);
            if (look == Look::Hover) {
                // Bright enough for the dark caption the windows draw on a hovered button.
                top = kAccentLight;
                bottom = kAccent;
                edge = QColor(255, 232, 170);
            } else if (look == Look::Active) {
                top = kAccentDeep;
                bottom = QColor(196, 132, 18);
                edge = kAccent;
            }
            break;
        case ButtonStyle::Light:
            top = QColor(214, 218, 225);
            bottom = QColor(184, 189, 198);
            edge = QColor(236, 239, 243);
            if (look == Look::Hover) {
                top = QColor(240, 242, 246);
                bottom = QColor(214, 218, 225);
                edge = kAccent;
            } else if (look == Look::Active) {
                top = QColor(160, 165, 174);
                bottom = QColor(184, 189, 198);
                edge = QColor(120, 125, 134);
            }
            break;
        case ButtonStyle::Quiet:
            top = QColor(50, 54, 62);
            bottom = QColor(40, 43, 50);
            edge = QColor(68, 73, 83);
            if (look == Look::Hover) {
                top = QColor(76, 82, 93);
                bottom = QColor(62, 67, 77);
                edge = kAccent;
            } else if (look == Look::Active) {
                top = QColor(104, 78, 24);
                bottom = QColor(90, 66, 20);
                edge = kAccent;
            }
            break;
        case ButtonStyle::Accent:
            top = kAccentLight;
            bottom = kAccent;
            edge = QColor(255, 232, 170);
            if (look == Look::Hover) {
                top = QColor(255, 233, 165);
                bottom = QColor(255, 208, 90);
                edge = QColor(255, 244, 210);
            } else if (look == Look::Active) {
                top = kAccentDeep;
                bottom = kAccent;
                edge = kAccentDeep;
            }
            break;
    }
    roundedFill(p, b, radius, vertical(b, top, bottom), edge);
    p.restore();
}

// Looks other than active go to drawButton with its default radius. The active look uses the same
// automatic radius rule plus a dot 8 pixels from the left, 35 percent of the inner height and at
// most 8 across. A 24 high button gives a 7.7 pixel dot.
void drawRecordButton(QPainter& p, const QRectF& r, ButtonStyle style, Look look) {
    if (look != Look::Active) {
        drawButton(p, r, style, look);
        return;
    }
    // Running: a dark body ringed in green, with a green dot, for the green caption.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = r.adjusted(1, 1, -1, -1);
    const qreal radius = std::min<qreal>(10, b.height() / 2);
    roundedFill(p, b, radius, vertical(b, QColor(22, 40, 30), QColor(16, 30, 22)), kRecord, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kRecord);
    const qreal d = std::min<qreal>(8, b.height() * 0.35);
    p.drawEllipse(QRectF(b.left() + 8, b.center().y() - d / 2, d, d));
    p.restore();
}

// The disc is a square of the smaller side less 4, centred on r, and the icon is inset 27 percent
// of that side all round, leaving 46 percent. A 23 by 23 rectangle gives a 19 pixel disc and an
// icon box about 8.7 wide.
void drawIconButton(QPainter& p, const QRectF& r, Icon icon, Look look, bool danger) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(r.width(), r.height()) - 4;
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    QColor glyph = kDimText.lighter(130);
    // Hover and active fill the disc and turn the glyph white; danger uses kDanger for hover and a
    // darker kDanger for active.
    if (look != Look::Normal) {
        const QColor fill = danger ? (look == Look::Hover ? kDanger : kDanger.darker(130))
                                   : (look == Look::Hover ? QColor(70, 76, 86) : QColor(50, 54, 62));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(disc);
        glyph = QColor(255, 255, 255);
    } else {
        p.setPen(QPen(QColor(64, 69, 78), 1));
        p.setBrush(QColor(38, 41, 47));
        p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawIcon(p, disc.adjusted(side * 0.27, side * 0.27, -side * 0.27, -side * 0.27), icon, glyph);
    p.restore();
}

// The icon box is a centred square whose side is 56 percent of the tile's smaller inner side.
void drawTileButton(QPainter& p, const QRectF& r, Icon icon, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = r.adjusted(1, 1, -1, -1);
    QColor fillTop(48, 52, 60), fillBottom(38, 41, 48), edge(66, 71, 81), glyph = kText;
    if (look == Look::Hover) {
        fillTop = QColor(66, 71, 81);
        fillBottom = QColor(54, 58, 66);
        edge = kAccentLight;
        glyph = kAccentLight;
    } else if (look == Look::Active) {
        fillTop = kAccentLight;
        fillBottom = kAccent;
        edge = QColor(255, 236, 180);
        glyph = QColor(40, 34, 20);
    }
    roundedFill(p, b, 7, vertical(b, fillTop, fillBottom), edge);
    const qreal side = std::min(b.width(), b.height()) * 0.56;
    drawIcon(p, QRectF(b.center().x() - side / 2, b.center().y() - side / 2, side, side), icon, glyph);
    p.restore();
}

// The ring is the smaller side less 4, centred on r. The active dot is inset 27 percent of that
// side, so its diameter is 46 percent of the ring's.
void drawRadio(QPainter& p, const QRectF& r, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(r.width(), r.height()) - 4;
    const QRectF ring(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(QPen(look == Look::Normal ? QColor(96, 102, 114) : kAccent, 1.6));
    p.setBrush(look == Look::Hover ? QColor(58, 62, 70) : QColor(36, 39, 45));
    p.drawEllipse(ring);
    if (look == Look::Active) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(ring.adjusted(side * 0.27, side * 0.27, -side * 0.27, -side * 0.27));
    }
    p.restore();
}

// Rows are inset by half a pixel so the 1 pixel active outline stays within r.
void drawListRow(QPainter& p, const QRectF& r, Look look) {
    if (look == Look::Normal) {
        return;  // the list panel shows through
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (look == Look::Hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 65, 74));
    } else {
        p.setPen(QPen(kAccentDeep, 1));
        p.setBrush(QColor(96, 74, 26));
    }
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.restore();
}

// The active row also gets a 3 pixel accent bar ending 4 pixels in from the right edge, inset 4 at
// top and bottom.
void drawChoiceRow(QPainter& p, const QRectF& r, Look look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill(38, 41, 48), edge(54, 58, 66);
    if (look == Look::Hover) {
        fill = QColor(60, 65, 74);
        edge = QColor(96, 102, 114);
    } else if (look == Look::Active) {
        fill = QColor(104, 78, 24);
        edge = kAccent;
    }
    roundedFill(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 3, fill, edge);
    if (look == Look::Active) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(r.right() - 7, r.top() + 4, 3, r.height() - 8), 1.5, 1.5);
    }
    p.restore();
}

// The shape is a rounded rectangle extended 8 pixels below t and cut back to t, so only the top
// corners are rounded. In the active look every tab takes the selected colours and marks, whatever
// selected was.
void drawTab(QPainter& p, const QRectF& r, Look look, bool selected) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t = r.adjusted(1.5, 1, -1.5, 0);
    QPainterPath shape;
    shape.addRoundedRect(t.adjusted(0, 0, 0, 8), 7, 7);
    QPainterPath cut;
    cut.addRect(t);
    shape = shape.intersected(cut);
    QColor fill = selected ? kPanel : QColor(26, 28, 33);
    QColor edge = selected ? kPanelEdge : QColor(44, 48, 55);
    // Only unselected tabs change in hover; a selected tab keeps the panel colours.
    if (look == Look::Hover && !selected) {
        fill = QColor(44, 48, 56);
        edge = QColor(76, 82, 92);
    } else if (look == Look::Active) {
        fill = kPanel;
        edge = kPanelEdge;
        selected = true;
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(shape);
    if (selected) {
        // Joins the tab to the page below and marks it with the accent.
        p.fillRect(QRectF(t.left() + 0.5, t.bottom() - 1.5, t.width() - 1, 3), kPanel);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(t.left() + 12, t.top() + 2, t.width() - 24, 3), 1.5, 1.5);
    } else if (look == Look::Hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentLight);
        p.drawRoundedRect(QRectF(t.left() + 22, t.top() + 2, t.width() - 44, 2), 1, 1);
    }
    p.restore();
}

// Each icon is drawn as strokes or fills inside b, with points given as fractions of b's width and
// height through at. The stroke is a ninth of the width but at least 1.4, so a 15 wide box gives
// 1.67 and a 9 wide box 1.4.
void drawIcon(QPainter& p, const QRectF& b, Icon icon, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = b.width(), h = b.height();
    const qreal stroke = std::max<qreal>(1.4, w / 9);
    const QPen pen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    auto at = [&](qreal fx, qreal fy) { return QPointF(b.left() + fx * w, b.top() + fy * h); };
    // Fills a triangle spanning x0 to x1 and 18 to 82 percent of the height, pointing right or
    // left. It then restores the stroke pen and empty brush for the rest of the icon.
    auto triangle = [&](qreal x0, qreal x1, bool right) {
        QPainterPath t;
        t.moveTo(at(right ? x0 : x1, 0.18));
        t.lineTo(at(right ? x1 : x0, 0.5));
        t.lineTo(at(right ? x0 : x1, 0.82));
        t.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(t);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    // Fills the speaker body in the left half of the box; the callers add a minus, plus or cross
    // to its right.
    auto speaker = [&] {
        QPainterPath s;
        s.moveTo(at(0.05, 0.36));
        s.lineTo(at(0.25, 0.36));
        s.lineTo(at(0.5, 0.12));
        s.lineTo(at(0.5, 0.88));
        s.lineTo(at(0.25, 0.64));
        s.lineTo(at(0.05, 0.64));
        s.closeSubpath();
        p.setBrush(colour);
        p.drawPath(s);
        p.setBrush(Qt::NoBrush);
    };
    switch (icon) {
        case Icon::Help: {
            QFont f(QStringLiteral("DejaVu Sans"));
            // The question mark is 115 percent of the box height and centred in a rectangle three
            // times the box, so the larger glyph has room around it.
            f.setPixelSize(static_cast<int>(h * 1.15));
            f.setBold(true);
            p.setFont(f);
            p.drawText(b.adjusted(-w, -h, w, h), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case Icon::Minimise:
            p.drawLine(at(0.1, 0.72), at(0.9, 0.72));
            break;
        case Icon::Firmware:
            p.drawRoundedRect(QRectF(at(0.2, 0.2), at(0.8, 0.8)), 1.5, 1.5);
            // Draws three pins on each side of the chip, at 34, 50 and 66 percent, then a downward
            // arrow inside.
            for (int i = 0; i < 3; ++i) {
                const qreal t = 0.34 + 0.16 * i;
                p.drawLine(at(t, 0.02), at(t, 0.2));
                p.drawLine(at(t, 0.8), at(t, 0.98));
                p.drawLine(at(0.02, t), at(0.2, t));
                p.drawLine(at(0.8, t), at(0.98, t));
            }
            p.drawLine(at(0.5, 0.32), at(0.5, 0.66));
            p.drawLine(at(0.37, 0.53), at(0.5, 0.66));
            p.drawLine(at(0.63, 0.53), at(0.5, 0.66));
            break;
        case Icon::Close:
        case Icon::WebStop:
            // WebStop is a circled cross; Close is a bare cross reaching nearly to the corners.
            if (icon == Icon::WebStop) {
                p.drawEllipse(b);
                p.drawLine(at(0.32, 0.32), at(0.68, 0.68));
                p.drawLine(at(0.68, 0.32), at(0.32, 0.68));
            } else {
                p.drawLine(at(0.12, 0.12), at(0.88, 0.88));
                p.drawLine(at(0.88, 0.12), at(0.12, 0.88));
            }
            break;
        case Icon::Globe:
            p.drawEllipse(b);
            p.drawEllipse(QRectF(at(0.3, 0), at(0.7, 1)));
            p.drawLine(at(0, 0.5), at(1, 0.5));
            break;
        case Icon::Keyboard:
            p.drawRoundedRect(QRectF(at(0, 0.2), at(1, 0.85)), 2, 2);
            for (int i = 0; i < 4; ++i) {
                p.drawPoint(at(0.2 + 0.2 * i, 0.42));
            }
            p.drawLine(at(0.3, 0.66), at(0.7, 0.66));
            break;
        case Icon::Clock:
            p.drawEllipse(b);
            p.drawLine(b.center(), at(0.5, 0.22));
            p.drawLine(b.center(), at(0.72, 0.6));
            break;
        case Icon::Bulb:
            p.drawEllipse(QRectF(at(0.2, 0), at(0.8, 0.62)));
            p.drawLine(at(0.38, 0.78), at(0.62, 0.78));
            p.drawLine(at(0.42, 0.94), at(0.58, 0.94));
            break;
        // The brush set here stays filled until the restore at the end of the function.
        case Icon::MediaSelect: {
            p.drawLine(at(0.36, 0.78), at(0.36, 0.12));
            p.drawLine(at(0.36, 0.12), at(0.86, 0.02));
            p.drawLine(at(0.86, 0.02), at(0.86, 0.68));
            p.setBrush(colour);
            p.drawEllipse(QRectF(at(0.1, 0.66), at(0.38, 0.92)));
            p.drawEllipse(QRectF(at(0.6, 0.56), at(0.88, 0.82)));
            break;
        }
        case Icon::PlayPause:
            triangle(0.02, 0.48, true);
            p.drawLine(at(0.68, 0.2), at(0.68, 0.8));
            p.drawLine(at(0.9, 0.2), at(0.9, 0.8));
            break;
        case Icon::Stop:
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(at(0.2, 0.2), at(0.8, 0.8)), 1.5, 1.5);
            break;
        case Icon::Next:
            triangle(0.1, 0.5, true);
            triangle(0.45, 0.85, true);
            p.drawLine(at(0.9, 0.2), at(0.9, 0.8));
            break;
        case Icon::Previous:
            triangle(0.5, 0.9, false);
            triangle(0.15, 0.55, false);
            p.drawLine(at(0.1, 0.2), at(0.1, 0.8));
            break;
        case Icon::VolumeDown:
            speaker();
            p.drawLine(at(0.66, 0.5), at(0.95, 0.5));
            break;
        case Icon::VolumeUp:
            speaker();
            p.drawLine(at(0.66, 0.5), at(0.98, 0.5));
            p.drawLine(at(0.82, 0.34), at(0.82, 0.66));
            break;
        case Icon::Mute:
            speaker();
            p.drawLine(at(0.66, 0.34), at(0.95, 0.66));
            p.drawLine(at(0.95, 0.34), at(0.66, 0.66));
            break;
        case Icon::Back:
        case Icon::Forward: {
            // Back and Forward share the same shaft; the head's x coordinates are mirrored for
            // Back.
            const bool right = icon == Icon::Forward;
            p.drawLine(at(0.1, 0.5), at(0.9, 0.5));
            QPainterPath head;
            head.moveTo(at(right ? 0.55 : 0.45, 0.18));
            head.lineTo(at(right ? 0.9 : 0.1, 0.5));
            head.lineTo(at(right ? 0.55 : 0.45, 0.82));
            p.drawPath(head);
            break;
        }
        case Icon::Refresh: {
            // Qt angles are in sixteenths of a degree. The arc starts at 60 degrees and runs 290,
            // leaving a 70 degree gap at the upper right, where the arrow head is drawn.
            p.drawArc(b.adjusted(w * 0.08, h * 0.08, -w * 0.08, -h * 0.08), 60 * 16, 290 * 16);
            QPainterPath head;
            head.moveTo(at(0.62, 0.0));
            head.lineTo(at(0.78, 0.16));
            head.lineTo(at(0.58, 0.3));
            p.drawPath(head);
            break;
        }
        case Icon::Favourites: {
            QPainterPath star;
            // Places ten points 36 degrees apart, starting straight up and alternating between
            // radius 0.5 and 0.22 of the box. The star is centred slightly below the middle, at
            // 0.54.
            for (int i = 0; i < 10; ++i) {
                const qreal a = -M_PI / 2 + i * M_PI / 5;
                const qreal rr = (i % 2 == 0 ? 0.5 : 0.22);
                const QPointF pt = at(0.5 + rr * std::cos(a), 0.54 + rr * std::sin(a));
                i == 0 ? star.moveTo(pt) : star.lineTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
            break;
        }
        case Icon::Search:
            p.drawEllipse(QRectF(at(0.05, 0.05), at(0.65, 0.65)));
            p.drawLine(at(0.6, 0.6), at(0.95, 0.95));
            break;
        case Icon::Mail:
            p.drawRoundedRect(QRectF(at(0, 0.15), at(1, 0.85)), 1.5, 1.5);
            p.drawLine(at(0.02, 0.2), at(0.5, 0.55));
            p.drawLine(at(0.98, 0.2), at(0.5, 0.55));
            break;
        case Icon::Home: {
            QPainterPath house;
            house.moveTo(at(0.05, 0.5));
            house.lineTo(at(0.5, 0.08));
            house.lineTo(at(0.95, 0.5));
            p.drawPath(house);
            // The roof and the walls are separate open paths, so no line is drawn across the top
            // of the walls.
            p.drawPolyline(QPolygonF({at(0.18, 0.42), at(0.18, 0.92), at(0.82, 0.92), at(0.82, 0.42)}));
            p.drawRect(QRectF(at(0.42, 0.64), at(0.58, 0.92)));
            break;
        }
        case Icon::Computer:
            p.drawRoundedRect(QRectF(at(0, 0.08), at(1, 0.7)), 1.5, 1.5);
            p.drawLine(at(0.5, 0.7), at(0.5, 0.88));
            p.drawLine(at(0.25, 0.92), at(0.75, 0.92));
            break;
        case Icon::Calculator:
            p.drawRoundedRect(QRectF(at(0.15, 0), at(0.85, 1)), 2, 2);
            p.drawRect(QRectF(at(0.3, 0.14), at(0.7, 0.32)));
            // Draws a display rectangle near the top and a grid of three rows by two columns of
            // dots.
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 2; ++col) {
                    p.drawPoint(at(0.38 + 0.24 * col, 0.5 + 0.17 * row));
                }
            }
            break;
        case Icon::Wake: {
            p.drawEllipse(QRectF(at(0.3, 0.3), at(0.7, 0.7)));
            // Draws eight rays 45 degrees apart, each running from 0.32 to 0.48 of the box out
            // from the centre, around a circle of radius 0.2.
            for (int i = 0; i < 8; ++i) {
                const qreal a = i * M_PI / 4;
                p.drawLine(at(0.5 + 0.32 * std::cos(a), 0.5 + 0.32 * std::sin(a)),
                           at(0.5 + 0.48 * std::cos(a), 0.5 + 0.48 * std::sin(a)));
            }
            break;
        }
        case Icon::Sleep: {
            QPainterPath moon;
            // The crescent is a filled circle with an offset circle subtracted. The bite reaches
            // past the box's top and right, so the cut opens that way.
            moon.addEllipse(QRectF(at(0.08, 0.08), at(0.92, 0.92)));
            QPainterPath bite;
            bite.addEllipse(QRectF(at(0.34, -0.06), at(1.08, 0.68)));
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPath(moon.subtracted(bite));
            break;
        }
        case Icon::Power:
            // The arc starts at 120 degrees and spans 300, leaving a 60 degree gap at the top for
            // the vertical stroke.
            p.drawArc(b.adjusted(w * 0.08, h * 0.12, -w * 0.08, -h * 0.04), 120 * 16, 300 * 16);
            p.drawLine(at(0.5, 0.02), at(0.5, 0.46));
            break;
        case Icon::ArrowUp:
        case Icon::ArrowDown:
        case Icon::ArrowLeft:
        case Icon::ArrowRight: {
            QPainterPath t;
            if (icon == Icon::ArrowUp || icon == Icon::ArrowDown) {
                const bool up = icon == Icon::ArrowUp;
                // Vertical arrows are open chevrons across 15 to 85 percent of the width;
                // horizontal ones reuse chevron.
                t.moveTo(at(0.15, up ? 0.68 : 0.32));
                t.lineTo(at(0.5, up ? 0.28 : 0.72));
                t.lineTo(at(0.85, up ? 0.68 : 0.32));
            } else {
                t = chevron(b, icon == Icon::ArrowRight);
            }
            p.drawPath(t);
            break;
        }
    }
    // Restoring also undoes any brush or pen a case left set, such as the filled brush in
    // MediaSelect and Stop.
    p.restore();
}

}  // namespace talvane68::skingen
