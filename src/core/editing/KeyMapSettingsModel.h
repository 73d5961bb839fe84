#pragma once

// What the key assignment window knows and decides, without the window: the
// page shown, the working copies of the three libraries, the single key, the
// chosen functions, and the commands that read or write the profile (opening,
// OK, Default, Empty). The window paints from these fields and forwards its
// clicks here; the list editing and recording work on the same fields.
//
// Pages: 1 single key or combination, 2 macro, 3 emulation, 4 multimedia,
// 5 mouse, 6 function ("Other"), 7 power.

#include <array>
#include <cstdint>
#include <optional>

#include "keys/ListLimits.h"
#include "keys/ScrollList.h"
#include "profile/KeyMode.h"

namespace talvane68 {

class KeyboardProfile;

inline constexpr int kPageSingle = 1;
inline constexpr int kPageMacro = 2;
inline constexpr int kPageEmulation = 3;
inline constexpr int kPageMultimedia = 4;
inline constexpr int kPageMouse = 5;
inline constexpr int kPageFunction = 6;
inline constexpr int kPagePower = 7;
inline constexpr int kPageCount = 7;

// The page that edits a kind of list.
constexpr int pageOf(ListKind kind) {
    return kind == ListKind::Combo ? kPageSingle : kind == ListKind::Macro ? kPageMacro : kPageEmulation;
}

// The Fn function: on OK it is given to both layers of the key.
inline constexpr int kFnFunctionCode = 156;

// Where and how a page wants its edit boxes and scroll bars.
struct EditBoxState {
    bool shown = false;
    bool enabled = false;
};

struct ScrollBarState {
    bool shown = false;
    int x = 0, y = 0, width = 0, height = 0;
    int minimum = 0, maximum = 0, page = 0, position = 0;
};

struct PageControls {
    EditBoxState count;      // 1001: macro repeat count, emulation delay
    EditBoxState interval;   // 1002: macro fixed interval
    EditBoxState floating;   // 1003: renaming and delay editing
    EditBoxState comboKeys;  // 1005: keys of the combination
    ScrollBarState left;     // 1006
    ScrollBarState right;    // 1007
};

// What the single-key capture made of one key event.
struct CaptureOutcome {
    bool counted = false;  // a new press: capturedVk changed
    // Set when the key has no key function code of its own: the event code,
    // its key function code and the normalised virtual-key code, for the
    // "a=%d, b=%d, c=%d" message.
    std::optional<std::array<int, 3>> mismatch;
};

class KeyMapSettingsModel {
public:
    int page = kPageSingle;
    bool renaming = false;
    std::int64_t lastEventTime = 0;

    ScrollList combos{kComboViewSize};
    ScrollList comboKeys{kComboViewSize};
    ScrollList macros{kMacroViewSize};
    ScrollList macroSteps{kMacroViewSize};
    ScrollList emus{kEmulationViewSize};
    ScrollList emuSteps{kEmulationViewSize};

    int capturedVk = -1;
    int singleMode = 1;  // 1: page 1 works on a single key, 0: on a combination
    bool capturingSingle = false;
    bool recordingCombo = false;
    bool editingDelay = false;
    int lastEventCode = -1;
    std::array<std::uint8_t, 256> keyDown{};
    bool recordingMacro = false;
    int menuRow = -1;
    bool recordingEmu = false;

    int multimediaCode = -1;
    int mouseCode = -1;
    int functionCode = -1;
    int powerCode = -1;

    // Loads the libraries from the profile and shows the page of the key's
    // current assignment on profile.currentLayer. A combination, macro or
    // emulation that matches no library entry is added as "default".
    void open(const KeyboardProfile& profile);

    void showPage(int p);
    // Edit boxes and scroll bars of the page shown, from the lists' counts.
    PageControls pageControls() const;

    // The code chosen on a function page (4 to 7); nullptr for other pages.
    int* chosenCode(int functionPage);
    const int* chosenCode(int functionPage) const;
    // A click on a function button: chooses its code, or clears the choice
    // when the code was already chosen.
    void clickFunction(int functionPage, int code);

    // A click on the "single key" (true) or "combination" (false) button.
    void clickSingleChoice(bool singleButton);
    // Starts or stops the single-key capture (only in single-key mode);
    // returns whether it runs now.
    bool toggleSingleCapture();
    void stopSingleCapture();
    // A key event while the capture runs.
    CaptureOutcome captureKey(int eventCode, const KeyboardProfile& profile);

    // Whether a capture or recording is running (Esc is then a key).
    bool keyboardBusy() const { return capturingSingle || recordingCombo || recordingMacro || recordingEmu; }

    // Writes the page's choice to the key (NotSet when nothing was chosen)
    // and copies the page's library back to the profile.
    void applyOk(KeyboardProfile& profile) const;
    // Shows the key's factory assignment (not yet written to the key).
    void applyDefault(const KeyboardProfile& profile);
    // Clears the single key and shows page 1 (the key is NotSet after OK).
    void applyEmpty();

    // The library of page 1, 2 or 3 and its working step list; nullptr for
    // the other pages.
    ScrollList* library(int listPage);
    ScrollList* steps(int listPage);
    // Copies the working step list into the library's selected entry (when
    // there is one).
    void saveBack(int listPage);
    // Makes the working step list a copy of the selected entry's steps.
    void loadSteps(int listPage);

    // The list a scroll bar drives on the page shown (nullptr for none).
    ScrollList* listOfBar(bool rightBar);
    // Moves the cursor of a bar's list to the bar's new position. Moving in
    // a library selects that entry: the steps shown so far are kept in their
    // entry and the new entry's steps are loaded.
    void scrollTo(bool rightBar, int position);

private:
    void chooseSingleMode();
    // Selects the library entry holding the key's list, adding it as
    // "default" when no entry holds it, and loads its steps.
    void selectKeyList(int listPage, const ScrollList& keyList);
};

// What a page edits, one row per page (keyMapPage): the mode of the
// assignment OK makes from it, the library and working list of the list
// pages and the profile's library they write back, the code chosen on the
// function pages, and where the page's edit boxes and scroll bars stand.
struct KeyMapPageRow {
    // A scroll bar's place and the rows its list shows; width 0: the page
    // has none.
    struct BarPlace {
        bool shown = false;
        int x = 0, y = 0, width = 0, height = 0;
        int rows = 0;
    };

    int page;
    KeyMode mode;  // page 1: Single, or Combo in combination mode
    ScrollList KeyMapSettingsModel::*library = nullptr;
    ScrollList KeyMapSettingsModel::*steps = nullptr;
    ScrollList KeyboardProfile::*profileLibrary = nullptr;
    int KeyMapSettingsModel::*chosen = nullptr;
    EditBoxState count, interval, comboKeys;
    BarPlace left;   // over the library
    BarPlace right;  // over the working list
};

// The row of page 1 to 7; nullptr for any other number.
const KeyMapPageRow* keyMapPage(int page);

}  // namespace talvane68
