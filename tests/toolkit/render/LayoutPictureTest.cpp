// A profile's layout drawn as SVG, PNG and PDF: each key's text and colour
// in the SVG, the key's colour on its frame in the PNG, one PDF page whose
// text holds the assignments, and names too long for a key cap cut inside it
// with the whole name in the legend.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "profile/AssignmentText.h"
#include "render/LayoutPicture.h"
#include "render/LayoutRenderer.h"

namespace talvane68 {
namespace {

class LayoutPictureTest : public ::testing::Test {
protected:
    // Each test starts from a freshly built profile with default assignments, then applies the
    // examples below and colours keys 1, 17, 19 and 62.
    void SetUp() override {
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        // One of each mode, on both layers.
        assign(0, 17, "Combo Left CONTROL + C");
        assign(1, 17, "Macro times 3, recorded delays: A down, 100 ms, A up");
        assign(0, 19, "Emulation delay 30 ms: H, I");
        assign(1, 19, "Power Sleep");
        assign(0, 21, "Mouse Mouse Key Left");
        assign(1, 21, "Multimedia Mute");
        assign(0, 22, "Function BT1");
        assign(0, 23, "NotSet");
        const std::pair<int, std::array<std::int32_t, 3>> colours[] = {
            {1, {255, 0, 0}}, {17, {0, 160, 255}}, {19, {20, 200, 60}}, {62, {250, 200, 0}}};
        for (const auto& [keyId, colour] : colours) {
            profile->keyColor[keyId] = colour;
        }
    }
    void assign(int layer, int keyId, const std::string& text) {
        Assignment assignment;
        std::string error;
        ASSERT_TRUE(parseAssignment(*profile, text, assignment, error)) << error;
        assignKey(*profile, layer, keyId, assignment);
    }
    LayoutSheet sheet(SheetLayers layers = SheetLayers::Both) const {
        // Sheets are built for the en-US locale, with both layers unless a test asks otherwise.
        return buildLayoutSheet(*profile, layers, "en-US");
    }
    // SVG text content is stored escaped, so cap texts are escaped before they are searched for.
    static QString escaped(const QString& text) { return text.toHtmlEscaped(); }

    std::unique_ptr<KeyboardProfile> profile;
};

TEST_F(LayoutPictureTest, SvgHoldsEveryKeysTextAndColour) {
    const LayoutSheet shown = sheet();
    const LayoutPicture picture(shown);
    const RenderReply svg = renderLayout(shown, RenderFormat::Svg);
    ASSERT_TRUE(svg.ok) << svg.error;
    const QString text = QString::fromStdString(svg.data);
    ASSERT_TRUE(text.contains(QStringLiteral("<svg")));
    ASSERT_EQ(picture.caps().size(), 68u);
    for (const LayoutPicture::Cap& cap : picture.caps()) {
        SCOPED_TRACE(cap.keyId);
        // QColor::name gives #rrggbb, so key 1's {255, 0, 0} must appear as stroke="#ff0000".
        EXPECT_TRUE(text.contains(QStringLiteral("stroke=\"%1\"").arg(cap.colour.name())));
        for (const LayoutPicture::Text& line : cap.texts) {
            EXPECT_TRUE(text.contains(QStringLiteral(">%1</text>").arg(escaped(line.text))))
                << line.text.toStdString();
        }
    }
    // The texts of the mode examples, whole, and the legend's steps.
    for (const char* expected : {"Sleep", "Mute", "BT1", "Emulation 1", "Macro 1",
                                 "Macro times 3, recorded delays: A down, 100 ms, A up", "Q (Fn layer)"}) {
        // Combos, emulations and macros show on caps under numbered names, with the whole text in
        // the legend. "Q (Fn layer)" is a legend line naming the key and its layer.
        EXPECT_TRUE(text.contains(QStringLiteral(">%1</text>").arg(QString::fromUtf8(expected)))) << expected;
    }
    const LayoutPicture::Cap* q = picture.capOf(17);
    ASSERT_NE(q, nullptr);
    QStringList lines;
    for (const auto& line : q->texts) {
        lines << line.text;
    }
    // Index 0 is the key's own label. The base-layer combo follows, split over two lines, and then
    // the Fn-layer macro's numbered name.
    EXPECT_EQ(lines, (QStringList{"Q", "Left", "CONTROL+C", "Macro 1"}));
}

TEST_F(LayoutPictureTest, PngFramesHaveTheKeysColours) {
    const LayoutSheet shown = sheet();
    const LayoutPicture picture(shown);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const RenderReply png = renderLayout(shown, RenderFormat::Png, scale);
        ASSERT_TRUE(png.ok) << png.error;
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png.data), "PNG"));
        // The image width is the logical width times the scale, rounded up. For example, a width
        // of 800.4 at scale 2 gives 1601 pixels.
        EXPECT_EQ(image.width(), qCeil(picture.size().width() * scale));
        // Key 30 has no colour of its own, so its frame is checked against the cap's default
        // colour.
        for (const int keyId : {1, 17, 19, 62, 30}) {
            const LayoutPicture::Cap* cap = picture.capOf(keyId);
            ASSERT_NE(cap, nullptr);
            // The middle of the frame's left and bottom sides.
            for (const QPointF at : {QPointF(cap->frame.left(), cap->frame.center().y()),
                                     QPointF(cap->frame.center().x(), cap->frame.bottom())}) {
                // At scale 2 the logical point is doubled before it is rounded to a pixel.
                const QPoint pixel = (at * scale).toPoint();
                EXPECT_EQ(image.pixelColor(pixel).rgb(), cap->colour.rgb()) << keyId;
            }
        }
    }
    // A scale of 100 is refused, so the reply is not ok.
    EXPECT_FALSE(renderLayout(shown, RenderFormat::Png, 100).ok);
}

TEST_F(LayoutPictureTest, PdfIsOneA4PageWithTheAssignments) {
    const RenderReply pdf = renderLayout(sheet(), RenderFormat::Pdf);
    ASSERT_TRUE(pdf.ok) << pdf.error;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(pdf.data));
    file.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    // waitForFinished is false when pdfinfo cannot be started, which turns a missing tool into a
    // skip instead of a failure.
    if (!info.waitForFinished(10000) || info.exitStatus() != QProcess::NormalExit) {
        GTEST_SKIP() << "pdfinfo and pdftotext (package poppler-utils) are not installed";
    }
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // Exactly one page, 842 by 595 points, which is A4 on its side.
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("842 x 595 pts (A4)"))) << details.toStdString();
    QProcess toText;
    // -layout keeps the page's arrangement of text, and "-" sends it to standard output.
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(toText.waitForFinished(10000));
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());
    // Every line of the key caps shown, and the legend.
    const LayoutPicture picture(sheet());
    // The keys that carry assignments or colours, plus key 30.
    for (const int keyId : {1, 17, 19, 21, 22, 30}) {
        for (const LayoutPicture::Text& line : picture.capOf(keyId)->texts) {
            EXPECT_TRUE(text.contains(line.text)) << line.text.toStdString();
        }
    }
    for (const char* expected : {"Combo 1", "Combo Left CONTROL + C", "Emulation delay 30 ms: H, I",
                                 "Macro times 3, recorded delays: A down, 100 ms, A up"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST_F(LayoutPictureTest, LongNamesStayInsideTheirCapsAndWholeInTheLegend) {
    // Three names that are cut in different ways: spaced English, Chinese without spaces, and one
    // unbreakable 60-letter word.
    const QString longName = QStringLiteral(
        "Open the terminal, type the build command and wait until everything "
        "has been compiled twice");
    const QString chineseName = QStringLiteral("打开终端输入构建命令然后一直等到所有东西都编译完成两次为止");
    const QString oneWord = QString(60, QLatin1Char('W'));
    // Keys 31, 32 and 33 get these macros on layer 1. Each macro's delay step uses the key id as
    // its milliseconds, so the three step lists differ.
    int keyId = 31;
    for (const QString& name : {longName, chineseName, oneWord}) {
        ScrollList steps;
        steps.append(u"A  ↓↓");
        steps.append(u"[" + QString::number(keyId).toStdU16String() + u" ms]");
        steps.append(u"A  ↑↑");
        profile->predefinedMacros.append(name.toStdU16String());
        profile->predefinedMacros.setChildAt(profile->predefinedMacros.count() - 1, steps);
        profile->keyMode[slot(keyId, 1)] = toInt(KeyMode::Macro);
        profile->keyList[slot(keyId, 1)] = steps;
        ++keyId;
    }
    for (const SheetLayers layers : {SheetLayers::Both, SheetLayers::Fn}) {
        const LayoutPicture picture(sheet(layers));
        for (const LayoutPicture::Cap& cap : picture.caps()) {
            for (const LayoutPicture::Text& line : cap.texts) {
                SCOPED_TRACE(line.text.toStdString());
                // Every text box lies inside the cap's inner rectangle, with 0.01 of slack for
                // floating-point rounding. Its text, measured in its own font, fits the box's
                // width.
                EXPECT_TRUE(cap.inner.adjusted(-0.01, -0.01, 0.01, 0.01).contains(line.box)) << cap.keyId;
                EXPECT_LE(QFontMetricsF(line.font).horizontalAdvance(line.text), line.box.width() + 0.01);
            }
        }
        // Each name is shown whole or cut with "…" (on both layers there is
        // room for neither of these in full).
        const QString names[] = {longName, chineseName, oneWord};
        for (int id = 31; id < keyId; ++id) {
            const LayoutPicture::Cap* cap = picture.capOf(id);
            ASSERT_NE(cap, nullptr);
            QString shown;
            // Starts at 1 to skip the key's own label at index 0.
            for (std::size_t i = 1; i < cap->texts.size(); ++i) {
                shown += cap->texts[i].text;
            }
            QString whole = names[id - 31];
            // QString::remove changes the string in place, so both shown and whole lose their
            // spaces. Line breaks drop the spaces between words.
            const bool cut = shown.remove(QLatin1Char(' ')) != whole.remove(QLatin1Char(' '));
            // A cut name must end with "…" on its last line. An uncut name is allowed only on the
            // Fn-only sheet.
            EXPECT_TRUE(!cut || cap->texts.back().text.endsWith(QStringLiteral("…"))) << id;
            EXPECT_TRUE(cut || layers == SheetLayers::Fn) << id;
        }
        // The legend's lines put together hold each name whole (lines
        // break at spaces, so spaces are left out of the comparison).
        QString legend;
        // The picture's texts outside the caps, which include the legend.
        for (const LayoutPicture::Text& line : picture.texts()) {
            legend += line.text;
        }
        legend.remove(QLatin1Char(' '));
        // name is a copy for each iteration, so removing its spaces leaves the originals as they
        // are.
        for (QString name : {longName, chineseName, oneWord}) {
            EXPECT_TRUE(legend.contains(name.remove(QLatin1Char(' ')))) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace talvane68
