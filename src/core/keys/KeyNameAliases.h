#pragma once

// Names people type for keys and functions besides the catalogue's captions:
// the usual short names (Ctrl, PgUp, Del, VolUp, ...), the names on the key
// caps of the keyboard picture (each standing for the key's default function
// on the first layer: "Ctrl" is key 59's Left CONTROL and key 65's Right
// CONTROL) and the key assignment window's labels and tooltips of its
// functions in both languages ("Volume Up", "静音"). Each alias leads to the
// captions it may stand for; one caption makes it unambiguous.

#include <string>
#include <string_view>
#include <vector>

namespace talvane68 {

struct KeyNameAlias {
    std::u16string name;
    std::vector<std::u16string> captions;  // catalogue captions, in a stable order, each once
};

// Every alias once (several sources naming the same alias share one entry
// with all their captions), names told apart by aliasKey.
const std::vector<KeyNameAlias>& keyNameAliases();

// The captions an alias stands for; empty when the text is none.
const std::vector<std::u16string>& captionsOfAlias(std::u16string_view text);

// What aliases are compared by: ASCII letters in lower case, without spaces
// and underscores ("Page Up", "pageup" and "PAGE_UP" are one).
std::u16string aliasKey(std::u16string_view text);

}  // namespace talvane68
