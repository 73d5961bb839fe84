#pragma once

// What every command of talvane68ctl works with: the one device object, the
// output streams, and the steps most commands share (opening the keyboard,
// reporting a failure, showing progress).

#include <iosfwd>
#include <memory>
#include <set>
#include <string>

#include "hwi/Talvane68HWI.h"
#include "profile/JsonWriter.h"

namespace talvane68::cli {

class ProgressPrinter;

constexpr int kDefaultCliTimeoutMs = kDefaultReadTimeoutMs;

// Exit statuses.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitDifferences = 3;  // diff: the keyboard and the file differ

// What kind of failure ended a command, for the JSON of --json commands.
namespace failure {
inline constexpr const char* kNoKeyboard = "no-keyboard";  // none is plugged in
inline constexpr const char* kGone = "gone";               // unplugged while in use
inline constexpr const char* kRefused = "refused";         // access to it was refused
inline constexpr const char* kBusy = "busy";               // another program holds it
inline constexpr const char* kNoAnswer = "no-answer";      // it does not answer
inline constexpr const char* kExchange = "exchange";       // a report could not be sent or read
inline constexpr const char* kFile = "file";               // a file or standard input could not be used
inline constexpr const char* kUsage = "usage";             // wrong command line
inline constexpr const char* kFailed = "failed";  // anything else (a name or value that does not read)
}  // namespace failure

class Context {
public:
    Context(std::ostream& out, std::ostream& err, int readTimeoutMs);
    ~Context();

    // Progress is shown only when asked for (a terminal, or --progress).
    void setShowProgress(bool show) { m_showProgress = show; }
    // The options given after the command's name.
    void setFlags(std::set<std::string> flags) { m_flags = std::move(flags); }
    bool flag(const std::string& name) const { return m_flags.count(name) != 0; }

    std::ostream& out() { return m_out; }
    std::ostream& err() { return m_err; }
    CVrelHWI& device() { return m_device; }

    // Opens the keyboard and checks that it answers (the version query).
    // Prints why not and returns false when there is no keyboard or it does
    // not answer: gone, access refused, held by another program, or silent.
    bool openKeyboard();
    // The version text of the last successful openKeyboard(), in UTF-8.
    const std::string& versionText() const { return m_version; }

    // Prints "talvane68ctl: message" on err and returns 1, the failure status;
    // kind (failure::k...) and message are kept for the JSON of a failure.
    int fail(const std::string& message, const char* kind = failure::kFailed);
    // The same for a failed exchange with the keyboard: "what: " and why,
    // as exchangeFailure() words it (just what when it finds nothing).
    int failExchange(const std::string& what);
    // Why the last exchange with the keyboard failed: "the keyboard is gone
    // (was it unplugged?)", "the report could not be sent (reason)", "the
    // keyboard does not answer", another program holding it, or ""; kind,
    // when given, gets its failure kind.
    std::string exchangeFailure(const char** kind = nullptr);

    // The failure of this command: its kind, empty when none failed.
    const std::string& failureKind() const { return m_failureKind; }
    // Adds "error" (the kind) and "message" to an open JSON object.
    void writeFailure(JsonWriter& json) const;
    // Whether the command printed its failure as JSON itself (detect).
    bool failureWritten() const { return m_failureWritten; }
    void setFailureWritten() { m_failureWritten = true; }

    // A window handle for a transfer's progress messages: each
    // WM_DEVICE_PROGRESS is shown on err as "label n/total", the value being
    // wParam + offset. The printer lives until the next call or the end.
    // Without progress shown, the null handle.
    WindowHandle progress(const std::string& label, int total, int offset);
    // Ends the current progress line.
    void endProgress();

private:
    std::ostream& m_out;
    std::ostream& m_err;
    CVrelHWI m_device;
    int m_readTimeoutMs;
    std::string m_version;
    std::unique_ptr<ProgressPrinter> m_progress;
    bool m_showProgress = false;
    std::set<std::string> m_flags;
    std::string m_failureKind;
    std::string m_failureMessage;
    bool m_failureWritten = false;
};

// Text of a UTF-16 buffer of at most maxUnits units up to its first zero, in UTF-8.
std::string toUtf8(const char16_t* text, std::size_t maxUnits);
inline std::string toUtf8(const std::u16string& text) {
    return toUtf8(text.c_str(), text.size());
}

}  // namespace talvane68::cli
