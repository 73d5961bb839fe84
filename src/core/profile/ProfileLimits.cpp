/*
 * Checks a list against the shared limits and reports the first value outside them, then names
 * that value as the file writes it and words it in Chinese or English. checkList runs its checks
 * in a fixed order: depth, item count, settings, delay steps, then children. It stops at the first
 * violation. Children are checked in the Other role, so only their depth and item count can fail.
 */
#include "profile/ProfileLimits.h"

#include "language/InterfaceLanguage.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

using What = LimitViolation::What;

// Builds a violation only when value falls outside range; item stays 0 for checks that concern no
// particular step.
std::optional<LimitViolation> outside(What what, std::int64_t value, ValueRange range, std::size_t item = 0) {
    if (range.holds(value)) {
        return std::nullopt;
    }
    return LimitViolation{what, value, range, item};
}

// The number of a delay step as the editor writes it, "[N ms]"; nullopt for
// any other text.
std::optional<std::int64_t> delayStepValue(const std::u16string& text) {
    constexpr std::u16string_view kEnd = u" ms]";
    // At least one character must sit between "[" and " ms]", so text of fewer than six characters
    // is refused here: "[ ms]" fails, "[250 ms]" goes on.
    if (text.size() < 2 + kEnd.size() || text.front() != u'[' || !std::u16string_view(text).ends_with(kEnd)) {
        return std::nullopt;
    }
    // The text between "[" and " ms]": for "[250 ms]" that is "250".
    std::u16string_view digits = std::u16string_view(text).substr(1, text.size() - 1 - kEnd.size());
    const bool negative = !digits.empty() && digits.front() == u'-';
    if (negative) {
        digits.remove_prefix(1);
    }
    // Twelve digits at most keep value below 10^12, far inside int64, while a delay too large for
    // the keyboard still parses and is reported rather than passed over as plain text.
    if (digits.empty() || digits.size() > 12) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    // A minus sign is accepted so that "[-5 ms]" is reported as below 0 instead of being taken for
    // some other step.
    return negative ? -value : value;
}

std::u16string number(std::int64_t value) {
    return TextCodec::utf16FromUtf8(std::to_string(value));
}

}  // namespace

std::optional<LimitViolation> checkListSettings(const ScrollList& list, ListRole role) {
    switch (role) {
        case ListRole::Other:
            break;
        case ListRole::Macro:
            if (auto v = outside(What::PlayMode, list.PlayMode, kPlayModeRange)) {
                return v;
            }
            // The repeat count is sent only for a macro played a number of
            // times, the interval only when it is fixed.
            if (list.PlayMode == 0) {
                if (auto v = outside(What::Cycles, list.Cycles, kCyclesRange)) {
                    return v;
                }
            }
            if (list.IsAutoInterval) {
                return outside(What::FixedInterval, list.Delay, kMacroDelayRange);
            }
            break;
        case ListRole::Emulation:
            return outside(What::EmulationDelay, list.Delay, kEmulationDelayRange);
    }
    return std::nullopt;
}

std::optional<LimitViolation> checkListStep(const ScrollList& list, ListRole role, const std::u16string& text,
                                            std::size_t item) {
    // Only a macro whose IsAutoInterval is false has its items read as delays; any item text that
    // is not "[N ms]" passes.
    if (role != ListRole::Macro || list.IsAutoInterval) {
        return std::nullopt;
    }
    if (const auto delay = delayStepValue(text)) {
        return outside(What::DelayStep, *delay, kMacroDelayRange, item);
    }
    return std::nullopt;
}

std::optional<LimitViolation> checkList(const ScrollList& list, ListRole role, int depth, bool withChildren) {
    // With kMaxListDepth 16, lists may nest from depth 0 down to depth 15; a list reached at depth
    // 16 is refused whatever it holds.
    if (depth >= kMaxListDepth) {
        return LimitViolation{What::Depth, depth, {0, kMaxListDepth}, 0};
    }
    if (auto v = outside(What::ItemCount, static_cast<std::int64_t>(list.items().size()), {0, kMaxListItems})) {
        return v;
    }
    if (auto v = list.empty() ? std::nullopt : checkListSettings(list, role)) {
        return v;
    }
    for (std::size_t i = 0; i < list.items().size(); ++i) {
        if (auto v = checkListStep(list, role, list.items()[i], i)) {
            return v;
        }
    }
    if (!withChildren) {
        return std::nullopt;
    }
    for (const ScrollList& child : list.children()) {
        // Children take the Other role, so their settings and steps are not checked; withChildren
        // keeps its default, so the whole subtree is walked.
        if (auto v = checkList(child, ListRole::Other, depth + 1)) {
            return v;
        }
    }
    return std::nullopt;
}

// FixedInterval and EmulationDelay share "Delay", and ColourValue always maps to "Red".
std::string_view limitAttribute(What what) {
    switch (what) {
        case What::Cycles:
            return "Cycles";
        case What::PlayMode:
            return "PlayMode";
        case What::FixedInterval:
        case What::EmulationDelay:
            return "Delay";
        case What::DelayStep:
            return "t1";
        case What::ItemCount:
            return "ID";
        case What::Depth:
            return "List";
        case What::KeyMode:
            return "Mode";
        case What::KeyCode:
            return "HWCode";
        case What::ColourValue:
            return "Red";
    }
    // Reached only for a value outside the enumerators; the view is empty.
    return {};
}

std::u16string describeLimitViolation(const LimitViolation& v, std::string_view language) {
    const auto pick = [&](const char16_t* zh, const char16_t* en) {
        return std::u16string(Bilingual{zh, en}.in(language));
    };
    const std::u16string value = number(v.value);
    const std::u16string range = number(v.range.low) + u".." + number(v.range.high);
    const std::u16string outsideRange = pick(u" 超出范围 ", u" is outside ") + range;
    switch (v.what) {
        case What::Cycles:
            return pick(u"重复次数 ", u"the repeat count ") + value + outsideRange;
        case What::PlayMode:
            return pick(u"播放方式 ", u"play mode ") + value + outsideRange;
        case What::FixedInterval:
            return pick(u"固定间隔 ", u"the fixed interval ") + value + u" ms" + outsideRange;
        case What::EmulationDelay:
            return pick(u"延时 ", u"the delay ") + value + u" ms" + outsideRange;
        case What::DelayStep:
            // The index is shown from 1: item 2 with a delay of 70000 reads "step 3, a delay of
            // 70000 ms, is outside 0..65535".
            return pick(u"第 ", u"step ") + number(static_cast<std::int64_t>(v.item) + 1) +
                   pick(u" 步的延时 ", u", a delay of ") + value + u" ms," + outsideRange;
        case What::ItemCount:
            // ItemCount and Depth show only the upper bound: 70000 items reads "70000 steps are
            // more than the 65536 a list may hold".
            return value + pick(u" 项超过了一个列表最多可容纳的 ", u" steps are more than the ") +
                   number(v.range.high) + pick(u" 项", u" a list may hold");
        case What::Depth:
            return pick(u"列表嵌套超过 ", u"lists nest deeper than ") + number(v.range.high) +
                   pick(u" 层", u" levels");
        case What::KeyMode:
            return pick(u"模式 ", u"mode ") + value + outsideRange;
        case What::KeyCode:
            return pick(u"功能码 ", u"code ") + value + outsideRange;
        case What::ColourValue:
            return pick(u"颜色值 ", u"the colour value ") + value + outsideRange;
    }
    // Reached only for a value outside the enumerators; the text is empty.
    return {};
}

}  // namespace talvane68
