/*
 * Builds the main window's item table in slot order: the buttons, then one item per key cap, then
 * the labels, each taking the next slot of a vector sized to kMainWindowSpec.itemCount. Slots left
 * over stay default-constructed. The window passes the device's backlight flag, so without a
 * backlight every later item moves up one slot. The skin generator always asks for the backlight
 * button so that its pictures show every button.
 */
#include "mainwindow/MainWindowItems.h"

#include "hwi/KeyboardModel.h"
#include "keys/KeyCaps.h"

namespace talvane68 {
namespace {

// A clickable item whose id is its command; only the round icon buttons carry a tip, and the
// others leave both tip pointers null.
struct Button {
    int id;
    SkinRect rect;
    // The round icon buttons have no caption: their tip tells what they do.
    const char16_t* tipZh = nullptr;
    const char16_t* tipEn = nullptr;
};

// The order of this table is the order of the first slots; Backlight sits between WriteKeys and
// SwitchLayer, so dropping it moves everything after it.
constexpr Button kButtons[] = {
    {MainItem::Language, {930, 595, 1050, 650}},
    {MainItem::Help, {945, 44, 980, 79}, u"帮助", u"Help"},
    {MainItem::Hide, {903, 44, 933, 79}, u"隐藏到托盘", u"Hide to tray"},
    {MainItem::Exit, {991, 44, 1026, 79}, u"关闭", u"Exit"},
    {MainItem::SaveProfile, {30, 595, 155, 650}},
    {MainItem::LoadProfile, {217, 595, 337, 650}},
    {MainItem::Defaults, {390, 595, 510, 650}},
    {MainItem::WriteKeys, {570, 595, 690, 650}},
    {MainItem::Backlight, {752, 595, 872, 650}},
    {MainItem::SwitchLayer, {402, 115, 525, 165}},
    {MainItem::ReadKeys, {548, 115, 667, 165}},
    {MainItem::WebSite, {30, 80, 200, 105}},
    {MainItem::FirmwareUpdate, {861, 44, 896, 79}, u"固件升级", u"Firmware Update"},
};

struct Label {
    int id;
    SkinRect rect;
    const char16_t* zh;
    const char16_t* en;
    std::uint32_t format;
    int font;
    Colour text;
};

constexpr Colour kGrey = rgb(200, 200, 200);
constexpr Colour kYellow = rgb(255, 230, 0);

// The captions of LanguageLabel are crossed: in Chinese it reads "English" and in English "简体中文",
// so it names the other language.
constexpr Label kLabels[] = {
    {MainItem::LanguageLabel, {930, 615, 1050, 645}, u"English", u"简体中文", kTextCenter, 20, kGrey},
    {MainItem::ExportLabel, {30, 615, 155, 645}, u"导出配置", u"Export", kTextCenter, 20, kGrey},
    {MainItem::ImportLabel, {217, 615, 337, 645}, u"导入配置", u"Import", kTextCenter, 20, kGrey},
    {MainItem::DefaultsLabel, {390, 615, 510, 645}, u"默认配置", u"Default", kTextCenter, 20, kGrey},
    {MainItem::WriteKeysLabel, {570, 615, 690, 645}, u"更新键盘", u"Update", kTextCenter, 20, kGrey},
    {MainItem::BacklightLabel, {752, 615, 872, 645}, u"背光设置", u"Backlight", kTextCenter, 20, kGrey},
    {MainItem::SwitchLayerLabel, {402, 130, 525, 154}, u"层切换", u"LayerSwitch", kTextCenter, 20, kGrey},
    {MainItem::ReadKeysLabel, {548, 130, 667, 154}, u"读取键值", u"ReadKeys", kTextCenter, 20, kGrey},
    {MainItem::FnLayerLabel, {300, 140, 395, 162}, u"Fn层", u"FnLayer", kTextRight, 20, kYellow},
    {MainItem::FirstLayerLabel, {300, 115, 395, 137}, u"首层", u"FirstLayer", kTextRight, 20, kYellow},
    {MainItem::VersionLabel,
     {15, 658, 170, 678},
     u"软件版本：2.0",
     u"Software Version:2.0",
     kTextLeft,
     13,
     rgb(100, 100, 0)},
};

std::vector<SkinItem> buildItems(bool backlightButton) {
    std::vector<SkinItem> items(kMainWindowSpec.itemCount);
    std::size_t slot = 0;
    for (const Button& b : kButtons) {
        // A skipped button does not advance slot, so the next button takes its place.
        if (b.id == MainItem::Backlight && !backlightButton) {
            continue;
        }
        items[slot].id = b.id;
        items[slot].rect = b.rect;
        if (b.tipZh != nullptr) {
            items[slot].tip.set(b.tipZh, b.tipEn);
        }
        ++slot;
    }
    for (const KeyCap& k : mainWindowKeyCaps()) {
        SkinItem& item = items[slot++];
        // The id is shifted by keyItemId (key 1 gets id 100), while keyIndex keeps the raw key id.
        item.id = keyItemId(k.keyId);
        item.keyIndex = k.keyId;
        item.rect = {k.rect.left, k.rect.top, k.rect.right, k.rect.bottom};
        // A key's name is the same in both languages.
        item.caption.set(k.name, k.name);
    }
    for (const Label& l : kLabels) {
        SkinItem& item = items[slot++];
        item.id = l.id;
        item.rect = l.rect;
        item.caption.set(l.zh, l.en);
        item.textFormat = l.format;
        item.fontIndex = l.font;
        item.textColor = l.text;
        // Every label turns grey when active, including the yellow layer labels.
        item.activeTextColor = kGrey;
        item.label = true;
        item.textVisible = true;
    }
    return items;
}

}  // namespace

std::vector<SkinItem> mainWindowItems(int deviceType) {
    return buildItems(hasBacklight(deviceType));
}

std::vector<SkinItem> mainWindowSkinItems() {
    return buildItems(true);
}

}  // namespace talvane68
