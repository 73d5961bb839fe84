// What a printed layout shows, before anything is drawn: each key's short
// text per layer, the legend of combinations, macros and emulations (named
// from the libraries, else numbered), the layers chosen, and the key that
// has no place on the picture.

#include <gtest/gtest.h>

#include <memory>

#include "layout/LayoutSheet.h"
#include "profile/AssignmentText.h"
#include "xml/TextCodec.h"

namespace talvane68 {
namespace {

std::string utf8(const std::u16string& text) {
    return TextCodec::utf8FromUtf16(text);
}

class LayoutSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
    }
    void assign(int layer, int keyId, const std::string& text) {
        Assignment assignment;
        std::string error;
        ASSERT_TRUE(parseAssignment(*profile, text, assignment, error)) << error;
        assignKey(*profile, layer, keyId, assignment);
    }
    static const SheetKey& key(const LayoutSheet& sheet, int keyId) {
        for (const SheetKey& key : sheet.keys) {
            if (key.keyId == keyId) {
                return key;
            }
        }
        throw std::out_of_range("no such key");
    }
    // The cap text of a layer, or the legend name it refers to.
    static std::string shown(const LayoutSheet& sheet, int keyId, std::size_t index) {
        const SheetAssignment& a = key(sheet, keyId).layers.at(index);
        return utf8(a.legendEntry >= 0 && a.text.empty() ? sheet.legend.at(a.legendEntry).name : a.text);
    }

    std::unique_ptr<KeyboardProfile> profile;
};

TEST_F(LayoutSheetTest, EveryModeOnBothLayers) {
    assign(0, 17, "Combo Left CONTROL + C");  // Q
    assign(1, 17, "Macro times 3, recorded delays: A down, 100 ms, A up");
    assign(0, 19, "Emulation delay 30 ms: H, I");                           // E
    assign(1, 19, "Emulation delay 30 ms: H, I");                           // the same list again
    assign(0, 20, "Macro while held, fixed interval 50 ms: B down, B up");  // R
    assign(0, 21, "Mouse Mouse Key Left");                                  // T
    assign(1, 21, "Power Sleep");
    assign(0, 22, "NotSet");  // Y
    profile->keyColor[17] = {0, 160, 255};

    const LayoutSheet sheet = buildLayoutSheet(*profile, SheetLayers::Both, "en-US");
    ASSERT_EQ(sheet.keys.size(), 68u);
    EXPECT_EQ(sheet.keyboardWidth, 967);
    EXPECT_EQ(key(sheet, 1).place.left, 0);
    EXPECT_EQ(key(sheet, 17).colour, (std::array<std::int32_t, 3>{0, 160, 255}));
    EXPECT_EQ(utf8(key(sheet, 17).name), "Q");
    const struct {
        int keyId;
        std::string first;
        std::string fn;
    } expected[] = {
        {1, "ESC", "Backlight 100%"},
        {30, "DEL", "Mute"},
        {17, "Left CONTROL+C", "Macro 2"},
        {19, "Emulation 1", "Emulation 1"},
        {20, "Macro 1", "BT/USB Mode Swap"},
        {21, "Mouse Key Left", "Sleep"},
        {22, "", "Effect color"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.keyId);
        ASSERT_EQ(key(sheet, e.keyId).layers.size(), 2u);
        EXPECT_EQ(shown(sheet, e.keyId, 0), e.first);
        EXPECT_EQ(shown(sheet, e.keyId, 1), e.fn);
    }
    // The legend in order of first use (first layer, then Fn), one entry per
    // list however many keys use it.
    ASSERT_EQ(sheet.legend.size(), 4u);
    EXPECT_EQ(utf8(sheet.legend[0].name), "Combo 1");
    EXPECT_EQ(utf8(sheet.legend[0].text), "Combo Left CONTROL + C");
    EXPECT_EQ(utf8(sheet.legend[1].name), "Emulation 1");
    EXPECT_EQ(utf8(usedByText(sheet, sheet.legend[1])), "E (first layer), E (Fn layer)");
    EXPECT_EQ(utf8(sheet.legend[2].name), "Macro 1");
    EXPECT_EQ(utf8(sheet.legend[2].text), "Macro while held, fixed interval 50 ms: B down, B up");
    EXPECT_EQ(utf8(sheet.legend[3].name), "Macro 2");
    EXPECT_EQ(utf8(sheet.legend[3].text), "Macro times 3, recorded delays: A down, 100 ms, A up");
    EXPECT_EQ(utf8(usedByText(sheet, sheet.legend[3])), "Q (Fn layer)");
    EXPECT_EQ(utf8(sheet.unpicturedKeys),
              "Key 69 (not on the picture) — first layer: Single <>|; Fn layer: NotSet");
}

TEST_F(LayoutSheetTest, ListsTakeTheirLibraryNames) {
    ScrollList steps;
    steps.append(u"H  ↓↓");
    steps.append(u"[5 ms]");
    steps.append(u"H  ↑↑");
    profile->predefinedMacros.append(u"Say hello");
    profile->predefinedMacros.setChildAt(0, steps);
    profile->keyMode[slot(5, 0)] = toInt(KeyMode::Macro);
    profile->keyList[slot(5, 0)] = steps;
    // A list that differs in a play setting is another macro.
    ScrollList twice = steps;
    twice.Cycles = 2;
    profile->keyMode[slot(6, 0)] = toInt(KeyMode::Macro);
    profile->keyList[slot(6, 0)] = twice;

    const LayoutSheet sheet = buildLayoutSheet(*profile, SheetLayers::Both, "en-US");
    EXPECT_EQ(shown(sheet, 5, 0), "Say hello");
    EXPECT_EQ(shown(sheet, 6, 0), "Macro 1");
    ASSERT_EQ(sheet.legend.size(), 2u);
    EXPECT_EQ(utf8(sheet.legend[0].text), "Macro times 1, recorded delays: H down, 5 ms, H up");
}

TEST_F(LayoutSheetTest, ChosenLayersAndLanguage) {
    assign(1, 17, "Macro times 1, recorded delays: A down, 10 ms, A up");
    assign(0, 69, "Combo Left CONTROL + V");

    const LayoutSheet first = buildLayoutSheet(*profile, SheetLayers::First, "en-US");
    EXPECT_EQ(key(first, 17).layers.size(), 1u);
    EXPECT_EQ(shown(first, 17, 0), "Q");
    EXPECT_TRUE(first.layerNote.empty());
    // The Fn layer's macro is not used on this sheet; key 69's combination is.
    ASSERT_EQ(first.legend.size(), 1u);
    EXPECT_EQ(utf8(first.legend[0].name), "Combo 1");
    EXPECT_EQ(utf8(first.unpicturedKeys), "Key 69 (not on the picture) — first layer: Combo 1");

    const LayoutSheet fn = buildLayoutSheet(*profile, SheetLayers::Fn, "zh-CN");
    EXPECT_EQ(key(fn, 17).layers.at(0).layer, 1);
    EXPECT_EQ(shown(fn, 17, 0), "宏定义 1");
    EXPECT_EQ(utf8(fn.title), "键盘布局：Fn层");
    EXPECT_TRUE(fn.unpicturedKeys.empty()) << "key 69 is NotSet on the Fn layer";
}

}  // namespace
}  // namespace talvane68
