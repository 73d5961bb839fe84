/*
 * Lists every window skin the generator draws and the picture ids they need. The four fixed
 * windows come first. The key assignment window then becomes one skin per page, each with the full
 * key map table, where items that are not on that page keep their slot but get id -1.
 */
#include "skins/SkinRegistry.h"

#include <algorithm>

#include "backlight/BacklightItems.h"
#include "firmware/FirmwareItems.h"
#include "keymap/KeyMapItems.h"
#include "mainwindow/MainWindowItems.h"
#include "progress/ProgressItems.h"
#include "skin/ItemPages.h"

namespace talvane68 {

std::vector<WindowSkin> windowSkins() {
    std::vector<WindowSkin> skins = {
        {"main window", kMainWindowSpec, mainWindowSkinItems()},
        {"backlight window", kBacklightSpec, backlightItems()},
        {"progress window", kProgressSpec, progressItems()},
        {"firmware update window", kFirmwareSpec, firmwareItems()},
    };
    // Pages are numbered from 1 to kPageCount inclusive.
    for (int page = 1; page <= kPageCount; ++page) {
        std::vector<SkinItem> items = keyMapItems();
        for (SkinItem& item : items) {
            if (!itemOnPage(item.id, page)) {
                item.id = -1;
            }
        }
        skins.push_back({"key assignment page " + std::to_string(page), keyMapPageSpec(page), std::move(items)});
    }
    return skins;
}

std::vector<int> partPictureIds() {
    return {kKeyMapScrollBarPicture};
}

std::vector<int> skinPictureIds() {
    // Part pictures come first; then each skin adds its background, hover and active ids.
    std::vector<int> ids = partPictureIds();
    for (const WindowSkin& skin : windowSkins()) {
        ids.insert(ids.end(), {skin.spec.background, skin.spec.hover, skin.spec.active});
    }
    // Sorting before unique lets windows or pages that share a picture yield that id only once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace talvane68
