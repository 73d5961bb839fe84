#pragma once

// Item table of the key assignment window (seven pages), shared by the window
// and the skin generator. Ids below 100 belong to every page; id / 100 is the
// page of the others.

#include <span>
#include <vector>

#include "editing/KeyMapSettingsModel.h"
#include "keys/ScrollList.h"
#include "skin/EditBoxSpec.h"
#include "skin/ItemPages.h"
#include "skin/SkinItem.h"
#include "skin/SkinRules.h"
#include "skin/SkinWindowSpec.h"

namespace talvane68 {

inline constexpr int kKeyMapItemCount = 220;
inline constexpr Colour kKeyMapColourKey = rgb(166, 250, 57);

// The scroll bars' picture (a strip of cells, CSkinScrollBar).
inline constexpr int kKeyMapScrollBarPicture = 138;

// Pictures of page 1 to 7: background 107 + 3p, hover 108 + 3p, active 109 + 3p
// with p = page - 1.
constexpr SkinWindowSpec keyMapPageSpec(int page) {
    const int base = 107 + 3 * (page - 1);
    return {kKeyMapItemCount, base, base + 1, base + 2, kKeyMapColourKey};
}

// Labels and captioned rows (list rows) show their captions; labels can be clicked.
constexpr SkinRules keyMapSkinRules() {
    SkinRules r;
    r.captions = SkinRules::Captions::VisibleLabelsAndCaptioned;
    r.labelsClickable = true;
    return r;
}

// The page an item belongs to, 0 for items shown on every page.
constexpr int keyMapPageOf(int id) {
    return pageOfItem(id);
}


// Item ids of the key assignment window. The function pages (multimedia,
// mouse, function, power) take their button and label ids from
// keymap/KeyFunctionPages.h; only their ranges are named here. A list's rows
// are its first row's id plus the row number.
namespace KeyMapItem {
enum Id : int {
    // Every page.
    SingleTabLabel = 30,
    MacroTabLabel = 31,
    MultimediaTabLabel = 33,
    MouseTabLabel = 34,
    FunctionTabLabel = 35,
    TitleLabel = 36,
    DefaultLabel = 37,
    OkLabel = 38,
    CancelLabel = 39,
    EmptyLabel = 41,
    Empty = 86,
    Default = 87,
    Ok = 88,
    Cancel = 89,
    SingleTab = 90,
    MacroTab = 91,
    MultimediaTab = 93,
    MouseTab = 94,
    FunctionTab = 95,
    Close = 97,

    // Page 1: single key or combination.
    ChooseSingle = 101,
    ChooseCombo = 102,
    SinglePicture = 103,  // no command
    CaptureKey = 104,
    NewCombo = 105,
    DeleteCombo = 106,
    RecordCombo = 107,
    FirstComboRow = 121,     // kComboRows rows of the combination list
    FirstComboKeyRow = 141,  // kComboRows rows under edit box 1005, no command
    SingleLabel = 151,
    ComboLabel = 152,
    PressAKeyLabel = 153,
    CaptureLabel = 154,
    CaptureStopLabel = 155,
    NewComboLabel = 156,
    DeleteComboLabel = 157,
    CapturedKeyLabel = 158,
    RecordComboLabel = 159,
    RecordComboStopLabel = 160,
    ComboListLabel = 161,
    ComboRecordListLabel = 162,

    // Page 2: macro.
    PlayTimes = 201,
    AutoInterval = 203,
    NewMacro = 205,
    DeleteMacro = 206,
    RecordMacro = 207,
    PlayWhileHeld = 208,
    PlayToggle = 209,
    RecordedDelays = 210,
    FirstMacroRow = 221,      // kMacroRows rows of the macro list
    FirstMacroStepRow = 241,  // kMacroRows rows of the selected macro's steps
    PlayTimesLabel = 261,
    // The "ms" label after edit box 1002 shares the id of the auto-interval
    // label on purpose: neither is a command, and both belong to page 2.
    AutoIntervalLabel = 262,
    MillisecondsLabel = 262,
    NewMacroLabel = 265,
    DeleteMacroLabel = 266,
    RecordMacroLabel = 267,
    RecordMacroStopLabel = 268,
    MacroListLabel = 270,
    MacroRecordListLabel = 271,
    PlayWhileHeldLabel = 272,
    PlayToggleLabel = 273,
    RecordedDelaysLabel = 274,
    TimesLabel = 275,

    // Page 3: emulation.
    DelayPicture = 301,  // no command
    RecordEmu = 302,
    NewEmu = 305,
    DeleteEmu = 306,
    FirstEmuRow = 321,      // kEmuRows rows of the emulation list
    FirstEmuStepRow = 341,  // kEmuRows rows of the selected emulation's keys
    DelayLabel = 351,
    RecordEmuLabel = 352,
    RecordEmuStopLabel = 353,
    NewEmuLabel = 355,
    DeleteEmuLabel = 356,
    EmuListLabel = 357,
    EmuRecordListLabel = 358,

    // Pages 4 to 7: the ranges the function choices fall in.
    FirstMultimedia = 401,
    LastMultimedia = 418,
    FirstMouse = 502,
    LastMouse = 511,
    FirstFunction = 601,
    LastFunction = 631,
    FirstPower = 701,
    LastPower = 703,
};
}  // namespace KeyMapItem

// The tab of each page (index: page number); pages 3 and 7 have none, they
// open only on keys that hold an emulation or a power function.
inline constexpr int kKeyMapTabOfPage[kPageCount + 1] = {
    -1, KeyMapItem::SingleTab, KeyMapItem::MacroTab, -1, KeyMapItem::MultimediaTab, KeyMapItem::MouseTab,
    KeyMapItem::FunctionTab, -1};

// Rows of the lists: as many as the lists show, except that nine rows stand
// over the emulation lists, which page by seven (the last two rows show the
// items after the view).
inline constexpr int kComboRows = kComboViewSize;
inline constexpr int kMacroRows = kMacroViewSize;
inline constexpr int kEmuRows = 9;

// The rows and buttons of the list pages, one row per kind of list.
struct KeyMapListPage {
    ListKind kind;
    int firstEntryRow, entryRows;  // the library
    int firstStepRow, stepRows;    // its entry's steps; 0, 0 on page 1, whose keys show in edit box 1005
    int newId, deleteId, recordId;
    int recordListLabel;
};

inline constexpr KeyMapListPage kKeyMapListPages[] = {
    {ListKind::Combo, KeyMapItem::FirstComboRow, kComboRows, 0, 0, KeyMapItem::NewCombo, KeyMapItem::DeleteCombo,
     KeyMapItem::RecordCombo, KeyMapItem::ComboRecordListLabel},
    {ListKind::Macro, KeyMapItem::FirstMacroRow, kMacroRows, KeyMapItem::FirstMacroStepRow, kMacroRows,
     KeyMapItem::NewMacro, KeyMapItem::DeleteMacro, KeyMapItem::RecordMacro, KeyMapItem::MacroRecordListLabel},
    {ListKind::Emulation, KeyMapItem::FirstEmuRow, kEmuRows, KeyMapItem::FirstEmuStepRow, kEmuRows,
     KeyMapItem::NewEmu, KeyMapItem::DeleteEmu, KeyMapItem::RecordEmu, KeyMapItem::EmuRecordListLabel},
};

// The edit boxes and scroll bars.
namespace KeyMapControl {
enum Id : int {
    CountBox = 1001,      // macro repeat count, emulation delay
    IntervalBox = 1002,   // macro fixed interval
    FloatingBox = 1003,   // renaming a list entry, editing a delay; placed over the row
    ComboKeysBox = 1005,  // the keys of the combination, text only
    LeftScrollBar = 1006,
    RightScrollBar = 1007,
};
}  // namespace KeyMapControl

// The four edit boxes, hidden until a page shows them.
std::span<const EditBoxSpec> keyMapEditBoxes();


std::vector<SkinItem> keyMapItems();

}  // namespace talvane68
