/*
 * Reads the file and info headers of a BMP and accepts only uncompressed 24- or 32-bit pictures
 * whose rows all fit inside the given bytes. The answer gives the width, the row count, the row
 * order, the bytes per pixel, the offset of the pixels and the padded row stride.
 */
#include "skin/BmpLayout.h"

namespace talvane68 {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr int kMaxSide = 16384;

std::uint32_t u32(const std::uint8_t* p) {
    // Little-endian, as BMP headers are stored; the top byte is widened before its shift.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<BmpLayout> uncompressedBmpLayout(const std::uint8_t* data, std::size_t size) {
    // Needs both headers and the "BM" signature before any header field is read.
    if (data == nullptr || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') {
        return std::nullopt;
    }
    const std::uint8_t* info = data + kFileHeader;
    const std::int32_t width = static_cast<std::int32_t>(u32(info + 4));
    const std::int32_t height = static_cast<std::int32_t>(u32(info + 8));
    const int bits = u16(info + 14);
    // Only BI_RGB: no palette, no bit fields, no compression.
    if (u32(info) < kInfoHeader || u16(info + 12) != 1 || u32(info + 16) != 0 || (bits != 24 && bits != 32)) {
        return std::nullopt;
    }
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    BmpLayout layout;
    layout.width = width;
    // A negative height means the rows are stored top-down; the row count is kept positive.
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.bytesPerPixel = bits / 8;
    // Rows are padded to whole 32-bit words. For example, width 3 at 24 bits gives (72 + 31) / 32
    // × 4 = 12 bytes: 9 for the pixels and 3 of padding.
    layout.rowStride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    layout.pixelOffset = u32(data + 10);
    // The offset is checked against size first, so size − pixelOffset cannot wrap below zero in
    // the last test.
    if (layout.pixelOffset < kFileHeader + kInfoHeader || layout.pixelOffset > size ||
        layout.rowStride * layout.height > size - layout.pixelOffset) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace talvane68
