/*
 * Keeps the talvane68ctl subcommands in the order they were added, and serves lookup, per-name
 * usage lines and the --help text from that one list. Entries that share a name are tried in
 * order, so the earlier one wins when two accept the same arguments. The file also holds the word
 * wrapper used for the summaries and a case-insensitive suffix test.
 */
#include "cli/CommandTable.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace talvane68::cli {

void CommandTable::add(Command command) {
    m_commands.push_back(std::move(command));
}

bool hasExtension(const std::string& path, const std::string& extension) {
    // This guard keeps path.end() - extension.size() inside the string. An empty extension always
    // matches.
    if (path.size() < extension.size()) {
        return false;
    }
    // Letters are folded byte by byte through unsigned char, so hasExtension("A.PRF", ".prf") is
    // true.
    return std::equal(extension.begin(), extension.end(), path.end() - extension.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

const Command* CommandTable::find(const std::string& name, const std::vector<std::string>& args,
                                  Lookup& lookup) const {
    // Once any entry of the name has been seen, the result stays WrongArguments. A known name
    // whose entries all refuse the arguments is therefore reported that way, not as unknown.
    lookup = Lookup::UnknownName;
    for (const auto& command : m_commands) {
        if (command.name != name) {
            continue;
        }
        lookup = Lookup::WrongArguments;
        // accepts is consulted only after the counts pass, and an empty accepts takes any
        // arguments.
        if (args.size() >= command.minArgs && args.size() <= command.maxArgs &&
            (!command.accepts || command.accepts(args))) {
            lookup = Lookup::Found;
            return &command;
        }
    }
    return nullptr;
}

std::string CommandTable::usageOf(const std::string& name) const {
    std::string text;
    for (const auto& command : m_commands) {
        if (command.name == name) {
            // For two write-lights entries the result is "usage: talvane68ctl write-lights
            // FILE\nusage: talvane68ctl write-lights FILE.prf". An unknown name gives an empty
            // string.
            text += (text.empty() ? "" : "\n") + std::string("usage: talvane68ctl ") + command.name +
                    (command.args.empty() ? "" : " " + command.args);
        }
    }
    return text;
}

std::string wrapText(const std::string& text, std::size_t indent, std::size_t width) {
    std::string wrapped;
    std::string line;
    std::istringstream words(text);
    // Splitting on whitespace collapses runs of spaces and newlines. With indent 6 and width 80, a
    // 70-column line followed by a 5-letter word needs 82 columns, so the line breaks first. A
    // word longer than the width still gets a line of its own.
    for (std::string word; words >> word;) {
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            wrapped += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Empty text gives an empty string, and every emitted line ends in a newline.
    if (!line.empty()) {
        wrapped += std::string(indent, ' ') + line + "\n";
    }
    return wrapped;
}

void CommandTable::printUsage(std::ostream& out) const {
    out << "Usage: talvane68ctl [--device sim:DIR|hid] [--timeout MS] [--progress]\n"
           "                    COMMAND [OPTIONS] [ARGS]\n"
           "\n"
           "Talks to the Talvane68 keyboard (or the virtual keyboard kept in DIR).\n"
           "\n"
           "Options:\n"
           "  --device sim:DIR  use the virtual keyboard kept in folder DIR\n"
           "  --device hid      use the real keyboard (the default unless\n"
           "                    TALVANE68_DEVICE is set)\n"
           "  --timeout MS      how long to wait for each answer of the keyboard\n"
           "                    (default 5000)\n"
           "  --progress        show the progress of transfers on stderr (the\n"
           "                    default on a terminal)\n"
           "  --version         print talvane68ctl's version\n"
           "  --help            show this text\n"
           "\n"
           "Commands:\n";
    // Each command's line, then its summary below it.
    for (const auto& command : m_commands) {
        // Each flag is shown in brackets before the arguments, as in "name [--json] FILE".
        std::string head = command.name;
        for (const auto& flag : command.flags) {
            head += " [" + flag + "]";
        }
        // The summary is indented 6 spaces, below the command's line, which is indented 2.
        out << "  " << (command.args.empty() ? head : head + " " + command.args) << "\n"
            << wrapText(command.summary, 6, kHelpWidth);
    }
}

}  // namespace talvane68::cli
