#pragma once

// The program's skin and drawing resources for the window benchmarks, from
// the skin file beside them (TALVANE68_BIN_DIR).

#include <benchmark/benchmark.h>

#include "skin/SkinResources.h"

namespace talvane68 {

// False, with the benchmark skipped, when the skin file cannot be loaded.
inline bool loadBenchSkin(SkinResources& resources, benchmark::State& state) {
    if (!resources.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")).isEmpty()) {
        state.SkipWithError("no skin file");
        return false;
    }
    resources.createDrawingResources();
    return true;
}

}  // namespace talvane68
