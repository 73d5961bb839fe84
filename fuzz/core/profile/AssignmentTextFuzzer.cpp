// Reads any text as a key assignment; whatever reads must print to a text
// that reads back to the same assignment.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/AssignmentText.h"

using namespace talvane68;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static KeyboardProfile* tables = [] {
        auto* profile = new KeyboardProfile();
        profile->buildKeyTables();
        return profile;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Assignment first;
    std::string error;
    if (!parseAssignment(*tables, text, first, error)) {
        return 0;
    }
    const std::string printed = formatAssignment(*tables, first.mode, first.code, first.list);
    Assignment second;
    if (!parseAssignment(*tables, printed, second, error) || second.mode != first.mode ||
        second.code != first.code || second.list.items() != first.list.items() ||
        !second.list.equals(first.list)) {
        std::abort();
    }
    ScrollList entry;
    parseLibraryEntry(*tables, first.mode, text, entry, error);
    return 0;
}
