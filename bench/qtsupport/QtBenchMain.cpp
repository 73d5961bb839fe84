// main() of the benchmark programs that need windows: one QApplication for
// the whole run, on the offscreen platform (with a screen every window fits)
// unless the environment chose another.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "tests/qtsupport/OffscreenScreen.h"

int main(int argc, char** argv) {
    talvane68::useLargeOffscreenScreen(argv[0]);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
