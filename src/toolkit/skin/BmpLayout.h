#pragma once

// Where the pixels of an uncompressed 24- or 32-bit BMP file lie, read from
// its headers, so the skin's pictures can be converted in one plain loop.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace talvane68 {

struct BmpLayout {
    int width = 0;
    int height = 0;         // rows, always positive
    int bytesPerPixel = 0;  // 3 (blue, green, red) or 4 (blue, green, red, unused)
    bool topDown = false;   // rows stored from the top (otherwise from the bottom)
    std::size_t pixelOffset = 0;
    std::size_t rowStride = 0;  // rows are padded to four bytes
};

// The layout of a BMP of those kinds whose pixels lie wholly inside the size
// bytes; nothing for any other file (the caller then uses a general decoder).
std::optional<BmpLayout> uncompressedBmpLayout(const std::uint8_t* data, std::size_t size);

}  // namespace talvane68
