// Start-up to the first painted main window (a process of its own, offscreen,
// on a virtual keyboard) beside a bare Qt dialog doing the same paint, at
// scale 1 and at scale 2 (QT_SCALE_FACTOR), and one full repaint of the main
// window.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/CVrelApp.h"
#include "bench/qtsupport/BenchSkin.h"
#include "mainwindow/CVrelDlg.h"

extern char** environ;

namespace {

// One finished run of a process: its wall time and its peak resident memory.
struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

class Spawner {
public:
    // Both processes run on the same large offscreen screen at the given scale.
    Spawner(const std::string& keyboardDir, const std::string& scale) {
        m_env = {"QT_QPA_PLATFORM=offscreen:configfile=" TALVANE68_BIN_DIR "/offscreen-screen.json",
                 "TALVANE68_DEVICE=sim:" + keyboardDir, "QT_SCALE_FACTOR=" + scale};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry(*e);
            if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("TALVANE68_DEVICE=", 0) != 0 &&
                entry.rfind("QT_SCALE_FACTOR=", 0) != 0) {
                m_env.emplace_back(*e);
            }
        }
        for (std::string& e : m_env) {
            m_envp.push_back(e.data());
        }
        m_envp.push_back(nullptr);
    }

    // Runs the program to its end; ok when it exited with 0.
    ProcessRun run(const std::string& program) {
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, m_envp.data()) != 0) {
            return {};
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
                std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024.0};
    }

private:
    std::vector<std::string> m_env;
    std::vector<char*> m_envp;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The program's start-up to its first painted main window, each run paired
// with a bare Qt dialog of the same size doing the same paint (the background
// picture drawn for that scale). The time is the program's; the counters give
// both medians, their ratio and the peak memory of each process.
void BM_StartToFirstPaint(benchmark::State& state, const std::string& scale) {
    QTemporaryDir keyboard;
    Spawner spawner(keyboard.path().toStdString(), scale);
    std::vector<double> ours, bare, oursPeak, barePeak;
    for (auto _ : state) {
        const ProcessRun a = spawner.run(TALVANE68_BIN_DIR "/bench_app_first_paint");
        const ProcessRun b = spawner.run(TALVANE68_BIN_DIR "/bench_app_bare_dialog");
        if (!a.ok || !b.ok) {
            state.SkipWithError(a.ok ? "the bare dialog did not paint"
                                     : "start-up did not reach a painted main window");
            return;
        }
        state.SetIterationTime(a.seconds);
        ours.push_back(a.seconds);
        bare.push_back(b.seconds);
        oursPeak.push_back(a.peakMiB);
        barePeak.push_back(b.peakMiB);
    }
    state.counters["ours_ms"] = median(ours) * 1000;
    state.counters["bare_ms"] = median(bare) * 1000;
    state.counters["ratio"] = median(ours) / median(bare);
    state.counters["ours_peak_MiB"] = median(oursPeak);
    state.counters["bare_peak_MiB"] = median(barePeak);
}
BENCHMARK_CAPTURE(BM_StartToFirstPaint, scale1, std::string("1"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, scale2, std::string("2"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_FullRepaint(benchmark::State& state) {
    talvane68::SkinResources resources;
    if (!talvane68::loadBenchSkin(resources, state)) {
        return;
    }
    QTemporaryDir keyboard;
    ::setenv("TALVANE68_DEVICE", ("sim:" + keyboard.path().toStdString()).c_str(), 1);
    static talvane68::KeyboardProfile profile;
    profile.buildKeyTables();
    talvane68::CVrelDlg window(resources, profile);
    window.initialise();
    window.show();
    QApplication::processEvents();
    window.hitTest({500, 300});  // one key hovered
    for (auto _ : state) {
        window.repaint();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
