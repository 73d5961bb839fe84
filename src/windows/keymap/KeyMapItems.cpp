/*
 * Builds the key assignment window's item table. A vector of kKeyMapItemCount default items is
 * filled in order through Filler, which hands out the next slot: first the shared buttons and
 * labels, then each page's. Buttons get an id and rectangle; labels add a two-language caption,
 * font, alignment and colour; list rows add captioning in font 11. The function pages take ids,
 * codes and texts from the function tables and only compute places here. The same file holds the
 * window's edit box specs.
 */
#include "keymap/KeyMapItems.h"

#include <cassert>

#include "keys/KeyFunctionPages.h"

namespace talvane68 {
namespace {

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kGreen = rgb(0, 255, 0);
// Text colour of labels that name none.
constexpr Colour kDefault = rgb(200, 200, 200);

// Writes items in place into a vector sized beforehand. Using at() makes a fill past the end throw
// std::out_of_range instead of writing outside the vector.
class Filler {
public:
    explicit Filler(std::vector<SkinItem>& items) : m_items(items) {}

    // Only id and rect are set; all other fields keep the defaults of the default-constructed
    // item.
    SkinItem& button(int id, SkinRect r) {
        SkinItem& item = m_items.at(m_next++);
        item.id = id;
        item.rect = r;
        return item;
    }
    // Labels are centred and drawn in kDefault unless told otherwise.
    SkinItem& label(int id, SkinRect r, const char16_t* zh, const char16_t* en, int font,
                    std::uint32_t format = kTextCenter, Colour text = kDefault) {
        SkinItem& item = button(id, r);
        item.label = true;
        item.caption.set(zh, en);
        item.fontIndex = font;
        item.textFormat = format;
        item.textColor = text;
        return item;
    }
    // Rows get no caption text here, only font 11 and alignment.
    SkinItem& row(int id, SkinRect r, std::uint32_t format) {
        SkinItem& item = button(id, r);
        item.captioned = true;
        item.fontIndex = 11;
        item.textFormat = format;
        return item;
    }
    std::size_t next() const { return m_next; }

private:
    std::vector<SkinItem>& m_items;
    std::size_t m_next = 0;
};

using namespace KeyMapItem;

// Ten buttons and ten labels, 20 items in all, which the first assert checks. Button labels sit 7
// pixels below their buttons (325 and 332), and tab labels sit 10 below.
void fillShared(Filler& f) {
    f.button(Default, {30, 325, 148, 360});
    f.button(Empty, {162, 325, 280, 360});
    f.button(Ok, {332, 325, 448, 360});
    f.button(Cancel, {462, 325, 580, 360});
    f.button(SingleTab, {32, 55, 140, 92});
    f.button(MacroTab, {141, 55, 249, 92});
    f.button(MultimediaTab, {250, 55, 358, 92});
    f.button(MouseTab, {359, 55, 467, 92});
    f.button(FunctionTab, {468, 55, 577, 92});
    f.button(Close, {555, 22, 575, 42});
    f.label(TitleLabel, {240, 20, 350, 40}, u"按键设置窗口", u"KeySet Dialog", 17);
    f.label(DefaultLabel, {30, 332, 148, 360}, u"默认配置", u"Default", 17, kTextCenter, kBlack);
    f.label(EmptyLabel, {162, 332, 280, 360}, u"清空配置", u"Empty", 17, kTextCenter, kBlack);
    f.label(OkLabel, {332, 332, 448, 360}, u"确定", u"Confirm", 17, kTextCenter, kBlack);
    f.label(CancelLabel, {462, 332, 580, 360}, u"取消", u"Cancel", 17, kTextCenter, kBlack);
    f.label(SingleTabLabel, {32, 65, 140, 92}, u"单键/组合键", u"Single/Comb", 15);
    f.label(MacroTabLabel, {141, 65, 249, 92}, u"宏定义", u"Macro", 15);
    f.label(MultimediaTabLabel, {250, 65, 358, 92}, u"多媒体", u"MultiMedia", 15);
    f.label(MouseTabLabel, {359, 65, 467, 92}, u"鼠标", u"Mouse", 15);
    f.label(FunctionTabLabel, {468, 65, 577, 92}, u"其他", u"Other", 15);
}

void fillSingleAndCombo(Filler& f) {
    f.button(ChooseSingle, {56, 112, 78, 134}).active = true;
    f.button(ChooseCombo, {230, 112, 252, 134});
    f.button(SinglePicture, {45, 135, 160, 155});
    f.button(CaptureKey, {50, 266, 186, 294});
    f.button(NewCombo, {230, 266, 305, 294});
    f.button(DeleteCombo, {310, 266, 386, 294});
    f.button(RecordCombo, {405, 266, 560, 294});
    // Row r spans 176 + 16r to 191 + 16r, so row 2 spans 208 to 223. The key rows use the same
    // heights further right.
    for (int r = 0; r < kComboRows; ++r) {
        f.row(FirstComboRow + r, {229, 176 + 16 * r, 367, 191 + 16 * r}, kTextLeft);
    }
    for (int r = 0; r < kComboRows; ++r) {
        f.row(FirstComboKeyRow + r, {405, 176 + 16 * r, 542, 191 + 16 * r}, kTextCenter);
    }
    f.label(SingleLabel, {82, 115, 140, 135}, u"单键", u"Single", 13, kTextLeft).activeTextColor = kGreen;
    f.label(ComboLabel, {256, 115, 330, 135}, u"组合键", u"Combination", 13, kTextLeft).activeTextColor =
        kGreen;
    f.label(PressAKeyLabel, {45, 155, 160, 175}, u"请输入一个单键：", u"Press a key:", 13);
    f.label(CaptureLabel, {68, 270, 185, 296}, u"开始录制", u"Record", 15, kTextCenter, kBlack);
    // Each "stop" label shares its "start" label's rectangle and begins with its text hidden.
    f.label(CaptureStopLabel, {68, 270, 185, 296}, u"停止录制", u"Stop Rec", 15, kTextCenter, kGreen)
        .textVisible = false;
    f.label(NewComboLabel, {230, 270, 305, 294}, u"新建", u"New", 15, kTextCenter, kBlack);
    f.label(DeleteComboLabel, {310, 270, 386, 294}, u"删除", u"Delete", 15, kTextCenter, kBlack);
    f.label(CapturedKeyLabel, {50, 190, 184, 218}, u"", u"", 13);
    f.label(RecordComboLabel, {405, 270, 560, 294}, u"开始录制", u"Record", 15, kTextCenter, kBlack);
    f.label(RecordComboStopLabel, {405, 270, 560, 294}, u"停止录制", u"Stop Rec", 15, kTextCenter, kGreen)
        .textVisible = false;
    f.label(ComboListLabel, {230, 150, 360, 170}, u"组合键列表", u"Combination List", 13, kTextLeft);
    f.label(ComboRecordListLabel, {408, 150, 552, 170}, u"录制框", u"Record List", 13, kTextLeft);
}

void fillMacro(Filler& f) {
    f.button(PlayTimes, {402, 105, 422, 125});
    f.button(AutoInterval, {402, 196, 420, 216});
    f.button(NewMacro, {43, 267, 118, 295});
    f.button(DeleteMacro, {124, 267, 200, 295});
    f.button(RecordMacro, {404, 278, 576, 306});
    f.button(PlayWhileHeld, {402, 134, 422, 154});
    f.button(PlayToggle, {402, 165, 422, 185});
    f.button(RecordedDelays, {402, 224, 422, 244});
    // Macro rows are 14 pixels apart: row 3 spans 196 to 209.
    for (int r = 0; r < kMacroRows; ++r) {
        f.row(FirstMacroRow + r, {45, 154 + 14 * r, 181, 167 + 14 * r}, kTextLeft);
    }
    for (int r = 0; r < kMacroRows; ++r) {
        f.row(FirstMacroStepRow + r, {224, 154 + 14 * r, 360, 167 + 14 * r}, kTextLeft);
    }
    f.label(PlayTimesLabel, {423, 106, 499, 124}, u"次数播放", u"Times Play", 13, kTextLeft);
    f.label(AutoIntervalLabel, {423, 196, 491, 214}, u"自动延时", u"Auto delay", 13, kTextLeft);
    f.label(NewMacroLabel, {43, 270, 118, 295}, u"新建", u"New", 15, kTextCenter, kBlack);
    f.label(DeleteMacroLabel, {124, 270, 200, 295}, u"删除", u"Remove", 15, kTextCenter, kBlack);
    f.label(RecordMacroLabel, {404, 283, 576, 306}, u"开始录制", u"Record", 15, kTextCenter, kBlack);
    f.label(RecordMacroStopLabel, {404, 283, 576, 306}, u"停止录制", u"Stop Rec", 15, kTextCenter, kGreen)
        .textVisible = false;
    f.label(MacroListLabel, {37, 115, 178, 131}, u"宏列表", u"Macro List", 13, kTextLeft);
    f.label(MacroRecordListLabel, {215, 115, 355, 131}, u"录制框", u"Record List", 13, kTextLeft);
    f.label(PlayWhileHeldLabel, {423, 135, 586, 153}, u"按下播放，释放停止", u"Press play, release stop", 13,
            kTextLeft);
    f.label(PlayToggleLabel, {423, 165, 536, 183}, u"按键开/关播放", u"Press to play/stop", 13, kTextLeft);
    f.label(RecordedDelaysLabel, {423, 225, 526, 243}, u"记录延时", u"Record delay", 13, kTextLeft);
    f.label(TimesLabel, {544, 106, 602, 124}, u"次", u"times", 13, kTextLeft);
    f.label(MillisecondsLabel, {544, 196, 602, 216}, u"毫秒", u"ms", 13, kTextLeft);
}

void fillEmulation(Filler& f) {
    f.button(DelayPicture, {383, 110, 467, 140});
    f.button(RecordEmu, {383, 150, 538, 176});
    f.button(NewEmu, {45, 258, 105, 288});
    f.button(DeleteEmu, {114, 258, 174, 288});
    // Emulation rows start at 114 and are 14 pixels apart: row 1 spans 128 to 141.
    for (int r = 0; r < kEmuRows; ++r) {
        f.row(FirstEmuRow + r, {37, 114 + 14 * r, 178, 127 + 14 * r}, kTextLeft);
    }
    for (int r = 0; r < kEmuRows; ++r) {
        f.row(FirstEmuStepRow + r, {213, 114 + 14 * r, 355, 127 + 14 * r}, kTextLeft);
    }
    f.label(DelayLabel, {387, 112, 467, 130}, u"延时", u"Delay", 13);
    f.label(RecordEmuLabel, {383, 154, 538, 176}, u"开始录制", u"Record", 13);
    f.label(RecordEmuStopLabel, {383, 154, 538, 176}, u"停止录制", u"Stop Rec", 13, kTextCenter, kGreen)
        .textVisible = false;
    f.label(NewEmuLabel, {45, 264, 105, 288}, u"新建", u"New", 13);
    f.label(DeleteEmuLabel, {114, 264, 174, 288}, u"删除", u"Remove", 13);
    f.label(EmuListLabel, {37, 95, 178, 111}, u"模拟击键列表", u"Emu List", 13, kTextLeft);
    f.label(EmuRecordListLabel, {213, 95, 355, 111}, u"录制框", u"Record List", 13, kTextLeft);
}

// The function pages take ids, codes and texts from keymap/KeyFunctionPages;
// only the places are decided here.

void fillMultimedia(Filler& f) {
    constexpr SkinRect kGroupLabels[] = {{46, 116, 167, 136}, {46, 215, 167, 235}};
    constexpr int kFirstRow = 8;  // buttons in the first row (media), the rest browse
    int k = 0;
    for (const KeyFunctionItem& c : multimediaFunctions()) {
        // The first eight functions fill the top row at 157, and the rest fill the second row at
        // 255, 50 pixels apart. For example, k = 9 is column 1 of the second row, x 110 to 145.
        const SkinRect r = k < kFirstRow
                               ? SkinRect{60 + 50 * k, 157, 95 + 50 * k, 193}
                               : SkinRect{60 + 50 * (k - kFirstRow), 255, 95 + 50 * (k - kFirstRow), 292};
        SkinItem& item = f.button(c.itemId, r);
        item.value = c.code;
        item.tip.set(c.zh, c.en);
        ++k;
    }
    k = 0;
    for (const PageLabel& l : multimediaGroupLabels()) {
        // Group labels take the two rectangles in table order.
        f.label(l.itemId, kGroupLabels[k++], l.zh, l.en, 13, kTextLeft);
    }
}

void fillMouse(Filler& f) {
    int k = 0;
    for (const KeyFunctionItem& c : mouseFunctions()) {
        // Each button and its label share one rectangle, rows 17 pixels apart: k = 2 spans 148 to
        // 164. All buttons are added before any label.
        f.button(c.itemId, {35, 114 + 17 * k, 300, 130 + 17 * k}).value = c.code;
        ++k;
    }
    k = 0;
    for (const KeyFunctionItem& c : mouseFunctions()) {
        f.label(c.labelId, {35, 114 + 17 * k, 300, 130 + 17 * k}, c.zh, c.en, 13);
        ++k;
    }
}

// Four columns: 601 to 611, 612 to 617, 620 to 630, and 631 on its own.
SkinRect functionRect(int id) {
    struct Column {
        int first;
        int left;
        int right;
    };
    // Columns are checked from the highest first id down, and the first with id >= first wins.
    // Example: 615 fails 631 and 620, matches 612, so k = 3 and the rectangle is {168, 163, 302,
    // 179}. Ids below 601 give an empty rectangle.
    constexpr Column kColumns[] = {{631, 440, 574}, {620, 304, 438}, {612, 168, 302}, {601, 32, 167}};
    for (const Column& c : kColumns) {
        if (id >= c.first) {
            const int k = id - c.first;
            return {c.left, 112 + 17 * k, c.right, 128 + 17 * k};
        }
    }
    return {};
}

void fillFunctions(Filler& f) {
    for (const KeyFunctionItem& c : keyboardFunctions()) {
        f.button(c.itemId, functionRect(c.itemId)).value = c.code;
    }
    for (const KeyFunctionItem& c : keyboardFunctions()) {
        SkinRect r = functionRect(c.itemId);
        // Labels start 4 pixels right of their button's left edge.
        r.left += 4;
        f.label(c.labelId, r, c.zh, c.en, 13, kTextLeft);
    }
}

void fillPower(Filler& f) {
    constexpr SkinRect kButtons[] = {{162, 160, 242, 190}, {251, 160, 331, 190}, {340, 160, 420, 190}};
    int k = 0;
    for (const KeyFunctionItem& c : powerFunctions()) {
        SkinItem& item = f.button(c.itemId, kButtons[k++]);
        item.value = c.code;
        item.tip.set(c.zh, c.en);
    }
    k = 0;
    for (const PageLabel& l : powerLabels()) {
        SkinRect r = kButtons[k++];
        // Power labels use the button columns but start at 166 instead of 160.
        r.top = 166;
        f.label(l.itemId, r, l.zh, l.en, 13);
    }
}

constexpr Colour kEditText = rgb(255, 111, 0);

// The floating box starts at the origin with a 136 by 14 size.
constexpr EditBoxSpec kEditBoxes[] = {
    {KeyMapControl::CountBox, {495, 107, 495 + 44, 107 + 18}, 13, kEditText, false, false, true},
    {KeyMapControl::IntervalBox, {495, 196, 495 + 44, 196 + 18}, 13, kEditText, false, false, true},
    {KeyMapControl::FloatingBox, {0, 0, 136, 14}, 13, kEditText, false, false, true},
    {KeyMapControl::ComboKeysBox, {406, 177, 406 + 136, 177 + 78}, 13, kEditText, true, true, true},
};

}  // namespace

// Points into the static array, which lives as long as the program.
std::span<const EditBoxSpec> keyMapEditBoxes() {
    return kEditBoxes;
}

std::vector<SkinItem> keyMapItems() {
    // The table is sized before filling, so Filler never grows it.
    std::vector<SkinItem> items(kKeyMapItemCount);
    Filler f(items);
    fillShared(f);
    // Running counts after each part: 20 shared, 29 single and combination, 35 macro, 29
    // emulation, 20 multimedia, 20 mouse, 58 function and 6 power items. The asserts check these
    // only in builds without NDEBUG.
    assert(f.next() == 20);
    fillSingleAndCombo(f);
    assert(f.next() == 49);
    fillMacro(f);
    assert(f.next() == 84);
    fillEmulation(f);
    assert(f.next() == 113);
    fillMultimedia(f);
    assert(f.next() == 133);
    fillMouse(f);
    assert(f.next() == 153);
    fillFunctions(f);
    assert(f.next() == 211);
    fillPower(f);
    assert(f.next() == 217);
    return items;
}

}  // namespace talvane68
