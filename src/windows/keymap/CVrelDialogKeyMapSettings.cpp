/*
 * Drives the key assignment window. initDialog builds the item table, the edit boxes, the scroll
 * bars, the list views and the list editor m_lists, then opens m_model on the profile and shows
 * its page. After that, clicks, keys, wheel turns, right clicks, focus changes in the boxes and
 * posted hook messages become calls on m_model or m_lists, and refresh copies model values back
 * into the boxes. Before a click's command runs, typed numbers are committed and any running
 * floating edit, capture or recording is stopped. done and the destructor let the keyboard hook go
 * while a capture or recording holds it.
 */
#include "keymap/CVrelDialogKeyMapSettings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <chrono>

#include "hwi/KeyboardModel.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMapItems.h"
#include "keymap/KeyMapPageItems.h"
#include "keys/HookEvent.h"
#include "keys/KeyFunctionPages.h"
#include "platform/DialogResult.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"

namespace talvane68 {
namespace {

using namespace KeyMapItem;

// Both ends count, so inRange(5, 5, 5) is true.
bool inRange(int id, int first, int last) {
    return id >= first && id <= last;
}

// These are the choice buttons of the multimedia, mouse, function and power pages; dispatch reads
// the chosen code from the clicked item's value.
bool isFunctionChoice(int id) {
    return inRange(id, FirstMultimedia, LastMultimedia) || inRange(id, FirstMouse, LastMouse) ||
           inRange(id, FirstFunction, LastFunction) || inRange(id, FirstPower, LastPower);
}

// Commands of pages 1 to 3 that edit the lists.
bool isListCommand(int id) {
    // Every id here goes to m_lists->onCommand. Each row range is the visible rows of one list,
    // for example kComboRows ids starting at FirstComboRow.
    return inRange(id, NewCombo, RecordCombo) || inRange(id, FirstComboRow, FirstComboRow + kComboRows - 1) ||
           id == PlayTimes || inRange(id, AutoInterval, RecordedDelays) ||
           inRange(id, FirstMacroRow, FirstMacroRow + kMacroRows - 1) ||
           inRange(id, FirstMacroStepRow, FirstMacroStepRow + kMacroRows - 1) || id == RecordEmu ||
           id == NewEmu || id == DeleteEmu || inRange(id, FirstEmuRow, FirstEmuRow + kEmuRows - 1) ||
           inRange(id, FirstEmuStepRow, FirstEmuStepRow + kEmuRows - 1);
}

// Reads the steady clock, which wall clock changes cannot move, and turns it into nanoseconds.
std::int64_t steadyNow() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Never 0: 0 means "no event yet".
    return std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The Shift sides seen at the previous Shift event, for the whole process.
ShiftSides& shiftSides() {
    return processShiftSides();
}

}  // namespace

// The base starts with the single-key page's spec; the page actually shown is chosen later by
// initDialog. The profile is held by reference, so it must outlive the window.
CVrelDialogKeyMapSettings::CVrelDialogKeyMapSettings(const SkinResources& resources, KeyboardProfile& profile,
                                                     QWidget* parent)
    : SkinnedDialog(resources, keyMapPageSpec(kPageSingle), keyMapSkinRules(), profile.language,
                    parent),
      m_profile(profile) {}

CVrelDialogKeyMapSettings::~CVrelDialogKeyMapSettings() {
    // However the window goes, the keyboard is let go.
    if (m_model.keyboardBusy()) {
        stopKeyCapture();
    }
}

// The order matters: the items must exist before findItem, the boxes and bars before the list
// views (the views take m_bars.left and right), and the views before m_lists. showPage comes last,
// once the model has picked the page.
void CVrelDialogKeyMapSettings::initDialog() {
    SkinnedDialog::initDialog();
    centreOnParent();
    items() = keyMapItems();
    // On a model without the all-bright function, the button and label of that function get id 0,
    // so they can no longer be reached by their own ids.
    if (!keyboardModel(m_profile.deviceType).allBrightFunction) {
        for (const KeyFunctionItem& function : keyboardFunctions()) {
            if (function.code != kAllBrightCode) {
                continue;
            }
            for (int id : {function.itemId, function.labelId}) {
                if (SkinItem* item = findItem(id)) {
                    item->id = 0;
                }
            }
        }
    }
    m_boxes.create(*this);
    m_bars.create(*this);
    createListViews();
    // The number boxes take any typing and are read when it is committed.
    for (QLineEdit* box : {m_boxes.count, m_boxes.interval, m_boxes.floating}) {
        box->installEventFilter(this);
    }
    // Until this line m_lists is null; commitNumberBoxes checks for that in case it is called
    // earlier.
    m_lists = makeKeyMapListEditing(*this);
    m_model.open(m_profile);
    showPage(m_model.page);
}

// Numbers typed on the old page are committed before the model moves, so they are stored under
// that page. The model may adjust the page, so m_model.page is used from here on rather than the
// argument.
void CVrelDialogKeyMapSettings::showPage(int page) {
    commitNumberBoxes();
    m_model.showPage(page);
    SkinnedDialog::showPage(m_model.page, keyMapPageSpec(m_model.page));
    const PageControls controls = m_model.pageControls();
    m_boxes.apply(controls);
    m_bars.apply(controls);
    for (SkinListView* view : {libraryView(m_model.page), stepsView(m_model.page)}) {
        if (view != nullptr) {
            view->follow();
        }
    }
    refresh();
}

// Text boxes are written only when their text differs. On the macro page the count box shows
// Cycles, and the interval box shows Delay and is enabled only with auto interval. On the
// emulation page the same count box shows the emulation Delay. Other pages change no box, but all
// pages repaint.
void CVrelDialogKeyMapSettings::refresh() {
    switch (m_model.page) {
        case kPageSingle: {
            const QString keys = QString::fromStdU16String(joinedKeys(m_model.comboKeys));
            if (m_boxes.comboKeys->toPlainText() != keys) {
                m_boxes.comboKeys->setPlainText(keys);
            }
            break;
        }
        case kPageMacro:
            setBoxText(*m_boxes.count, QString::number(m_model.macroSteps.Cycles));
            setBoxText(*m_boxes.interval, QString::number(m_model.macroSteps.Delay));
            m_boxes.interval->setEnabled(m_model.macroSteps.IsAutoInterval);
            break;
        case kPageEmulation:
            setBoxText(*m_boxes.count, QString::number(m_model.emuSteps.Delay));
            break;
        default:
            break;
    }
    update();
}

// Views are owned by m_views; the per-page arrays only point into it. The library view of a page
// uses the left bar, and its steps view uses the right bar. A page with no step rows keeps a null
// steps slot.
void CVrelDialogKeyMapSettings::createListViews() {
    auto add = [this](int firstRow, int rows, ScrollList& list, CSkinScrollBar* bar) {
        m_views.push_back(std::make_unique<SkinListView>(*this, firstRow, rows, list, bar));
        return m_views.back().get();
    };
    for (const KeyMapListPage& lists : kKeyMapListPages) {
        const int page = pageOf(lists.kind);
        m_libraryViews[page] = add(lists.firstEntryRow, lists.entryRows, *m_model.library(page), m_bars.left);
        if (lists.stepRows > 0) {
            m_stepsViews[page] = add(lists.firstStepRow, lists.stepRows, *m_model.steps(page), m_bars.right);
        }
        // Moving in a library selects another entry and shows its steps.
        m_libraryViews[page]->setScrollHandler([this](int position) {
            // The steps view follows the new entry, and refresh updates the boxes, whose values
            // belong to the selected entry.
            m_model.scrollTo(false, position);
            if (SkinListView* steps = stepsView(m_model.page)) {
                steps->follow();
            }
            refresh();
        });
    }
}

SkinListView* CVrelDialogKeyMapSettings::libraryView(int page) {
    // Pages outside 0 to kPageCount give nullptr. Slots of pages without lists were
    // value-initialised to null, so those pages also give nullptr.
    return page >= 0 && page <= kPageCount ? m_libraryViews[page] : nullptr;
}

SkinListView* CVrelDialogKeyMapSettings::stepsView(int page) {
    return page >= 0 && page <= kPageCount ? m_stepsViews[page] : nullptr;
}

// Runs before painting: item states are derived again from the model and profile, and the visible
// lists redraw their row texts.
void CVrelDialogKeyMapSettings::prepareForPaint() {
    refreshPageItems(items(), m_model, m_profile);
    for (SkinListView* view : {libraryView(m_model.page), stepsView(m_model.page)}) {
        if (view != nullptr) {
            view->refreshRows();
        }
    }
}

void CVrelDialogKeyMapSettings::commitNumberBoxes() {
    if (m_lists == nullptr) {
        return;
    }
    m_lists->commitNumberBox(kCountBox);
    m_lists->commitNumberBox(kIntervalBox);
}

// Order: commit typed numbers, stop any running input, run the command only if allowed, then
// refresh in every case.
void CVrelDialogKeyMapSettings::onItemClicked(int id) {
    // A click anywhere commits what was typed before it acts.
    commitNumberBoxes();
    if (stopRunningInput(id)) {
        dispatch(id);
    }
    refresh();
}

// Example: during a combination recording, clicking Delete only stops the recording and returns
// false, so nothing is deleted. Clicking OK stops it and returns true, so OK applies. A macro or
// emulation recording returns false even for OK.
bool CVrelDialogKeyMapSettings::stopRunningInput(int id) {
    // OK and Cancel go on to their command after a floating edit, a capture or
    // a combination recording is stopped; any other click only stops it.
    const bool okOrCancel = id == Ok || id == Cancel;
    if (m_model.renaming || m_model.editingDelay) {
        m_lists->commitFloatingEdit();
        if (!okOrCancel) {
            return false;
        }
    }
    if (m_model.capturingSingle) {
        stopSingleCapture();
        if (!okOrCancel) {
            return false;
        }
    }
    if (m_model.recordingCombo) {
        m_lists->stopRecording();
        if (!okOrCancel) {
            return false;
        }
    }
    if (m_model.recordingMacro || m_model.recordingEmu) {
        // A macro or emulation recording takes a click of its own.
        m_lists->stopRecording();
        return false;
    }
    return true;
}

// Fixed commands are tried first, then the tab buttons, then function choices and list commands;
// any other id does nothing. Empty and Default show the page again so its boxes and bars match the
// new model state.
void CVrelDialogKeyMapSettings::dispatch(int id) {
    switch (id) {
        case Empty:
            m_model.applyEmpty();
            showPage(m_model.page);
            return;
        case Default:
            m_model.applyDefault(m_profile);
            showPage(m_model.page);
            return;
        case Ok:
            m_model.applyOk(m_profile);
            done(kDialogOk);
            return;
        case Cancel:
        case Close:
            done(kDialogCancel);
            return;
        case ChooseSingle:
        case ChooseCombo:
            // true picks single key, false picks combination.
            m_model.clickSingleChoice(id == ChooseSingle);
            return;
        case CaptureKey:
            toggleSingleCapture();
            return;
        default:
            break;
    }
    // Tab ids are looked up in kKeyMapTabOfPage for pages 1 to kPageCount; the first page that
    // matches is shown.
    for (int page = 1; page <= kPageCount; ++page) {
        if (kKeyMapTabOfPage[page] == id) {
            showPage(page);
            return;
        }
    }
    if (isFunctionChoice(id)) {
        // Items whose value is 0 or less carry no function code and are ignored.
        if (const SkinItem* item = findItem(id); item != nullptr && item->value > 0) {
            m_model.clickFunction(m_model.page, item->value);
        }
    } else if (isListCommand(id)) {
        m_lists->onCommand(id);
    }
}

// The model decides whether a capture begins. If the keyboard cannot be taken, the model is put
// back to not capturing.
void CVrelDialogKeyMapSettings::toggleSingleCapture() {
    if (m_model.toggleSingleCapture()) {
        if (!startKeyCaptureOrSay(*this, messageHandle(), m_profile.language)) {
            m_model.stopSingleCapture();  // without the keyboard nothing would come
        }
    } else {
        stopKeyCapture();
    }
}

void CVrelDialogKeyMapSettings::stopSingleCapture() {
    // The hook is released before the model's state changes, and then the window repaints.
    stopKeyCapture();
    m_model.stopSingleCapture();
    update();
}

void CVrelDialogKeyMapSettings::onVScroll(int code, int, CSkinScrollBar& bar) {
    // The library view gets the bar first; the first view that accepts it ends the search.
    for (SkinListView* view : {libraryView(m_model.page), stepsView(m_model.page)}) {
        if (view != nullptr && view->handleScroll(bar, code)) {
            return;
        }
    }
}

// A running capture or recording is stopped first, so the keyboard is let go before the window
// closes, whatever result closes it.
void CVrelDialogKeyMapSettings::done(int result) {
    if (m_model.capturingSingle) {
        stopSingleCapture();
    }
    if (m_model.recordingCombo || m_model.recordingMacro || m_model.recordingEmu) {
        m_lists->stopRecording();
    }
    SkinnedDialog::done(result);
}

void CVrelDialogKeyMapSettings::onPostedMessage(MessageId message, WParam wParam, LParam lParam) {
    if (message == WM_HOOK_KEY) {
        onHookKey(wParam, lParam);
    } else if (message == WM_HOOK_RELEASED) {
        // The keyboard was let go after a long idle time: stop as a click would.
        if (m_model.capturingSingle) {
            stopSingleCapture();
        }
        if (m_model.recordingCombo || m_model.recordingMacro || m_model.recordingEmu) {
            m_lists->stopRecording();
        }
        refresh();
    }
}

// Outside a single capture, keys go to the recorder only while a recording runs; otherwise they
// are dropped.
void CVrelDialogKeyMapSettings::onHookKey(WParam wParam, LParam lParam) {
    if (!m_model.capturingSingle) {
        if (m_model.recordingCombo || m_model.recordingMacro || m_model.recordingEmu) {
            m_lists->onHookKey(wParam, lParam);
        }
        return;
    }
    ShiftSides& shift = shiftSides();
    // Both Shift sides are read from the backend before decoding, so hookEventOf sees the current
    // sides. The state is process-wide, and each event overwrites it.
    shift.leftDown = shiftDown(true);
    shift.rightDown = shiftDown(false);
    const HookEvent event = hookEventOf(wParam, static_cast<std::int64_t>(lParam), shift);
    const CaptureOutcome outcome = m_model.captureKey(event.code, m_profile);
    // Stamped after every captured key, whatever the outcome.
    m_model.lastEventTime = steadyNow();
    if (outcome.mismatch) {
        const auto& m = *outcome.mismatch;
        messages::show(this, QString::asprintf("a=%d, b=%d, c=%d", m[0], m[1], m[2]));
    }
    // Only the captured key label's rectangle is repainted, not the whole window.
    if (outcome.counted) {
        if (const SkinItem* key = findItem(CapturedKeyLabel)) {
            updateItemArea(toQRect(key->rect));
        }
    }
}

void CVrelDialogKeyMapSettings::keyPressEvent(QKeyEvent* event) {
    if (m_model.keyboardBusy()) {
        // While a capture or recording runs every key is input, Esc included.
        event->accept();
        return;
    }
    // Escape first abandons a floating edit; only without one does it cancel the window.
    switch (event->key()) {
        case Qt::Key_Escape:
            if (m_model.renaming || m_model.editingDelay) {
                m_lists->abandonFloatingEdit();
                refresh();
                return;
            }
            done(kDialogCancel);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ends with OK's result without running OK: the key stays as it was.
            done(kDialogOk);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Arrow and Tab keys are swallowed, so focus never moves between boxes;
            // focusNextPrevChild returning false does the same for focus chains.
            event->accept();
            return;
        default:
            SkinnedDialog::keyPressEvent(event);
    }
}

// Enter and Escape in the floating box are consumed and never reach the window's keyPressEvent.
// Enter in a number box commits its value and is consumed too.
bool CVrelDialogKeyMapSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_boxes.floating && (m_model.renaming || m_model.editingDelay)) {
            if (enter) {
                m_lists->commitFloatingEdit();
                refresh();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                m_lists->abandonFloatingEdit();
                refresh();
                return true;
            }
        }
        if (enter && (watched == m_boxes.count || watched == m_boxes.interval)) {
            // Enter commits the number and keeps the window open.
            m_lists->commitNumberBox(watched->objectName().toInt());
            refresh();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Focus leaving is handled here but not consumed, so the base filter still sees it.
        if (watched == m_boxes.floating && (m_model.renaming || m_model.editingDelay)) {
            m_lists->onFloatingEditLeft();
            refresh();
        } else if (watched == m_boxes.count || watched == m_boxes.interval) {
            m_lists->commitNumberBox(watched->objectName().toInt());
            refresh();
        }
    }
    return SkinnedDialog::eventFilter(watched, event);
}

void CVrelDialogKeyMapSettings::wheelEvent(QWheelEvent* event) {
    // The wheel over a list's rows scrolls it as over its bar.
    const QPoint point = itemPoint(event->position());
    for (SkinListView* view : {libraryView(m_model.page), stepsView(m_model.page)}) {
        if (view != nullptr && view->rowsArea().contains(point)) {
            // The vertical angle delta goes through m_wheel before the view gets it. Wheel turns
            // outside the rows go to the base.
            view->wheel(m_wheel.add(event->angleDelta().y()));
            event->accept();
            return;
        }
    }
    SkinnedDialog::wheelEvent(event);
}

void CVrelDialogKeyMapSettings::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the right button opens the list context menu at that point; other buttons go to
    // the base.
    if (event->button() == Qt::RightButton) {
        m_lists->onContextMenu(itemPoint(event->position()));
        refresh();
        return;
    }
    SkinnedDialog::mouseReleaseEvent(event);
}

}  // namespace talvane68
