/*
 * Reads and writes the small files of one keyboard folder, opening each file afresh on every call
 * so changes made by other processes are seen at once. Whole-file writes go through a side file
 * and a rename, appends through a single write on an append descriptor, and numbers parse
 * leniently with a fallback. It also reads the product id and version text, logs reports in hex
 * and supplies the hex helpers the other files share.
 */
#include "sim/SimDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "hwi/HexDigit.h"

namespace talvane68::sim {

namespace fs = std::filesystem;

SimDirectory::SimDirectory(std::string path) : m_path(std::move(path)) {}

std::string SimDirectory::file(const std::string& name) const {
    return m_path + "/" + name;
}

bool SimDirectory::create() const {
    std::error_code error;
    // Errors are swallowed; success is judged by whether the folder exists afterwards, so an
    // existing folder counts as success.
    fs::create_directories(m_path, error);
    return fs::is_directory(m_path, error);
}

bool SimDirectory::exists(const std::string& name) const {
    std::error_code error;
    // An error while checking counts as absent.
    return fs::exists(file(name), error);
}

namespace {

// Wall-clock milliseconds: other processes share the restart through a file.
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool SimDirectory::away() const {
    // Away while unplugged or until the wall-clock deadline in restarting-until. A passed deadline
    // removes the file, and unparsable text reads as 0, which is always past.
    if (exists("unplugged")) {
        return true;
    }
    const auto until = readText("restarting-until");
    if (!until) {
        return false;
    }
    if (std::strtoll(until->c_str(), nullptr, 10) > nowMs()) {
        return true;
    }
    remove("restarting-until");
    return false;
}

void SimDirectory::startRestart(double seconds) const {
    // Seconds become a millisecond deadline: 1.5 s started at 1000 ms gives 2500.
    const long long until = nowMs() + static_cast<long long>(seconds * 1000.0);
    writeText("restarting-until", std::to_string(until) + "\n");
}

std::optional<std::string> SimDirectory::readText(const std::string& name) const {
    // Binary mode keeps CR LF and other bytes as stored; nullopt only when the file cannot be
    // opened.
    std::ifstream in(file(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SimDirectory::writeText(const std::string& name, const std::string& text) const {
    // A name unique to this process and call, so two writers never share the
    // side file; the rename makes the new content appear all at once.
    static std::atomic<unsigned> counter{0};
    // The pid and counter keep side files of different processes and threads apart.
    const std::string aside =
        file("." + name + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++));
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out << text;
        out.flush();
        // A failed write or flush removes the side file and leaves the old content in place.
        if (!out) {
            out.close();
            std::remove(aside.c_str());
            return false;
        }
    }
    // rename replaces an existing target, so readers see either the old file or the new one.
    if (std::rename(aside.c_str(), file(name).c_str()) != 0) {
        std::remove(aside.c_str());
        return false;
    }
    return true;
}

bool SimDirectory::appendText(const std::string& name, const std::string& text) const {
    // One write() on an O_APPEND descriptor: lines from several processes
    // never interleave.
    const int fd = ::open(file(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
    // A short write counts as failure; any bytes already written stay in the file.
    return written == static_cast<ssize_t>(text.size());
}

void SimDirectory::remove(const std::string& name) const {
    std::error_code error;
    fs::remove(file(name), error);
}

bool SimDirectory::rename(const std::string& from, const std::string& to) const {
    return std::rename(file(from).c_str(), file(to).c_str()) == 0;
}

namespace {

// The number at the start of text, or fallback where there is none.
template <typename Number, typename Parse>
Number numberOr(const std::string& text, Number fallback, Parse parse) {
    // strtol and strtod skip leading whitespace and stop at the first character that cannot
    // continue the number. "3\n" gives 3; "" or "x" gives fallback; an out-of-range value sets
    // errno and also gives fallback.
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const Number value = parse(begin, &end);
    return end == begin || errno != 0 ? fallback : value;
}

}  // namespace

std::optional<long> SimDirectory::readNumber(const std::string& name, long fallback) const {
    const auto text = readText(name);
    // An absent file gives nullopt, unlike an empty one, which gives fallback.
    if (!text) {
        return std::nullopt;
    }
    return numberOr(*text, fallback,
                    [](const char* begin, char** end) { return std::strtol(begin, end, 10); });
}

std::optional<double> SimDirectory::readDecimal(const std::string& name, double fallback) const {
    const auto text = readText(name);
    if (!text) {
        return std::nullopt;
    }
    return numberOr(*text, fallback, [](const char* begin, char** end) { return std::strtod(begin, end); });
}

std::uint16_t SimDirectory::productId() const {
    const auto text = readText("product-id");
    if (!text) {
        return kDefaultProductId;
    }
    // Whitespace anywhere is dropped and exactly four hex digits are then required: "4026\n" gives
    // 0x4026, while "0x4026" or "402" fall back to the default.
    std::string digits;
    for (char c : *text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        digits += c;
    }
    if (digits.size() != 4) {
        return kDefaultProductId;
    }
    const auto bytes = fromHex(digits);
    if (!bytes) {
        return kDefaultProductId;
    }
    return static_cast<std::uint16_t>((*bytes)[0] << 8 | (*bytes)[1]);
}

std::string SimDirectory::versionText() const {
    auto text = readText("version");
    if (!text) {
        return kDefaultVersionText;
    }
    // Only trailing line ends are stripped, so an empty file answers an empty text, not the
    // default.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) {
        text->pop_back();
    }
    return *text;
}

void SimDirectory::logReport(char direction, const std::uint8_t* payload) const {
    // One appended line per report: 64 payload bytes as 128 hex digits.
    appendText("reports.log", std::string(1, direction) + " " + toHex(payload, 64) + "\n");
}

std::string toHex(const std::uint8_t* bytes, std::size_t count) {
    // Uppercase digits, high nibble first, so 0x4A becomes "4A".
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> fromHex(const std::string& text) {
    // An odd length cannot form whole bytes, and one pair with a non-digit rejects the whole text.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

}  // namespace talvane68::sim
