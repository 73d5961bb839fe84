// Feeds saved inputs to a fuzz target's entry point, so that its corpus and
// the inputs of past findings run in every test build (gcc, plain and with
// the sanitizers), not only under libFuzzer. Arguments are files or folders
// (every regular file inside, in name order); a path that does not exist is
// skipped. Each input is handed over in a buffer of exactly its size, as
// libFuzzer does, so a read past its end shows under AddressSanitizer. Exits non-zero when nothing was found to replay.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else if (fs::is_regular_file(arg)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const fs::path& path : inputs) {
        const std::size_t size = fs::file_size(path);
        const auto buffer = std::make_unique<std::uint8_t[]>(size);
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(buffer.get()), static_cast<std::streamsize>(size))) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        // Printed first, so that a crash names its input.
        std::fprintf(stderr, "%s\n", path.c_str());
        LLVMFuzzerTestOneInput(buffer.get(), size);
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
