/*
 * Draws the application icon from shapes, with no image file: a dark rounded cap, a lighter
 * gradient face inset in it, an amber bar near the cap's lower edge, and bold amber "68" centred
 * on the face. Every size and offset is a fraction of size, so each requested size renders the
 * same design. appIcon gathers one pixmap per entry of kAppIconSizes into a single QIcon.
 */
#include "app/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace talvane68 {

QImage appIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter sits in its own block so it is destroyed, and painting on the image is
        // finished, before the image is returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        // The cap leaves a 6% margin on each side; for size 64 that is a 3.84 px margin and a
        // 56.32 px cap.
        const QRectF cap(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 26, 30));
        p.drawRoundedRect(cap, s * 0.2, s * 0.2);
        const QRectF face = cap.adjusted(s * 0.12, s * 0.1, -s * 0.12, -s * 0.22);
        QLinearGradient g(face.topLeft(), face.bottomLeft());
        g.setColorAt(0, QColor(74, 80, 91));
        g.setColorAt(1, QColor(52, 56, 64));
        p.setBrush(g);
        p.drawRoundedRect(face, s * 0.12, s * 0.12);
        p.setBrush(QColor(255, 196, 57));
        p.drawRoundedRect(
            QRectF(cap.left() + s * 0.2, cap.bottom() - s * 0.13, cap.width() - s * 0.4, s * 0.06), s * 0.03,
            s * 0.03);
        QFont f;
        f.setPixelSize(static_cast<int>(s * 0.34));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 196, 57));
        p.drawText(face, Qt::AlignCenter, QStringLiteral("68"));
    }
    return image;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : kAppIconSizes) {
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    }
    return icon;
}

}  // namespace talvane68
