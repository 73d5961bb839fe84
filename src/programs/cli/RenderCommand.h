#pragma once

// render: the keyboard picture with every key's assignment, for printing or
// the screen, as SVG, PNG or PDF. The drawing is done by the render module
// (layout/RenderModule.h), loaded only for this command.

#include "cli/CommandTable.h"

namespace talvane68::cli {

void addRenderCommand(CommandTable& table);

}  // namespace talvane68::cli
