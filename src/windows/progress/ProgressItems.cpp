/*
 * Fills the progress window's item table from kProgress in order, one slot per entry, in a vector
 * sized to kProgressSpec.itemCount; any later slots stay default.
 */
#include "progress/ProgressItems.h"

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

// Cancel and CancelLabel share one rectangle: the button item is what the window handles on a
// click, while the label entry carries the drawn caption.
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

}  // namespace

std::vector<SkinItem> progressItems() {
    std::vector<SkinItem> items(kProgressSpec.itemCount);
    std::size_t slot = 0;
    for (const Entry& e : kProgress) {
        SkinItem& item = items[slot++];
        item.id = e.id;
        item.rect = e.rect;
        item.caption.set(e.zh, e.en);
        item.label = e.label;
        item.fontIndex = e.font;
    }
    return items;
}

}  // namespace talvane68
