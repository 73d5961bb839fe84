#pragma once

// The checks a profile file passes before and while it is read: its bytes'
// encoding, the place of the first syntax error, and numbers written as
// numbers. Used by the profile file reader only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/ProfileFileError.h"

namespace talvane68 {

class XmlDocument;

// An optionally signed decimal integer with nothing but white space around
// it; nullopt for anything else. An empty text (an absent attribute) is 0.
// Values beyond 32 bits come back as they are, for the range check to refuse.
std::optional<std::int64_t> strictProfileInteger(std::u16string_view text);

// The 1-based line of an offset in the document text.
int lineAt(std::u16string_view text, std::size_t offset);

// False, with error filled in, for text a profile cannot be written in: zero
// bytes in an 8-bit file, or bytes that are not UTF-8 where UTF-8 is declared
// or assumed. doc holds these bytes, loaded by loadBytes, whose decode found
// the faults; bytes gives the mark, the declaration and the line.
bool checkProfileEncoding(std::string_view bytes, const XmlDocument& doc, ProfileFileError& error);

// Fills error with the first syntax error of a document that is not well
// formed: the parser's event name and its line.
void locateSyntaxError(const XmlDocument& doc, ProfileFileError& error);

}  // namespace talvane68
