/*
 * Draws the application icon with QPainter into a square image of any size, and wraps that drawing
 * in a QIconEngine that answers every request at one of kAppIconSizes. The engine's pixmap,
 * scaledPixmap, paint and actualSize all go through bestSize, so a caller never gets the exact
 * size it asked for unless that size is listed. scaledPixmap multiplies the smaller side by the
 * device scale before choosing. Each size is drawn on first request and kept in m_drawn, and clone
 * copies the map drawn so far.
 */
#include "app/AppIcon.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <iterator>
#include <map>

namespace talvane68 {

QImage appIconImage(int size) {
    // Premultiplied ARGB filled with transparent keeps the corners outside the rounded key cap
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // All geometry is a fraction of the size. At 64 the cap starts at 3.84 and is 56.32 wide.
        const QRectF cap(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 26, 30));
        p.drawRoundedRect(cap, s * 0.2, s * 0.2);
        // The face is inset more at the bottom (0.22 of the size) than at the top (0.1), which
        // leaves room for the lit strip below it.
        const QRectF face = cap.adjusted(s * 0.12, s * 0.1, -s * 0.12, -s * 0.22);
        QLinearGradient g(face.topLeft(), face.bottomLeft());
        g.setColorAt(0, QColor(74, 80, 91));
        g.setColorAt(1, QColor(52, 56, 64));
        p.setBrush(g);
        p.drawRoundedRect(face, s * 0.12, s * 0.12);
        p.setBrush(QColor(255, 196, 57));
        // The lit edge is a strip 0.06 of the size tall and 0.13 above the cap's bottom, inset by
        // 0.2 of the size from each side.
        p.drawRoundedRect(
            QRectF(cap.left() + s * 0.2, cap.bottom() - s * 0.13, cap.width() - s * 0.4, s * 0.06), s * 0.03,
            s * 0.03);
        QFont f;
        // The pixel size is truncated to an int: at 16 the text is 5 pixels high (5.44).
        f.setPixelSize(static_cast<int>(s * 0.34));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 196, 57));
        p.drawText(face, Qt::AlignCenter, QStringLiteral("68"));
    }
    return image;
}

namespace {

// Draws each size the first time something asks for it: the window system
// may never need most of them, and drawing them all costs start-up time.
class AppIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        // For a 32x32 request at scale 2 the wanted size is 64, which is drawn at 64. A 20x40
        // request at scale 1 gives 24.
        return drawn(bestSize(static_cast<int>(std::min(size.width(), size.height()) * scale)));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // When the chosen size differs from rect, drawPixmap stretches the pixmap to fill rect.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int s : kAppIconSizes) {
            sizes.append(QSize(s, s));
        }
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int s = bestSize(std::min(size.width(), size.height()));
        return QSize(s, s);
    }
    QIconEngine* clone() const override { return new AppIconEngine(*this); }

private:
    // The smallest drawn size at least as large as asked, else the largest.
    static int bestSize(int wanted) {
        // This relies on kAppIconSizes being in ascending order.
        for (int s : kAppIconSizes) {
            if (s >= wanted) {
                return s;
            }
        }
        // Any request above 256 is answered at 256.
        return kAppIconSizes[std::size(kAppIconSizes) - 1];
    }
    const QPixmap& drawn(int size) {
        // operator[] inserts a null pixmap the first time a size is asked for, and that null
        // pixmap is what triggers the drawing. The returned reference stays valid because std::map
        // nodes do not move.
        QPixmap& pixmap = m_drawn[size];
        if (pixmap.isNull()) {
            pixmap = QPixmap::fromImage(appIconImage(size));
        }
        return pixmap;
    }

    std::map<int, QPixmap> m_drawn;
};

}  // namespace

QIcon appIcon() {
    // QIcon takes ownership of the engine.
    return QIcon(new AppIconEngine);
}

}  // namespace talvane68
