/*
 * Builds the firmware window's item list from a fixed table. The rows are copied in order from
 * slot 0 of a vector sized by kFirmwareSpec.itemCount, and each item gets both captions, its label
 * flag and font 13. Each label lies inside its button: Update spans y 201..235, and its label
 * spans y 209..235.
 */
#include "firmware/FirmwareItems.h"

namespace talvane68 {
namespace {

struct Entry {
    int id;
    SkinRect rect;
    const char16_t* zh;
    const char16_t* en;
    bool label;
};

constexpr Entry kFirmware[] = {
    {FirmwareItem::Close, {332, 9, 355, 45}, u"", u"", false},
    {FirmwareItem::GetVersion, {220, 70, 333, 100}, u"获取固件版本", u"Default", false},
    {FirmwareItem::Open, {270, 108, 333, 140}, u"打开", u"Open", false},
    {FirmwareItem::Update, {47, 201, 129, 235}, u"更新", u"Update", false},
    {FirmwareItem::Cancel, {237, 201, 327, 235}, u"取消", u"Cancel", false},
    {FirmwareItem::FileLabel, {42, 116, 119, 135}, u"载入文件：", u"File", true},
    {FirmwareItem::TitleLabel, {100, 13, 266, 45}, u"键盘固件升级", u"Firmware Update", true},
    {FirmwareItem::GetVersionLabel, {220, 76, 333, 100}, u"获取固件版本", u"Get Version", true},
    {FirmwareItem::OpenLabel, {270, 116, 333, 138}, u"打开", u"Open", true},
    {FirmwareItem::UpdateLabel, {47, 209, 129, 235}, u"更新", u"Update", true},
    {FirmwareItem::CancelLabel, {237, 209, 327, 235}, u"取消", u"Cancel", true},
};

}  // namespace

std::vector<SkinItem> firmwareItems() {
    std::vector<SkinItem> items(kFirmwareSpec.itemCount);
    std::size_t slot = 0;
    for (const Entry& e : kFirmware) {
        SkinItem& item = items[slot++];
        item.id = e.id;
        item.rect = e.rect;
        // Buttons get captions too, not only labels; the close button's captions are empty.
        item.caption.set(e.zh, e.en);
        item.label = e.label;
        item.fontIndex = 13;
    }
    return items;
}

}  // namespace talvane68
