/*
 * Builds a layout sheet from a keyboard profile: key caps placed relative to the picture's
 * top-left corner, each key's assignment on every shown layer, and a legend of combinations,
 * macros and emulations. One LegendBuilder, shared by all keys and layers of a build, merges keys
 * with equal mode and list into one entry and names it from the matching library or with a
 * numbered mode name. Key 69 has no cap, so its assignments become a separate line, and usedByText
 * turns an entry's keys back into names.
 */
#include "layout/LayoutSheet.h"

#include <algorithm>

#include "language/InterfaceLanguage.h"
#include "profile/AssignmentText.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

// The key without a place on the picture.
constexpr int kUnpicturedKey = 69;

// Any mode other than Combo and Macro, out-of-range values included, falls back to the emulation
// library.
const ScrollList& libraryOf(const KeyboardProfile& profile, std::int32_t mode) {
    switch (static_cast<KeyMode>(mode)) {
        case KeyMode::Combo:
            return profile.predefinedCombos;
        case KeyMode::Macro:
            return profile.predefinedMacros;
        default:
            break;
    }
    return profile.predefinedEmus;
}

std::u16string modeName(const KeyboardProfile& profile, std::int32_t mode, std::string_view language) {
    const ModeNames& names =
        languageOf(language) == Language::Chinese ? profile.modeNamesZh : profile.modeNamesEn;
    // A mode outside the names table gives an empty name, so an unnamed entry then reads as just "
    // 1".
    return mode >= 0 && mode < static_cast<std::int32_t>(names.size()) ? names[mode] : std::u16string();
}

// The steps of a combination as they read on a key cap: "Left CONTROL+C".
std::u16string comboText(const ScrollList& list) {
    std::u16string text;
    for (const std::u16string& item : list.items()) {
        // A separator goes before every item but the first; an empty list gives an empty text.
        if (!text.empty()) {
            text += u"+";
        }
        text += item;
    }
    return text;
}

class LegendBuilder {
public:
    LegendBuilder(const KeyboardProfile& profile, std::string_view language,
                  std::vector<SheetLegendEntry>& legend)
        : m_profile(profile), m_language(language), m_legend(legend) {}

    // The entry for the key's list on the layer, made on first use.
    int entryFor(int layer, int keyId) {
        const int at = slot(keyId, layer);
        const std::int32_t mode = m_profile.keyMode[at];
        const ScrollList& list = m_profile.keyList[at];
        for (std::size_t i = 0; i < m_legend.size(); ++i) {
            // Entries match by mode and by equals, which ignores view fields and children, so two
            // keys with the same steps share one entry.
            if (m_legend[i].mode == mode && m_lists[i]->equals(list)) {
                m_legend[i].usedBy.emplace_back(layer, keyId);
                return static_cast<int>(i);
            }
        }
        SheetLegendEntry entry;
        entry.mode = mode;
        entry.name = libraryName(mode, list);
        entry.text = TextCodec::utf16FromUtf8(formatAssignment(m_profile, mode, 0, list));
        entry.usedBy.emplace_back(layer, keyId);
        m_legend.push_back(std::move(entry));
        // m_lists holds pointers into profile.keyList, index-aligned with m_legend, so the profile
        // must not change while the builder is used.
        m_lists.push_back(&list);
        return static_cast<int>(m_legend.size()) - 1;
    }

private:
    std::u16string libraryName(std::int32_t mode, const ScrollList& list) {
        const ScrollList& library = libraryOf(m_profile, mode);
        for (int i = 0; i < library.count(); ++i) {
            // A library entry with an empty name is skipped, so the search goes on to later equal
            // entries before falling back to a number.
            if (library.children()[i].equals(list) && !library.items()[i].empty()) {
                return library.items()[i];
            }
        }
        // Numbered by mode, in the order of first use.
        const int number = ++m_unnamed[mode];
        return modeName(m_profile, mode, m_language) + u" " +
               TextCodec::utf16FromUtf8(std::to_string(number));
    }

    const KeyboardProfile& m_profile;
    std::string_view m_language;
    std::vector<SheetLegendEntry>& m_legend;
    std::vector<const ScrollList*> m_lists;  // the list of each entry
    std::array<int, kModeCount> m_unnamed{};
};

SheetAssignment assignmentOf(const KeyboardProfile& profile, int layer, int keyId, LegendBuilder& legend) {
    SheetAssignment shown;
    shown.layer = layer;
    const int at = slot(keyId, layer);
    shown.mode = profile.keyMode[at];
    // Combinations show their steps on the cap plus a legend reference, macros and emulations only
    // the reference, and every other set mode the caption of the key's code.
    switch (static_cast<KeyMode>(shown.mode)) {
        case KeyMode::NotSet:
            break;
        case KeyMode::Combo:
            shown.legendEntry = legend.entryFor(layer, keyId);
            shown.text = comboText(profile.keyList[at]);
            break;
        case KeyMode::Macro:
        case KeyMode::Emulation:
            shown.legendEntry = legend.entryFor(layer, keyId);
            break;
        default:
            shown.text = profile.codeCaption(profile.keyCode[at]);
            break;
    }
    return shown;
}

}  // namespace

// Both layers list the first layer before the Fn layer, and that order drives the keys' layer
// entries and the legend numbering.
std::vector<int> layersOf(SheetLayers layers) {
    switch (layers) {
        case SheetLayers::First:
            return {0};
        case SheetLayers::Fn:
            return {1};
        case SheetLayers::Both:
            break;
    }
    return {0, 1};
}

std::u16string layerName(int layer, std::string_view language) {
    return layer == 0 ? Bilingual{u"首层", u"first layer"}.in(language)
                      : Bilingual{u"Fn层", u"Fn layer"}.in(language);
}

LayoutSheet buildLayoutSheet(const KeyboardProfile& profile, SheetLayers layers, std::string_view language) {
    LayoutSheet sheet;
    sheet.language = std::string(language);
    sheet.layers = layers;
    const std::vector<int> shown = layersOf(layers);
    switch (layers) {
        case SheetLayers::First:
            sheet.title = Bilingual{u"键盘布局：首层", u"Keyboard layout: first layer"}.in(language);
            break;
        case SheetLayers::Fn:
            sheet.title = Bilingual{u"键盘布局：Fn层", u"Keyboard layout: Fn layer"}.in(language);
            break;
        case SheetLayers::Both:
            sheet.title =
                Bilingual{u"键盘布局：首层和Fn层", u"Keyboard layout: first layer and Fn layer"}.in(language);
            sheet.layerNote = Bilingual{u"每个键上面一行为首层，下面一行（蓝色）为Fn层。",
                                        u"On each key the upper text is the first layer, the lower (blue) "
                                        u"text the Fn layer."}
                                  .in(language);
            break;
    }
    sheet.legendHeading =
        Bilingual{u"组合键、宏定义和模拟击键", u"Combinations, macros and emulations"}.in(language);

    LegendBuilder legend(profile, language, sheet.legend);
    const auto caps = mainWindowKeyCaps();
    // Left and top start from the first cap's corner so the minimum is taken over the caps
    // themselves; subtracting them later puts the top-left corner at 0,0.
    int left = caps.front().rect.left;
    int top = caps.front().rect.top;
    int right = 0;
    int bottom = 0;
    for (const KeyCap& cap : caps) {
        left = std::min(left, cap.rect.left);
        top = std::min(top, cap.rect.top);
        right = std::max(right, cap.rect.right);
        bottom = std::max(bottom, cap.rect.bottom);
    }
    sheet.keyboardWidth = right - left;
    sheet.keyboardHeight = bottom - top;
    for (const KeyCap& cap : caps) {
        SheetKey key;
        key.keyId = cap.keyId;
        key.place = {cap.rect.left - left, cap.rect.top - top, cap.rect.right - left, cap.rect.bottom - top};
        key.name = cap.name;
        key.colour = profile.keyColor[cap.keyId];
        sheet.keys.push_back(std::move(key));
    }
    // Layer by layer in key id order, so the legend's numbers follow the
    // keyboard.
    for (const int layer : shown) {
        for (SheetKey& key : sheet.keys) {
            key.layers.push_back(assignmentOf(profile, layer, key.keyId, legend));
        }
    }
    // The key without a place on the picture, when it does anything.
    std::u16string unpictured;
    bool assigned = false;
    for (const int layer : shown) {
        const SheetAssignment a = assignmentOf(profile, layer, kUnpicturedKey, legend);
        // Key 69 is listed only when some shown layer assigns it, yet its text is built for every
        // shown layer.
        assigned = assigned || a.mode != toInt(KeyMode::NotSet);
        // Legend-backed assignments show the entry's name; others use the formatted key
        // assignment.
        const std::u16string text =
            a.legendEntry >= 0
                ? sheet.legend[a.legendEntry].name
                : TextCodec::utf16FromUtf8(formatKeyAssignment(profile, layer, kUnpicturedKey));
        unpictured += (unpictured.empty() ? u"" : Bilingual{u"；", u"; "}.in(language)) +
                      layerName(layer, language) + Bilingual{u"：", u": "}.in(language) + text;
    }
    if (assigned) {
        sheet.unpicturedKeys =
            Bilingual{u"键 69（图中没有）— ", u"Key 69 (not on the picture) — "}.in(language) + unpictured;
    }
    return sheet;
}

std::u16string usedByText(const LayoutSheet& sheet, const SheetLegendEntry& entry) {
    std::u16string text;
    for (const auto& [layer, keyId] : entry.usedBy) {
        // Key 69 has no cap to take a name from, so it is named by its number; any other key id
        // not on the sheet gets an empty name.
        std::u16string name = keyId == kUnpicturedKey ? u"69" : u"";
        for (const SheetKey& key : sheet.keys) {
            if (key.keyId == keyId) {
                name = key.name;
            }
        }
        if (!text.empty()) {
            text += u", ";
        }
        // Example: "Ctrl (first layer), Ctrl (Fn layer)" when one entry is used by the same key on
        // both layers.
        text += name + u" (" + layerName(layer, sheet.language) + u")";
    }
    return text;
}

}  // namespace talvane68
