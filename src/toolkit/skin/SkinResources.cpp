#include "skin/SkinResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QResource>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "skin/BmpLayout.h"

namespace talvane68 {
namespace {

// The scales the skin is drawn at.
constexpr int kArtScales[] = {1, 2};

// Scales are compared in ten-thousandths: 1.5 from one screen is 1.5 from another.
constexpr int kScaleSteps = 10000;

QString picturePath(int id, int artScale) {
    return artScale == 1 ? QStringLiteral(":/bitmaps/%1").arg(id)
                         : QStringLiteral(":/bitmaps/%1@%2x").arg(id).arg(artScale);
}

// The skin's own pictures (uncompressed 24- or 32-bit BMP) in one plain loop,
// several times faster than the general image reader; anything else through it.
QImage decodeBmp(const std::uint8_t* data, std::size_t size) {
    const std::optional<BmpLayout> layout = uncompressedBmpLayout(data, size);
    if (!layout) {
        return {};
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

QImage decodePicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    QImage picture;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        picture = decodeBmp(resource.data(), static_cast<std::size_t>(resource.size()));
    } else {
        // Packed (zstd): unpacked into memory once, then the same loop.
        const QByteArray bytes = resource.uncompressedData();
        picture = decodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()));
    }
    if (picture.isNull()) {
        picture = QImageReader(path).read();
    }
    // One opaque format everywhere keeps every copy between pictures a plain blit.
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32) {
        picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    }
    return picture;
}

// Whether the picture is there. One stored unpacked is read as far as its
// header; a packed one would have to be unpacked whole, so its size is taken.
bool isReadablePicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        return false;
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedSize() > 0;
    }
    if (uncompressedBmpLayout(resource.data(), static_cast<std::size_t>(resource.size()))) {
        return true;
    }
    QImageReader reader(path);
    return reader.canRead() && reader.size().isValid();
}

int scaleSteps(qreal scale) {
    return qRound(scale * kScaleSteps);
}

// Pixels of exactly the key become transparent (premultiplied ARGB).
QImage keyToAlpha(const QImage& picture, QRgb key) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb rgb = key & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == rgb) {
                line[x] = 0;
            }
        }
    }
    return out;
}

// Back to opaque: transparent pixels take the key, the others their own
// colour at full strength (so no edge pixel is tinted by the key).
QImage alphaToKey(const QImage& picture, QRgb key) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            line[x] = qAlpha(line[x]) == 0 ? (0xFF000000u | key) : (0xFF000000u | line[x]);
        }
    }
    out.reinterpretAsFormat(QImage::Format_RGB32);
    return out;
}

QImage resampled(const QImage& source, qreal scale) {
    const QSizeF logical = source.deviceIndependentSize();
    QImage out =
        source.scaled(qMax(1, qRound(logical.width() * scale)), qMax(1, qRound(logical.height() * scale)),
                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(scale);
    return out;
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
    // Every picture must be there before any window opens, but none is
    // decoded now: a window's pictures are decoded when the window first asks
    // for them, at its scale, and most windows may never open.
    for (int id : required) {
        for (int artScale : kArtScales) {
            if (!isReadablePicture(picturePath(id, artScale))) {
                const QString name =
                    artScale == 1 ? QString::number(id) : QStringLiteral("%1@%2x").arg(id).arg(artScale);
                const QString error =
                    QStringLiteral("Picture %1 is missing from the skin file %2.").arg(name, resourceFile);
                freeBitmaps();
                return error;
            }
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
    const qreal scale = picture.devicePixelRatio();
    picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    m_bitmaps[PictureKey{id, scaleSteps(scale), -1}] = std::move(picture);
}

const QImage& SkinResources::cached(const PictureKey& key, QImage picture) const {
    if (picture.isNull()) {
        return m_none;
    }
    // Map nodes never move, so windows may keep references to the picture.
    return m_bitmaps.insert_or_assign(key, std::move(picture)).first->second;
}

QImage SkinResources::drawnAt(int id, int artScale) const {
    const auto it = m_bitmaps.find(PictureKey{id, artScale * kScaleSteps, -1});
    if (it != m_bitmaps.end()) {
        return it->second;
    }
    if (m_resourceFile.isEmpty()) {
        return {};
    }
    QImage picture = decodePicture(picturePath(id, artScale));
    picture.setDevicePixelRatio(artScale);
    return picture;
}

const QImage& SkinResources::bitmap(int id, qreal scale) const {
    const int steps = scaleSteps(scale);
    const PictureKey key{id, steps, -1};
    const auto it = m_bitmaps.find(key);
    if (it != m_bitmaps.end()) {
        return it->second;
    }
    for (int artScale : kArtScales) {
        if (steps == artScale * kScaleSteps) {
            return cached(key, drawnAt(id, artScale));
        }
    }
    // Any other scale: the finest art there is, resampled.
    QImage source = drawnAt(id, 2);
    if (source.isNull()) {
        source = drawnAt(id, 1);
    }
    return source.isNull() ? m_none : cached(key, resampled(source, steps / qreal(kScaleSteps)));
}

const QImage& SkinResources::windowBitmap(int id, qreal scale, QRgb key, bool transparent) const {
    const int steps = scaleSteps(scale);
    const bool drawnScale = steps == kScaleSteps || steps == 2 * kScaleSteps;
    if (drawnScale && !transparent) {
        return bitmap(id, scale);
    }
    const qint64 keyTag = qint64(key & 0x00FFFFFFu) | (transparent ? (qint64(1) << 24) : 0);
    const PictureKey cacheKey{id, steps, keyTag};
    const auto it = m_bitmaps.find(cacheKey);
    if (it != m_bitmaps.end()) {
        return it->second;
    }
    QImage picture;
    if (drawnScale) {
        const QImage& drawn = bitmap(id, scale);
        if (!drawn.isNull()) {
            picture = keyToAlpha(drawn, key);
        }
    } else {
        QImage source = drawnAt(id, 2);
        if (source.isNull()) {
            source = drawnAt(id, 1);
        }
        if (!source.isNull()) {
            // Made transparent before it is resampled, so the corners blend
            // into nothing instead of into the key colour.
            picture = resampled(keyToAlpha(source, key), steps / qreal(kScaleSteps));
            if (!transparent) {
                picture = alphaToKey(picture, key);
            }
        }
    }
    picture.setDevicePixelRatio(steps / qreal(kScaleSteps));
    return cached(cacheKey, std::move(picture));
}

const QFont& SkinResources::font(int index) const {
    return index >= 0 && index < kFontCount ? m_fonts[index] : m_fonts[0];
}

}  // namespace talvane68
