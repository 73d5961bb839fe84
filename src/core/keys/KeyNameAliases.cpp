/*
 * Builds a list of typed key names, each with the catalogue captions it may stand for, and a
 * lookup from a typed name to those captions. Names come from three sources, in this order: the
 * common short names, the main window key cap names through their layer 0 default codes, and the
 * English and Chinese texts of the function pages through their codes. Names are compared by
 * aliasKey, which drops spaces and underscores and lowers ASCII letters, so a differently spelled
 * name with the same key adds its captions to the entry seen first. The list and the lookup are
 * each built once, on first use, and kept for the life of the program.
 */
#include "keys/KeyNameAliases.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "keys/DefaultKeyCodes.h"
#include "keys/KeyCaps.h"
#include "keys/KeyCatalogue.h"
#include "keys/KeyFunctionPages.h"

namespace talvane68 {

namespace {

// A group of spellings and the captions they map to; buildAliases adds every name with every
// caption.
struct CommonName {
    std::initializer_list<const char16_t*> names;
    std::initializer_list<const char16_t*> captions;
};

// The usual short names. A bare modifier stands for both of its keys; the
// key caps add "Win" for the one Windows key of the picture.
const CommonName kCommonNames[] = {
    {{u"Ctrl", u"Control"}, {u"Left CONTROL", u"Right CONTROL"}},
    {{u"LCtrl", u"Left Ctrl", u"Ctrl_L", u"Control_L", u"LControl"}, {u"Left CONTROL"}},
    {{u"RCtrl", u"Right Ctrl", u"Ctrl_R", u"Control_R", u"RControl"}, {u"Right CONTROL"}},
    {{u"Alt"}, {u"Left Alt", u"Right Alt"}},
    {{u"LAlt", u"Alt_L"}, {u"Left Alt"}},
    {{u"RAlt", u"Alt_R", u"AltGr"}, {u"Right Alt"}},
    {{u"Shift"}, {u"Left SHIFT", u"Right SHIFT"}},
    {{u"LShift", u"Shift_L"}, {u"Left SHIFT"}},
    {{u"RShift", u"Shift_R"}, {u"Right SHIFT"}},
    {{u"Super", u"Meta", u"Cmd", u"Command", u"GUI"}, {u"Left Windows", u"Right Windows"}},
    {{u"LWin", u"Left Win", u"Super_L"}, {u"Left Windows"}},
    {{u"RWin", u"Right Win", u"Super_R"}, {u"Right Windows"}},
    {{u"App", u"Apps", u"Application", u"Context Menu", u"Compose"}, {u"Menu"}},
    {{u"Esc", u"Escape"}, {u"ESC"}},
    {{u"Del", u"Delete"}, {u"DEL"}},
    {{u"Ins", u"Insert"}, {u"INS"}},
    {{u"PgUp", u"Prior"}, {u"PAGE UP"}},
    {{u"PgDn", u"PgDown"}, {u"PAGE DOWN"}},
    {{u"Return"}, {u"ENTER"}},
    {{u"KPEnter", u"KP_Enter", u"Keypad Enter", u"Num Enter"}, {u"(Enter)"}},
    {{u"Space", u"Space Bar"}, {u"SPACEBAR"}},
    {{u"BkSp", u"BS", u"Back Space"}, {u"BACKSPACE"}},
    {{u"Caps"}, {u"CAPS LOCK"}},
    {{u"NumLk", u"Num"}, {u"NUM LOCK"}},
    {{u"ScrLk", u"Scroll"}, {u"SCROLL LOCK"}},
    {{u"PrtSc", u"PrtScn", u"PrtScr", u"Print", u"SysRq"}, {u"PRINT SCREEN"}},
    {{u"Break"}, {u"PAUSE"}},
    {{u"Grave", u"Backtick", u"Backquote", u"Tilde", u"~"}, {u"`"}},
    {{u"Minus", u"Dash", u"Hyphen"}, {u"-"}},
    {{u"Equal", u"Equals", u"=", u"Plus"}, {u"+"}},
    {{u"Comma", u"<"}, {u","}},
    {{u"Period", u"Dot", u">"}, {u"."}},
    {{u"Slash", u"?"}, {u"/"}},
    {{u"Semicolon", u":"}, {u";"}},
    {{u"Quote", u"Apostrophe", u"\""}, {u"'"}},
    {{u"Backslash", u"|"}, {u"\\"}},
    {{u"Left Bracket", u"LBracket", u"{"}, {u"["}},
    {{u"Right Bracket", u"RBracket", u"}"}, {u"]"}},
    {{u"KP0"}, {u"(0)"}},
    {{u"KP1"}, {u"(1)"}},
    {{u"KP2"}, {u"(2)"}},
    {{u"KP3"}, {u"(3)"}},
    {{u"KP4"}, {u"(4)"}},
    {{u"KP5"}, {u"(5)"}},
    {{u"KP6"}, {u"(6)"}},
    {{u"KP7"}, {u"(7)"}},
    {{u"KP8"}, {u"(8)"}},
    {{u"KP9"}, {u"(9)"}},
    {{u"KP*"}, {u"(*)"}},
    {{u"KP+"}, {u"(+)"}},
    {{u"KP-"}, {u"(-)"}},
    {{u"KP."}, {u"(.)"}},
    {{u"KP/"}, {u"(/)"}},
    {{u"VolUp", u"Vol+", u"Volume+"}, {u"VolumeUp"}},
    {{u"VolDown", u"VolDn", u"Vol-", u"Volume-", u"VolumeDown"}, {u"VolumeDn"}},
    {{u"Play", u"PlayPause", u"Play Pause", u"Pause Media"}, {u"Play/Pause"}},
    {{u"Next", u"Next Song"}, {u"Next track"}},
    {{u"Prev", u"Previous", u"Prev Track", u"Previous Song"}, {u"Previous track"}},
    {{u"Mail", u"Email"}, {u"E-mail"}},
    {{u"Calc"}, {u"Calculator"}},
    {{u"Computer", u"Explorer", u"File Manager"}, {u"My computer"}},
    {{u"Search", u"Browser Search"}, {u"WWW Search"}},
    {{u"Homepage", u"Browser Home"}, {u"WWW Home"}},
    {{u"Back", u"Browser Back"}, {u"WWW Back"}},
    {{u"Forward", u"Browser Forward"}, {u"WWW Forward"}},
    {{u"Refresh", u"Reload", u"Browser Refresh"}, {u"WWW Refresh"}},
    {{u"Browser Stop"}, {u"WWW Stop"}},
    {{u"Favorites", u"Favourites", u"WWW Favourites", u"Bookmarks", u"Browser Favorites"},
     {u"WWW Favorities"}},
    {{u"Media", u"Player"}, {u"Media Select"}},
    {{u"Left Button", u"LMB", u"Click"}, {u"Mouse Key Left"}},
    {{u"Right Button", u"RMB"}, {u"Mouse Key Right"}},
    {{u"Middle Button", u"MMB"}, {u"Mouse Key Middle"}},
    {{u"Double Click"}, {u"Left Double Click"}},
    {{u"Scroll Up"}, {u"Mouse Wheel Up"}},
    {{u"Scroll Down"}, {u"Mouse Wheel Dn"}},
    {{u"Wake"}, {u"Wake Up"}},
    {{u"Suspend"}, {u"Sleep"}},
    {{u"Power Off", u"Shutdown"}, {u"Power"}},
};

// Fresh catalogue tables, built in the constructor, used to turn codes into captions while the
// aliases are built.
struct Tables {
    KeyNameMap keyNames;
    CodeTable vkToCode{};
    CodeTable codeToVk{};
    ModeNames zh;
    ModeNames en;
    Tables() { buildKeyTables(keyNames, vkToCode, codeToVk, zh, en); }
    std::u16string caption(int code) const { return codeCaption(keyNames, codeToVk, code); }
};

std::vector<KeyNameAlias> buildAliases() {
    const Tables tables;
    std::vector<KeyNameAlias> aliases;
    std::map<std::u16string, std::size_t> byKey;
    const auto add = [&](std::u16string_view name, const std::u16string& caption) {
        // Drops codes whose caption is "-- --", such as code 0, and empty names.
        if (caption == kNoName || name.empty()) {
            return;
        }
        // byKey maps a normalized name to its entry, so the first spelling stays the displayed
        // name and later spellings only add captions.
        const auto [at, added] = byKey.emplace(aliasKey(name), aliases.size());
        if (added) {
            aliases.push_back({std::u16string(name), {}});
        }
        auto& captions = aliases[at->second].captions;
        // Captions stay unique and in first-seen order: "停止" gets "Stop" from item 403 (code 110,
        // virtual key 366), then "WWW Stop" from item 411 (code 123, virtual key 379).
        if (std::find(captions.begin(), captions.end(), caption) == captions.end()) {
            captions.push_back(caption);
        }
    };
    for (const CommonName& common : kCommonNames) {
        for (const char16_t* name : common.names) {
            for (const char16_t* caption : common.captions) {
                add(name, caption);
            }
        }
    }
    for (const KeyCap& cap : mainWindowKeyCaps()) {
        // Key ids run 1..68, inside the 70-row table; column 0 holds the layer 0 code.
        add(cap.name, tables.caption(DefaultKeyCodes[static_cast<std::size_t>(cap.keyId)][0]));
    }
    for (const auto& page :
         {multimediaFunctions(), mouseFunctions(), keyboardFunctions(), powerFunctions()}) {
        for (const KeyFunctionItem& item : page) {
            // Both texts of an item add the same caption: "Play/Pause" and "播放/暂停" both get
            // "Play/Pause" from code 111.
            add(item.en, tables.caption(item.code));
            add(item.zh, tables.caption(item.code));
        }
    }
    return aliases;
}

}  // namespace

std::u16string aliasKey(std::u16string_view text) {
    std::u16string key;
    for (const char16_t c : text) {
        if (c == u' ' || c == u'_') {
            continue;
        }
        // Only ASCII capitals are lowered, and other characters, Chinese included, stay as they
        // are: "Left_Ctrl" and "LEFT CTRL" both give "leftctrl".
        key += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return key;
}

const std::vector<KeyNameAlias>& keyNameAliases() {
    // A function-local static: it is built on the first call, and later calls return the same
    // vector.
    static const std::vector<KeyNameAlias> aliases = buildAliases();
    return aliases;
}

const std::vector<std::u16string>& captionsOfAlias(std::u16string_view text) {
    // Points into the static alias vector, which is never changed after it is built, so the
    // pointers keep referring to its entries.
    static const std::map<std::u16string, const std::vector<std::u16string>*> index = [] {
        std::map<std::u16string, const std::vector<std::u16string>*> map;
        for (const KeyNameAlias& alias : keyNameAliases()) {
            map.emplace(aliasKey(alias.name), &alias.captions);
        }
        return map;
    }();
    // Text with no alias gets this empty vector, so a reference can be returned either way.
    static const std::vector<std::u16string> none;
    const auto it = index.find(aliasKey(text));
    return it == index.end() ? none : *it->second;
}

}  // namespace talvane68
