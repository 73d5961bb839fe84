#pragma once

// What screen readers see of a skinned window: the window, one accessible
// object per item shown (a button or key with its name and description, a
// text with its caption), then its edit boxes and other controls. Items are
// no widgets, so their objects are made here and live until the window goes.

#include <QAccessibleWidget>
#include <QPointer>

namespace talvane68 {

class SkinnedDialog;

// Makes skinned windows known to Qt's accessibility; idempotent.
void installSkinAccessibility();

class SkinnedDialogAccessible : public QAccessibleWidget {
public:
    explicit SkinnedDialogAccessible(SkinnedDialog* dialog);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    SkinnedDialog* dialog() const;
};

// One item of a skinned window, by id.
class SkinItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SkinItemAccessible(SkinnedDialog* dialog, int id);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Pressing a button or key is a click on it.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int id() const { return m_id; }

private:
    QPointer<SkinnedDialog> m_dialog;
    int m_id;
};

}  // namespace talvane68
