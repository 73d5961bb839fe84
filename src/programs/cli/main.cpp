// talvane68ctl: the keyboard's device library from the command line.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "cli/CheckedOutput.h"
#include "cli/CommandTable.h"
#include "cli/Completion.h"
#include "cli/Context.h"
#include "cli/DefaultCommands.h"
#include "cli/DeviceCommands.h"
#include "cli/DoctorCommand.h"
#include "cli/EditCommands.h"
#include "cli/LibraryCommands.h"
#include "cli/HelpText.h"
#include "cli/ProfileCommands.h"
#include "cli/SyncCommands.h"
#include "cli/ViewCommands.h"

namespace {

using talvane68::cli::CommandTable;

// The same usage status that commands return through kExitUsage.
constexpr int kUsageError = talvane68::cli::kExitUsage;

int usageError(const std::string& message) {
    std::cerr << "talvane68ctl: " << message << " (see talvane68ctl --help)\n";
    return kUsageError;
}

// Chooses the device before the library first looks for one.
bool selectDevice(const std::string& device) {
    // "hid" removes any inherited TALVANE68_DEVICE. "sim:" must be followed by at least one
    // character, and the whole word, prefix included, is stored. Any other value is refused.
    if (device == "hid") {
        ::unsetenv("TALVANE68_DEVICE");
        return true;
    }
    if (device.rfind("sim:", 0) == 0 && device.size() > 4) {
        ::setenv("TALVANE68_DEVICE", device.c_str(), 1);
        return true;
    }
    return false;
}

bool parseTimeout(const std::string& text, int& milliseconds) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Accepts only decimal digits, with nothing after them, from 1 to 3600000 milliseconds (one
    // hour). "", "0", "-5" and "10s" are all refused.
    if (text.empty() || *end != '\0' || value <= 0 || value > 3600000) {
        return false;
    }
    milliseconds = static_cast<int>(value);
    return true;
}

// Runs the command line, printing its output to out.
int run(int argc, char** argv, std::ostream& out) {
    CommandTable table;
    talvane68::cli::addDeviceCommands(table);
    talvane68::cli::addDefaultCommands(table);
    talvane68::cli::addProfileCommands(table);
    talvane68::cli::addViewCommands(table);
    talvane68::cli::addEditCommands(table);
    talvane68::cli::addSyncCommands(table);
    talvane68::cli::addLibraryCommands(table);
    talvane68::cli::addDoctorCommand(table);

    // The shell completions ask what may follow the words typed so far.
    if (argc > 1 && std::string(argv[1]) == "__complete") {
        // __complete works only as the first argument. The words after it are the ones typed so
        // far, and it returns before any option is parsed.
        for (const std::string& word :
             talvane68::cli::completionsOf(table, std::vector<std::string>(argv + 2, argv + argc))) {
            out << word << "\n";
        }
        return 0;
    }

    int timeoutMs = talvane68::cli::kDefaultCliTimeoutMs;
    // Progress is on by default only when standard error is a terminal; --progress turns it on
    // anywhere.
    bool progress = ::isatty(STDERR_FILENO) == 1;
    int index = 1;
    // Global options come before the command name. The loop stops at the first word that does not
    // start with "-", leaving index on that name.
    for (; index < argc; ++index) {
        const std::string arg = argv[index];
        if (arg == "--help" || arg == "-h") {
            table.printUsage(out);
            talvane68::cli::printHelpReference(out);
            return 0;
        }
        if (arg == "--version") {
            out << "talvane68ctl " << talvane68::cli::kToolVersion << "\n";
            return 0;
        }
        if (arg == "--progress") {
            progress = true;
            continue;
        }
        std::string value;
        std::string option = arg;
        // The "--name=value" form is split at the first '='. For example, "--timeout=500" gives
        // option "--timeout" and value "500". Otherwise only --device and --timeout take the next
        // word as their value.
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        } else if ((arg == "--device" || arg == "--timeout") && index + 1 < argc) {
            value = argv[++index];
        } else if (arg == "--device" || arg == "--timeout") {
            return usageError(arg + " needs a value");
        }
        if (option == "--device") {
            if (!selectDevice(value)) {
                return usageError("unknown device \"" + value + "\" (expected sim:DIR or hid)");
            }
        } else if (option == "--timeout") {
            if (!parseTimeout(value, timeoutMs)) {
                return usageError("bad timeout \"" + value + "\" (milliseconds expected)");
            }
        } else if (arg.rfind("-", 0) == 0) {
            return usageError("unknown option " + arg);
        } else {
            break;
        }
    }
    // When only options are given, the usage goes to standard error with the usage status.
    if (index == argc) {
        table.printUsage(std::cerr);
        return kUsageError;
    }
    const std::string name = argv[index];
    // Options after the command's name are its own (and --progress); the
    // rest are its arguments.
    std::vector<std::string> args;
    std::set<std::string> flags;
    for (int i = index + 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--progress") {
            progress = true;
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            flags.insert(arg);
        } else {
            args.push_back(arg);
        }
    }
    talvane68::cli::Lookup lookup;
    const talvane68::cli::Command* command = table.find(name, args, lookup);
    // An unknown name is reported here; a known name whose arguments do not fit comes back as a
    // null command instead.
    if (lookup == talvane68::cli::Lookup::UnknownName) {
        return usageError("unknown command \"" + name + "\"");
    }
    // With --json a script reads what went wrong on standard output too.
    const bool json = flags.count("--json") != 0;
    const auto failureJson = [&](const char* kind, const std::string& message) {
        talvane68::JsonWriter writer;
        writer.beginObject().member("error", kind).member("message", message);
        out << writer.endObject().text() << "\n";
    };
    if (command == nullptr) {
        std::cerr << "talvane68ctl: wrong arguments for " << name << "\n" << table.usageOf(name) << "\n";
        if (json) {
            failureJson(talvane68::cli::failure::kUsage, "wrong arguments for " + name);
        }
        return kUsageError;
    }
    for (const std::string& flag : flags) {
        // Every flag must be listed by the command. The first one that is not listed ends the run
        // with a usage error.
        if (std::find(command->flags.begin(), command->flags.end(), flag) == command->flags.end()) {
            if (json) {
                failureJson(talvane68::cli::failure::kUsage, name + " does not take " + flag);
            }
            return usageError(name + " does not take " + flag);
        }
    }
    talvane68::cli::Context context(out, std::cerr, timeoutMs);
    context.setShowProgress(progress);
    context.setFlags(std::move(flags));
    const int status = command->run(context, args);
    // A failure object is added only when the command recorded a failure kind and had not written
    // one itself, so the output holds at most one error object.
    if (json && !context.failureKind().empty() && !context.failureWritten()) {
        talvane68::JsonWriter writer;
        writer.beginObject();
        context.writeFailure(writer);
        out << writer.endObject().text() << "\n";
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    talvane68::cli::occupyClosedStandardDescriptors();
    // A file size limit makes a write fail with EFBIG, which is then reported,
    // instead of ending the program unexplained.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every command's output goes through one checked buffer: output that did
    // not reach its destination fails the command, whatever it printed.
    talvane68::cli::CheckedOutput buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
    const int status = run(argc, argv, out);
    // Output that could not all be written turns any status from run into a failure.
    if (!buffer.flushAll()) {
        std::cerr << "talvane68ctl: " << talvane68::cli::outputFailureMessage(buffer.error()) << "\n";
        return talvane68::cli::kExitFailure;
    }
    return status;
}
