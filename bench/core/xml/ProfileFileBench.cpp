// Time and peak heap of saving and loading the largest profile the editor can
// make (all 138 key slots holding 799-step macros, three predefined libraries
// of 100 entries of 799 steps), with XmlDocument and, for reference, with
// pugixml building, writing, parsing and walking the same document. Both write
// through a temporary file, fsync and rename, and both fill the same ProfileData.
// The run ends with the ratios of ours to pugixml's (CPU time, peak heap).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "profile/ProfileFile.h"
#include "xml/TextCodec.h"

using namespace talvane68;

// ---- heap accounting ---------------------------------------------------------

namespace {
// Bytes now held through the counting hooks, measured with malloc_usable_size, so allocator
// rounding counts as well as the requested sizes.
std::atomic<long long> g_current{0};
// Highest value g_current has reached since peakMiB last reset it.
std::atomic<long long> g_peak{0};

void* counted(void* p) {
    if (p) {
        // When the compare-exchange fails it reloads peak, so the loop ends once the stored peak
        // is at least now, even if another thread raised it meanwhile.
        long long now = g_current += static_cast<long long>(malloc_usable_size(p));
        long long peak = g_peak.load();
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}
// Subtracts the same usable size that counted added, so each block freed here must come from
// std::malloc through counted; null is ignored.
void uncounted(void* p) {
    if (p) {
        g_current -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}
// Given to pugixml in main, so its DOM memory lands in the same counters as operator new and the
// peaks of both libraries can be compared.
void* pugiAllocate(size_t size) {
    return counted(std::malloc(size));
}
void pugiDeallocate(void* p) {
    uncounted(p);
}

// Peak heap growth of one call, in MiB.
template <class F>
double peakMiB(F&& f) {
    // The peak is reset to the current level, so the result is only the growth during f: base 10
    // MiB and a peak of 35 MiB inside f give 25. Memory held before the call, such as the static
    // profile, is not included.
    long long base = g_current.load();
    g_peak = base;
    f();
    return static_cast<double>(g_peak.load() - base) / (1024.0 * 1024.0);
}
}  // namespace

// Replacing global operator new sends every C++ allocation in the process through counted, the
// code under test included. A zero-byte request is turned into one byte, because new must return a
// distinct non-null pointer.
void* operator new(size_t size) {
    void* p = counted(std::malloc(size ? size : 1));
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}
// Plain, sized and array deletes all go to uncounted, so every free undoes the count its
// allocation added.
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, size_t) noexcept {
    uncounted(p);
}
// Array new reuses the scalar path, so it is counted the same way and throws bad_alloc the same
// way.
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    uncounted(p);
}

namespace {

// ---- the profile -------------------------------------------------------------

ScrollList bigMacro() {
    // Seven step texts used in turn. 799 steps run the pattern 114 full times plus one step (7 ×
    // 114 = 798), so step 798 repeats text 0. Each step gets an empty ScrollList(7) as its child.
    const std::u16string steps[] = {
        u"LEFT SHIFT  \u2193\u2193", u"[30 ms]", u"A  \u2193\u2193",         u"[125 ms]",
        u"A  \u2191\u2191",          u"[30 ms]", u"LEFT SHIFT  \u2191\u2191"};
    ScrollList macro(7);
    for (int i = 0; i < 799; ++i) {
        macro.appendItem(steps[i % 7], ScrollList(7));
    }
    macro.Cycles = 3;
    macro.PlayMode = 1;
    return macro;
}

const ProfileData& largestProfile() {
    // Built once, on first use, by a lambda so the static can be const. The first caller reaches
    // it outside peakMiB, so its memory counts in no benchmark's peak.
    static const ProfileData data = [] {
        ProfileData d;
        ScrollList macro = bigMacro();
        for (int key = 1; key <= kLastKeyId; ++key) {
            // For key 1 the colour is {1, 254, 37}; the blue value stays within 0..255 for any
            // key.
            d.keyColor[key] = {key, 255 - key, (key * 37) % 256};
            for (int layer = 0; layer < 2; ++layer) {
                d.keyMode[slot(key, layer)] = 3;
                d.keyList[slot(key, layer)] = macro;
            }
        }
        // Each of the three libraries gets 100 entries named "Library entry 1" to "Library entry
        // 100", and each entry holds a copy of the full macro as its child list.
        for (ScrollList* lib : {&d.predefinedMacros, &d.predefinedCombos, &d.predefinedEmus}) {
            *lib = ScrollList(7);
            for (int i = 1; i <= 100; ++i) {
                std::string name = "Library entry " + std::to_string(i);
                // The name is ASCII, so widening each char to char16_t gives correct UTF-16.
                lib->appendItem(std::u16string(name.begin(), name.end()), macro);
            }
        }
        return d;
    }();
    return data;
}

std::string benchDir() {
    static const std::string dir = [] {
        // One directory per process id, so runs side by side do not share files; main removes it
        // at the end.
        auto d = std::filesystem::temp_directory_path() / ("bench_xml_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// ---- pugixml doing the same work ---------------------------------------------

void pugiWriteList(pugi::xml_node parent, const ScrollList& list) {
    // The list's settings become attributes. Each item becomes an x element with its index as ID
    // and its UTF-8 text as t1, then a nested List for its child. Every macro step therefore
    // carries a List with no x elements.
    pugi::xml_node l = parent.append_child("List");
    l.append_attribute("SizeOfView") = list.SizeOfView;
    l.append_attribute("ViewStartAt") = list.ViewStartAt;
    l.append_attribute("CursorPos") = list.CursorPos;
    l.append_attribute("Cycles") = list.Cycles;
    l.append_attribute("IsAutoInterval") = list.IsAutoInterval ? 1 : 0;
    l.append_attribute("Delay") = list.Delay;
    l.append_attribute("PlayMode") = list.PlayMode;
    for (size_t i = 0; i < list.items().size(); ++i) {
        pugi::xml_node x = l.append_child("x");
        x.append_attribute("ID") = static_cast<int>(i);
        x.append_attribute("t1") = TextCodec::utf8FromUtf16(list.items()[i]).c_str();
        pugiWriteList(x, list.children()[i]);
    }
}

// The whole document is built in memory first: the three libraries, one AREA per key with its
// colour, then one KEY per key and layer with mode, code and list.
bool pugiSave(const ProfileData& d, const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("Talvane68");
    pugiWriteList(root.append_child("PredefinedCombo"), d.predefinedCombos);
    pugiWriteList(root.append_child("PredefinedMacro"), d.predefinedMacros);
    pugiWriteList(root.append_child("PredefinedEmu"), d.predefinedEmus);
    pugi::xml_node lights = root.append_child("BackgroundLightSettings");
    for (int key = 1; key <= kLastKeyId; ++key) {
        pugi::xml_node a = lights.append_child("AREA");
        a.append_attribute("ID") = key;
        a.append_attribute("Red") = d.keyColor[key][0];
        a.append_attribute("Green") = d.keyColor[key][1];
        a.append_attribute("Blue") = d.keyColor[key][2];
    }
    pugi::xml_node keys = root.append_child("CurrentSettings");
    for (int key = 1; key <= kLastKeyId; ++key) {
        for (int layer = 0; layer < 2; ++layer) {
            pugi::xml_node k = keys.append_child("KEY");
            k.append_attribute("ID") = key;
            k.append_attribute("Level") = layer;
            k.append_attribute("Mode") = d.keyMode[slot(key, layer)];
            k.append_attribute("HWCode") = d.keyCode[slot(key, layer)];
            pugiWriteList(k.append_child("ComboKey"), d.keyList[slot(key, layer)]);
        }
    }
    // mkstemp replaces the six X with a unique name and opens it. The file is written beside the
    // target and then renamed over path in one step.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    FILE* f = ::fdopen(fd, "wb");
    pugi::xml_writer_file writer(f);
    doc.save(writer, "", pugi::format_indent, pugi::encoding_utf8);
    // stdio is flushed and the descriptor fsync'd before the rename. fclose is evaluated first and
    // so runs in every case; the rename happens only when every step before it succeeded.
    bool ok = std::fflush(f) == 0 && ::fsync(fd) == 0;
    ok = std::fclose(f) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0;
    // Syncing the directory makes the new name itself durable. Its result does not affect ok.
    int dirFd = ::open(benchDir().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dirFd);
    ::close(dirFd);
    return ok;
}

void pugiReadList(pugi::xml_node parent, ScrollList& list) {
    // Cleared first, so an absent List yields an empty list rather than leftover contents.
    list.clear();
    pugi::xml_node l = parent.child("List");
    if (!l) {
        return;
    }
    list.SizeOfView = l.attribute("SizeOfView").as_int();
    list.ViewStartAt = l.attribute("ViewStartAt").as_int();
    list.CursorPos = l.attribute("CursorPos").as_int();
    list.Cycles = l.attribute("Cycles").as_int();
    list.IsAutoInterval = l.attribute("IsAutoInterval").as_int() != 0;
    list.Delay = l.attribute("Delay").as_int();
    list.PlayMode = l.attribute("PlayMode").as_int();
    std::vector<std::u16string> texts;
    std::vector<ScrollList> children;
    // Items are placed by their ID, not by document order. IDs outside 0..65535 are skipped, gaps
    // become default-constructed entries, and a repeated ID keeps the last one: IDs 0 and 2 give
    // three items.
    for (pugi::xml_node x = l.child("x"); x; x = x.next_sibling("x")) {
        int id = x.attribute("ID").as_int();
        if (id < 0 || id > 65535) {
            continue;
        }
        if (static_cast<size_t>(id) >= texts.size()) {
            texts.resize(id + 1);
            children.resize(id + 1);
        }
        texts[id] = TextCodec::utf16FromUtf8(x.attribute("t1").value());
        ScrollList child;
        pugiReadList(x, child);
        children[id] = std::move(child);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        list.appendItem(texts[i], children[i]);
    }
}

bool pugiLoad(ProfileData& d, const std::string& path) {
    pugi::xml_document doc;
    // A parse failure or a missing root returns false before d is touched.
    if (!doc.load_file(path.c_str())) {
        return false;
    }
    pugi::xml_node root = doc.child("Talvane68");
    if (!root) {
        return false;
    }
    pugiReadList(root.child("PredefinedCombo"), d.predefinedCombos);
    pugiReadList(root.child("PredefinedMacro"), d.predefinedMacros);
    pugiReadList(root.child("PredefinedEmu"), d.predefinedEmus);
    // AREA elements whose ID is outside 1..kLastKeyId are ignored; the colour values themselves
    // are taken as read.
    for (pugi::xml_node a = root.child("BackgroundLightSettings").child("AREA"); a;
         a = a.next_sibling("AREA")) {
        int id = a.attribute("ID").as_int();
        if (id >= 1 && id <= kLastKeyId) {
            d.keyColor[id] = {a.attribute("Red").as_int(), a.attribute("Green").as_int(),
                              a.attribute("Blue").as_int()};
        }
    }
    for (pugi::xml_node k = root.child("CurrentSettings").child("KEY"); k; k = k.next_sibling("KEY")) {
        int id = k.attribute("ID").as_int();
        int level = k.attribute("Level").as_int();
        int mode = k.attribute("Mode").as_int();
        // A KEY is kept only with ID in 1..kLastKeyId, Level 0 or 1 and Mode 0..8. as_int reads a
        // missing attribute as 0, so a KEY without an ID is dropped; HWCode is stored unchecked.
        if (id < 1 || id > kLastKeyId || level < 0 || level > 1 || mode < 0 || mode > 8) {
            continue;
        }
        d.keyMode[slot(id, level)] = mode;
        d.keyCode[slot(id, level)] = k.attribute("HWCode").as_int();
        pugiReadList(k.child("ComboKey"), d.keyList[slot(id, level)]);
    }
    return true;
}

// ---- benchmarks --------------------------------------------------------------

template <class F>
void run(benchmark::State& state, F&& f) {
    // Keeps the largest peak seen over all iterations and reports it in MiB. A failed operation is
    // reported through SkipWithError.
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakMiB([&] {
                            if (!f()) {
                                state.SkipWithError("operation failed");
                            }
                        }));
    }
    state.counters["peak_MiB"] = peak;
}

// The load benchmarks read a file that is saved once, on first use, by the same library and
// outside the timed loop. The save's result is not checked here; a bad file shows up as a failed
// load.
const std::string& xmlFile() {
    static const std::string path = [] {
        std::string p = benchDir() + "/ours.prf";
        saveProfileData(largestProfile(), p);
        return p;
    }();
    return path;
}

const std::string& pugiFile() {
    static const std::string path = [] {
        std::string p = benchDir() + "/pugi.prf";
        pugiSave(largestProfile(), p);
        return p;
    }();
    return path;
}

void BM_Save_XmlDocument(benchmark::State& state) {
    const ProfileData& d = largestProfile();
    run(state, [&] { return saveProfileData(d, benchDir() + "/save_ours.prf"); });
    // Read after the loop, from the file the last save wrote.
    state.counters["file_MiB"] =
        std::filesystem::file_size(benchDir() + "/save_ours.prf") / (1024.0 * 1024.0);
}

void BM_Save_pugixml(benchmark::State& state) {
    const ProfileData& d = largestProfile();
    run(state, [&] { return pugiSave(d, benchDir() + "/save_pugi.prf"); });
    state.counters["file_MiB"] =
        std::filesystem::file_size(benchDir() + "/save_pugi.prf") / (1024.0 * 1024.0);
}

void BM_Load_XmlDocument(benchmark::State& state) {
    const std::string& path = xmlFile();
    run(state, [&] {
        ProfileData d;
        // A load that returns true still fails unless key 69's second layer holds all 799 steps.
        return loadProfileData(d, path) && d.keyList[slot(69, 1)].count() == 799;
    });
}

void BM_Load_pugixml(benchmark::State& state) {
    const std::string& path = pugiFile();
    run(state, [&] {
        ProfileData d;
        return pugiLoad(d, path) && d.keyList[slot(69, 1)].count() == 799;
    });
}

}  // namespace

// Fixed iteration counts add the suffix "/iterations:5" to each benchmark name, and printRatios
// looks the results up by that exact name.
BENCHMARK(BM_Save_XmlDocument)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Save_pugixml)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load_XmlDocument)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load_pugixml)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// Prints as usual and keeps CPU time and peak heap of each benchmark, so that
// one run ends with the ratios of ours to pugixml's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps each run's adjusted CPU time, in the benchmark's unit (ms here), and its peak_MiB, or
    // 0 without one, before printing as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto peak = r.counters.find("peak_MiB");
            m_results[r.benchmark_name()] = {r.GetAdjustedCPUTime(),
                                             peak == r.counters.end() ? 0.0 : double(peak->second)};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints ours divided by pugixml's with both values; 120 vs 80 ms prints 1.50. Nothing is
    // printed if either benchmark is absent, for example filtered out, and a zero divisor prints
    // 0.
    void printRatios() const {
        auto ratio = [&](const char* what, const char* ours, const char* pugi, bool heap) {
            auto o = m_results.find(std::string(ours) + "/iterations:5");
            auto p = m_results.find(std::string(pugi) + "/iterations:5");
            if (o == m_results.end() || p == m_results.end()) {
                return;
            }
            double a = heap ? o->second.second : o->second.first;
            double b = heap ? p->second.second : p->second.first;
            std::printf("%-44s %.2f (%.1f vs %.1f %s)\n", what, b > 0 ? a / b : 0.0, a, b,
                        heap ? "MiB" : "ms");
        };
        ratio("profile load, CPU time ours / pugixml's", "BM_Load_XmlDocument", "BM_Load_pugixml", false);
        ratio("profile save, CPU time ours / pugixml's", "BM_Save_XmlDocument", "BM_Save_pugixml", false);
        ratio("peak heap of a load, ours / pugixml's", "BM_Load_XmlDocument", "BM_Load_pugixml", true);
    }

private:
    // Keyed by full benchmark name: CPU time first, then peak MiB.
    std::map<std::string, std::pair<double, double>> m_results;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before any pugixml document exists, so all of its allocations are counted.
    pugi::set_memory_management_functions(pugiAllocate, pugiDeallocate);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    // Removes the temporary files; benchDir creates the directory first if no benchmark did.
    std::filesystem::remove_all(benchDir());
    return 0;
}
