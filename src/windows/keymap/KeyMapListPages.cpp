/*
 * Turns the key assignment window's list commands, number box commits, right clicks and hook keys
 * on pages 1 to 3 into ListEditor calls. onCommand matches an id against the three list page
 * records (combination, macro, emulation); ids outside them go to the macro settings. Most changes
 * end in listsChanged, which updates the shown page's list views and rewrites all three record
 * list labels from their saved captions. Renaming and delay editing open edit box 1003 over a row,
 * and commitFloatingEdit or abandonFloatingEdit closes it. A recording starts in the editor first
 * and only then starts key capture, and hook keys reach the editor until stopRecording.
 */
#include "keymap/KeyMapListPages.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include "editing/MacroStepMenu.h"
#include "keymap/CVrelDialogKeyMapSettings.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMapItems.h"
#include "language/InterfaceLanguage.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"
#include "skin/CSkinScrollBar.h"

namespace talvane68 {

using namespace KeyMapItem;

namespace {

// Taken by reference with a fixed size of three, so the page order (combination, macro, emulation)
// is the index order of m_recordListZh and m_recordListEn.
constexpr const KeyMapListPage (&kPages)[3] = kKeyMapListPages;

// A function-local static, so a runner set through setMenuRunner holds for every instance; while
// it is empty, onContextMenu falls back to menu.exec.
KeyMapListPages::MenuRunner& menuRunner() {
    static KeyMapListPages::MenuRunner runner;
    return runner;
}

// Gives the zero-based row of id in [first, first + count) or -1; rowIn(343, 341, 9) is 2, and
// rowIn(350, 341, 9) is -1. A count of 0 never matches, so page 1's 0, 0 step range takes no ids.
int rowIn(int id, int first, int count) {
    return count > 0 && id >= first && id < first + count ? id - first : -1;
}

// Passes a menu entry's two captions to messages::text with the profile's language.
QString text(const char16_t* zh, const char16_t* en, const std::string& language) {
    return messages::text(language, {zh, en});
}

}  // namespace

KeyMapListPages::KeyMapListPages(CVrelDialogKeyMapSettings& window)
    : m_window(window), m_editor(window.model(), window.profile().keyNames, window.profile().codeToVk) {
    // The label captions are saved once, so showFullness can rebuild them instead of appending to
    // text it wrote before; a missing label leaves both strings empty.
    for (int i = 0; i < 3; ++i) {
        if (SkinItem* label = m_window.findItem(kPages[i].recordListLabel)) {
            m_recordListZh[i] = label->caption.text(kChineseCode);
            m_recordListEn[i] = label->caption.text(kEnglishCode);
        }
    }
    // Each shortcut is parented to the window, and Ctrl+Y and Ctrl+Shift+Z both redo.
    const auto shortcut = [this](QKeySequence keys, bool redoing) {
        auto* key = new QShortcut(keys, &m_window);
        QObject::connect(key, &QShortcut::activated, &m_window,
                         [this, redoing] { redoing ? redo() : undo(); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), true);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true);
}

KeyMapListPages::~KeyMapListPages() = default;

void KeyMapListPages::setMenuRunner(MenuRunner runner) {
    menuRunner() = std::move(runner);
}

// Returns the first page whose New, Delete or Record id or whose row ranges hold id; the macro
// setting ids 201, 203 and 208 to 210 match none and give nullptr.
const KeyMapListPages::PageLists* KeyMapListPages::pageOfCommand(int id) const {
    for (const PageLists& page : kPages) {
        if (id == page.newId || id == page.deleteId || id == page.recordId ||
            rowIn(id, page.firstEntryRow, page.entryRows) >= 0 ||
            rowIn(id, page.firstStepRow, page.stepRows) >= 0) {
            return &page;
        }
    }
    return nullptr;
}

void KeyMapListPages::onCommand(int id) {
    if (const PageLists* page = pageOfCommand(id)) {
        runPageCommand(*page, id);
    } else {
        // runMacroSetting ignores ids it does not know, yet listsChanged still runs.
        runMacroSetting(id);
    }
    listsChanged();
}

void KeyMapListPages::runPageCommand(const PageLists& page, int id) {
    KeyMapSettingsModel& model = m_window.model();
    // New, Delete and Record of combinations answer only in combination mode.
    const bool comboButtonsOff = page.kind == ListKind::Combo && model.singleMode != 0;
    if (id == page.newId && !comboButtonsOff) {
        m_editor.newEntry(page.kind, m_window.profile().language);
        // The box opens over the row at the library's cursor position as it stands after newEntry.
        openFloatingBox(page.firstEntryRow + m_editor.library(page.kind).CursorPos,
                        m_editor.floatingEditText());
    } else if (id == page.deleteId && !comboButtonsOff) {
        m_editor.deleteEntry(page.kind);
    } else if (id == page.recordId && !comboButtonsOff) {
        startRecording(page);
    } else if (const int row = rowIn(id, page.firstEntryRow, page.entryRows); row >= 0) {
        // Only a Rename answer needs a box here; every other answer is left to the listsChanged
        // that onCommand runs.
        if (m_editor.clickEntry(page.kind, row) == EntryClick::Rename) {
            openFloatingBox(id, m_editor.floatingEditText());
        }
    } else if (const int step = rowIn(id, page.firstStepRow, page.stepRows); step >= 0) {
        if (m_editor.clickStep(page.kind, step) == StepClick::EditDelay) {
            openFloatingBox(id, m_editor.floatingEditText());
        }
    }
}

void KeyMapListPages::runMacroSetting(int id) {
    const KeyMapEditBoxes& boxes = m_window.editBoxes();
    switch (id) {
        case PlayTimes:
        case PlayWhileHeld:
        case PlayToggle: {
            // PlayTimes gives 0, PlayWhileHeld 1 and PlayToggle 2, the same values
            // refreshPageItems reads back from macroSteps.PlayMode.
            const int mode = id == PlayTimes ? 0 : id == PlayWhileHeld ? 1 : 2;
            m_editor.setPlayMode(mode);
            // The repeat count only means something when the macro plays a
            // number of times.
            boxes.count->setEnabled(mode == 0);
            if (mode == 0) {
                boxes.count->setFocus();
            }
            break;
        }
        case AutoInterval:
            // The interval box's current text goes along with the choice, and the box is then
            // enabled and focused for typing.
            m_editor.chooseFixedInterval(boxes.interval->text().toStdU16String());
            boxes.interval->setEnabled(true);
            boxes.interval->setFocus();
            break;
        case RecordedDelays:
            m_editor.chooseRecordedDelays();
            boxes.interval->setEnabled(false);
            break;
        default:
            break;
    }
}

void KeyMapListPages::startRecording(const PageLists& page) {
    // singleMode is passed as a flag, and false from the editor stops here before key capture
    // starts.
    if (!m_editor.startRecording(page.kind, m_window.model().singleMode != 0)) {
        return;  // no entry to record into
    }
    if (!startKeyCaptureOrSay(m_window, m_window.messageHandle(), m_window.profile().language)) {
        // Recording without the keyboard would record nothing.
        m_editor.abortRecording();
    }
}

void KeyMapListPages::stopRecording() {
    // With nothing running, a click, the idle release or the window ending neither stops key
    // capture nor marks the lists changed.
    if (!m_editor.recording()) {
        return;
    }
    stopKeyCapture();
    m_editor.stopRecording();
    listsChanged();
}

void KeyMapListPages::onHookKey(WParam wParam, LParam lParam) {
    // The shared left and right Shift state is read fresh before the editor sees the key; a
    // positive answer means the lists changed and the window repaints.
    ShiftSides& shift = processShiftSides();
    shift.leftDown = shiftDown(true);
    shift.rightDown = shiftDown(false);
    if (m_editor.handleHookKey(wParam, static_cast<std::uint64_t>(lParam), shift) > 0) {
        listsChanged();
        m_window.refresh();
    }
}

void KeyMapListPages::openFloatingBox(int rowItemId, const std::u16string& boxText) {
    const SkinItem* row = m_window.findItem(rowItemId);
    QLineEdit* box = m_window.editBoxes().floating;
    // Without the row item or box 1003 the editor's floating edit is cancelled, so it does not
    // wait for text that no box can give.
    if (row == nullptr || box == nullptr) {
        m_editor.cancelFloatingEdit();
        return;
    }
    // The box covers the row's rectangle in window coordinates, and its text is selected so typing
    // replaces it.
    box->setGeometry(m_window.windowRect(row->rect));
    box->setText(QString::fromStdU16String(boxText));
    box->selectAll();
    box->setEnabled(true);
    box->show();
    box->raise();
    box->setFocus();
}

// Disabling as well as hiding keeps the closed box out of the focus order.
void KeyMapListPages::hideFloatingBox() {
    QLineEdit* box = m_window.editBoxes().floating;
    box->hide();
    box->setEnabled(false);
}

void KeyMapListPages::commitFloatingEdit() {
    // Returns at once when no floating edit is open, so onContextMenu and onFloatingEditLeft can
    // call it whether or not one is.
    if (m_editor.floatingEdit() == ListEditor::FloatingEdit::None) {
        return;
    }
    m_editor.commitFloatingEdit(m_window.editBoxes().floating->text().toStdU16String());
    hideFloatingBox();
    listsChanged();
}

void KeyMapListPages::abandonFloatingEdit() {
    if (m_editor.floatingEdit() == ListEditor::FloatingEdit::None) {
        return;
    }
    // The box goes back to the text it opened with.
    const QString opened = QString::fromStdU16String(m_editor.floatingEditText());
    m_editor.cancelFloatingEdit();
    m_window.editBoxes().floating->setText(opened);
    hideFloatingBox();
    listsChanged();
}

void KeyMapListPages::onFloatingEditLeft() {
    // Leaving the box keeps what was typed (a commit, not an abandon) and then repaints.
    commitFloatingEdit();
    m_window.refresh();
}

void KeyMapListPages::commitNumberBox(int boxId) {
    const int page = m_window.model().page;
    const KeyMapEditBoxes& boxes = m_window.editBoxes();
    // Only boxes 1001 and 1002 count, and only while shown, enabled and on the macro or emulation
    // page.
    QLineEdit* box = boxId == kCountBox ? boxes.count : boxId == kIntervalBox ? boxes.interval : nullptr;
    if (box == nullptr || box->isHidden() || !box->isEnabled() ||
        (page != kPageMacro && page != kPageEmulation)) {
        return;
    }
    const std::u16string typed = box->text().toStdU16String();
    ClampedEntry entry{0, false};
    if (boxId == kCountBox) {
        // Box 1001 holds the repeat count on the macro page and the key delay on the emulation
        // page.
        entry = page == kPageMacro ? m_editor.repeatCountChanged(typed)
                                          : m_editor.emulationDelayChanged(typed);
    } else if (page == kPageMacro) {
        entry = m_editor.intervalChanged(typed);
    } else {
        // Box 1002 on the emulation page has no value to store, so its text is left as typed.
        return;
    }
    // The box shows the number as stored: clamped, without a sign or
    // leading zeros, and the lowest value when nothing was typed.
    setBoxText(*box, QString::number(entry.value));
}

void KeyMapListPages::onContextMenu(QPoint clientPoint) {
    // The step menu exists only on the macro page and not during a recording.
    if (m_window.model().page != kPageMacro || m_editor.recording()) {
        return;
    }
    // A pending rename or delay edit is stored before the menu acts on the steps.
    commitFloatingEdit();
    // The row comes from the item under the click, so a right click outside the step rows gives -1
    // and opens no menu.
    const int row = rowIn(m_window.clickedItemId(clientPoint), FirstMacroStepRow, kMacroRows);
    if (row < 0 || !m_editor.openStepMenu(row)) {
        return;
    }
    const std::string& language = m_window.profile().language;
    QMenu menu(&m_window);
    for (const MacroMenuEntry& entry : macroStepMenu()) {
        // Entries without actions become plain items and the others become submenus; each action
        // carries its command in its data.
        if (entry.actions.empty()) {
            menu.addAction(text(entry.zh, entry.en, language))->setData(entry.command);
            continue;
        }
        QMenu* sub = menu.addMenu(text(entry.zh, entry.en, language));
        for (const MacroMenuAction& action : entry.actions) {
            sub->addAction(text(action.zh, action.en, language))->setData(action.command);
        }
    }
    const QPoint global =
        m_window.mapToGlobal(m_window.windowRect(QRect(clientPoint, QSize(1, 1))).topLeft());
    // chosen is null when the menu is dismissed, and then nothing runs.
    QAction* chosen = menuRunner() ? menuRunner()(menu, global) : menu.exec(global);
    if (chosen != nullptr && m_editor.runStepMenuCommand(chosen->data().toInt())) {
        listsChanged();
    }
}

bool KeyMapListPages::undo() {
    return historyStep(false);
}

bool KeyMapListPages::redo() {
    return historyStep(true);
}

// Returns whether the editor undid or redid a step; only then are the lists updated and the window
// repainted.
bool KeyMapListPages::historyStep(bool redoing) {
    const bool done = redoing ? m_editor.redo() : m_editor.undo();
    if (done) {
        listsChanged();
        m_window.refresh();
    }
    return done;
}

void KeyMapListPages::listsChanged() {
    const int page = m_window.model().page;
    // Either view may be null for the shown page and is then skipped.
    for (SkinListView* view : {m_window.libraryView(page), m_window.stepsView(page)}) {
        if (view != nullptr) {
            view->follow();
        }
    }
    // The labels of all three pages are rewritten, not just the shown page's.
    showFullness();
}

void KeyMapListPages::showFullness() {
    for (int i = 0; i < 3; ++i) {
        SkinItem* label = m_window.findItem(kPages[i].recordListLabel);
        if (label == nullptr) {
            continue;
        }
        // A full list says so, so keys beyond the limit do not vanish unseen.
        const ListKind kind = kPages[i].kind;
        // While a list is not full the suffix is empty, so the saved caption comes back unchanged;
        // a full one gets two spaces and the editor's fullness text.
        const std::u16string count = m_editor.full(kind) ? u"  " + m_editor.fullnessText(kind) : u"";
        label->caption.set(m_recordListZh[i] + count, m_recordListEn[i] + count);
    }
}

}  // namespace talvane68
