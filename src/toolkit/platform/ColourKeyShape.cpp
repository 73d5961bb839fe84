/*
 * Builds a window shape from a picture. Pixels of the key colour are cut away, and the rest form a
 * QRegion that becomes the widget's mask. When the window size differs from the picture size, the
 * picture is first reduced to window size: a window pixel becomes the key if any picture pixel it
 * covers is the key. Qt then builds the mask. windowsShapedByAlpha tells from the platform name
 * whether the platform is Wayland.
 */
#include "platform/ColourKeyShape.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QWidget>
#include <cmath>

namespace talvane68 {

QRegion colourKeyRegion(const QImage& picture, QRgb key) {
    // The logical size is the pixel size divided by the device pixel ratio, so a picture drawn at
    // 2x maps onto a window of half its pixel size.
    return colourKeyRegion(picture, key, picture.deviceIndependentSize().toSize());
}

QRegion colourKeyRegion(const QImage& picture, QRgb key, QSize windowSize) {
    if (picture.isNull() || windowSize.isEmpty()) {
        return {};
    }
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Format_RGB32 pixels carry alpha 0xFF, so the key is given the same alpha to match them
    // exactly.
    const QRgb opaqueKey = 0xFF000000u | (key & 0x00FFFFFFu);
    if (rgb.size() != windowSize) {
        // A window pixel is kept only when no picture pixel under it is the
        // key, so a picture finer than the window never shows the key colour
        // at its edges.
        QImage sampled(windowSize, QImage::Format_RGB32);
        const qreal sx = qreal(rgb.width()) / windowSize.width();
        const qreal sy = qreal(rgb.height()) / windowSize.height();
        for (int y = 0; y < windowSize.height(); ++y) {
            // Example: a picture 200 wide and a window 100 wide give sx 2, so window column 10
            // covers picture columns 20 and 21. When the picture is smaller than the window, the
            // max with left + 1 keeps at least one column.
            const int top = qMin(rgb.height() - 1, int(y * sy));
            const int bottom = qMax(top + 1, qMin(rgb.height(), int(std::ceil((y + 1) * sy))));
            auto* out = reinterpret_cast<QRgb*>(sampled.scanLine(y));
            for (int x = 0; x < windowSize.width(); ++x) {
                const int left = qMin(rgb.width() - 1, int(x * sx));
                const int right = qMax(left + 1, qMin(rgb.width(), int(std::ceil((x + 1) * sx))));
                // Every pixel that is not the key becomes opaque black, since the mask only needs
                // to know key or not key.
                QRgb pixel = 0xFF000000u;
                for (int py = top; py < bottom && pixel != opaqueKey; ++py) {
                    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(py));
                    for (int px = left; px < right; ++px) {
                        // ORing in full alpha makes the test compare RGB only.
                        if ((in[px] | 0xFF000000u) == opaqueKey) {
                            pixel = opaqueKey;
                            break;
                        }
                    }
                }
                out[x] = pixel;
            }
        }
        rgb = sampled;
    }
    // Opaque key so the comparison ignores whatever alpha the picture carried.
    const QImage mask = rgb.createMaskFromColor(opaqueKey, Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

void applyColourKeyShape(QWidget& window, const QImage& picture, QRgb key, QSize windowSize) {
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    // The size is fixed because the mask is computed for exactly windowSize.
    window.setFixedSize(windowSize);
    window.setMask(colourKeyRegion(picture, key, windowSize));
}

bool windowsShapedByAlpha() {
    // Qt's Wayland platform names, such as "wayland" and "wayland-egl", all begin with "wayland".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace talvane68
