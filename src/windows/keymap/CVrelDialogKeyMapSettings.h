#pragma once

// The key assignment window: what key profile.editKeyId does on layer
// profile.currentLayer. Seven pages (single key or combination, macro,
// emulation, multimedia, mouse, function, power); it opens on the page of the
// key's current assignment and writes the key only on OK. What it decides
// lives in KeyMapSettingsModel; this class turns clicks, keys, posted hook
// messages and scroll bar moves into model calls and paints the result.

#include <array>
#include <memory>
#include <vector>

#include "editing/KeyMapSettingsModel.h"
#include "keymap/KeyMapEditBoxes.h"
#include "keymap/KeyMapListEditing.h"
#include "keymap/KeyMapScrollBars.h"
#include "keys/ListScrolling.h"
#include "skin/ScrollNotificationTarget.h"
#include "skin/SkinListView.h"
#include "skin/SkinnedDialog.h"

namespace talvane68 {

class KeyboardProfile;

class CVrelDialogKeyMapSettings : public SkinnedDialog, public ScrollNotificationTarget {
public:
    CVrelDialogKeyMapSettings(const SkinResources& resources, KeyboardProfile& profile,
                              QWidget* parent = nullptr);
    ~CVrelDialogKeyMapSettings() override;

    KeyMapSettingsModel& model() { return m_model; }
    const KeyMapSettingsModel& model() const { return m_model; }
    KeyboardProfile& profile() { return m_profile; }
    const KeyMapEditBoxes& editBoxes() const { return m_boxes; }
    const KeyMapScrollBars& scrollBars() const { return m_bars; }
    // The list views of page 1 to 3: the library (left) and its steps (right,
    // none on page 1); nullptr for other pages.
    SkinListView* libraryView(int page);
    SkinListView* stepsView(int page);

    // Shows page 1 to 7: its pictures, edit boxes and scroll bars.
    void showPage(int page);
    // Copies the model into the edit boxes and repaints the window.
    void refresh();
    // Runs a command as a click on the item with that id would.
    void click(int id) { onItemClicked(id); }

    // Reads, clamps and stores what was typed into the number boxes of the
    // page shown, which then show the stored values.
    void commitNumberBoxes();

    // Stops the single-key capture (the grab is released).
    void stopSingleCapture();

    void done(int result) override;

    // Bar 1006 moves the cursor of the page's library, 1007 that of its steps.
    void onVScroll(int code, int position, CSkinScrollBar& bar) override;

protected:
    void initDialog() override;
    void prepareForPaint() override;
    void onItemClicked(int id) override;
    void onPostedMessage(MessageId message, WParam wParam, LParam lParam) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Stops a running capture or recording before a click; whether the click
    // goes on to its command.
    bool stopRunningInput(int id);
    void dispatch(int id);
    void toggleSingleCapture();
    void onHookKey(WParam wParam, LParam lParam);
    void createListViews();

    KeyboardProfile& m_profile;
    KeyMapSettingsModel m_model;
    KeyMapEditBoxes m_boxes;
    KeyMapScrollBars m_bars;
    std::vector<std::unique_ptr<SkinListView>> m_views;
    // The views of each list page's library and steps, by page number.
    std::array<SkinListView*, kPageCount + 1> m_libraryViews{};
    std::array<SkinListView*, kPageCount + 1> m_stepsViews{};
    std::unique_ptr<KeyMapListEditing> m_lists;
    WheelNotches m_wheel;
};

}  // namespace talvane68
