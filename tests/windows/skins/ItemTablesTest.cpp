// The item tables against the generated skin: every item lies on its
// window's pictures, where no pixel is see-through.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <set>
#include <string>

#include "backlight/BacklightItems.h"
#include "firmware/FirmwareItems.h"
#include "keymap/KeyMapItems.h"
#include "keys/KeyFunctionPages.h"
#include "mainwindow/MainWindowItems.h"
#include "progress/ProgressItems.h"
#include "skin/SkinResources.h"
#include "skins/SkinRegistry.h"

using namespace talvane68;

// A window added with the pictures of another would be drawn from them.
TEST(ItemTables, NoTwoWindowsShareAPicture) {
    // Maps each picture id to the first window that claims it. emplace returns false on a second
    // claim, and the message names both windows.
    std::map<int, std::string> owner;
    for (const WindowSkin& window : windowSkins()) {
        // The set drops a window's own repeated ids, so using one picture for two looks is not
        // counted against that window.
        for (int id : std::set<int>{window.spec.background, window.spec.hover, window.spec.active}) {
            EXPECT_TRUE(owner.emplace(id, window.name).second)
                << "picture " << id << " of " << window.name << " is also " << owner[id] << "'s";
        }
    }
    // No part picture may also be a window's picture.
    for (int id : partPictureIds()) {
        EXPECT_EQ(owner.count(id), 0u) << "picture " << id;
    }
}

TEST(ItemTables, MainWindowWithoutBacklightButtonShiftsLaterItemsUp) {
    const std::vector<SkinItem> full = mainWindowItems(1);
    const std::vector<SkinItem> reduced = mainWindowItems(2);
    // Both tables hold 93 entries. Without the button every later item moves up one place:
    // VersionLabel goes from 91 to 90, and the absent trailing entries start one place earlier.
    ASSERT_EQ(full.size(), 93u);
    ASSERT_EQ(reduced.size(), 93u);
    EXPECT_EQ(full[8].id, MainItem::Backlight);
    EXPECT_EQ(reduced[8].id, MainItem::SwitchLayer);
    EXPECT_EQ(full[12].id, MainItem::FirmwareUpdate);
    EXPECT_EQ(full[91].id, MainItem::VersionLabel);
    EXPECT_FALSE(full[92].present());
    EXPECT_EQ(reduced[90].id, MainItem::VersionLabel);
    EXPECT_FALSE(reduced[91].present());
    // The backlight label stays, with nothing to share its hover look.
    EXPECT_TRUE(std::any_of(reduced.begin(), reduced.end(),
                            [](const SkinItem& i) { return i.id == MainItem::BacklightLabel; }));
    EXPECT_EQ(full[13].keyIndex, 1);
    EXPECT_EQ(full[80].id, keyItemId(68));
}

TEST(ItemTables, EveryItemLiesOnOpaquePixelsOfItsPictures) {
    SkinResources skin;
    const QString file = QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc");
    // Loads only the skin's picture ids from the resource file the build writes.
    ASSERT_EQ(skin.loadBitmaps(file, skinPictureIds()), QString());
    for (const WindowSkin& window : windowSkins()) {
        const QImage& background = skin.bitmap(window.spec.background);
        for (int id : {window.spec.background, window.spec.hover, window.spec.active}) {
            // All three looks must match the background's size, so one item rect indexes them all.
            EXPECT_EQ(skin.bitmap(id).size(), background.size()) << window.name << " picture " << id;
        }
        // A pixel counts as see-through when its RGB equals this key built from the spec's colour.
        const QRgb key =
            qRgb(redOf(window.spec.colourKey), greenOf(window.spec.colourKey), blueOf(window.spec.colourKey));
        for (const SkinItem& item : window.items) {
            if (!item.present()) {
                continue;
            }
            // QRect's right() and bottom() are inclusive, so the loops below use <= and cover
            // every pixel of the item.
            const QRect r = QRect(item.rect.left, item.rect.top, item.rect.width(), item.rect.height());
            // ASSERT stops the test here, since the pixel reads below would leave the picture.
            ASSERT_TRUE(QRect(QPoint(0, 0), background.size()).contains(r))
                << window.name << " item " << item.id << " leaves picture " << window.spec.background;
            for (int pictureId : {window.spec.background, window.spec.hover, window.spec.active}) {
                const QImage& picture = skin.bitmap(pictureId);
                int seeThrough = 0;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    for (int x = r.left(); x <= r.right(); ++x) {
                        // The mask drops alpha, so only red, green and blue are compared.
                        seeThrough += (picture.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF);
                    }
                }
                EXPECT_EQ(seeThrough, 0) << window.name << " item " << item.id << " on picture " << pictureId;
            }
        }
    }
}

TEST(ItemTables, KeyAssignmentPagesHoldTheirItems) {
    const std::vector<SkinItem> items = keyMapItems();
    ASSERT_EQ(items.size(), 220u);
    // Counts present items on each of eight pages, indexed 0 to 7 by keyMapPageOf.
    std::array<int, 8> perPage{};
    for (const SkinItem& item : items) {
        if (item.present()) {
            ++perPage[keyMapPageOf(item.id)];
        }
    }
    // The counts sum to 217 present items out of 220 entries.
    EXPECT_EQ(perPage, (std::array<int, 8>{20, 29, 35, 29, 20, 20, 58, 6}));
    EXPECT_FALSE(items[217].present());
    EXPECT_TRUE(items[20].active);  // the single-key choice starts chosen
    EXPECT_EQ(items[113].id, KeyMapItem::FirstMultimedia);
    EXPECT_EQ(items[113].value, 115);
    // The last label entry belongs to the last keyboard function.
    EXPECT_EQ(items[210].id, keyboardFunctions().back().labelId);
}
