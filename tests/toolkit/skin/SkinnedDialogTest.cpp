// The shared skinned window behaviour on small synthetic pictures: solid
// background, hover and active colours make every copied rectangle visible.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>

#include "skin/SkinnedDialog.h"

using namespace talvane68;

namespace {

// The background, hover and active pictures are filled with these three colours, so a pixel's
// colour tells which picture it was copied from.
const QColor kBackground(10, 10, 10);
const QColor kHover(0, 200, 0);
const QColor kActive(0, 0, 200);
// Names pictures 1, 2 and 3, registered in SetUp as background, hover and active. Page two later
// gets a spec naming 11, 12 and 13.
constexpr SkinWindowSpec kSpec{8, 1, 2, 3, rgb(255, 2, 2)};

// Labels as text that clicks fall through, each taking the hover look of the
// button 20 ids above it (below id 77).
constexpr SkinRules textLabelRules() {
    // With these numbers label 70 takes the hover look of button 90. Only labels below 77 get a
    // partner.
    SkinRules r;
    r.hoverPartnerOffset = 20;
    r.hoverPartnerBelowId = 77;
    return r;
}

// Labels that can be clicked, and captioned rows that show their captions.
constexpr SkinRules clickableLabelRules() {
    // All other rule fields keep their defaults.
    SkinRules r;
    r.captions = SkinRules::Captions::VisibleLabelsAndCaptioned;
    r.labelsClickable = true;
    return r;
}

// A dialog whose item table the test fills in order, recording every paint region.
class TestWindow : public SkinnedDialog {
public:
    TestWindow(const SkinResources& resources, const SkinRules& rules, const std::string& language)
        : SkinnedDialog(resources, kSpec, rules, language) {}

    // Fills the next table slot, so table order is the order of add calls, which the overlap and
    // removal tests depend on. at() throws once the table is full.
    SkinItem& add(int id, SkinRect rect) {
        SkinItem& item = items().at(m_next++);
        item.id = id;
        item.rect = rect;
        return item;
    }

    // Renders the window as a paint request over all of it would.
    QImage render() {
        // Magenta marks any pixel the window leaves unpainted, which then fails every colour
        // check.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        // Qualified because this class's own render() hides QWidget's overloads.
        QWidget::render(&image);
        return image;
    }

    std::vector<QRect> painted;  // region of every paint since the last clear

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.push_back(event->rect());
        SkinnedDialog::paintEvent(event);
    }

private:
    std::size_t m_next = 0;
};

// 200 x 100, the size the window takes from its background.
QImage solid(const QColor& c) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

class SkinnedDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources.createDrawingResources();
        m_resources.setBitmap(1, solid(kBackground));
        m_resources.setBitmap(2, solid(kHover));
        m_resources.setBitmap(3, solid(kActive));
    }

    // Every window is initialised before use. makeWindow does not show it, so most tests render it
    // directly.
    std::unique_ptr<TestWindow> makeWindow(const SkinRules& rules = textLabelRules()) {
        auto window = std::make_unique<TestWindow>(m_resources, rules, m_language);
        window->initialise();
        return window;
    }

    SkinResources m_resources;
    // The window reads this string at each paint, so a test can switch languages by assigning to
    // it.
    std::string m_language = "zh-CN";
};

// Compares each channel within the tolerance. 0 demands an exact match, while the default 30
// allows for the soft edges of drawn text.
bool near(QRgb pixel, const QColor& c, int tolerance = 30) {
    return std::abs(qRed(pixel) - c.red()) <= tolerance && std::abs(qGreen(pixel) - c.green()) <= tolerance &&
           std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

// How many pixels of the rectangle are close to the colour.
int countNear(const QImage& image, const SkinRect& r, const QColor& c, int tolerance = 30) {
    // Right and bottom are exclusive, as for items, so a rectangle covers (right - left) x (bottom
    // - top) pixels.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += near(image.pixel(x, y), c, tolerance);
        }
    }
    return n;
}

}  // namespace

TEST_F(SkinnedDialogTest, OpeningSizesTheWindowToItsBackground) {
    auto w = makeWindow();
    EXPECT_EQ(w->size(), QSize(200, 100));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SkinnedDialogTest, OverlappingItemsLowerIndexIsClickedLaterIsPaintedOver) {
    auto w = makeWindow();
    // Item 5 is added first and is active; item 6 overlaps it from (30, 20) to (60, 40).
    w->add(5, {10, 10, 60, 40}).active = true;
    w->add(6, {30, 20, 90, 50});
    // A click in the overlap goes to 5, the lower index, while (70, 45) lies in 6 alone.
    EXPECT_EQ(w->clickedItemId({40, 30}), 5);
    EXPECT_EQ(w->clickedItemId({70, 45}), 6);
    w->hitTest({40, 30});
    const QImage image = w->render();
    EXPECT_EQ(QColor(image.pixel(15, 15)), kActive);  // only item 5
    EXPECT_EQ(QColor(image.pixel(40, 30)), kHover);   // item 6 hovered, drawn after 5
    EXPECT_EQ(QColor(image.pixel(95, 30)), kBackground);
}

TEST_F(SkinnedDialogTest, RightAndBottomEdgesLieOutside) {
    auto w = makeWindow();
    w->add(7, {10, 10, 60, 40});
    struct Case {
        QPoint point;
        int id;
    } cases[] = {{{10, 10}, 7}, {{59, 39}, 7}, {{60, 20}, -1}, {{20, 40}, -1}, {{9, 20}, -1}, {{20, 9}, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(w->clickedItemId(c.point), c.id) << c.point.x() << "," << c.point.y();
        // hitTest answers Client exactly where an item would take the click.
        EXPECT_EQ(w->hitTest(c.point) == HitTest::Client, c.id == 7) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(SkinnedDialogTest, AbsentItemsAreNeverDrawnTrackedOrClicked) {
    auto w = makeWindow();
    // Ids 0 and -1 mark empty slots. Even when active, a label and captioned, such an item leaves
    // every pixel the background colour, all 20000 matched exactly.
    SkinItem& zero = w->add(0, {10, 10, 60, 40});
    zero.active = true;
    zero.label = true;
    zero.caption.set(u"XXXX", u"XXXX");
    SkinItem& none = w->add(-1, {100, 10, 150, 40});
    w->hitTest({120, 20});
    EXPECT_EQ(none.hovered, 0);
    // Over an absent item the point counts as background, which answers Caption.
    EXPECT_EQ(w->hitTest({120, 20}), HitTest::Caption);
    EXPECT_EQ(w->clickedItemId({20, 20}), -1);
    const QImage image = w->render();
    EXPECT_EQ(countNear(image, {0, 0, 200, 100}, kBackground, 0), 200 * 100);
}

TEST_F(SkinnedDialogTest, LabelsGetNoHoverLookAndClicksFallThroughWhereLabelsAreText) {
    // Runs once with labels as text and once with clickable labels.
    for (const bool keyMapRules : {false, true}) {
        auto w = makeWindow(keyMapRules ? clickableLabelRules() : textLabelRules());
        SkinItem& label = w->add(70, {10, 10, 60, 40});
        label.label = true;
        // A larger button added second, lying under the label.
        w->add(8, {10, 10, 100, 50});
        // In both rule sets the button beneath answers Client, yet the label itself takes no
        // hover.
        EXPECT_EQ(w->hitTest({20, 20}), HitTest::Client);  // the button under the label
        EXPECT_EQ(label.hovered, 0);
        // Text labels pass the click to the button; clickable labels keep it.
        EXPECT_EQ(w->clickedItemId({20, 20}), keyMapRules ? 70 : 8);
        // Slot 1 is the button, and id -1 removes it.
        w->items()[1].id = -1;
        EXPECT_EQ(w->clickedItemId({20, 20}), keyMapRules ? 70 : -1);
        w->hitTest({20, 20});
        // Neither the label nor the removed button draws a look there.
        EXPECT_EQ(QColor(w->render().pixel(20, 20)), kBackground) << keyMapRules;
    }
}

TEST_F(SkinnedDialogTest, SizingMarginsAnswerOnlyOverTheBackground) {
    auto w = makeWindow();
    w->add(9, {150, 90, 200, 100});  // an item reaching into the bottom-right corner
    struct Case {
        QPoint point;
        HitTest answer;
    } cases[] = {
        {{194, 50}, HitTest::Caption}, {{195, 50}, HitTest::Right},  {{100, 94}, HitTest::Caption},
        {{100, 95}, HitTest::Bottom},  {{195, 95}, HitTest::Client}, {{120, 99}, HitTest::Bottom},
        {{195, 85}, HitTest::Right},   {{0, 0}, HitTest::Caption},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w->hitTest(c.point), c.answer) << c.point.x() << "," << c.point.y();
    }
    // With the item gone, the same corner answers BottomRight.
    w->items()[0].id = -1;
    EXPECT_EQ(w->hitTest({195, 95}), HitTest::BottomRight);
}

TEST_F(SkinnedDialogTest, HoverRepaintsOnlyTheItemWhoseFlagChanged) {
    auto w = makeWindow();
    w->add(5, {10, 10, 60, 40});
    w->add(6, {100, 10, 150, 40});
    w->show();
    // Lets the first show's paints finish before the count starts.
    QApplication::processEvents();
    w->painted.clear();

    // Entering item 5 queues one repaint of its own rectangle, (10, 10) to (60, 40), and
    // processEvents delivers it.
    w->hitTest({20, 20});
    QApplication::processEvents();
    ASSERT_EQ(w->painted.size(), 1u);
    EXPECT_EQ(w->painted[0], QRect(10, 10, 50, 30));
    w->painted.clear();

    // Moving within the item changes no hover flag, so nothing repaints.
    w->hitTest({30, 25});  // within the same item
    w->hitTest({30, 26});
    QApplication::processEvents();
    EXPECT_TRUE(w->painted.empty());

    w->hitTest({80, 60});  // leaving it for the background repaints it once
    QApplication::processEvents();
    ASSERT_EQ(w->painted.size(), 1u);
    EXPECT_EQ(w->painted[0], QRect(10, 10, 50, 30));
    w->painted.clear();

    // Neither point lies on an item, and no flag changes.
    w->hitTest({85, 65});  // over the background
    w->hitTest({5, 95});
    QApplication::processEvents();
    EXPECT_TRUE(w->painted.empty());
}

TEST_F(SkinnedDialogTest, CaptionColoursFollowActiveAndHoverPartner) {
    auto w = makeWindow();
    // partnerText is the caption colour expected while the partner button is hovered.
    const QColor yellow(255, 230, 0), grey(200, 200, 200), partnerText(50, 50, 50);
    SkinItem& label = w->add(70, {10, 10, 80, 40});
    label.label = true;
    label.fontIndex = 20;
    label.caption.set(u"HHHH", u"HHHH");
    label.textColor = rgb(255, 230, 0);
    label.activeTextColor = rgb(200, 200, 200);
    // 70 + 20 = 90, and 70 lies below 77, so this button is the label's hover partner.
    w->add(90, {100, 10, 190, 90});  // partner: 70 + 20

    // With the pointer on the background, the label shows its plain colour, yellow.
    w->hitTest({5, 95});
    QImage image = w->render();
    EXPECT_GT(countNear(image, label.rect, yellow), 10);
    EXPECT_EQ(countNear(image, label.rect, grey), 0);

    label.active = true;
    image = w->render();
    EXPECT_GT(countNear(image, label.rect, grey), 10);
    EXPECT_EQ(countNear(image, label.rect, yellow), 0);
    // An active label's area is copied from the active picture under its text.
    EXPECT_EQ(QColor(image.pixel(79, 39)), kActive);

    // With the partner hovered the label's text turns partnerText, matched within 10, replacing
    // even the active grey.
    w->hitTest({150, 50});  // pointer on the partner button
    image = w->render();
    EXPECT_GT(countNear(image, label.rect, partnerText, 10), 10);
    EXPECT_EQ(countNear(image, label.rect, grey), 0);

    // Without a partner in the table the label keeps its colours.
    w->items()[1].id = -1;
    // The label is still active, so its grey returns.
    image = w->render();
    EXPECT_GT(countNear(image, label.rect, grey), 10);
}

TEST_F(SkinnedDialogTest, CaptionsFollowTheLanguageAtEveryPaint) {
    auto w = makeWindow();
    SkinItem& label = w->add(71, {10, 10, 190, 90});
    label.label = true;
    label.fontIndex = 30;
    // The first text is empty and the second is HH. The tooltip test shows the first belongs to
    // zh-CN and the second to en-US.
    label.caption.set(u"", u"HH");
    const QColor grey(200, 200, 200);
    // In zh-CN the caption is empty, so no grey text appears.
    EXPECT_EQ(countNear(w->render(), label.rect, grey), 0);
    m_language = "en-US";
    EXPECT_GT(countNear(w->render(), label.rect, grey), 10);
    m_language = "de-DE";
    // A language with no entry draws nothing.
    EXPECT_EQ(countNear(w->render(), label.rect, grey), 0);
    // Painting only reads: the unknown language leaves no entry behind.
    EXPECT_FALSE(label.caption.contains("de-DE"));
}

TEST_F(SkinnedDialogTest, LeavingTheWindowKeepsTheLastHoverLook) {
    auto w = makeWindow();
    w->add(5, {10, 10, 60, 40});
    w->hitTest({20, 20});
    // Leaving does not clear hover: the last hit test's look and pointer position stay.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.get(), &leave);
    EXPECT_EQ(QColor(w->render().pixel(20, 20)), kHover);
    EXPECT_EQ(w->lastPointerPosition(), QPoint(20, 20));
}

TEST_F(SkinnedDialogTest, BackgroundPressIsADragPastTheDragDistanceElseAClick) {
    // Every click the window reports, with -1 meaning no item.
    std::vector<int> clicked;
    class ClickWindow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        std::vector<int>* clicks = nullptr;

    protected:
        void onItemClicked(int id) override { clicks->push_back(id); }
    };
    ClickWindow w(m_resources, textLabelRules(), m_language);
    w.clicks = &clicked;
    w.initialise();
    w.add(5, {10, 10, 60, 40});
    w.move(100, 100);
    w.show();
    // Each event's global point is taken from the window's position at the moment it is sent.
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local), QPointF(w.mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    // One pixel short of the platform's drag distance.
    const int near = QApplication::startDragDistance() - 1;
    const QPoint start = w.pos();
    // The offscreen platform cannot move windows itself, so the window follows the pointer.
    send(QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton);
    send(QEvent::MouseMove, {130, 70}, Qt::LeftButton);
    // Moving 30, 20 from a background press moves the window by the same amount.
    EXPECT_EQ(w.pos(), start + QPoint(30, 20));
    send(QEvent::MouseButtonRelease, {100, 50}, Qt::NoButton);
    EXPECT_TRUE(clicked.empty()) << "a drag is no click";

    // A press and release on the background, the pointer moving less than the
    // drag distance, is a click on no item; the window stays.
    const QPoint before = w.pos();
    send(QEvent::MouseButtonPress, {100, 50}, Qt::LeftButton);
    // Moving less than the drag distance keeps the press a click, reported as -1.
    send(QEvent::MouseMove, {100 + near, 50}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100 + near, 50}, Qt::NoButton);
    EXPECT_EQ(clicked, std::vector<int>{-1});
    EXPECT_EQ(w.pos(), before);
    // The sizing borders too.
    send(QEvent::MouseButtonPress, {w.width() - 2, 50}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {w.width() - 2, 50}, Qt::NoButton);
    EXPECT_EQ(clicked, (std::vector<int>{-1, -1}));

    clicked.clear();
    // A press and release on item 5 report 5.
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {20, 20}, Qt::NoButton);
    send(QEvent::MouseButtonRelease, {150, 20}, Qt::NoButton);  // a release with no press: a click on nothing
    EXPECT_EQ(clicked, (std::vector<int>{5, -1}));
}

TEST_F(SkinnedDialogTest, DialogKeysEndWithOkAndCancel) {
    // Return ends the dialog with 1 and Escape with 2, and either hides it.
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Escape, 2}}) {
        auto w = makeWindow();
        w->show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &press);
        EXPECT_EQ(w->result(), result);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(SkinnedDialogTest, PagesShowTheirOwnItemsAndPictures) {
    const QColor pageTwoBackground(60, 0, 60);
    m_resources.setBitmap(11, solid(pageTwoBackground));
    m_resources.setBitmap(12, solid(kHover));
    m_resources.setBitmap(13, solid(kActive));
    auto w = makeWindow(clickableLabelRules());
    // Ids below 100 count on every page. Going by the notes, 105 is on page 1, 205 on page 2 and
    // 1205 on page 12, so the page is the id's hundreds.
    w->add(5, {0, 0, 20, 20}).active = true;       // every page
    w->add(105, {30, 0, 50, 20}).active = true;    // page 1
    w->add(205, {60, 0, 80, 20}).active = true;    // page 2
    w->add(1205, {90, 0, 110, 20}).active = true;  // page 12
    // Without pages every item counts.
    EXPECT_EQ(w->shownPage(), 0);
    EXPECT_EQ(w->clickedItemId({70, 10}), 205);

    // On page 1 items 5 and 105 show active, while 205 leaves the background, takes no click and
    // answers Caption.
    w->showPage(1, kSpec);
    const QImage one = w->render();
    EXPECT_EQ(QColor(one.pixel(10, 10)), kActive);
    EXPECT_EQ(QColor(one.pixel(40, 10)), kActive);
    EXPECT_EQ(QColor(one.pixel(70, 10)), kBackground);
    EXPECT_EQ(w->clickedItemId({70, 10}), -1);
    EXPECT_EQ(w->hitTest({70, 10}), HitTest::Caption);

    // Page two brings its own pictures 11, 12 and 13. Its background shows where items 105 and
    // 1205 lie, while 205 shows active.
    w->showPage(2, {8, 11, 12, 13, rgb(255, 2, 2)});
    const QImage two = w->render();
    EXPECT_EQ(QColor(two.pixel(40, 10)), pageTwoBackground);
    EXPECT_EQ(QColor(two.pixel(70, 10)), kActive);
    EXPECT_EQ(QColor(two.pixel(100, 10)), pageTwoBackground);
    EXPECT_EQ(w->clickedItemId({10, 10}), 5);
    EXPECT_EQ(w->clickedItemId({40, 10}), -1);
}

TEST_F(SkinnedDialogTest, EditBoxesAreMadeFromTheirRecords) {
    auto w = makeWindow();
    // Each record gives id, rectangle with exclusive right and bottom, pixel size, text colour,
    // multi-line, read-only, and a last flag. As the cases below expect, that flag leaves the box
    // hidden and disabled when true.
    const EditBoxSpec specs[] = {
        {1001, {10, 20, 60, 38}, 13, rgb(255, 111, 0), false, false, false},
        {1002, {10, 40, 110, 90}, 17, rgb(255, 230, 0), true, true, false},
        {1003, {}, 13, rgb(255, 111, 0), false, true, true},
    };
    w->createEditBoxes(specs);
    const SkinEditBoxes& boxes = w->editBoxes();
    const struct {
        int id;
        QRect geometry;  // null: not placed
        int pixelSize;
        QColor text;
        bool multiLine;
        bool readOnly;
        bool shown;
    } cases[] = {
        {1001, QRect(10, 20, 50, 18), 13, QColor(255, 111, 0), false, false, true},
        {1002, QRect(10, 40, 100, 50), 17, QColor(255, 230, 0), true, true, true},
        {1003, QRect(), 13, QColor(255, 111, 0), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* box = w->control(c.id);
        ASSERT_NE(box, nullptr);
        if (!c.geometry.isNull()) {
            EXPECT_EQ(box->geometry(), c.geometry);
        }
        EXPECT_EQ(box->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(box->palette().color(QPalette::Text), c.text);
        // Every box gets the same base colour, whatever its record.
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(52, 52, 52));
        // Exactly one of lines and line is set for each id.
        EXPECT_EQ(boxes.lines(c.id) != nullptr, c.multiLine);
        EXPECT_EQ(boxes.line(c.id) != nullptr, !c.multiLine);
        const bool readOnly = c.multiLine ? boxes.lines(c.id)->isReadOnly() : boxes.line(c.id)->isReadOnly();
        EXPECT_EQ(readOnly, c.readOnly);
        EXPECT_EQ(box->isVisibleTo(w.get()), c.shown);
        EXPECT_EQ(box->isEnabled(), c.shown);
    }
    // A text-only multi-line box never draws a caret, even with the focus.
    EXPECT_EQ(boxes.lines(1002)->cursorWidth(), 0);
    EXPECT_FALSE(boxes.lines(1002)->textInteractionFlags() & Qt::TextEditable);

    boxes.setText(1001, QStringLiteral("12"));
    boxes.setText(1002, QStringLiteral("A + B"));
    // Unknown id 4711 is ignored, and text() then gives an empty string.
    boxes.setText(4711, QStringLiteral("nothing"));
    EXPECT_EQ(boxes.text(1001), QStringLiteral("12"));
    EXPECT_EQ(boxes.text(1002), QStringLiteral("A + B"));
    EXPECT_EQ(boxes.text(4711), QString());
    EXPECT_EQ(w->control(4711), nullptr);
}

TEST_F(SkinnedDialogTest, PagesPlaceShowAndEnableControls) {
    auto w = makeWindow();
    const EditBoxSpec specs[] = {{1001, {10, 20, 60, 38}, 13, rgb(255, 111, 0), false, false, true}};
    w->createEditBoxes(specs);
    QWidget bar(w.get());
    w->addControl(1006, &bar);
    // Each state gives id, shown, enabled and a rectangle; an empty rectangle leaves the control
    // where it is.
    const ControlState page[] = {
        {1001, true, false, {}},                  // shown, disabled, where it is
        {1006, false, true, {100, 10, 115, 90}},  // hidden, moved
        {4711, true, true, {}},                   // no such control: skipped
    };
    // Box 1001 was created hidden, and this state shows it.
    w->applyControlStates(page);
    QWidget* box = w->control(1001);
    EXPECT_TRUE(box->isVisibleTo(w.get()));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->geometry(), QRect(10, 20, 50, 18));
    EXPECT_EQ(w->control(1006), &bar);
    EXPECT_FALSE(bar.isVisibleTo(w.get()));
    // {100, 10, 115, 90} becomes 15 x 80.
    EXPECT_EQ(bar.geometry(), QRect(100, 10, 15, 80));
}

// The bar is copied from the active picture up to its value; past the full
// value it runs beyond its area.
TEST_F(SkinnedDialogTest, ProgressBarGrowsFromTheActivePicture) {
    auto w = makeWindow();
    // The bar area is 100 pixels wide, from x 20 to 120, with full value 50.
    w->setProgressBar({{20, 40, 120, 50}, 50});
    struct Case {
        int value;
        int width;
    } cases[] = {{0, 0}, {25, 50}, {50, 100}, {75, 150}};
    for (const Case& c : cases) {
        w->setProgressValue(c.value);
        EXPECT_EQ(w->progressBarWidth(), c.width) << c.value;
        const QImage image = w->render();
        // Rows 40 to 50 are 10 tall, hence width x 10 active pixels, while the remaining 180 -
        // width columns up to x 200 stay background.
        EXPECT_EQ(countNear(image, {20, 40, 20 + c.width, 50}, kActive, 0), c.width * 10) << c.value;
        EXPECT_EQ(countNear(image, {20 + c.width, 40, 200, 50}, kBackground, 0), (180 - c.width) * 10) << c.value;
    }
}

// Every window shows an item's tip, in the interface language, once the
// pointer rests on it; items without one show none.
TEST_F(SkinnedDialogTest, TooltipsComeFromTheItemsTips) {
    auto w = makeWindow();
    w->add(5, {10, 10, 60, 40}).tip.set(u"播放", u"Play");
    // Item 6 has no tip.
    w->add(6, {70, 10, 120, 40});
    w->move(100, 100);
    w->show();
    const auto moveTo = [&](QPoint local) {
        QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &e);
    };
    // Runs the event loop until the tooltip is shown or gone, at most 2 s.
    const auto waitUntilShown = [](bool shown) {
        QElapsedTimer timer;
        timer.start();
        // Polls in 20 ms slices and gives up after 2000 ms, so a missing tooltip fails the checks
        // instead of hanging.
        while (QToolTip::isVisible() != shown && timer.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    for (const char* language : {"en-US", "zh-CN"}) {
        // Switching m_language between rounds changes the tip's language, since the window reads
        // this string.
        m_language = language;
        moveTo({20, 20});
        EXPECT_EQ(w->tooltipItem(), 5);
        waitUntilShown(true);
        EXPECT_EQ(QToolTip::text(), m_language == "en-US" ? QStringLiteral("Play") : QStringLiteral("播放"));
        moveTo({80, 20});
        // Item 6 has no tip, so tooltipItem is -1 and the shown tooltip hides.
        EXPECT_EQ(w->tooltipItem(), -1);
        waitUntilShown(false);
        EXPECT_FALSE(QToolTip::isVisible());
    }
}
