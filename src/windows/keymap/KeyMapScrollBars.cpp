/*
 * Creates the window's two vertical skinned scroll bars, both hidden and drawn from the same
 * picture at the window's scale. Later it copies a page's ScrollBarState into each bar: place and
 * length, then range, page and position, then visibility. create must run before apply, since
 * apply dereferences both pointers.
 */
#include "keymap/KeyMapScrollBars.h"

#include "keymap/KeyMapItems.h"
#include "skin/CSkinScrollBar.h"
#include "skin/SkinnedDialog.h"

namespace talvane68 {

void KeyMapScrollBars::create(SkinnedDialog& window) {
    left = new CSkinScrollBar(Qt::Vertical, &window);
    right = new CSkinScrollBar(Qt::Vertical, &window);
    left->setObjectName(QStringLiteral("1006"));
    right->setObjectName(QStringLiteral("1007"));
    // Both bars start hidden; apply shows one only when its page state says so.
    for (CSkinScrollBar* bar : {left, right}) {
        bar->hide();
        bar->setSkinBitmap(window.resources().bitmap(kKeyMapScrollBarPicture, window.pictureScale()));
        bar->setViewScale(window.fit());
    }
}

void KeyMapScrollBars::apply(const PageControls& controls) const {
    applyScrollBar(*left, controls.left);
    applyScrollBar(*right, controls.right);
}

void applyScrollBar(CSkinScrollBar& bar, const ScrollBarState& state) {
    // The skin decides the thickness; the page gives the place and length.
    bar.place(QPoint(state.x, state.y), state.height);
    ScrollState info;
    info.minimum = state.minimum;
    info.maximum = state.maximum;
    info.page = state.page;
    info.position = state.position;
    bar.setScrollInfo(kScrollInfoRange | kScrollInfoPage | kScrollInfoPosition, info, true);
    bar.setVisible(state.shown);
}

}  // namespace talvane68
