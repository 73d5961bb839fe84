#pragma once

// The list editing of the key assignment window's pages 1 to 3: turns the
// window's list commands, edit box changes, right clicks and hook key events
// into ListEditor calls, and keeps the floating edit box, the scroll bars,
// the "Record List" labels and the undo and redo keys in line with it.

#include <QPointer>
#include <functional>
#include <string>

#include "editing/ListEditor.h"
#include "keymap/KeyMapItems.h"
#include "keymap/KeyMapListEditing.h"

class QAction;
class QMenu;

namespace talvane68 {

struct SkinItem;

class KeyMapListPages final : public KeyMapListEditing {
public:
    explicit KeyMapListPages(CVrelDialogKeyMapSettings& window);
    ~KeyMapListPages() override;

    void onCommand(int id) override;
    void onContextMenu(QPoint clientPoint) override;
    void onHookKey(WParam wParam, LParam lParam) override;
    void stopRecording() override;
    void commitFloatingEdit() override;
    void abandonFloatingEdit() override;
    void commitNumberBox(int boxId) override;
    void onFloatingEditLeft() override;

    ListEditor& editor() { return m_editor; }
    bool undo();
    bool redo();

    // How the step menu runs: by default it opens at the global point and
    // waits for a choice; tests choose without a menu on screen.
    using MenuRunner = std::function<QAction*(QMenu& menu, QPoint globalPoint)>;
    static void setMenuRunner(MenuRunner runner);

    // The kind, rows and buttons of one list page.
    using PageLists = KeyMapListPage;

private:
    const PageLists* pageOfCommand(int id) const;
    void runPageCommand(const PageLists& page, int id);
    void runMacroSetting(int id);
    bool historyStep(bool redoing);
    void startRecording(const PageLists& page);
    void openFloatingBox(int rowItemId, const std::u16string& text);
    void hideFloatingBox();
    // Scroll bar ranges and the fullness of the step lists after a change.
    void listsChanged();
    void showFullness();

    CVrelDialogKeyMapSettings& m_window;
    ListEditor m_editor;
    // The record list labels' own captions, before any count is added.
    std::u16string m_recordListZh[3];
    std::u16string m_recordListEn[3];
};

}  // namespace talvane68
