/*
 * Turns two constant tables into the item lists of the progress window and the firmware update
 * window. Each Entry gives an item's id, its rectangle, its Chinese and English captions, whether
 * it is a label, and its font index. fill copies the entries in table order into a vector sized by
 * kProgressSpec.itemCount, so both windows get lists of the same length.
 */
#include "skin/tables/ProgressItems.h"

namespace talvane68 {
namespace {

struct Entry {
    int id;
    SkinRect rect;
    const char16_t* zh;
    const char16_t* en;
    bool label;
    int font;
};

// Each captioned button has its own label over the same area; in the firmware table the label sits
// a few pixels lower. Close has an empty caption and no label.
constexpr Entry kProgress[] = {
    {ProgressItem::Close, {332, 9, 355, 45}, u"", u"", false, 13},
    {ProgressItem::Cancel, {282, 199, 352, 217}, u"取消", u"Cancel", false, 13},
    {ProgressItem::MessageLabel,
     {42, 96, 333, 116},
     u"数据更新中，请保持键盘连接！",
     u"Data updating,keep the keyboard connected!",
     true,
     15},
    {ProgressItem::TitleLabel, {100, 13, 266, 45}, u"更新进度", u"Update Progress", true, 15},
    {ProgressItem::CancelLabel, {282, 199, 352, 217}, u"取消", u"Cancel", true, 15},
};

constexpr Entry kFirmware[] = {
    {FirmwareItem::Close, {332, 9, 355, 45}, u"", u"", false, 13},
    {FirmwareItem::GetVersion, {220, 70, 333, 100}, u"获取固件版本", u"Default", false, 13},
    {FirmwareItem::Open, {270, 108, 333, 140}, u"打开", u"Open", false, 13},
    {FirmwareItem::Update, {47, 201, 129, 235}, u"更新", u"Update", false, 13},
    {FirmwareItem::Cancel, {237, 201, 327, 235}, u"取消", u"Cancel", false, 13},
    {FirmwareItem::FileLabel, {42, 116, 119, 135}, u"载入文件：", u"File", true, 13},
    {FirmwareItem::TitleLabel, {100, 13, 266, 45}, u"键盘固件升级", u"Firmware Update", true, 13},
    {FirmwareItem::GetVersionLabel, {220, 76, 333, 100}, u"获取固件版本", u"Get Version", true, 13},
    {FirmwareItem::OpenLabel, {270, 116, 333, 138}, u"打开", u"Open", true, 13},
    {FirmwareItem::UpdateLabel, {47, 209, 129, 235}, u"更新", u"Update", true, 13},
    {FirmwareItem::CancelLabel, {237, 209, 327, 235}, u"取消", u"Cancel", true, 13},
};

template <std::size_t N>
std::vector<SkinItem> fill(const Entry (&entries)[N]) {
    // Slots the table does not fill keep SkinItem's default values.
    std::vector<SkinItem> items(kProgressSpec.itemCount);
    // Items are placed by their position in the table, not by their id, so reordering a table
    // reorders the list.
    std::size_t slot = 0;
    for (const Entry& e : entries) {
        SkinItem& item = items[slot++];
        item.id = e.id;
        item.rect = e.rect;
        item.caption.set(e.zh, e.en);
        item.label = e.label;
        item.fontIndex = e.font;
    }
    return items;
}

}  // namespace

std::vector<SkinItem> progressItems() {
    return fill(kProgress);
}
std::vector<SkinItem> firmwareItems() {
    return fill(kFirmware);
}

}  // namespace talvane68
