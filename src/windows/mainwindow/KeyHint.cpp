/*
 * Builds the text that tells a key's assignment from the profile's tables, which are indexed by
 * slot(keyId, layer), with layer 0 the first layer and 1 the Fn layer. keySummary gives one
 * layer's value, keyHintText puts both layers on two lines, and keyDescription joins each layer's
 * mode caption and summary on one line. The last two return an empty string when the profile's
 * language lacks either label.
 */
#include "mainwindow/KeyHint.h"

#include "language/InterfaceLanguage.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {

namespace {

constexpr int kNotSet = toInt(KeyMode::NotSet);
constexpr int kCombo = toInt(KeyMode::Combo);
constexpr int kMacro = toInt(KeyMode::Macro);
constexpr int kEmulation = toInt(KeyMode::Emulation);

std::u16string layerValue(const KeyboardProfile& profile, int keyId, int layer) {
    const int mode = profile.keyMode[slot(keyId, layer)];
    // Not-set and macro keys show only their mode's caption; every other mode shows its summary.
    if (mode == kNotSet || mode == kMacro) {
        return profile.modeCaption(mode);
    }
    return keySummary(profile, keyId, layer);
}

}  // namespace

std::u16string keySummary(const KeyboardProfile& profile, int keyId, int layer) {
    const int entry = slot(keyId, layer);
    const int mode = profile.keyMode[entry];
    // Combination and emulation keys list their keyList items joined by " | ", so the items "Ctrl"
    // and "C" give "Ctrl | C"; an empty list gives an empty string.
    if (mode == kCombo || mode == kEmulation) {
        const auto& items = profile.keyList[entry].items();
        std::u16string joined;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                joined += u" | ";
            }
            joined += items[i];
        }
        return joined;
    }
    if (mode <= kNotSet || mode == kMacro) {
        return {};
    }
    return profile.codeCaption(profile.keyCode[entry]);
}

std::u16string keyHintText(const KeyboardProfile& profile, int keyId) {
    const char16_t* first = Bilingual{u"首层：", u"First Layer: "}.onlyIn(profile.language);
    const char16_t* fn = Bilingual{u"Fn层：", u"Fn Layer: "}.onlyIn(profile.language);
    if (first == nullptr || fn == nullptr) {
        return {};
    }
    return first + layerValue(profile, keyId, 0) + u"\r\n" + fn + layerValue(profile, keyId, 1);
}

std::u16string keyDescription(const KeyboardProfile& profile, int keyId) {
    const char16_t* first = Bilingual{u"首层：", u"First layer: "}.onlyIn(profile.language);
    const char16_t* fn = Bilingual{u"；Fn层：", u"; Fn layer: "}.onlyIn(profile.language);
    if (first == nullptr || fn == nullptr) {
        return {};
    }
    auto layerText = [&](int layer) {
        std::u16string text = profile.modeCaption(profile.keyMode[slot(keyId, layer)]);
        // The summary follows a space only when there is one, so a not-set key gives just its
        // caption.
        if (const std::u16string summary = keySummary(profile, keyId, layer); !summary.empty()) {
            text += u' ' + summary;
        }
        return text;
    };
    return first + layerText(0) + fn + layerText(1);
}

}  // namespace talvane68
