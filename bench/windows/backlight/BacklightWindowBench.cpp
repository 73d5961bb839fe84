// One full repaint of the backlight window with the real skin: every key
// framed in its own colour, a third of the keys selected, one button hovered.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "bench/qtsupport/BenchSkin.h"
#include "profile/KeyboardProfile.h"
#include "backlight/BacklightItems.h"

namespace {

using namespace talvane68;

void BM_BacklightFullRepaint(benchmark::State& state) {
    SkinResources resources;
    if (!loadBenchSkin(resources, state)) {
        return;
    }
    static KeyboardProfile profile;
    profile.buildKeyTables();
    for (int k = 0; k < kKeyRows; ++k) {
        profile.keyColor[k] = {(k * 37) % 256, (k * 91) % 256, (k * 53) % 256};
    }
    CVrelDialogBkLightSettings window(resources, profile);
    window.initialise();
    for (int k = 1; k <= 68; k += 3) {
        window.command(BacklightItem::FirstKey - 1 + k);
    }
    window.show();
    QApplication::processEvents();
    window.hitTest({533, 625});  // the read button
    for (auto _ : state) {
        window.repaint();
    }
}
BENCHMARK(BM_BacklightFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
