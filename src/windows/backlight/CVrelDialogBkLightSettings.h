#pragma once

// The backlight window: the keyboard picture with every key framed in its
// colour. The user selects keys and colours them, colours one key by a
// double click, colours all keys, blanks them, reads the colours from the
// keyboard or writes them to it, and confirms or cancels. It edits a copy of
// the profile's colours; only read, write and confirm touch the profile.

#include <optional>

#include "editing/BacklightColours.h"
#include "deviceops/DeviceOperation.h"
#include "language/InterfaceLanguage.h"
#include "skin/SkinnedDialog.h"

class QLineEdit;

namespace talvane68 {

class KeyboardProfile;

class CVrelDialogBkLightSettings : public SkinnedDialog {
public:
    CVrelDialogBkLightSettings(const SkinResources& resources, KeyboardProfile& profile,
                               QWidget* parent = nullptr);
    ~CVrelDialogBkLightSettings() override;

    // The working colours and selection.
    const BacklightColours& colours() const { return m_colours; }

    // Acts on an item id as a click on it does (-1: nothing).
    void command(int id);
    // A double click on the item with that id.
    void doubleClickItem(int id);

protected:
    void initDialog() override;
    void decorateItem(QPainter& painter, const SkinItem& item) override;
    void onItemClicked(int id) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The colour the user chose, nothing when the dialog was cancelled.
    std::optional<Rgb> askColour(Rgb initial);
    // Item active flags and the profile's lightSelected follow the selection.
    void showSelection();
    void selectAllKeys();
    void readLights();
    void writeLights();
    // Runs the progress window; true when the transfer ended with OK. A
    // failed one is reported with the message given.
    bool runTransfer(DeviceOperation operation, const Bilingual& failed);
    void showMessage(const QString& text);

    KeyboardProfile& m_profile;
    BacklightColours m_colours;
    QLineEdit* m_edit = nullptr;
};

}  // namespace talvane68
