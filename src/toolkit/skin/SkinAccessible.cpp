/*
 * Exposes the items of a skinned window to Qt accessibility as child objects. A factory installed
 * once maps each SkinnedDialog to a SkinnedDialogAccessible, whose children are the dialog's
 * listed items followed by its real child widgets. Each item is a SkinItemAccessible that keeps
 * only the dialog and the item id and looks the item up again on every query. Child indices come
 * from the order of accessibleItems(), so child(), indexOfChild() and focus events all rely on
 * that same list.
 */
#include "skin/SkinAccessible.h"

#include <QAccessible>

#include "language/InterfaceLanguage.h"
#include "skin/SkinnedDialog.h"

namespace talvane68 {
namespace {

QAccessibleInterface* skinFactory(const QString& /*className*/, QObject* object) {
    // Any other object gets nullptr, so Qt's own factories handle it.
    if (auto* dialog = dynamic_cast<SkinnedDialog*>(object)) {
        return new SkinnedDialogAccessible(dialog);
    }
    return nullptr;
}

bool inside(const SkinRect& inner, const SkinRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void installSkinAccessibility() {
    // The static initialiser runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(skinFactory);
        return true;
    }();
    (void)installed;
}

// The skinned window's side of it.

std::vector<int> SkinnedDialog::accessibleItems() const {
    std::vector<int> ids;
    for (const SkinItem& item : m_items) {
        // Items that are absent or not shown are left out.
        if (!item.present() || !isShown(item)) {
            continue;
        }
        // A text drawn on a button is that button's name, not an object.
        const bool buttonCaption =
            item.label && std::any_of(m_items.begin(), m_items.end(), [&](const SkinItem& b) {
                return b.present() && !b.label && isShown(b) && inside(item.rect, b.rect);
            });
        if (!buttonCaption) {
            ids.push_back(item.id);
        }
    }
    return ids;
}

QString SkinnedDialog::accessibleName(const SkinItem& item) const {
    if (const std::u16string& caption = item.caption.text(m_language); !caption.empty()) {
        // Keys with the same cap (two Ctrl, Shift, Alt) are told apart by side.
        if (item.keyIndex > 0) {
            for (const SkinItem& other : m_items) {
                if (&other != &item && other.present() && other.keyIndex > 0 && isShown(other) &&
                    other.caption.text(m_language) == caption) {
                    const Bilingual side = other.rect.left > item.rect.left ? Bilingual{u"左", u"Left "}
                                                                            : Bilingual{u"右", u"Right "};
                    return QString::fromUtf16(side.in(m_language)) + QString::fromStdU16String(caption);
                }
            }
        }
        return QString::fromStdU16String(caption);
    }
    // Without a caption of its own, the item borrows the first shown, non-empty label inside its
    // rectangle, and otherwise falls back to its tip.
    for (const SkinItem& label : m_items) {
        if (label.present() && label.label && isShown(label) && inside(label.rect, item.rect) &&
            !label.caption.text(m_language).empty()) {
            return QString::fromStdU16String(label.caption.text(m_language));
        }
    }
    return QString::fromStdU16String(item.tip.text(m_language));
}

void SkinnedDialog::clickItem(int id) {
    // Assistive press actions only reach items that isFocusable accepts.
    if (const SkinItem* item = findItem(id); item != nullptr && isFocusable(*item)) {
        onItemClicked(id);
    }
}

QAccessibleInterface* SkinnedDialog::itemAccessible(int id) {
    // Interfaces are cached per item id, so each query returns the same object, which Qt holds
    // under the registered id.
    if (const auto found = m_accessibleIds.find(id); found != m_accessibleIds.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* item = new SkinItemAccessible(this, id);
    // The registered id is kept so releaseItemAccessibles can delete the interface.
    m_accessibleIds[id] = QAccessible::registerAccessibleInterface(item);
    return item;
}

void SkinnedDialog::releaseItemAccessibles() {
    for (const auto& [id, accessibleId] : m_accessibleIds) {
        QAccessible::deleteAccessibleInterface(accessibleId);
    }
    m_accessibleIds.clear();
}

void SkinnedDialog::notifyAccessibleFocus(int id) {
    // Without an active accessibility client no event is built.
    if (!QAccessible::isActive()) {
        return;
    }
    const std::vector<int> ids = accessibleItems();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) {
        return;
    }
    QAccessibleEvent focused(this, QAccessible::Focus);
    // The child index is the item's place in accessibleItems, the same index that child() answers
    // for.
    focused.setChild(static_cast<int>(at - ids.begin()));
    QAccessible::updateAccessibility(&focused);
}

// The window.

SkinnedDialogAccessible::SkinnedDialogAccessible(SkinnedDialog* dialog)
    : QAccessibleWidget(dialog, QAccessible::Dialog) {}

SkinnedDialog* SkinnedDialogAccessible::dialog() const {
    return static_cast<SkinnedDialog*>(widget());
}

int SkinnedDialogAccessible::childCount() const {
    // Skin items come first, then the widget's real children.
    return static_cast<int>(dialog()->accessibleItems().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* SkinnedDialogAccessible::child(int index) const {
    if (index < 0) {
        return nullptr;
    }
    const std::vector<int> ids = dialog()->accessibleItems();
    const auto count = static_cast<int>(ids.size());
    if (index < count) {
        return dialog()->itemAccessible(ids[static_cast<std::size_t>(index)]);
    }
    // Indices past the items are shifted down by the item count to address the real children.
    return QAccessibleWidget::child(index - count);
}

int SkinnedDialogAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<int> ids = dialog()->accessibleItems();
    if (const auto* item = dynamic_cast<const SkinItemAccessible*>(child)) {
        const auto at = std::find(ids.begin(), ids.end(), item->id());
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    // A real child's index is shifted up by the item count, mirroring child().
    return index < 0 ? -1 : index + static_cast<int>(ids.size());
}

QAccessibleInterface* SkinnedDialogAccessible::childAt(int x, int y) const {
    // Real child widgets are tested before the painted items, so they are hit first.
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) {
        return control;
    }
    SkinnedDialog* window = dialog();
    // Global coordinates go to widget coordinates, then through itemPoint into the coordinates the
    // item rectangles use.
    const QPoint point = window->itemPoint(window->mapFromGlobal(QPoint(x, y)));
    for (const int id : window->accessibleItems()) {
        if (window->findItem(id)->rect.contains(point.x(), point.y())) {
            return window->itemAccessible(id);
        }
    }
    return nullptr;
}

QAccessibleInterface* SkinnedDialogAccessible::focusChild() const {
    const ItemFocus& focus = dialog()->focus();
    // Item focus counts only while it is shown and on a listed item; otherwise the focus of the
    // real children is reported.
    if (focus.shown()) {
        const std::vector<int> ids = dialog()->accessibleItems();
        if (std::find(ids.begin(), ids.end(), focus.item()) != ids.end()) {
            return dialog()->itemAccessible(focus.item());
        }
    }
    return QAccessibleWidget::focusChild();
}

// An item.

SkinItemAccessible::SkinItemAccessible(SkinnedDialog* dialog, int id) : m_dialog(dialog), m_id(id) {}

bool SkinItemAccessible::isValid() const {
    // The interface is valid only while the dialog exists and lists the item; a page change or
    // hidden item makes it invalid without deleting it.
    if (m_dialog.isNull()) {
        return false;
    }
    const std::vector<int> ids = m_dialog->accessibleItems();
    return std::find(ids.begin(), ids.end(), m_id) != ids.end();
}

QWindow* SkinItemAccessible::window() const {
    return m_dialog.isNull() ? nullptr : m_dialog->windowHandle();
}

QAccessibleInterface* SkinItemAccessible::parent() const {
    return m_dialog.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_dialog.data());
}

QString SkinItemAccessible::text(QAccessible::Text t) const {
    const SkinItem* item = isValid() ? m_dialog->findItem(m_id) : nullptr;
    if (item == nullptr) {
        return {};
    }
    switch (t) {
        case QAccessible::Name:
            return m_dialog->accessibleName(*item);
        case QAccessible::Description:
            return m_dialog->accessibleDescription(*item);
        default:
            return {};
    }
}

QRect SkinItemAccessible::rect() const {
    const SkinItem* item = isValid() ? m_dialog->findItem(m_id) : nullptr;
    if (item == nullptr) {
        return {};
    }
    // windowRect gives widget coordinates, and the top-left corner is moved to screen coordinates
    // while the size is kept.
    const QRect local = m_dialog->windowRect(item->rect);
    return QRect(m_dialog->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role SkinItemAccessible::role() const {
    const SkinItem* item = isValid() ? m_dialog->findItem(m_id) : nullptr;
    // An invalid item reports Button, but state() marks it invalid.
    return item != nullptr && item->label ? QAccessible::StaticText : QAccessible::Button;
}

QAccessible::State SkinItemAccessible::state() const {
    QAccessible::State state;
    const SkinItem* item = isValid() ? m_dialog->findItem(m_id) : nullptr;
    if (item == nullptr) {
        state.invalid = true;
        return state;
    }
    // Visibility follows the whole dialog, since a listed item is already shown.
    state.invisible = !m_dialog->isVisible();
    if (!item->label) {
        // Labels are never focusable; other items are focused when the shown focus rests on them.
        state.focusable = true;
        state.focused = m_dialog->focus().shown() && m_dialog->focus().item() == m_id;
    }
    return state;
}

void* SkinItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Only buttons offer the press action; labels return no action interface.
    if (type == QAccessible::ActionInterface && role() == QAccessible::Button) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QStringList SkinItemAccessible::actionNames() const {
    return {pressAction()};
}

void SkinItemAccessible::doAction(const QString& actionName) {
    // clickItem checks focusability again before reporting the click.
    if (actionName == pressAction() && isValid()) {
        m_dialog->clickItem(m_id);
    }
}

}  // namespace talvane68
