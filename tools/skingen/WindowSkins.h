#pragma once

// Every picture of the skin, by bitmap id, drawn from the windows' item tables
// at the ids their tables give (skins/SkinRegistry.h lists them all).

#include <QImage>
#include <map>

namespace talvane68::skingen {

using PictureSet = std::map<int, QImage>;

void drawMainWindowSkin(PictureSet& out);  // kMainWindowSpec
void drawKeyMapSkin(PictureSet& out);      // keyMapPageSpec(1) to keyMapPageSpec(7)
void drawBacklightSkin(PictureSet& out);   // kBacklightSpec
void drawProgressSkin(PictureSet& out);    // kProgressSpec
void drawFirmwareSkin(PictureSet& out);    // kFirmwareSpec
void drawScrollBarSkin(PictureSet& out);   // kKeyMapScrollBarPicture

}  // namespace talvane68::skingen
