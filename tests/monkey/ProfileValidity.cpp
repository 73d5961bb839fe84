#include "ProfileValidity.h"

#include "editing/MacroSettings.h"
#include "keys/ListLimits.h"
#include "keys/StepTexts.h"

namespace talvane68::monkey {

namespace {

constexpr int kMaxCode = 255;      // codes travel as one byte
constexpr int kMaxWord = 65535;    // delays and intervals travel as 16 bits
constexpr int kMaxPlayMode = 2;
// Libraries have no fixed size; far more than anyone keeps means runaway growth.
constexpr int kMaxLibraryEntries = 10000;

std::string outside(const std::string& what, long value) {
    return what + " is " + std::to_string(value);
}

// The settings and view of any list; empty when sound.
std::string listFault(const ScrollList& list, const std::string& where) {
    if (list.PlayMode < 0 || list.PlayMode > kMaxPlayMode) {
        return outside(where + " play mode", list.PlayMode);
    }
    if (list.Cycles < 0 || list.Cycles > kMaxRepeatCount) {
        return outside(where + " cycles", list.Cycles);
    }
    if (list.Delay < 0 || list.Delay > kMaxWord) {
        return outside(where + " delay", list.Delay);
    }
    if (list.SizeOfView < 0 || list.ViewStartAt < 0 || list.CursorPos < 0) {
        return where + " has a negative view field";
    }
    if (list.items().size() != list.children().size()) {
        return where + " has items and children out of step";
    }
    return {};
}

// A key's or library entry's steps, for the kind of list they are.
std::string stepsFault(const ScrollList& steps, ListKind kind, const std::string& where) {
    if (std::string fault = listFault(steps, where); !fault.empty()) {
        return fault;
    }
    if (steps.count() > stepLimit(kind, steps)) {
        return outside(where + " step count", steps.count());
    }
    for (const std::u16string& step : steps.items()) {
        if (isDelayText(step)) {
            const std::int64_t ms = readDecimal(delayNumberText(step));
            if (ms < 0 || ms > kMaxWord) {
                return outside(where + " delay step", static_cast<long>(ms));
            }
        }
    }
    return {};
}

std::string libraryFault(const ScrollList& library, ListKind kind, const std::string& where) {
    if (std::string fault = listFault(library, where); !fault.empty()) {
        return fault;
    }
    if (library.count() > kMaxLibraryEntries) {
        return outside(where + " entry count", library.count());
    }
    for (int i = 0; i < library.count(); ++i) {
        const std::string entry = where + " entry " + std::to_string(i);
        if (std::string fault = stepsFault(library.children()[i], kind, entry); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

ListKind kindOfMode(std::int32_t mode) {
    return mode == toInt(KeyMode::Combo) ? ListKind::Combo
           : mode == toInt(KeyMode::Macro) ? ListKind::Macro
                                           : ListKind::Emulation;
}

}  // namespace

std::string profileFault(const KeyboardProfile& profile) {
    if (profile.language != "zh-CN" && profile.language != "en-US") {
        return "language is \"" + profile.language + "\"";
    }
    if (profile.currentLayer < 0 || profile.currentLayer >= kLayerCount) {
        return outside("current layer", profile.currentLayer);
    }
    if (profile.editKeyId < 0 || profile.editKeyId > kLastKeyId) {
        return outside("edited key", profile.editKeyId);
    }
    const std::pair<const ScrollList*, ListKind> libraries[] = {{&profile.predefinedCombos, ListKind::Combo},
                                                                {&profile.predefinedMacros, ListKind::Macro},
                                                                {&profile.predefinedEmus, ListKind::Emulation}};
    const char* names[] = {"combination library", "macro library", "emulation library"};
    for (int i = 0; i < 3; ++i) {
        if (std::string fault = libraryFault(*libraries[i].first, libraries[i].second, names[i]); !fault.empty()) {
            return fault;
        }
    }
    for (int keyId = 0; keyId <= kLastKeyId; ++keyId) {
        for (int channel = 0; channel < 3; ++channel) {
            const int value = profile.keyColor[keyId][channel];
            if (value < 0 || value > 255) {
                return outside("colour of key " + std::to_string(keyId), value);
            }
        }
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int index = slot(keyId, layer);
            const std::string where = "key " + std::to_string(keyId) + " layer " + std::to_string(layer);
            const std::int32_t mode = profile.keyMode[index];
            if (mode < 0 || mode >= kModeCount) {
                return outside(where + " mode", mode);
            }
            if (profile.keyCode[index] < 0 || profile.keyCode[index] > kMaxCode) {
                return outside(where + " code", profile.keyCode[index]);
            }
            // A list keeps its limits for the mode it serves; an unused one
            // only has to be sound.
            const ScrollList& list = profile.keyList[index];
            const std::string fault = isListMode(mode) ? stepsFault(list, kindOfMode(mode), where + " list")
                                                       : listFault(list, where + " list");
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

}  // namespace talvane68::monkey
