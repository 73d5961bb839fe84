/*
 * Turns a LayoutSheet into the bytes of one SVG, PNG or PDF file. renderLayout lays the sheet out
 * once as a LayoutPicture, then hands it to one drawer per format. Each drawer paints into the
 * same in-memory buffer and reports whether it succeeded. Only the PNG drawer writes its own error
 * text; any other failure gets the general message. The buffer's bytes are copied into the reply
 * only after drawing succeeded.
 */
#include "render/LayoutRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "render/LayoutPicture.h"

namespace talvane68 {
namespace {

QString title(const LayoutSheet& sheet) {
    return QString::fromStdU16String(sheet.title);
}

bool drawSvg(const LayoutSheet& sheet, const LayoutPicture& picture, QBuffer& out) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(picture.size().toSize());
    // The size and the view box are both the picture's size, so one SVG unit is one sheet unit and
    // the picture needs no scaling.
    svg.setViewBox(QRectF(QPointF(0, 0), picture.size()));
    svg.setTitle(title(sheet));
    svg.setDescription(QStringLiteral("Talvane68"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    picture.paint(painter);
    return painter.end();
}

bool drawPng(const LayoutPicture& picture, double scale, QBuffer& out, std::string& error) {
    // Rounded up so that a fractional edge is still covered: a picture 100.2 wide at scale 2 gives
    // 201 pixels.
    const QSize pixels(static_cast<int>(std::ceil(picture.size().width() * scale)),
                       static_cast<int>(std::ceil(picture.size().height() * scale)));
    // The scale and the pixel count are checked before the image is allocated, so an oversized
    // request fails here without allocating memory.
    if (scale < kMinPngScale || scale > kMaxPngScale || pixels.width() > kMaxPngSide ||
        pixels.height() > kMaxPngSide) {
        error = "the scale must lie between 0.25 and 8 and the picture within 16384 pixels a side";
        return false;
    }
    // RGB32 has no alpha channel, so the white fill serves as the page under the drawing.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    picture.paint(painter);
    // The painter is ended before saving, so the image is complete and no longer being painted on.
    painter.end();
    return image.save(&out, "PNG");
}

bool drawPdf(const LayoutSheet& sheet, const LayoutPicture& picture, QBuffer& out) {
    QPdfWriter pdf(&out);
    pdf.setTitle(title(sheet));
    pdf.setCreator(QStringLiteral("Talvane68"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return false;
    }
    // The whole sheet on the one page, as large as it fits, at the top.
    const QRectF page = QRectF(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    // The smaller of the two ratios keeps the whole picture on the page. On a 3000×2000 area, a
    // 1000×500 picture gets min(3, 4) = 3 and an offset of 0. A 500×500 picture gets min(6, 4) = 4
    // and is shifted (3000 − 2000) / 2 = 500 to the right.
    const double scale =
        std::min(page.width() / picture.size().width(), page.height() / picture.size().height());
    painter.translate((page.width() - picture.size().width() * scale) / 2, 0);
    painter.scale(scale, scale);
    picture.paint(painter);
    return painter.end();
}

}  // namespace

RenderReply renderLayout(const LayoutSheet& sheet, RenderFormat format, double scale) {
    RenderReply reply;
    const LayoutPicture picture(sheet);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    bool drawn = false;
    switch (format) {
        case RenderFormat::Svg:
            drawn = drawSvg(sheet, picture, out);
            break;
        case RenderFormat::Png:
            drawn = drawPng(picture, scale, out, reply.error);
            break;
        case RenderFormat::Pdf:
            drawn = drawPdf(sheet, picture, out);
            break;
    }
    // A format outside the three cases also leaves drawn false, so it gets the general message
    // too.
    if (!drawn) {
        if (reply.error.empty()) {
            reply.error = "the picture could not be drawn";
        }
        return reply;
    }
    reply.data = out.data().toStdString();
    reply.ok = true;
    return reply;
}

}  // namespace talvane68
