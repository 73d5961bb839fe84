/*
 * Checks the Bilingual text pair and otherLanguage against two exact codes, an unknown code, an
 * empty code and a code in the wrong case.
 */
#include <gtest/gtest.h>

#include "language/InterfaceLanguage.h"

using namespace talvane68;

TEST(InterfaceLanguage, PicksTextsAndSwitchesForEveryCode) {
    constexpr Bilingual kText{u"取消", u"Cancel"};
    const struct {
        const char* code;
        const char16_t* in;
        const char16_t* onlyIn;  // nullptr: nothing shown
        const char* other;
    } cases[] = {
        {"zh-CN", u"取消", u"取消", "en-US"},   {"en-US", u"Cancel", u"Cancel", "zh-CN"},
        {"de-DE", u"Cancel", nullptr, "zh-CN"}, {"", u"Cancel", nullptr, "zh-CN"},
        {"zh-cn", u"Cancel", nullptr, "zh-CN"},  // codes match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::u16string_view(kText.in(c.code)), c.in);
        // onlyIn gives a text only for the two exactly matched codes and nullptr otherwise, while
        // in falls back to the English text.
        if (c.onlyIn == nullptr) {
            EXPECT_EQ(kText.onlyIn(c.code), nullptr);
        } else {
            EXPECT_EQ(std::u16string_view(kText.onlyIn(c.code)), c.onlyIn);
        }
        // Every code except zh-CN switches to zh-CN.
        EXPECT_EQ(otherLanguage(c.code), c.other);
    }
}
