/*
 * Checks a keyboard profile value by value and returns the first value out of range as English
 * text, or an empty string when all of them hold. profileFault goes from the language, the current
 * layer and the edited key to the three libraries and each of their entries, then to each key's
 * colour and, layer by layer, its mode, code and list. Every list goes through stepsFault, which
 * applies checkList with the role that fits the list's kind and then the step limit for that kind.
 * describe turns a violation into text that starts with where it was found.
 */
#include "ProfileValidity.h"

#include "keys/ListLimits.h"
#include "language/InterfaceLanguage.h"
#include "profile/ProfileLimits.h"
#include "xml/TextCodec.h"

namespace talvane68::monkey {

namespace {

// Violations are always described in English, whatever the profile's language, so a failing run
// reads the same every time; the UTF-16 text is converted to UTF-8 to fit std::string.
std::string describe(const LimitViolation& violation, const std::string& where) {
    return where + ": " + TextCodec::utf8FromUtf16(describeLimitViolation(violation, kEnglishCode));
}

// Macro and emulation lists get their own roles; combination lists fall to Other, the same role
// used for lists that no mode serves.
ListRole roleOf(ListKind kind) {
    return kind == ListKind::Macro ? ListRole::Macro : kind == ListKind::Emulation ? ListRole::Emulation : ListRole::Other;
}

// A key's list or a library entry: what a profile file may hold, and no more
// steps than the editor lets the kind have.
std::string stepsFault(const ScrollList& steps, ListKind kind, const std::string& where) {
    // The file limits are checked first, so a list that breaks them is reported with that message
    // rather than with a step count.
    if (const auto violation = checkList(steps, roleOf(kind))) {
        return describe(*violation, where);
    }
    // stepLimit is given the list as well as its kind, so the limit can depend on the list's
    // content; a 12-step list against a limit of 10 yields "where: 12 steps, more than 10".
    if (steps.count() > stepLimit(kind, steps)) {
        return where + ": " + std::to_string(steps.count()) + " steps, more than " +
               std::to_string(stepLimit(kind, steps));
    }
    return {};
}

// Any mode other than Combo and Macro maps to Emulation, so the caller checks isListMode first, as
// the key loop does.
ListKind kindOfMode(std::int32_t mode) {
    return mode == toInt(KeyMode::Combo)   ? ListKind::Combo
           : mode == toInt(KeyMode::Macro) ? ListKind::Macro
                                           : ListKind::Emulation;
}

}  // namespace

std::string profileFault(const KeyboardProfile& profile) {
    if (profile.language != kChineseCode && profile.language != kEnglishCode) {
        return "language is \"" + profile.language + "\"";
    }
    // Layers are half-open, 0 up to kLayerCount, while the edited key below allows kLastKeyId
    // itself.
    if (profile.currentLayer < 0 || profile.currentLayer >= kLayerCount) {
        return "current layer is " + std::to_string(profile.currentLayer);
    }
    if (profile.editKeyId < 0 || profile.editKeyId > kLastKeyId) {
        return "edited key is " + std::to_string(profile.editKeyId);
    }
    // The table lets the three libraries share one loop, each with its kind and a name for
    // messages.
    const std::tuple<const ScrollList*, ListKind, const char*> libraries[] = {
        {&profile.predefinedCombos, ListKind::Combo, "combination library"},
        {&profile.predefinedMacros, ListKind::Macro, "macro library"},
        {&profile.predefinedEmus, ListKind::Emulation, "emulation library"}};
    for (const auto& [library, kind, name] : libraries) {
        // Each library is first checked as a whole, with role Other, before its entries are
        // checked one by one.
        if (const auto violation = checkList(*library, ListRole::Other, 0, false)) {
            return describe(*violation, name);
        }
        // Entries are named by index, as in "macro library entry 2", so the message points at the
        // exact entry.
        for (int i = 0; i < library->count(); ++i) {
            const std::string fault =
                stepsFault(library->children()[i], kind, std::string(name) + " entry " + std::to_string(i));
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    for (int keyId = 0; keyId <= kLastKeyId; ++keyId) {
        // Each key has three channels; the first one outside kColourRange is reported with its
        // key.
        for (int channel = 0; channel < 3; ++channel) {
            if (!kColourRange.holds(profile.keyColor[keyId][channel])) {
                return "colour of key " + std::to_string(keyId) + " is " +
                       std::to_string(profile.keyColor[keyId][channel]);
            }
        }
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int index = slot(keyId, layer);
            const std::string where = "key " + std::to_string(keyId) + " layer " + std::to_string(layer);
            const std::int32_t mode = profile.keyMode[index];
            // Mode and code are checked before the list, so an invalid mode never reaches
            // kindOfMode.
            if (!kKeyModeRange.holds(mode) || !kKeyCodeRange.holds(profile.keyCode[index])) {
                return where + " holds mode " + std::to_string(mode) + ", code " +
                       std::to_string(profile.keyCode[index]);
            }
            // A list keeps the limits of the mode it serves; an unused one
            // only what a file may hold.
            const ScrollList& list = profile.keyList[index];
            std::string fault;
            if (isListMode(mode)) {
                fault = stepsFault(list, kindOfMode(mode), where + " list");
            } else if (const auto violation = checkList(list, ListRole::Other)) {
                fault = describe(*violation, where + " list");
            }
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

}  // namespace talvane68::monkey
