#pragma once

// Draws a LayoutSheet into a whole SVG, PNG or PDF file's bytes, with Qt's
// own writers (QSvgGenerator, QImage, QPdfWriter). Needs a
// QGuiApplication; renderLayoutFile makes one (offscreen) when there is none,
// so it runs without a display.

#include "layout/RenderModule.h"

namespace talvane68 {

// PNG scales accepted: a picture of at most kMaxPngSide pixels a side.
constexpr double kMinPngScale = 0.25;
constexpr double kMaxPngScale = 8.0;
constexpr int kMaxPngSide = 16384;

RenderReply renderLayout(const LayoutSheet& sheet, RenderFormat format, double scale = 1.0);

}  // namespace talvane68
