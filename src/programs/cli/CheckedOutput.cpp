#include "cli/CheckedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "language/InterfaceLanguage.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

CheckedOutput::CheckedOutput(int fd) : m_fd(fd), m_buffer(kBufferSize) {
    // The whole vector becomes the put area. The stream fills it directly and calls overflow or
    // xsputn only when it is full.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool CheckedOutput::writeOut(const char* data, std::size_t size) {
    // The loop continues after partial writes and retries after EINTR. A write that returns 0
    // leaves errno meaningless, so it is recorded as EIO.
    while (size > 0 && m_error == 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return m_error == 0;
}

bool CheckedOutput::flushAll() {
    const bool ok = writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The put area is reset even after a failure, so the unwritten bytes are discarded and never
    // retried.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return ok;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (!flushAll()) {
        return traits_type::eof();
    }
    // A call with eof only flushes. Otherwise the character fits, because the flush has just
    // emptied the buffer.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // not_eof turns an eof argument into a success value.
    return traits_type::not_eof(c);
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    // With 100 bytes of room and 300 to write, the buffer is flushed and the 300 bytes go straight
    // to write() without being copied.
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    // Larger than the room left: out with the buffer, then the text itself.
    if (!flushAll() || !writeOut(text, size)) {
        // Returning 0 tells the ostream that nothing got through, which sets its badbit.
        return 0;
    }
    return count;
}

int CheckedOutput::sync() {
    // Returning -1 makes the ostream's flush set badbit.
    return flushAll() ? 0 : -1;
}

void occupyClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Only EBADF from F_GETFD means the descriptor is closed; any other result leaves it
        // alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open() takes the lowest free number, which is this one.
        const int standIn = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // Because the loop runs from 0 upward, the lower descriptors are already filled. A number
        // other than fd would occupy a different slot, so it is closed again.
        if (standIn >= 0 && standIn != fd) {
            ::close(standIn);
        }
    }
}

std::string outputFailureMessage(int error) {
    // The system's reason is requested in English and converted to UTF-8.
    return "cannot write to standard output: " + TextCodec::utf8FromUtf16(systemErrorText(error, kEnglishCode));
}

}  // namespace talvane68::cli
