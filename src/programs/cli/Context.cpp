/*
 * Holds a talvane68ctl command's output streams, keyboard device, progress printer and failure
 * record, and turns exchange faults into one English line plus a failure kind. openKeyboard opens
 * the device and reads its version. When that fails it closes the device and calls whyNoAnswer,
 * which probes access before looking at the fault. fail is the single place that writes to err,
 * ends any progress display and records the kind and message that writeFailure later puts in JSON.
 * The file also holds the UTF-16 to UTF-8 conversion used for the version text.
 */
#include "cli/Context.h"

#include <unistd.h>

#include <ostream>

#include "access/AccessProbe.h"
#include "access/AccessReport.h"
#include "cli/ProgressPrinter.h"
#include "language/InterfaceLanguage.h"
#include "profile/RegularFile.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

Context::Context(std::ostream& out, std::ostream& err, int readTimeoutMs)
    : m_out(out), m_err(err), m_readTimeoutMs(readTimeoutMs) {}

Context::~Context() = default;

namespace {

constexpr const char* kGone = "the keyboard is gone (was it unplugged?)";

// Another opener holds the keyboard's write access: who, and what to do.
std::string holderMessage(const LockHolder& holder) {
    switch (holder.kind) {
        case LockHolderKind::Ours:
            // The process number is added only when pid is above 0.
            return "another program holds the keyboard (Talvane68 or talvane68ctl" +
                   (holder.pid > 0 ? ", process " + std::to_string(holder.pid) : std::string()) +
                   "); close it and try again";
        case LockHolderKind::Foreign:
        case LockHolderKind::Unusable:
            // Foreign and Unusable holders get the access module's English text.
            return access::lockHolderMessage("en-US", holder);
        case LockHolderKind::None:
            break;
    }
    // LockHolderKind::None gives an empty string.
    return {};
}

std::string withReason(const std::string& what, int error) {
    // A zero error gives the plain text; otherwise the system's reason is appended in parentheses.
    return error == 0 ? what
                      : what + " (" + TextCodec::utf8FromUtf16(systemErrorText(error, kEnglishCode)) + ")";
}

// What the fault says happened, and its failure kind; empty when the last
// exchange did not fail.
std::string faultText(const ExchangeFault& fault, const char*& kind) {
    // The kind defaults to kExchange. It becomes kBusy for NotSent with a holder and kNoAnswer for
    // NoAnswer. Kind::None returns empty and leaves kExchange.
    kind = failure::kExchange;
    switch (fault.kind) {
        case ExchangeFault::Kind::None:
            break;
        case ExchangeFault::Kind::NotSent:
            if (fault.holder.kind != LockHolderKind::None) {
                kind = failure::kBusy;
                return holderMessage(fault.holder);
            }
            return withReason("the report could not be sent", fault.systemError);
        case ExchangeFault::Kind::NoAnswer:
            kind = failure::kNoAnswer;
            return "the keyboard does not answer";
        case ExchangeFault::Kind::NotReceived:
            return withReason("the keyboard's report could not be read", fault.systemError);
    }
    return {};
}

// Why the keyboard gave no answer to the version query: gone, refused, held
// by another program (of ours or not), or what the exchange met. The holder
// recorded when this opener was refused the lock is named even when it has
// let go since.
std::string whyNoAnswer(const ExchangeFault& fault, const char*& kind) {
    // The probe runs now, so it sees the keyboard's state after the fault, not at the time of it.
    const access::KeyboardAccess probe = access::probeKeyboardAccess(*deviceEnumerator());
    // kBusy is preset for both holder branches below. The checks run in this order: gone, refused,
    // holder from the fault, holder from the probe, then the fault's own text.
    kind = failure::kBusy;
    if (!probe.found) {
        kind = failure::kGone;
        return kGone;
    }
    if (probe.refused()) {
        kind = failure::kRefused;
        access::AccessFindings findings;
        access::findRule(findings, access::ProbeSettings::fromEnvironment(access::currentProgramDir()));
        return access::accessRefusedMessage("en-US", findings) + "\n(talvane68ctl doctor tells more)";
    }
    if (fault.holder.kind != LockHolderKind::None) {
        return holderMessage(fault.holder);
    }
    if (probe.lockHolder.kind != LockHolderKind::None) {
        return holderMessage(probe.lockHolder);
    }
    const std::string text = faultText(fault, kind);
    // A fault of kind None still means the version query got no answer.
    if (text.empty()) {
        kind = failure::kNoAnswer;
        return "the keyboard does not answer";
    }
    return text;
}

}  // namespace

bool Context::openKeyboard() {
    if (!m_device.__createDev()) {
        fail("no keyboard found", failure::kNoKeyboard);
        return false;
    }
    // The read timeout is set before the first exchange, the version query.
    m_device.setReadTimeout(m_readTimeoutMs);
    // The buffer starts zeroed and holds 64 units, and toUtf8 reads at most 62 of them, stopping
    // at the first zero.
    char16_t text[64] = {};
    if (!m_device.ReadKeyboardVersion(text)) {
        const ExchangeFault fault = m_device.lastExchangeFault();
        // Closed first: our own hold on the lock is not what stands in the way.
        m_device.__closeDev();
        // whyNoAnswer sets the kind on every path, so kFailed is only an initial value.
        const char* kind = failure::kFailed;
        const std::string why = whyNoAnswer(fault, kind);
        fail(why, kind);
        return false;
    }
    m_version = toUtf8(text, 62);
    return true;
}

std::string Context::exchangeFailure(const char** kind) {
    const char* found = failure::kGone;
    std::string why = kGone;
    // When the keyboard can no longer be detected, the result is the gone message with kGone.
    if (m_device.DetectDevice()) {
        why = faultText(m_device.lastExchangeFault(), found);
    }
    // Callers that do not need the kind pass nullptr.
    if (kind != nullptr) {
        *kind = found;
    }
    return why;
}

int Context::failExchange(const std::string& what) {
    const char* kind = failure::kExchange;
    const std::string why = exchangeFailure(&kind);
    // When the fault gives no text, only what is printed; otherwise the output is "what: why".
    return fail(why.empty() ? what : what + ": " + why, kind);
}

int Context::fail(const std::string& message, const char* kind) {
    endProgress();
    m_err << "talvane68ctl: " << message << "\n";
    m_failureKind = kind;
    m_failureMessage = message;
    // Returning 1 lets a command end with return fail(...) as its exit status.
    return 1;
}

void Context::writeFailure(JsonWriter& json) const {
    json.member("error", m_failureKind).member("message", m_failureMessage);
}

WindowHandle Context::progress(const std::string& label, int total, int offset) {
    // Any earlier printer is destroyed first, and nullptr is returned when progress is off.
    m_progress.reset();
    if (!m_showProgress) {
        return nullptr;
    }
    // The printer is told whether stderr is a terminal.
    m_progress = std::make_unique<ProgressPrinter>(m_err, ::isatty(STDERR_FILENO) == 1, label, total, offset);
    return m_progress->window();
}

void Context::endProgress() {
    // The printer is finished but kept until the next progress call or the Context's destruction.
    if (m_progress) {
        m_progress->finish();
    }
}

std::string toUtf8(const char16_t* text, std::size_t maxUnits) {
    std::string result;
    for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one forms one code point: 0xD83D 0xDE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < maxUnits && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        // The code point is encoded in 1 to 4 bytes by range. For example, 0xE9 becomes 0xC3 0xA9.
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
