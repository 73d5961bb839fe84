// Opening the key assignment window, up to its first paint, on a key that
// holds a macro of 799 steps while the library holds 100 such macros. The
// key's macro differs from each of them only in its last step, so every
// entry is compared to the end and a "default" entry is added.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>

#include "bench/qtsupport/BenchSkin.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "profile/KeyboardProfile.h"

namespace {

using namespace talvane68;

constexpr int kMacros = 100;
constexpr int kSteps = 799;

ScrollList macroSteps() {
    ScrollList steps(kMacroViewSize);
    for (int i = 0; i < kSteps; ++i) {
        const std::u16string text =
            i % 2 == 0 ? (i % 4 == 0 ? u"A  \u2193\u2193" : u"A  \u2191\u2191") : u"[30 ms]";
        steps.appendItem(text, ScrollList());
    }
    return steps;
}

void BM_OpenOnFullMacroLibrary(benchmark::State& state) {
    SkinResources resources;
    if (!loadBenchSkin(resources, state)) {
        return;
    }
    static KeyboardProfile profile;
    profile.buildKeyTables();
    profile.language = "en-US";
    profile.restoreDefaults();
    for (int m = 0; m < kMacros; ++m) {  // all alike
        profile.predefinedMacros.appendItem(u"macro", macroSteps());
    }
    profile.editKeyId = 5;
    profile.currentLayer = 0;
    profile.keyMode[slot(5, 0)] = toInt(KeyMode::Macro);
    profile.keyList[slot(5, 0)] = macroSteps();
    profile.keyList[slot(5, 0)].setTextAt(kSteps - 1, u"B  \u2191\u2191");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            CVrelDialogKeyMapSettings window(resources, profile);
            window.initialise();
            window.show();
            window.repaint();
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            window.hide();
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenOnFullMacroLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
