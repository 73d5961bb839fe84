/*
 * Tests the backlight settings window against the fixture's simulated keyboard and scripted colour
 * dialogs, driving it through command ids, double clicks and key presses. SetUp fills each profile
 * row k with (k, 2k, 3k), so any row's colour shows where it came from. Each test opens a window
 * on the shared profile and then checks the window's own colour set, the profile's lightSelected
 * flags and the reports the keyboard logged. selectedKeys reads the selection from the profile and
 * also expects every key item's active flag to match it. Confirm and Write leave the edited
 * colours in the profile, while Cancel and Close leave it as it was.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "backlight/CVrelDialogBkLightSettings.h"
#include "progress/CVrelDialogProgress.h"
#include "platform/DialogResult.h"
#include "backlight/BacklightItems.h"
#include "tests/qtsupport/WindowTestFixture.h"

namespace talvane68 {
namespace {

constexpr Rgb kRed{255, 0, 0};

// Key numbers are 1-based. Key 1 maps to BacklightItem::FirstKey itself, and key 3 maps to
// FirstKey + 2.
constexpr int keyItemId(int keyId) {
    return BacklightItem::FirstKey - 1 + keyId;
}
constexpr Rgb kGreen{0, 255, 0};

// Indexes keyColor by key number directly, so rows 0 and 69 can be read here even though no item
// exists for key 69.
Rgb rowOf(const KeyboardProfile& profile, int keyId) {
    const auto& c = profile.keyColor[keyId];
    return {c[0], c[1], c[2]};
}

class BacklightWindowTest : public WindowTestFixture {
protected:
    // The device is created before any window opens. Row k becomes (k, 2k, 3k), so row 2 is (2, 4,
    // 6), the value later checked as "key 2 as opened". The 1080x690 picture size matches the
    // resize in the drawing test.
    void SetUp() override {
        WindowTestFixture::SetUp();
        setPictures(kBacklightSpec, {1080, 690});
        ASSERT_TRUE(profile->device.__createDev());
        for (int k = 0; k < kKeyRows; ++k) {
            profile->keyColor[k] = {k, 2 * k, 3 * k};
        }
    }

    // Calls initialise before returning. The window is never shown, and tests act on it directly.
    std::unique_ptr<CVrelDialogBkLightSettings> openWindow() {
        auto window = std::make_unique<CVrelDialogBkLightSettings>(resources, *profile);
        window->initialise();
        return window;
    }

    // Sends a KeyPress only, with no release. sendEvent runs the window's handler before pressKey
    // returns.
    static void pressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&window, &press);
    }

    // The selection as the profile holds it, which the key items must agree with.
    static std::vector<int> selectedKeys(const CVrelDialogBkLightSettings& window, const KeyboardProfile& p) {
        // Collected in ascending key order, so comparisons with vectors such as {1, 68} depend on
        // that order.
        std::vector<int> keys;
        for (int k = 0; k < kKeyRows; ++k) {
            if (p.lightSelected[k]) {
                keys.push_back(k);
            }
        }
        for (const SkinItem& item : window.items()) {
            // Items whose keyIndex is 0 or less are buttons or other non-key items, and they are
            // skipped.
            if (item.keyIndex > 0) {
                EXPECT_EQ(item.active, p.lightSelected[item.keyIndex]) << "key " << item.keyIndex;
            }
        }
        return keys;
    }
};

TEST_F(BacklightWindowTest, OpensOnACopyOfTheColoursWithNothingSelected) {
    // Set before opening, so the test shows the window clears any selection it inherits.
    profile->lightSelected[4] = true;
    auto window = openWindow();
    EXPECT_EQ(window->colours().colours(), profile->keyColor);
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());
    // 68 key items: key 69 has none here.
    int keyItems = 0;
    for (const SkinItem& item : window->items()) {
        keyItems += item.keyIndex > 0 ? 1 : 0;
    }
    EXPECT_EQ(keyItems, 68);
    EXPECT_EQ(window->findItem(keyItemId(69)), nullptr);
    // Every line edit must start hidden relative to the window.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(edit->isVisibleTo(window.get()));
    }
}

TEST_F(BacklightWindowTest, ClickingAKeyTwiceLeavesItUnselected) {
    auto window = openWindow();
    // A command on a key item toggles that key's selection, so the second command on key 3
    // unselects it.
    window->command(keyItemId(3));
    EXPECT_EQ(selectedKeys(*window, *profile), std::vector<int>{3});
    window->command(keyItemId(3));
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());
}

TEST_F(BacklightWindowTest, ColourSetColoursTheSelectionOrKeepsItWhenCancelled) {
    auto window = openWindow();
    window->command(keyItemId(1));
    window->command(keyItemId(68));
    // A cancelled dialog (nullopt) changes no colour and keeps the selection {1, 68}.
    dialogs.answerColour(std::nullopt);
    window->command(BacklightItem::ColourSet);
    EXPECT_EQ(selectedKeys(*window, *profile), (std::vector<int>{1, 68}));

    dialogs.answerColour(QColor(255, 0, 0));
    window->command(BacklightItem::ColourSet);
    EXPECT_EQ(window->colours().colour(1), kRed);
    EXPECT_EQ(window->colours().colour(68), kRed);
    // Key 2 was not selected, so it keeps (2, 4, 6) from SetUp.
    EXPECT_EQ(window->colours().colour(2), (Rgb{2, 4, 6}));
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());
    // Both dialogs started from black; the profile is untouched until confirm.
    for (const auto& request : dialogs.requests()) {
        EXPECT_EQ(request.initialColour, QColor(0, 0, 0));
    }
    EXPECT_EQ(rowOf(*profile, 1), (Rgb{1, 2, 3}));
}

TEST_F(BacklightWindowTest, SetAllReachesEveryRowAndConfirmHandsItToTheProfile) {
    auto window = openWindow();
    window->command(keyItemId(5));
    dialogs.answerColour(QColor(0, 255, 0));
    // Only key 5 is selected, yet rows 0 and 69 also turn green. Unlike ColourSet, SetAll keeps
    // the selection.
    window->command(BacklightItem::SetAll);
    EXPECT_EQ(selectedKeys(*window, *profile), std::vector<int>{5});
    window->command(BacklightItem::Confirm);
    EXPECT_EQ(window->result(), kDialogOk);
    EXPECT_EQ(rowOf(*profile, 0), kGreen);
    EXPECT_EQ(rowOf(*profile, 69), kGreen);
}

TEST_F(BacklightWindowTest, CancelOrCloseAfterDefaultLeavesTheProfile) {
    const auto before = profile->keyColor;
    // Each closer gets a fresh window. Default first turns row 69 black (Rgb{}), so there is an
    // edit for the closer to discard.
    for (int closer : {int(BacklightItem::Cancel), int(BacklightItem::Close)}) {
        auto window = openWindow();
        window->command(BacklightItem::Default);
        EXPECT_EQ(window->colours().colour(69), Rgb{});
        window->command(closer);
        EXPECT_EQ(window->result(), kDialogCancel);
        EXPECT_EQ(profile->keyColor, before);
    }
}

TEST_F(BacklightWindowTest, DoubleClickTakesTheKeyOutOfTheSelectionFirst) {
    auto window = openWindow();
    // Key 10's own colour is (10, 20, 30) from SetUp.
    window->command(keyItemId(10));
    window->command(keyItemId(11));
    dialogs.answerColour(QColor(10, 20, 30));  // the colour key 10 already has
    window->doubleClickItem(keyItemId(10));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].initialColour, QColor(10, 20, 30));
    EXPECT_EQ(selectedKeys(*window, *profile), std::vector<int>{11});
    // After the double click, key 11 was the only selected key. Colouring it red therefore leaves
    // the selection empty.
    EXPECT_FALSE(window->colours().canUndo());  // the same colour leaves the row alone

    dialogs.answerColour(QColor(255, 0, 0));
    window->doubleClickItem(keyItemId(11));
    EXPECT_EQ(window->colours().colour(11), kRed);
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());

    window->doubleClickItem(BacklightItem::Read);  // not a key: nothing
    // Two requests in total, so the double click on Read opened no dialog.
    EXPECT_EQ(dialogs.requests().size(), 2u);
}

TEST_F(BacklightWindowTest, ASecondOpeningShowsNoSelection) {
    {
        auto window = openWindow();
        window->command(keyItemId(7));
        // Key 7 is still selected at Confirm; the second window must not show it.
        window->command(BacklightItem::Confirm);
    }
    auto window = openWindow();
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());
    dialogs.answerColour(QColor(255, 0, 0));
    window->command(BacklightItem::ColourSet);
    // With nothing selected, ColourSet leaves every colour equal to the profile's rows.
    EXPECT_EQ(window->colours().colours(), profile->keyColor);
}

TEST_F(BacklightWindowTest, WriteThenReadThroughTheKeyboard) {
    auto window = openWindow();
    dialogs.answerColour(QColor(255, 0, 0));
    window->command(keyItemId(1));
    window->command(BacklightItem::ColourSet);
    // Cleared so that only the reports from Write are examined.
    keyboard->clearLog();
    window->command(BacklightItem::Write);
    EXPECT_EQ(messages(), QStringList{"OK!"});
    EXPECT_EQ(rowOf(*profile, 1), kRed);
    const sim::LightTable stored = keyboard->lightTable();
    // 69 keys of three bytes each. Key k starts at byte 3 * (k - 1), so key 69's blue byte is at 3
    // * 68 + 2 and holds 3 * 69 = 207.
    EXPECT_EQ(stored.size(), 207u);
    EXPECT_EQ(stored[0], 255);
    EXPECT_EQ(stored[1], 0);
    EXPECT_EQ(stored[3 * 68 + 2], 3 * 69);  // key 69 has no item but keeps its colour
    // Begin, four chunks of 61, 61, 61 and 24 colour bytes, end: 207 bytes exactly.
    std::string sent;
    std::vector<std::string> writes;
    for (const std::string& line : keyboard->reportLog()) {
        // Only lines beginning with "> " are taken as reports sent to the keyboard. The
        // two-character prefix is stripped.
        if (line.rfind("> ", 0) == 0) {
            writes.push_back(line.substr(2));
        }
    }
    ASSERT_EQ(writes.size(), 6u);
    // The begin report is "00E1" followed by 124 zeros: 128 hex characters, or 64 bytes.
    EXPECT_EQ(writes[0], "00E1" + std::string(124, '0'));
    for (int i = 1; i <= 4; ++i) {
        // Characters 4 to 5 give the chunk's colour byte count in hex, for example 3D for 61. That
        // many bytes (2n hex characters) follow from character 6 onward.
        const int n = std::stoi(writes[i].substr(4, 2), nullptr, 16);
        EXPECT_EQ(writes[i].substr(0, 4), "00E0");
        sent += writes[i].substr(6, 2 * n);
    }
    std::string end;
    for (int i = 0; i < 64; ++i) {
        end += "E6";
    }
    EXPECT_EQ(writes[5], end);
    EXPECT_EQ(sent.size(), 2u * 207u);
    // FF0000 is key 1 in red, and 020406 is key 2 as SetUp left it.
    EXPECT_EQ(sent.substr(0, 12), "FF0000020406");  // key 1 red, key 2 as opened

    sim::LightTable other = stored;
    // The first three bytes are changed on the keyboard so that Read's result differs from what
    // Write stored.
    other[0] = 1;
    other[1] = 2;
    other[2] = 3;
    keyboard->setLightTable(other);
    window->command(BacklightItem::Read);
    EXPECT_EQ(window->colours().colour(1), (Rgb{1, 2, 3}));
    EXPECT_EQ(messages(), (QStringList{"OK!", "OK!"}));
}

TEST_F(BacklightWindowTest, FailedTransfersAreReportedAndAFailedReadKeepsTheEdits) {
    // English is set so the failure messages can be compared as English text.
    profile->language = "en-US";
    auto window = openWindow();
    window->command(BacklightItem::Default);
    // A write failure is armed before each transfer, one for Write and one for Read.
    keyboard->failWrite(1);
    window->command(BacklightItem::Write);
    keyboard->failWrite(1);
    window->command(BacklightItem::Read);
    EXPECT_EQ(messages(), (QStringList{"Update backlight failed!", "Read backlight failed!"}));
    // Row 40 stays black from Default, so the failed Read overwrote nothing.
    EXPECT_EQ(window->colours().colour(40), Rgb{});
}

TEST_F(BacklightWindowTest, KeyboardSelectAllEscapeAndUndo) {
    auto window = openWindow();
    // Ctrl+A selects all 68 key items.
    pressKey(*window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedKeys(*window, *profile).size(), 68u);
    pressKey(*window, Qt::Key_Escape);  // drops the selection, keeps the window
    EXPECT_TRUE(selectedKeys(*window, *profile).empty());
    EXPECT_EQ(window->result(), 0);

    const auto start = window->colours().colours();
    window->command(BacklightItem::Default);
    // Ctrl+Z undoes Default and Ctrl+Y redoes it. Ctrl+Shift+Z then has nothing left to redo and
    // changes nothing, so the next Ctrl+Z returns to start.
    pressKey(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->colours().colours(), start);
    pressKey(*window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->colours().colour(3), Rgb{});
    pressKey(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo with nothing left
    pressKey(*window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->colours().colours(), start);

    pressKey(*window, Qt::Key_Escape);  // nothing selected: cancels
    EXPECT_EQ(window->result(), kDialogCancel);
}

TEST_F(BacklightWindowTest, EveryKeyIsFramedInItsColourAndSelectedKeysLookActive) {
    auto window = openWindow();
    window->command(keyItemId(2));
    // Resized to the picture size set in SetUp, so item rectangles match the grabbed pixels.
    window->resize(1080, 690);
    const QImage shot = window->grab().toImage();
    for (int keyId : {1, 2, 62, 68}) {
        const SkinRect r = window->findItem(keyItemId(keyId))->rect;
        const Rgb c = window->colours().colour(keyId);
        const QColor expected(c.red, c.green, c.blue);
        for (QPoint p :
             {QPoint(r.left - 1, r.top - 1), QPoint(r.right, r.bottom), QPoint(r.left - 2, r.bottom + 1)}) {
            EXPECT_EQ(shot.pixelColor(p), expected) << "key " << keyId;
        }
        // Key 2 is the only selected key, so it alone must differ from the background inside.
        const QColor inside = shot.pixelColor(r.left + 5, r.top + 5);
        // The state picture is this window's hover and active look at once.
        EXPECT_EQ(inside, keyId == 2 ? kHoverColour : kBackgroundColour) << "key " << keyId;
    }
}

}  // namespace
}  // namespace talvane68
