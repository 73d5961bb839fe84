// The skin picture header reader: any bytes either give a layout whose pixel
// rows lie inside the data, or nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "skin/BmpLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto layout = talvane68::uncompressedBmpLayout(data, size);
    if (layout) {
        const std::size_t end = layout->pixelOffset + layout->rowStride * layout->height;
        if (end > size ||
            layout->rowStride < static_cast<std::size_t>(layout->width) * layout->bytesPerPixel) {
            std::abort();
        }
        // Touch the first and last pixel byte as the converter would.
        volatile std::uint8_t first = data[layout->pixelOffset];
        volatile std::uint8_t last = data[end - 1];
        (void)first;
        (void)last;
    }
    return 0;
}
