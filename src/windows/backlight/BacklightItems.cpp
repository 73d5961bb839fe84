/*
 * Builds the backlight window's item list. A vector sized by kBacklightSpec.itemCount is filled in
 * order from slot 0: first the fixed rows of buttons and their labels, then one item per key cap
 * from backlightKeyCaps. Rows with text become labels in font 20, and the close button gets a
 * tooltip. Each key gets the id FirstKey - 1 + its key id and keeps that key id in keyIndex. Any
 * slots left over keep default SkinItem values.
 */
#include "backlight/BacklightItems.h"

#include "keys/KeyCaps.h"

namespace talvane68 {
namespace {

// One table row: the item id, its rectangle and its text in both languages.
struct Entry {
    int id;
    SkinRect rect;
    const char16_t* zh;  // nullptr: a button, its text is on its label
    const char16_t* en;
};

// Buttons come first, then their labels. Each label lies inside its button: Read spans y 605..645,
// and its label spans y 614..644.
constexpr Entry kEntries[] = {
    {BacklightItem::Close, {995, 48, 1028, 83}, nullptr, nullptr},
    {BacklightItem::Read, {478, 605, 588, 645}, nullptr, nullptr},
    {BacklightItem::SetAll, {169, 605, 281, 645}, nullptr, nullptr},
    {BacklightItem::Write, {630, 605, 740, 645}, nullptr, nullptr},
    {BacklightItem::Cancel, {942, 605, 1052, 645}, nullptr, nullptr},
    {BacklightItem::Confirm, {785, 605, 895, 645}, nullptr, nullptr},
    {BacklightItem::Default, {22, 605, 130, 645}, nullptr, nullptr},
    {BacklightItem::ColourSet, {325, 605, 435, 645}, nullptr, nullptr},
    {BacklightItem::ReadLabel, {478, 614, 588, 644}, u"读取背光", u"Read"},
    {BacklightItem::SetAllLabel, {169, 614, 281, 644}, u"全盘设置", u"Set All"},
    {BacklightItem::WriteLabel, {630, 614, 740, 644}, u"更新背光", u"Write"},
    {BacklightItem::CancelLabel, {942, 614, 1052, 644}, u"取消", u"Cancel"},
    {BacklightItem::ConfirmLabel, {785, 614, 895, 644}, u"确定", u"Confirm"},
    {BacklightItem::DefaultLabel, {22, 614, 130, 644}, u"恢复默认", u"Default"},
    {BacklightItem::ColourSetLabel, {325, 614, 435, 644}, u"顔色设置", u"ColorSet"},
};

}  // namespace

std::vector<SkinItem> backlightItems() {
    std::vector<SkinItem> items(kBacklightSpec.itemCount);
    std::size_t slot = 0;
    for (const Entry& e : kEntries) {
        SkinItem& item = items[slot++];
        item.id = e.id;
        item.rect = e.rect;
        if (e.zh != nullptr) {
            item.label = true;
            item.caption.set(e.zh, e.en);
            item.fontIndex = 20;
        }
        if (e.id == BacklightItem::Close) {
            // The round close button has no text: its tip names it.
            item.tip.set(u"关闭", u"Close");
        }
    }
    for (const KeyCap& k : backlightKeyCaps()) {
        SkinItem& item = items[slot++];
        // Key id 1 becomes item 100 and key id 68 becomes item 167, the range that isKeyItem
        // accepts in the window.
        item.id = BacklightItem::FirstKey - 1 + k.keyId;
        item.keyIndex = k.keyId;
        // The key cap's rectangle is copied corner by corner, and its name serves as the caption
        // in both languages.
        item.rect = {k.rect.left, k.rect.top, k.rect.right, k.rect.bottom};
        item.caption.set(k.name, k.name);
    }
    return items;
}

}  // namespace talvane68
