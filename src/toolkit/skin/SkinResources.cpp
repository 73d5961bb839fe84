#include "skin/SkinResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QResource>
#include <optional>
#include <utility>

#include "skin/BmpLayout.h"

namespace talvane68 {
namespace {

QString picturePath(int id) {
    return QStringLiteral(":/bitmaps/%1").arg(id);
}

// The picture's bytes in the mapped skin file; empty when it is stored
// compressed or not at all.
std::pair<const std::uint8_t*, std::size_t> storedBytes(const QResource& resource) {
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {nullptr, 0};
    }
    return {resource.data(), static_cast<std::size_t>(resource.size())};
}

// The skin's own pictures (uncompressed 24- or 32-bit BMP) in one plain loop,
// several times faster than the general image reader; anything else through it.
QImage decodePicture(int id) {
    const QResource resource(picturePath(id));
    const auto [data, size] = storedBytes(resource);
    const std::optional<BmpLayout> layout = uncompressedBmpLayout(data, size);
    if (!layout) {
        return QImageReader(picturePath(id)).read();
    }
    QImage picture(layout->width, layout->height, QImage::Format_RGB32);
    if (picture.isNull()) {
        return picture;
    }
    const int step = layout->bytesPerPixel;
    for (int y = 0; y < layout->height; ++y) {
        const int stored = layout->topDown ? y : layout->height - 1 - y;
        const std::uint8_t* in = data + layout->pixelOffset + layout->rowStride * stored;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < layout->width; ++x, in += step) {
            out[x] = 0xFF000000u | QRgb(in[2]) << 16 | QRgb(in[1]) << 8 | in[0];
        }
    }
    return picture;
}

bool isReadablePicture(int id) {
    const QResource resource(picturePath(id));
    const auto [data, size] = storedBytes(resource);
    if (uncompressedBmpLayout(data, size)) {
        return true;
    }
    QImageReader reader(picturePath(id));
    return reader.canRead() && reader.size().isValid();
}

}  // namespace

SkinResources::~SkinResources() {
    freeBitmaps();
}

QString SkinResources::loadBitmaps(const QString& resourceFile, std::span<const int> required) {
    freeBitmaps();
    if (!QFileInfo::exists(resourceFile)) {
        return QStringLiteral("The skin file %1 is missing.").arg(resourceFile);
    }
    if (!QResource::registerResource(resourceFile)) {
        return QStringLiteral("The skin file %1 cannot be read.").arg(resourceFile);
    }
    m_resourceFile = resourceFile;
    // Every picture must be there and readable before any window opens, but
    // only its header is read now: a window's pictures are decoded when the
    // window first asks for them, most windows may never open.
    for (int id : required) {
        if (!isReadablePicture(id)) {
            const QString error =
                QStringLiteral("Picture %1 is missing from the skin file %2.").arg(id).arg(resourceFile);
            freeBitmaps();
            return error;
        }
    }
    return {};
}

void SkinResources::freeBitmaps() {
    m_bitmaps.clear();
    if (!m_resourceFile.isEmpty()) {
        QResource::unregisterResource(m_resourceFile);
        m_resourceFile.clear();
    }
}

void SkinResources::useCaptionFace() {
    if (QFontDatabase::hasFamily(QStringLiteral("WenQuanYi Micro Hei"))) {
        QFont font = QApplication::font();
        font.setFamily(QStringLiteral("WenQuanYi Micro Hei"));
        QApplication::setFont(font);
    }
}

void SkinResources::createDrawingResources() {
    m_darkBrush = QBrush(QColor(52, 52, 52));
    for (int i = 0; i < kFontCount; ++i) {
        QFont font;  // the default family; the font mapper picks the face
        if (i > 0) {
            font.setPixelSize(i);
        }
        m_fonts[i] = font;
    }
}

void SkinResources::setBitmap(int id, QImage picture) {
    m_bitmaps[id] = std::move(picture).convertToFormat(QImage::Format_RGB32);
}

const QImage& SkinResources::bitmap(int id) const {
    auto it = m_bitmaps.find(id);
    if (it != m_bitmaps.end()) {
        return it->second;
    }
    if (m_resourceFile.isEmpty()) {
        return m_none;
    }
    QImage picture = decodePicture(id);
    if (picture.isNull()) {
        return m_none;
    }
    // One opaque format everywhere keeps every copy between pictures a plain blit.
    if (picture.format() != QImage::Format_RGB32) {
        picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    }
    // Map nodes never move, so windows may keep pointers to the picture.
    return m_bitmaps.emplace(id, std::move(picture)).first->second;
}

const QFont& SkinResources::font(int index) const {
    return index >= 0 && index < kFontCount ? m_fonts[index] : m_fonts[0];
}

}  // namespace talvane68
