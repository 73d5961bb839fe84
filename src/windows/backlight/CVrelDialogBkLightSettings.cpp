/*
 * Drives the backlight window. Clicks, double clicks and keys turn into edits of m_colours, a
 * working copy of the profile's key colours that has its own selection and undo history. After
 * each selection change, showSelection copies the selection into the key items' active flags and
 * into the profile's lightSelected, and decorateItem paints each key's colour as a frame. Read and
 * Write run the progress window over m_profile through runTransfer. Confirm copies the working
 * colours into the profile and closes with OK, while Close and Cancel close without copying them.
 */
#include "backlight/CVrelDialogBkLightSettings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "backlight/BacklightItems.h"
#include "deviceops/DeviceOperation.h"
#include "language/InterfaceLanguage.h"
#include "platform/DialogResult.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "profile/KeyboardProfile.h"
#include "progress/CVrelDialogProgress.h"

namespace talvane68 {
namespace {

// Width in pixels of the colour frame drawn around each key.
constexpr int kFrameWidth = 2;

// Failures of the transfers, in the words of the main window's.
constexpr Bilingual kReadFailed{u"读取背光失败!", u"Read backlight failed!"};
constexpr Bilingual kWriteFailed{u"更新背光失败!", u"Update backlight failed!"};

// Keys 1 to 68 have items; key 69 has none in this window.
bool isKeyItem(int id) {
    // Example: 100 and 167 are key items, 168 and 99 are not.
    return id >= BacklightItem::FirstKey && id < BacklightItem::FirstKey + 68;
}

QColor toQColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

// m_edit is the line edit of the single unused box, kept so initDialog can hide it.
CVrelDialogBkLightSettings::CVrelDialogBkLightSettings(const SkinResources& resources,
                                                       KeyboardProfile& profile, QWidget* parent)
    : SkinnedDialog(resources, kBacklightSpec, backlightSkinRules(), profile.language, parent),
      m_profile(profile),
      m_colours(profile.keyColor) {
    createEditBoxes(kBacklightEditBoxes);
    m_edit = editBoxes().line(kBacklightUnusedBox);
}

CVrelDialogBkLightSettings::~CVrelDialogBkLightSettings() = default;

// The items are rebuilt from the table and the colours reloaded from the profile, which drops
// working edits that were never copied back. showSelection must come after the items are replaced,
// because it walks the new items.
void CVrelDialogBkLightSettings::initDialog() {
    SkinnedDialog::initDialog();
    setKeyboardNavigation(true);
    items() = backlightItems();
    m_edit->hide();
    m_colours = BacklightColours(m_profile.keyColor);
    showSelection();
}

void CVrelDialogBkLightSettings::showSelection() {
    for (SkinItem& item : items()) {
        // Only keys have a keyIndex above 0, so buttons and labels keep their own active flags.
        if (item.keyIndex > 0) {
            item.active = m_colours.isSelected(item.keyIndex);
        }
    }
    m_profile.lightSelected = m_colours.selection();
}

void CVrelDialogBkLightSettings::decorateItem(QPainter& painter, const SkinItem& item) {
    // Buttons and labels get no frame.
    if (item.keyIndex <= 0) {
        return;
    }
    // A frame just outside the key, in the key's colour, as four bars.
    const SkinRect& r = item.rect;
    const QColor colour = toQColor(m_colours.colour(item.keyIndex));
    const int w = kFrameWidth;
    // The right and bottom edges of the key rectangle are treated as exclusive. For key
    // {100,50,140,80}, the left bar covers x 98..99 and y 48..81, the right bar x 140..141, the
    // top bar x 100..139 and y 48..49, and the bottom bar y 80..81.
    painter.fillRect(QRect(QPoint(r.left - w, r.top - w), QPoint(r.left - 1, r.bottom + w - 1)), colour);
    painter.fillRect(QRect(QPoint(r.right, r.top - w), QPoint(r.right + w - 1, r.bottom + w - 1)), colour);
    painter.fillRect(QRect(QPoint(r.left, r.top - w), QPoint(r.right - 1, r.top - 1)), colour);
    painter.fillRect(QRect(QPoint(r.left, r.bottom), QPoint(r.right - 1, r.bottom + w - 1)), colour);
}

void CVrelDialogBkLightSettings::onItemClicked(int id) {
    command(id);
}

void CVrelDialogBkLightSettings::command(int id) {
    // A click on a key toggles its selection. Ids that are neither keys nor the buttons below do
    // nothing.
    if (isKeyItem(id)) {
        if (const SkinItem* item = findItem(id)) {
            m_colours.toggle(item->keyIndex);
            showSelection();
            update();
        }
        return;
    }
    switch (id) {
        case BacklightItem::Close:
        case BacklightItem::Cancel:
            done(kDialogCancel);
            break;
        case BacklightItem::Read:
            readLights();
            break;
        case BacklightItem::SetAll:
            // The picker starts from a default Rgb{}. Cancelling it leaves the colours unchanged.
            if (const auto colour = askColour(Rgb{})) {
                m_colours.setAll(*colour);
                update();
            }
            break;
        case BacklightItem::Write:
            writeLights();
            break;
        case BacklightItem::Confirm:
            // Apart from Read and Write, this is the only place where the profile's colours
            // change.
            m_profile.keyColor = m_colours.colours();
            done(kDialogOk);
            break;
        case BacklightItem::Default:
            m_colours.setDefault();
            update();
            break;
        case BacklightItem::ColourSet:
            // A cancelled dialog keeps the selection for another try.
            if (const auto colour = askColour(Rgb{})) {
                m_colours.colourSelection(*colour);
                showSelection();
                update();
            }
            break;
        default:
            break;
    }
}

void CVrelDialogBkLightSettings::doubleClickItem(int id) {
    // Double clicks outside the key items are ignored.
    const SkinItem* item = isKeyItem(id) ? findItem(id) : nullptr;
    if (item == nullptr) {
        return;
    }
    const int keyId = item->keyIndex;
    // The key leaves the selection before the dialog opens.
    m_colours.setKey(keyId, m_colours.colour(keyId));
    showSelection();
    update();
    if (const auto colour = askColour(m_colours.colour(keyId))) {
        // The frame is repainted only when setKey reports a change.
        if (m_colours.setKey(keyId, *colour)) {
            update();
        }
    }
}

void CVrelDialogBkLightSettings::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The base class still handles every double click, whichever button was pressed.
        doubleClickItem(clickedItemId(itemPoint(event->position())));
    }
    SkinnedDialog::mouseDoubleClickEvent(event);
}

void CVrelDialogBkLightSettings::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAllKeys();
        return;
    }
    // Ctrl+Y is taken as redo besides the platform's Redo sequence. Any match that is not Undo
    // runs redo, and the window repaints only when the history changed.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        const bool changed = event->matches(QKeySequence::Undo) ? m_colours.undo() : m_colours.redo();
        if (changed) {
            update();
        }
        return;
    }
    // Esc first drops a selection; with none it cancels the window.
    if (event->key() == Qt::Key_Escape && m_colours.hasSelection()) {
        m_colours.clearSelection();
        showSelection();
        update();
        return;
    }
    // All other keys, and Esc with nothing selected, go to the base class.
    SkinnedDialog::keyPressEvent(event);
}

void CVrelDialogBkLightSettings::selectAllKeys() {
    for (const SkinItem& item : items()) {
        if (item.keyIndex > 0) {
            m_colours.select(item.keyIndex);
        }
    }
    showSelection();
    update();
}

// Converts to QColor for the picker and back to Rgb. A cancelled picker gives nullopt.
std::optional<Rgb> CVrelDialogBkLightSettings::askColour(Rgb initial) {
    const auto chosen = dialogService().chooseColour(this, toQColor(initial));
    if (!chosen) {
        return std::nullopt;
    }
    return Rgb{chosen->red(), chosen->green(), chosen->blue()};
}

void CVrelDialogBkLightSettings::readLights() {
    // After a successful read, the colours are taken from the profile's keyColor. A failure has
    // already been reported by runTransfer.
    if (runTransfer(DeviceOperation::ReadLights, kReadFailed)) {
        m_colours.replaceAll(m_profile.keyColor);
        // The new colours show behind the message.
        repaint();
        showMessage(QStringLiteral("OK!"));
    }
    update();
}

void CVrelDialogBkLightSettings::writeLights() {
    // The transfer works on the profile, so the working colours are copied into it first. The
    // profile keeps them even when the write fails.
    m_profile.keyColor = m_colours.colours();
    if (runTransfer(DeviceOperation::WriteLights, kWriteFailed)) {
        showMessage(QStringLiteral("OK!"));
    }
    update();
}

bool CVrelDialogBkLightSettings::runTransfer(DeviceOperation operation, const Bilingual& failed) {
    // Only kProgressFailed shows the failure text. Any result other than kDialogOk returns false,
    // with or without a message.
    const int result = runProgressWindow(this, resources(), m_profile, operation);
    if (result == kProgressFailed) {
        showMessage(messages::text(m_profile.language, failed));
    }
    return result == kDialogOk;
}

void CVrelDialogBkLightSettings::showMessage(const QString& text) {
    messages::show(this, text);
}

}  // namespace talvane68
