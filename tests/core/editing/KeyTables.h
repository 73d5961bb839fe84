#pragma once

// The key tables as start-up builds them, once per test program.

#include "keys/KeyCatalogue.h"

namespace talvane68 {

struct KeyTables {
    KeyNameMap names;
    CodeTable vkToCode{}, codeToVk{};
    ModeNames zh, en;
    KeyTables() { buildKeyTables(names, vkToCode, codeToVk, zh, en); }
};

inline const KeyTables& keyTables() {
    static const KeyTables tables;
    return tables;
}

}  // namespace talvane68
