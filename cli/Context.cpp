/*
 * Holds the command-line tool's output and error streams, its read timeout and its own device
 * object. It opens the keyboard and keeps its version text, and reports errors and progress on the
 * error stream. openKeyboard must succeed before the version string is set. fail ends any running
 * progress display before it writes its message, and progress drops the previous printer before it
 * makes a new one. toUtf8 turns the library's UTF-16 text into UTF-8.
 */
#include "cli/Context.h"

#include <unistd.h>

#include <ostream>

#include "access/AccessProbe.h"
#include "access/AccessReport.h"
#include "cli/ProgressPrinter.h"

namespace talvane68::cli {

Context::Context(std::ostream& out, std::ostream& err, int readTimeoutMs)
    : m_out(out), m_err(err), m_readTimeoutMs(readTimeoutMs) {}

Context::~Context() = default;

// Returns false after reporting the cause through fail; on success m_version holds the keyboard's
// version text.
bool Context::openKeyboard() {
    if (!m_device.__createDev()) {
        fail("no keyboard found");
        return false;
    }
    m_device.setReadTimeout(m_readTimeoutMs);
    // Zeroed so that a shorter reply still ends in a zero unit; toUtf8 reads at most 62 of the 64
    // units.
    char16_t text[64] = {};
    if (!m_device.ReadKeyboardVersion(text)) {
        // A failed version read is told apart: if the access probe finds access refused, the
        // message names the rule found from the environment; otherwise the keyboard is reported as
        // not answering.
        if (access::probeKeyboardAccess(*deviceEnumerator()).refused()) {
            access::AccessFindings findings;
            access::findRule(findings, access::ProbeSettings::fromEnvironment(access::currentProgramDir()));
            fail(access::accessRefusedMessage("en-US", findings) + "\n(talvane68ctl doctor tells more)");
        } else {
            fail("the keyboard does not answer (is another program using it?)");
        }
        return false;
    }
    m_version = toUtf8(text, 62);
    return true;
}

// Always returns 1, which suits use as a command's exit status.
int Context::fail(const std::string& message) {
    endProgress();
    m_err << "talvane68ctl: " << message << "\n";
    return 1;
}

WindowHandle Context::progress(const std::string& label, int total, int offset) {
    // The earlier printer is destroyed first, so when progress is turned off the caller gets a
    // null window and no old printer is left.
    m_progress.reset();
    if (!m_showProgress) {
        return nullptr;
    }
    m_progress = std::make_unique<ProgressPrinter>(m_err, ::isatty(STDERR_FILENO) == 1, label, total, offset);
    return m_progress->window();
}

void Context::endProgress() {
    if (m_progress) {
        m_progress->finish();
    }
}

// Stops at maxUnits or at the first zero unit. A high surrogate followed by a low one within the
// limit becomes one code point, e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
// written as F0 9F 98 80. Any other surrogate, including a high one in the last allowed unit,
// becomes U+FFFD.
std::string toUtf8(const char16_t* text, std::size_t maxUnits) {
    std::string result;
    for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < maxUnits && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | c >> 6);
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | c >> 12);
            result += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | c >> 18);
            result += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            result += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

}  // namespace talvane68::cli
