/*
 * Adds the combo, macro and emu commands, each taking export or import, a profile file and an
 * entry name. Export loads the profile, finds the named entry in the library for the command's
 * mode and prints its steps. Import reads one line from standard input, parses it against the
 * loaded profile, puts it into the library under that name and saves the file back. If any step
 * before the save fails, nothing is saved.
 */
#include "cli/LibraryCommands.h"

#include "cli/Context.h"
#include "cli/KeyboardTransfers.h"
#include "cli/ProfileIo.h"
#include "cli/ProfileOutput.h"
#include "cli/StandardInput.h"
#include "profile/AssignmentText.h"
#include "xml/TextCodec.h"

namespace talvane68::cli {

namespace {

using Args = std::vector<std::string>;

// An entry is one line of steps; the longest the editor makes is far shorter.
constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{1} << 20;

struct LibraryWord {
    const char* word;  // the command
    KeyMode mode;
};

// Each entry here becomes one command whose handler is bound to its mode.
constexpr LibraryWord kLibraryWords[] = {
    {"combo", KeyMode::Combo}, {"macro", KeyMode::Macro}, {"emu", KeyMode::Emulation}};

// Prints the entry's steps as set-key would take them after the mode word.
int exportEntry(Context& context, const Args& args, std::int32_t mode, const std::string& word) {
    const auto profile = loadProfileArgument(context, args[1], "nothing was exported");
    if (!profile) {
        return kExitFailure;
    }
    const ScrollList& library = libraryOf(*profile, mode);
    const int index = library.indexOfText(TextCodec::utf16FromUtf8(args[2]));
    if (index < 0) {
        // On a miss, the message lists the names the library does have, each quoted and joined by
        // ", ", or says it has none.
        std::string names;
        for (const auto& item : library.items()) {
            names += (names.empty() ? "" : ", ") + quoteText(TextCodec::utf8FromUtf16(item));
        }
        return context.fail("no " + word + " named \"" + args[2] + "\" in " + args[1] +
                            (names.empty() ? " (it has none)" : " (it has " + names + ")"));
    }
    context.out() << formatAssignment(*profile, mode, 0, library.children()[static_cast<std::size_t>(index)])
                  << "\n";
    return kExitSuccess;
}

// Reads the entry's text from standard input; replaces the entry of that
// name, or adds it at the end.
int importEntry(Context& context, const Args& args, std::int32_t mode) {
    // Standard input already carries the entry, so it cannot also carry the profile.
    if (args[1] == "-") {
        return context.fail("import reads the entry from standard input, so the profile must be a file");
    }
    std::string text;
    // The entry is read before the profile is loaded, so bad input fails without the file being
    // opened.
    switch (readStandardInput(kMaxEntryBytes, text)) {
        case InputRead::kRead:
            break;
        case InputRead::kTooLarge:
            return context.fail("standard input: " + tooLargeText(kMaxEntryBytes) + "; nothing was changed");
        case InputRead::kFailed:
            return context.fail("cannot read standard input; nothing was changed");
    }
    // Trailing line ends are dropped, so "a\r\n" is taken as "a". A newline left inside, as in
    // "a\nb\n", means more than one line and is refused.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.find('\n') != std::string::npos) {
        return context.fail("an entry is one line; nothing was changed");
    }
    const auto profile = loadProfileArgument(context, args[1], "nothing was changed");
    if (!profile) {
        return kExitFailure;
    }
    ScrollList steps;
    std::string error;
    if (!parseLibraryEntry(*profile, mode, text, steps, error)) {
        return context.fail(error + "; nothing was changed");
    }
    ScrollList& library = libraryOf(*profile, mode);
    const std::u16string name = TextCodec::utf16FromUtf8(args[2]);
    const int index = library.indexOfText(name);
    if (index >= 0) {
        // setChildAt is given the position counted from ViewStartAt: a match at 5 with ViewStartAt
        // 2 is passed 3.
        library.setChildAt(index - std::int64_t{library.ViewStartAt}, steps);
    } else {
        // A new name goes at the end, with the parsed steps.
        library.appendItem(name, steps);
    }
    // Whether the entry was replaced or added, the file is written only here, after parsing has
    // succeeded.
    return saveProfileArgument(context, *profile, args[1]) ? kExitSuccess : kExitFailure;
}

bool exportOrImport(const Args& args) {
    return args[0] == "export" || args[0] == "import";
}

}  // namespace

void addLibraryCommands(CommandTable& table) {
    for (const LibraryWord& library : kLibraryWords) {
        // word and mode are copied into the handler, which outlives this loop.
        const std::string word = library.word;
        const std::int32_t mode = toInt(library.mode);
        table.add({word, "export|import FILE.prf NAME",
                   "print one " + word + " library entry, or read one (import) from standard input", 3, 3,
                   [word, mode](Context& context, const Args& args) {
                       // exportOrImport is also handed to the table with the command; it is true
                       // only when the first argument is export or import.
                       return args[0] == "export" ? exportEntry(context, args, mode, word)
                                                  : importEntry(context, args, mode);
                   },
                   exportOrImport});
    }
}

}  // namespace talvane68::cli
