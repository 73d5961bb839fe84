/*
 * Turns the loss rules of KeyboardKeeps.h into code. keptByKeyboard predicts what a written key
 * becomes after a round trip, and asReadBack extracts the same fields from a profile read back
 * from the device. readBackDifference runs both over every layer and key, then optionally over the
 * colours, and reports the first mismatch. wireValue converts a list step's text into the number
 * it travels as, and codeKey gives the mode a code returns in. unsettledKeys finds the single-step
 * combinations that a diff never reports as equal.
 */
#include "KeyboardKeeps.h"

#include <algorithm>

#include "keys/StepTexts.h"

namespace talvane68::soak {

namespace {

constexpr int kByte = 0xFF;
constexpr int kWord = 0xFFFF;
// The code that travels as kDoubleClickWire twice.
constexpr int kDoubleClick = 199;
constexpr int kDoubleClickWire = 0x82;

// Rule 1: the mode a code comes back in.
KeptKey codeKey(int code) {
    KeptKey key;
    key.code = code;
    // The ranges are tested in order. For example, 112 gives Multimedia and 76 gives Power, while
    // 160 is excluded from the function range, matches nothing else and falls to Single.
    if (code >= 108 && code <= 125) {
        key.mode = toInt(KeyMode::Multimedia);
    } else if (code >= 126 && code <= 134) {
        key.mode = toInt(KeyMode::Mouse);
    } else if (code >= 135 && code <= 165 && code != 160) {
        key.mode = toInt(KeyMode::Function);
    } else if (code >= 75 && code <= 77) {
        key.mode = toInt(KeyMode::Power);
    } else {
        key.mode = toInt(KeyMode::Single);
    }
    return key;
}

// Rule 3: the number a step travels as. A delay step "[N ms]" is N (at most
// 65535), a key name (marks or not) its code, anything else 0.
int wireValue(const KeyboardProfile& profile, const std::u16string& text) {
    // Any text containing "ms]" is taken as a delay step and parsed from its second character on,
    // past the bracket. "[5 ms]" gives 5, and "[70000 ms]" is clamped to 65535.
    if (text.find(u"ms]") != std::u16string::npos) {
        return static_cast<int>(std::clamp<std::int64_t>(readDecimal(std::u16string_view(text).substr(1)), 0, kWord));
    }
    // A text that names no key gives a negative vk and travels as 0. A known name such as "A"
    // gives its table code, 43.
    const std::int32_t vk = virtualKeyOfText(profile.keyNames, text);
    return vk < 0 ? 0 : tableEntry(profile.vkToCode, vk);
}

std::u16string captionOf(const KeyboardProfile& profile, int wire) {
    // Only the low byte travels, so only the low byte is looked up.
    return profile.codeCaption(wire & kByte);
}

}  // namespace

KeptKey keptByKeyboard(const KeyboardProfile& written, int layer, int keyId) {
    // One index addresses keyMode, keyCode and keyList alike for this key and layer.
    const int index = slot(keyId, layer);
    const std::int32_t mode = written.keyMode[index];
    const ScrollList& list = written.keyList[index];
    const auto& items = list.items();
    KeptKey key;
    // A NotSet or negative mode yields the all-zero KeptKey.
    if (mode <= toInt(KeyMode::NotSet)) {
        return key;
    }
    if (!isListMode(mode)) {
        // 199 is tested before masking because it returns as Mouse 199 whatever code mode it was
        // written in.
        if (written.keyCode[index] == kDoubleClick) {
            return KeptKey{.mode = toInt(KeyMode::Mouse), .code = kDoubleClick};
        }
        // The code is masked to one byte before the range test, so 300 comes back as 44.
        return codeKey(written.keyCode[index] & kByte);
    }
    if (mode == toInt(KeyMode::Combo)) {
        std::vector<int> codes;
        for (const auto& item : items) {
            // A step that names no key becomes 0 here, and is later captioned "-- --".
            codes.push_back(wireValue(written, item) & kByte);
        }
        if (codes.empty()) {
            return key;
        }
        if (codes.size() == 1) {
            return codeKey(codes[0]);
        }
        // The two wire bytes of the double click are reassembled into Mouse 199.
        if (codes.size() == 2 && codes[0] == kDoubleClickWire && codes[1] == kDoubleClickWire) {
            return KeptKey{.mode = toInt(KeyMode::Mouse), .code = kDoubleClick};
        }
        key.mode = mode;
        for (int code : codes) {
            // Captions are rebuilt from codes, so marks disappear and names that share a code
            // collapse into one caption.
            key.steps.push_back(written.codeCaption(code));
        }
        return key;
    }
    if (mode == toInt(KeyMode::Emulation)) {
        if (items.empty()) {
            return key;
        }
        key.mode = mode;
        // The delay keeps 16 bits, so 70000 becomes 4464.
        key.delay = list.Delay & kWord;
        for (const auto& item : items) {
            key.steps.push_back(captionOf(written, wireValue(written, item)));
        }
        return key;
    }
    // Macro (rule 5).
    const bool recorded = !list.IsAutoInterval;
    // Recorded lists alternate event, delay, event, and so on. Four items give (4+1)/2 = 2 events,
    // dropping the trailing delay, and three items also give 2 events.
    const std::size_t events = recorded ? (items.size() + 1) / 2 : items.size();
    if (events == 0) {
        return key;
    }
    key.mode = mode;
    key.playMode = list.PlayMode;
    // Cycles count only in play mode 0, and the interval only with a fixed interval (rule 5).
    // Otherwise both stay 0, matching asReadBack.
    key.cycles = list.PlayMode == 0 ? list.Cycles & kByte : 0;
    key.fixedInterval = list.IsAutoInterval;
    key.delay = list.IsAutoInterval ? list.Delay & kWord : 0;
    for (std::size_t i = 0; i < events; ++i) {
        if (recorded && i > 0) {
            // The delay before event i is item 2i-1. It is re-rendered through delayText so its
            // wording matches the read-back steps.
            key.steps.push_back(delayText(wireValue(written, items[2 * i - 1]) & kWord));
        }
        key.steps.push_back(captionOf(written, wireValue(written, items[recorded ? 2 * i : i])));
    }
    return key;
}

KeptKey asReadBack(const KeyboardProfile& read, int layer, int keyId) {
    const int index = slot(keyId, layer);
    const ScrollList& list = read.keyList[index];
    KeptKey key;
    // A negative mode read back is treated as 0.
    key.mode = std::max(read.keyMode[index], 0);
    if (key.mode == toInt(KeyMode::NotSet)) {
        return key;
    }
    if (!isListMode(key.mode)) {
        key.code = read.keyCode[index];
        return key;
    }
    // The steps are taken as they were read, so they match the prediction only when the read
    // produces the same captions.
    key.steps = list.items();
    if (key.mode == toInt(KeyMode::Emulation)) {
        key.delay = list.Delay;
    } else if (key.mode == toInt(KeyMode::Macro)) {
        key.playMode = list.PlayMode;
        key.cycles = list.PlayMode == 0 ? list.Cycles : 0;
        key.fixedInterval = list.IsAutoInterval;
        key.delay = list.IsAutoInterval ? list.Delay : 0;
    }
    return key;
}

// Unlike the read prediction, this checks the unmasked wire value, so only a single step whose
// value is exactly 199 counts.
std::vector<std::pair<int, int>> unsettledKeys(const KeyboardProfile& written) {
    std::vector<std::pair<int, int>> keys;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            const int index = slot(keyId, layer);
            const auto& items = written.keyList[index].items();
            if (written.keyMode[index] == toInt(KeyMode::Combo) && items.size() == 1 &&
                wireValue(written, items[0]) == kDoubleClick) {
                keys.emplace_back(layer, keyId);
            }
        }
    }
    return keys;
}

std::string describe(const KeptKey& key) {
    std::string text = "mode " + std::to_string(key.mode) + " code " + std::to_string(key.code) + " play " +
                       std::to_string(key.playMode) + " cycles " + std::to_string(key.cycles) +
                       (key.fixedInterval ? " fixed " : " recorded ") + std::to_string(key.delay) + " [";
    for (const auto& step : key.steps) {
        for (char16_t c : step) {
            // Non-ASCII characters print as '?' so the failure message stays readable.
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        text += "|";
    }
    return text + "]";
}

std::string readBackDifference(const KeyboardProfile& written, const KeyboardProfile& read, bool withColours) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
            const KeptKey expected = keptByKeyboard(written, layer, keyId);
            const KeptKey actual = asReadBack(read, layer, keyId);
            // The defaulted == compares every field, steps included.
            if (!(expected == actual)) {
                return "layer " + std::to_string(layer) + " key " + std::to_string(keyId) +
                       ": expected " + describe(expected) + ", read " + describe(actual);
            }
        }
    }
    // With withColours false, the loop condition fails at once and no colour is compared.
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId && withColours; ++keyId) {
        if (written.keyColor[keyId] != read.keyColor[keyId]) {
            return "colour of key " + std::to_string(keyId);
        }
    }
    return {};
}

}  // namespace talvane68::soak
