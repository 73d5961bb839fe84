#include "platform/ColourKeyShape.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QWidget>

namespace talvane68 {

QRegion colourKeyRegion(const QImage& picture, QRgb key) {
    return colourKeyRegion(picture, key, picture.deviceIndependentSize().toSize());
}

QRegion colourKeyRegion(const QImage& picture, QRgb key, QSize windowSize) {
    if (picture.isNull() || windowSize.isEmpty()) {
        return {};
    }
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() != windowSize) {
        // Window pixel (x, y) takes the picture's pixel under its centre.
        QImage sampled(windowSize, QImage::Format_RGB32);
        const qreal sx = qreal(rgb.width()) / windowSize.width();
        const qreal sy = qreal(rgb.height()) / windowSize.height();
        for (int y = 0; y < windowSize.height(); ++y) {
            const int from = qMin(rgb.height() - 1, int((y + 0.5) * sy));
            const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(from));
            auto* out = reinterpret_cast<QRgb*>(sampled.scanLine(y));
            for (int x = 0; x < windowSize.width(); ++x) {
                out[x] = in[qMin(rgb.width() - 1, int((x + 0.5) * sx))];
            }
        }
        rgb = sampled;
    }
    // Opaque key so the comparison ignores whatever alpha the picture carried.
    const QImage mask = rgb.createMaskFromColor(0xFF000000u | (key & 0x00FFFFFFu), Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

void applyColourKeyShape(QWidget& window, const QImage& picture, QRgb key, QSize windowSize) {
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setFixedSize(windowSize);
    window.setMask(colourKeyRegion(picture, key, windowSize));
}

bool windowsShapedByAlpha() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace talvane68
