#pragma once

#include <QIcon>
#include <QImage>

namespace talvane68 {

// The sizes the icon is drawn at, for the window and for the desktop's icon
// theme (share/icons/hicolor/SIZExSIZE/apps/).
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The application icon: a small key cap with a lit edge, drawn in the skin's
// colours at the sizes the desktop asks for.
QIcon appIcon();
// One size of it, with a transparent background.
QImage appIconImage(int size);

}  // namespace talvane68
