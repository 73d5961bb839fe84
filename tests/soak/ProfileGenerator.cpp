/*
 * Builds random profiles for soak tests from a seed and compares profiles field by field. All
 * randomness comes from one Dice built from the seed, drawn in a fixed order: the three libraries
 * first, then the colours, then every key on every layer. snapshot copies the fields a file
 * carries into ProfileData. fileDifference walks the libraries, then each key's colour and layers,
 * and returns the first mismatch as a readable path such as "key 5 layer 1 list.Delay: 3 vs 4".
 */
#include "ProfileGenerator.h"

#include "editing/MacroSettings.h"
#include "keys/ListLimits.h"
#include "keys/StepTexts.h"

namespace talvane68::soak {

namespace {

// Codes the function pages offer for each code mode.
std::vector<int> codesOfMode(KeyMode mode) {
    // The code lists per mode. 160 belongs to Single and 199 to Mouse, and the Function list skips
    // 160, giving 30 codes. Any mode not listed gets an empty vector.
    std::vector<int> codes;
    auto range = [&codes](int lo, int hi) {
        for (int code = lo; code <= hi; ++code) {
            codes.push_back(code);
        }
    };
    switch (mode) {
        case KeyMode::Single:
            range(1, 74);
            range(78, 107);
            codes.push_back(160);
            break;
        case KeyMode::Multimedia:
            range(108, 125);
            break;
        case KeyMode::Mouse:
            range(126, 134);
            codes.push_back(199);
            break;
        case KeyMode::Function:
            range(135, 159);
            range(161, 165);
            break;
        case KeyMode::Power:
            range(75, 77);
            break;
        default:
            break;
    }
    return codes;
}

class Generator {
public:
    Generator(std::uint64_t seed, const KeyboardProfile& profile) : m_dice(seed) {
        // The names are copied in keyNames' iteration order, and keyText draws from this copy.
        for (const auto& [vk, name] : profile.keyNames) {
            m_names.push_back(name);
        }
    }

    Dice& dice() { return m_dice; }

    // A step count: mostly short, sometimes long, now and then the longest.
    int length(int longest) {
        // There is a 5% chance of the longest length. Otherwise, 80% of draws fall in 0..min(8,
        // longest) and the rest in 0..longest. With a longest of 3, both ranges are 0..3.
        if (m_dice.chance(0.05)) {
            return longest;
        }
        return m_dice.chance(0.8) ? m_dice.between(0, std::min(8, longest)) : m_dice.between(0, longest);
    }

    // A key name as the recorder writes it (press or release marks) or bare;
    // now and then a text that names no key.
    std::u16string keyText(bool marks) {
        if (m_dice.chance(0.05)) {
            return otherText();
        }
        std::u16string name = m_dice.pick(m_names);
        // With marks, 90% of names get a mark, split evenly between press and release.
        if (marks && m_dice.chance(0.9)) {
            name += m_dice.chance(0.5) ? kPressArrows : kReleaseArrows;
        }
        return name;
    }

    // Any text a file can carry: markup characters, line breaks, tabs,
    // Chinese and characters outside the basic plane. Never a delay text.
    std::u16string otherText() {
        // The alphabet has no 'm', 's' or ']', so no result can contain "ms]" and wireValue never
        // reads one as a delay.
        static const std::u16string alphabet = u"ab Z09<>&\"'\n\r\t\u4e2d\u6587\u00e9-_[";
        std::u16string text;
        const int size = m_dice.between(0, 12);
        for (int i = 0; i < size; ++i) {
            if (m_dice.chance(0.05)) {
                // This character is a surrogate pair: two char16_t in the text, but one step of
                // size.
                text += u"\U0001F600";
                continue;
            }
            text += alphabet[static_cast<std::size_t>(m_dice.between(0, static_cast<int>(alphabet.size()) - 1))];
        }
        return text;
    }

    // View fields inside the list; the size of view a window gives it, or
    // one of those the windows use.
    void view(ScrollList& list, std::int32_t sizeOfView = 0) {
        static const std::vector<int> sizes{5, 6, 7, 9};
        // A given positive size wins over a random pick from the sizes the windows use.
        list.SizeOfView = sizeOfView > 0 ? sizeOfView : m_dice.pick(sizes);
        // ViewStartAt always indexes an existing item, or is 0 for an empty list. CursorPos stays
        // within 0..SizeOfView-1.
        list.ViewStartAt = list.empty() ? 0 : m_dice.between(0, list.count() - 1);
        list.CursorPos = m_dice.between(0, list.SizeOfView - 1);
    }

    void add(ScrollList& list, std::u16string text) {
        // Children take the parent's view size. 2% of them get one stray item, which files must
        // keep even though nothing reads it.
        ScrollList child(list.SizeOfView);
        if (m_dice.chance(0.02)) {
            // Children of steps are kept by files but never used.
            child.appendItem(otherText(), ScrollList());
        }
        list.appendItem(std::move(text), std::move(child));
    }

    ScrollList combo() {
        ScrollList list(kComboViewSize);
        const int n = length(kComboKeyLimit);
        for (int i = 0; i < n; ++i) {
            add(list, keyText(false));
        }
        leftoverSettings(list);
        view(list);
        return list;
    }

    ScrollList emulation() {
        ScrollList list(kEmulationViewSize);
        const int n = length(kEmulationKeyLimit);
        for (int i = 0; i < n; ++i) {
            add(list, keyText(false));
        }
        leftoverSettings(list);
        list.Delay = m_dice.between(0, kMaxEmulationDelay);
        view(list);
        return list;
    }

    ScrollList macro() {
        ScrollList list(kMacroViewSize);
        // 40% of macros use a fixed interval. That choice sets both the delay range and the step
        // limit below.
        list.IsAutoInterval = m_dice.chance(0.4);
        list.PlayMode = m_dice.between(0, 2);
        list.Cycles = m_dice.between(kMinRepeatCount, kMaxRepeatCount);
        list.Delay = list.IsAutoInterval ? m_dice.between(0, kMaxInterval) : m_dice.between(0, kMaxStepDelay);
        const int n = length(list.IsAutoInterval ? kMacroLimitFixedInterval : kMacroLimitRecordedDelays);
        for (int i = 0; i < n; ++i) {
            // Recorded lists put a key at even indexes and a delay text at odd ones, the layout
            // keptByKeyboard pairs up. With a fixed interval, every step is a key.
            const bool delayStep = !list.IsAutoInterval && i % 2 == 1;
            add(list, delayStep ? delayText(m_dice.between(0, kMaxStepDelay)) : keyText(true));
        }
        view(list);
        return list;
    }

    ScrollList anyList() {
        switch (m_dice.between(0, 2)) {
            case 0:
                return combo();
            case 1:
                return macro();
            default:
                return emulation();
        }
    }

    // A library: named entries, each holding its list as the child.
    ScrollList library(std::int32_t sizeOfView, ScrollList (Generator::*make)()) {
        ScrollList library(sizeOfView);
        const int n = m_dice.between(0, 6);
        for (int i = 0; i < n; ++i) {
            // 70% of entries are named "Entry 1", "Entry 2" and so on by position. The rest get
            // arbitrary text.
            std::u16string name = m_dice.chance(0.7) ? u"Entry " + decimalText(i + 1) : otherText();
            // The member pointer decides what kind of list each entry holds as its child.
            library.appendItem(std::move(name), (this->*make)());
        }
        view(library, sizeOfView);
        return library;
    }

private:
    // Settings a combination or emulation carries but does not use.
    void leftoverSettings(ScrollList& list) {
        // 30% of combinations and emulations carry settings they never use. Rule 6 says these do
        // not travel, but files still keep them.
        if (m_dice.chance(0.3)) {
            list.Cycles = m_dice.between(1, 255);
            list.PlayMode = m_dice.between(0, 2);
            list.IsAutoInterval = m_dice.chance(0.5);
            list.Delay = m_dice.between(0, 60000);
        }
    }

    Dice m_dice;
    std::vector<std::u16string> m_names;
};

std::string text8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string listDifference(const ScrollList& a, const ScrollList& b, const std::string& where) {
    // Fields are widened to long so that int and bool can share one helper. An equal pair gives an
    // empty string.
    auto field = [&where](const char* name, long x, long y) {
        return x == y ? std::string() : where + "." + name + ": " + std::to_string(x) + " vs " + std::to_string(y);
    };
    // The first differing field in this order wins. Count comes before the items, so the loop
    // below only reaches items once both lists have equal counts.
    for (const std::string& d :
         {field("SizeOfView", a.SizeOfView, b.SizeOfView), field("ViewStartAt", a.ViewStartAt, b.ViewStartAt),
          field("CursorPos", a.CursorPos, b.CursorPos), field("Cycles", a.Cycles, b.Cycles),
          field("IsAutoInterval", a.IsAutoInterval, b.IsAutoInterval), field("Delay", a.Delay, b.Delay),
          field("PlayMode", a.PlayMode, b.PlayMode), field("count", a.count(), b.count())}) {
        if (!d.empty()) {
            return d;
        }
    }
    for (int i = 0; i < a.count(); ++i) {
        const std::string item = where + "[" + std::to_string(i) + "]";
        if (a.items()[i] != b.items()[i]) {
            return item + ": \"" + text8(a.items()[i]) + "\" vs \"" + text8(b.items()[i]) + "\"";
        }
        // Children are compared recursively, with ".child" added to the path.
        const std::string child = listDifference(a.children()[i], b.children()[i], item + ".child");
        if (!child.empty()) {
            return child;
        }
    }
    return {};
}

}  // namespace

void generateProfile(std::uint64_t seed, KeyboardProfile& profile) {
    Generator gen(seed, profile);
    Dice& dice = gen.dice();
    // The libraries are drawn before the colours and keys, which fixes the order of every draw
    // that follows.
    profile.predefinedMacros = gen.library(kMacroViewSize, &Generator::macro);
    profile.predefinedCombos = gen.library(kComboViewSize, &Generator::combo);
    profile.predefinedEmus = gen.library(kEmulationViewSize, &Generator::emulation);
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        for (int& channel : profile.keyColor[keyId]) {
            // Every channel of each key's colour row is drawn from 0..255.
            channel = dice.between(0, 255);
        }
    }
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int index = slot(keyId, layer);
            // Draws 0..8 and casts it to KeyMode, so every value in that range appears as a mode.
            const auto mode = static_cast<KeyMode>(dice.between(0, 8));
            profile.keyMode[index] = toInt(mode);
            // What the mode does not use keeps whatever it held before.
            profile.keyCode[index] = dice.chance(0.5) ? 0 : dice.between(0, 255);
            // Half of the lists are empty, and the other half are a random kind unrelated to the
            // key's mode.
            profile.keyList[index] = dice.chance(0.5) ? ScrollList(kMacroViewSize) : gen.anyList();
            switch (mode) {
                case KeyMode::NotSet:
                    break;
                case KeyMode::Combo:
                    profile.keyList[index] = gen.combo();
                    break;
                case KeyMode::Macro:
                    profile.keyList[index] = gen.macro();
                    break;
                case KeyMode::Emulation:
                    profile.keyList[index] = gen.emulation();
                    break;
                default:
                    // Now and then a code of another mode, as a file may hold.
                    profile.keyCode[index] = dice.chance(0.1) ? dice.between(0, 255) : dice.pick(codesOfMode(mode));
                    break;
            }
        }
    }
}

// Copies only the library, colour, mode, code and list fields that fileDifference compares.
ProfileData snapshot(const KeyboardProfile& profile) {
    ProfileData data;
    data.predefinedMacros = profile.predefinedMacros;
    data.predefinedCombos = profile.predefinedCombos;
    data.predefinedEmus = profile.predefinedEmus;
    data.keyColor = profile.keyColor;
    data.keyMode = profile.keyMode;
    data.keyCode = profile.keyCode;
    data.keyList = profile.keyList;
    return data;
}

std::string fileDifference(const ProfileData& expected, const ProfileData& actual) {
    const std::pair<const char*, const ScrollList*> libraries[] = {
        {"predefinedMacros", &expected.predefinedMacros},
        {"predefinedCombos", &expected.predefinedCombos},
        {"predefinedEmus", &expected.predefinedEmus}};
    const ScrollList* actualLibraries[] = {&actual.predefinedMacros, &actual.predefinedCombos,
                                           &actual.predefinedEmus};
    // The expected and actual libraries are paired by position, and each difference is labelled
    // with the library's field name.
    for (int i = 0; i < 3; ++i) {
        const std::string d = listDifference(*libraries[i].second, *actualLibraries[i], libraries[i].first);
        if (!d.empty()) {
            return d;
        }
    }
    // Per key, the colour is checked before that key's layers, and mode and code are checked
    // before the list.
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        if (expected.keyColor[keyId] != actual.keyColor[keyId]) {
            return "colour of key " + std::to_string(keyId);
        }
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int index = slot(keyId, layer);
            const std::string where = "key " + std::to_string(keyId) + " layer " + std::to_string(layer);
            if (expected.keyMode[index] != actual.keyMode[index]) {
                return where + " mode";
            }
            if (expected.keyCode[index] != actual.keyCode[index]) {
                return where + " code";
            }
            const std::string d = listDifference(expected.keyList[index], actual.keyList[index], where + " list");
            if (!d.empty()) {
                return d;
            }
        }
    }
    return {};
}

}  // namespace talvane68::soak
