/*
 * Opens a path and checks the opened descriptor: it must be a regular file within the size limit.
 * It then reads the file whole. Any refusal is recorded in a FileReadFailure, which the text
 * functions word in Chinese or English. openRegularFile does the open and the checks and hands
 * back the descriptor. readRegularFile takes the descriptor over and reads to end of file, growing
 * the buffer if the file grew after its size was taken.
 */
#include "profile/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "language/InterfaceLanguage.h"
#include "xml/Prefault.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

// Closes the descriptor it holds when destroyed, unless release has handed it on; a negative value
// means it holds none.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Records the failure and returns -1, which openRegularFile passes back as its descriptor.
int fail(FileReadFailure& failure, FileReadFailure::Kind kind, int error = 0) {
    failure.kind = kind;
    failure.systemError = error;
    return -1;
}

// Also empties bytes so a failed read never leaves partial content.
bool fail(FileReadFailure& failure, FileReadFailure::Kind kind, std::string& bytes, int error = 0) {
    fail(failure, kind, error);
    bytes.clear();
    return false;
}

}  // namespace

std::u16string systemErrorText(int error, std::string_view language) {
    switch (error) {
        case ENOENT:
            return Bilingual{u"文件不存在", u"no such file"}.in(language);
        case EACCES:
        case EPERM:
            return Bilingual{u"没有权限", u"permission denied"}.in(language);
        case EISDIR:
            return Bilingual{u"这是一个文件夹", u"is a directory"}.in(language);
        case ENOSPC:
            return Bilingual{u"磁盘已满", u"no space left on device"}.in(language);
        case EROFS:
            return Bilingual{u"只读文件系统", u"read-only file system"}.in(language);
        default:
            break;
    }
    std::string text = std::strerror(error);
    // Only a leading capital A to Z is lowered, to match the small-letter texts above; the rest of
    // the text is kept as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return TextCodec::utf16FromUtf8(text);
}

int openRegularFile(const std::string& path, std::uint64_t maxBytes, std::uint64_t& size,
                    FileReadFailure& failure) {
    using Kind = FileReadFailure::Kind;
    // Reset first so a reused failure carries nothing from an earlier call; limit is filled even
    // on success.
    failure = FileReadFailure{};
    failure.limit = maxBytes;
    size = 0;
    // Opened without blocking so that a FIFO cannot hang us; the type is
    // checked on the opened file, not on the name.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        return fail(failure, Kind::System, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return fail(failure, Kind::System, errno);
    }
    // A directory is reported as EISDIR rather than NotRegular, so its message reads "is a
    // directory".
    if (S_ISDIR(st.st_mode)) {
        return fail(failure, Kind::System, EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return fail(failure, Kind::NotRegular);
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        return fail(failure, Kind::TooLarge);
    }
    size = static_cast<std::uint64_t>(st.st_size);
    // release hands the descriptor to the caller so the Descriptor's destructor does not close it.
    return fd.release();
}

bool readRegularFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes,
                     FileReadFailure& failure) {
    using Kind = FileReadFailure::Kind;
    std::uint64_t size = 0;
    // On failure openRegularFile returns -1 with failure already filled, so only bytes needs
    // clearing.
    const Descriptor fd(openRegularFile(path, maxBytes, size, failure));
    if (fd.get() < 0) {
        bytes.clear();
        return false;
    }
    // A large file goes into huge pages where the system has them, faulted in at once.
    bytes.reserve(static_cast<std::size_t>(size));
    adviseHugePages(bytes.data(), static_cast<std::size_t>(size));
    prefault(bytes.data(), static_cast<std::size_t>(size));
    // read writes into the string's own storage, which must already span the fstat size.
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    char probe[4096];
    for (;;) {
        // With the buffer full the file may still have grown since fstat: a
        // small read finds out, so that the buffer of a file that did not
        // grow keeps its size.
        const bool full = got == bytes.size();
        const ssize_t n = full ? ::read(fd.get(), probe, sizeof probe)
                               : ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(failure, Kind::System, bytes, errno);
        }
        if (n == 0) {
            break;
        }
        // A file that grew after fstat is held to maxBytes here too, so the limit holds even if
        // the size check passed.
        if (got + static_cast<std::size_t>(n) > maxBytes) {
            return fail(failure, Kind::TooLarge, bytes);
        }
        if (full) {
            // Grows to at most maxBytes + 1, so one byte past the limit still trips the check
            // above. For a 10000-byte file that grew, with a large limit, the probe lands and
            // bytes grows to 24096. The probe's bytes are then copied in at got.
            const std::uint64_t grown = std::min<std::uint64_t>(bytes.size() * 2 + 4096, maxBytes + 1);
            bytes.resize(static_cast<std::size_t>(std::max<std::uint64_t>(grown, got + n)));
            std::memcpy(bytes.data() + got, probe, static_cast<std::size_t>(n));
        }
        got += static_cast<std::size_t>(n);
    }
    // Drops the spare room left by growth; for a file that did not grow, got equals the fstat
    // size.
    bytes.resize(got);
    return true;
}

std::u16string fileReadFailureText(const FileReadFailure& failure, std::string_view language) {
    using Kind = FileReadFailure::Kind;
    switch (failure.kind) {
        case Kind::None:
            break;
        case Kind::System:
            // Permission errors get a Chinese wording about reading; the English matches
            // systemErrorText.
            if (failure.systemError == EACCES || failure.systemError == EPERM) {
                return Bilingual{u"没有读取权限", u"permission denied"}.in(language);
            }
            return systemErrorText(failure.systemError, language);
        case Kind::NotRegular:
            return Bilingual{u"不是普通文件", u"not a regular file"}.in(language);
        case Kind::TooLarge: {
            // The limit is shown in whole MiB, rounded down: 16 MiB plus one byte reads as 16.
            const std::u16string mib = TextCodec::utf16FromUtf8(std::to_string(failure.limit >> 20));
            return Bilingual{u"文件过大（超过 ", u"larger than "}.in(language) + mib +
                   Bilingual{u" MiB）", u" MiB"}.in(language);
        }
    }
    // Kind::None gives an empty text.
    return {};
}

}  // namespace talvane68
