#pragma once

// The render module: a small shared module (talvane68-render.so) that draws
// a LayoutSheet with Qt as SVG, PNG or PDF. talvane68ctl loads it only for
// its render command, so the tool itself links no Qt: every other command
// starts without loading Qt and works where only the device library and the
// core are installed (TALVANE68_BUILD_GUI=OFF builds no module, and render
// says so). The program draws the same sheets through the module's code
// linked in directly.
//
// Both sides are built from this tree together, so the request and reply
// are plain C++ types; the version tells a module of another build apart.

#include <optional>
#include <string>
#include <string_view>

#include "layout/LayoutSheet.h"

namespace talvane68 {

enum class RenderFormat { Svg, Png, Pdf };

// The format a file name asks for by its extension (.svg, .png, .pdf,
// letter case aside), or nothing.
std::optional<RenderFormat> renderFormatOf(std::string_view path);

struct RenderRequest {
    const LayoutSheet* sheet = nullptr;
    RenderFormat format = RenderFormat::Svg;
    // Pixels per sheet unit of a PNG (SVG and PDF are drawn to scale: an
    // SVG in sheet units, a PDF on one A4 page in landscape).
    double scale = 1.0;
};

struct RenderReply {
    bool ok = false;
    std::string data;   // the whole file
    std::string error;  // why not, when not ok
};

constexpr int kRenderModuleVersion = 1;
constexpr const char* kRenderModuleFile = "talvane68-render.so";
constexpr const char* kRenderEntryName = "talvane68_render";
// The module's entry: fills reply; false (with reply.error) when the
// version is not its own or the picture could not be drawn.
using RenderEntry = bool (*)(int version, const RenderRequest& request, RenderReply& reply);

}  // namespace talvane68
