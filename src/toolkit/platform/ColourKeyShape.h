#pragma once

// Colour-key window shaping: a window drawn from a picture is cut to the
// picture's pixels that are not exactly the key colour. What is cut away is
// not drawn and lets clicks through to what lies below. Under a compositor
// that takes a mask as the input region only (Wayland), the window is shaped
// by alpha instead: the key's pixels are drawn with alpha 0.

#include <QImage>
#include <QRegion>

class QWidget;

namespace talvane68 {

// The region of the picture's pixels that differ from key (RGB, alpha
// ignored), in the picture's logical pixels: one is kept when none of the
// picture's pixels under it is the key, so a picture drawn for any scale
// gives the window's shape and never shows the key at its edges.
QRegion colourKeyRegion(const QImage& picture, QRgb key);
// The same for a window of windowSize showing the whole picture scaled to it.
QRegion colourKeyRegion(const QImage& picture, QRgb key, QSize windowSize);

// Makes the widget a frameless window of windowSize whose shape is
// colourKeyRegion. The window is not moved.
void applyColourKeyShape(QWidget& window, const QImage& picture, QRgb key, QSize windowSize);
inline void applyColourKeyShape(QWidget& window, const QImage& picture, QRgb key) {
    applyColourKeyShape(window, picture, key, picture.deviceIndependentSize().toSize());
}

// Whether windows of this platform are shaped by alpha rather than by a mask.
bool windowsShapedByAlpha();

}  // namespace talvane68
