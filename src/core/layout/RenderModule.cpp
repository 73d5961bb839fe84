/*
 * Maps a path's extension, compared in lower case, to a render format; a path with no extension,
 * or with any other one, gives nothing.
 */
#include "layout/RenderModule.h"

#include <cctype>

namespace talvane68 {

std::optional<RenderFormat> renderFormatOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot that comes before the last slash belongs to a directory, so "out.v2/sheet" has no
    // extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension;
    for (const char c : path.substr(dot + 1)) {
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == "svg") {
        return RenderFormat::Svg;
    }
    if (extension == "png") {
        return RenderFormat::Png;
    }
    if (extension == "pdf") {
        return RenderFormat::Pdf;
    }
    return std::nullopt;
}

}  // namespace talvane68
