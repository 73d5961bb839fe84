/*
 * Exercises CVrelHWI's open and close lifecycle, version reading, code-page conversion and
 * key-configuration fetching against a KeyboardFixture, whose scripted transport logs each sent
 * report and plays back replies queued with reply(). Most tests use the fixture's hwi. The
 * closed-device test builds its own object over an enumerator that lists no interfaces, so nothing
 * can open. Fault cases set failWriteAt or a short read timeout and expect the call to return
 * false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hwi/AnsiText.h"
#include "tests/device/hwi/KeyboardFixture.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

using Lifecycle = KeyboardFixture;

// Builds a 64-byte version answer: byte 1 echoes the 0xF9 request, the text starts at byte 2 and
// the rest stays zero, so text must be 62 bytes or fewer.
Payload versionReply(const std::string& text) {
    Payload p(64, 0);
    p[0] = 0x00;
    p[1] = 0xF9;
    std::copy(text.begin(), text.end(), p.begin() + 2);
    return p;
}

}  // namespace

// Closing a device that never opened still returns true, while every member that needs a transport
// returns false, 0 or null. The enumerator is cleared at the end so later tests don't inherit the
// empty one.
TEST(LifecycleClosed, MembersNeedingADeviceFailWhenClosed) {
    setDeviceEnumerator(std::make_shared<ScriptedEnumerator>(std::vector<std::u16string>{}));
    CVrelHWI hwi;
    EXPECT_TRUE(hwi.__closeDev());
    EXPECT_FALSE(hwi.__createDev());
    EXPECT_FALSE(hwi.DetectDevice());
    EXPECT_EQ(hwi.DetectDeviceType(), 0);
    char16_t text[64];
    std::vector<int> block(65536);
    EXPECT_FALSE(hwi.ReadKeyboardVersion(text));
    EXPECT_EQ(hwi.getHardwareVersion(), nullptr);
    EXPECT_FALSE(hwi.prepare());
    EXPECT_FALSE(hwi.setKeyConfiguration(0, 1, block.data(), 2));
    EXPECT_FALSE(hwi.getKeyConfiguration(0, 1, block.data(), 65536));
    EXPECT_FALSE(hwi.writeKeyConfigurationToDev(nullptr));
    EXPECT_FALSE(hwi.readKeyDefinationFromDev(nullptr));
    EXPECT_FALSE(hwi.setKeyboardLightArea(block.data()));
    EXPECT_FALSE(hwi.getKeyboardLightArea(block.data()));
    EXPECT_FALSE(hwi.readKeyLightFromDev());
    EXPECT_FALSE(hwi.WriteFirmwareToKeyboard(":00000001FF\r\n", 13, nullptr));
    setDeviceEnumerator(nullptr);
}

// A second __createDev on an object that is already open opens no second transport. Closing and
// reopening opens a new one, which starts with empty key and light tables.
TEST_F(Lifecycle, OpenTwiceKeepsTheTransportAndReopenStartsEmpty) {
    EXPECT_TRUE(hwi.__createDev());
    EXPECT_EQ(m_enumerator->opened.size(), 1u);
    EXPECT_TRUE(hwi.DetectDevice());
    EXPECT_EQ(hwi.DetectDeviceType(), 1);

    const int block[] = {0, 1, 0x04};
    hwi.setKeyConfiguration(0, 1, const_cast<int*>(block), 3);
    std::vector<int> area(207, 7);
    hwi.setKeyboardLightArea(area.data());

    EXPECT_TRUE(hwi.__closeDev());
    EXPECT_FALSE(hwi.prepare());
    EXPECT_TRUE(hwi.__createDev());
    EXPECT_EQ(m_enumerator->opened.size(), 2u);
    std::vector<int> out(3, -7);
    hwi.getKeyConfiguration(0, 1, out.data(), static_cast<int>(out.size()));
    // An empty slot answers with the two-int header 0, 0 and leaves the third int at its -7 fill.
    EXPECT_EQ(out, (std::vector<int>{0, 0, -7}));
    hwi.getKeyboardLightArea(area.data());
    EXPECT_EQ(area, std::vector<int>(207, 0));
}

TEST_F(Lifecycle, VersionTextIsTheReplyUpToItsPadding) {
    reply(versionReply("V1.02 2026"));
    char16_t text[64];
    std::fill(std::begin(text), std::end(text), u'#');
    EXPECT_TRUE(hwi.ReadKeyboardVersion(text));
    EXPECT_EQ(std::u16string(text), u"V1.02 2026");
    // The 62 bytes after the reply header become 62 units, padding zeros included, so text[61] is
    // 0 and text[62] keeps its fill.
    EXPECT_EQ(text[61], 0);
    EXPECT_EQ(text[62], u'#');  // 62 units at most
    EXPECT_EQ(log().sent, std::vector<Payload>{payload({0x00, 0xF9})});

    // A reply that fills every byte is cut at 62 units by getHardwareVersion.
    reply(versionReply(std::string(62, 'A')));
    const char16_t* own = hwi.getHardwareVersion();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::u16string(own), std::u16string(62, u'A'));

    // No reply in time, or a refused write: false.
    hwi.setReadTimeout(10);
    // With no reply queued, the read waits the 10 ms set just above and fails. failWriteAt = 0
    // then refuses the request itself.
    EXPECT_FALSE(hwi.ReadKeyboardVersion(text));
    EXPECT_EQ(log().readTimeouts.back(), 10);
    log().failWriteAt = 0;
    EXPECT_FALSE(hwi.ReadKeyboardVersion(text));
    EXPECT_NE(hwi.getHardwareVersion(), nullptr);
}

TEST(AnsiText, CodePagesConvertToUtf16) {
    const std::uint8_t gbk[] = {0xC4, 0xE3, 0xBA, 0xC3, 0x00, 0x00};
    char16_t out[8] = {};
    // Two two-byte characters and two zero bytes give four units, so the returned count includes
    // the zeros.
    EXPECT_EQ(ansiToUtf16(gbk, sizeof gbk, out, 8, "GBK"), 4u);
    EXPECT_EQ(std::u16string(out, 3), (std::u16string{u'\u4F60', u'\u597D', 0}));

    // Byte for byte in ASCII; unknown sequences become U+FFFD.
    const std::uint8_t ascii[] = {'V', 0xE9, '1'};
    EXPECT_EQ(ansiToUtf16(ascii, 3, out, 8, "ANSI_X3.4-1968"), 3u);
    EXPECT_EQ(out[1], 0xE9);
    // Under UTF-8, 0xE9 followed by '1' is not a valid sequence, so it becomes one U+FFFD and '1'
    // survives: still three units.
    EXPECT_EQ(ansiToUtf16(ascii, 3, out, 8, "UTF-8"), 3u);
    EXPECT_EQ(out[1], 0xFFFD);
    EXPECT_EQ(out[2], u'1');

    // Never more units than asked for.
    EXPECT_EQ(ansiToUtf16(gbk, sizeof gbk, out, 1, "GBK"), 1u);
}

TEST_F(Lifecycle, KeyConfigurationFetchKeepsToTheCallersLength) {
    ASSERT_TRUE(hwi.__createDev());
    // Macro layout: six header ints, then three codes with one delay between each pair, giving 6 +
    // 3 + 2 = 11.
    int normal[] = {0, 2, 0x04, 0x05};                    // needs 4 ints
    int macro[] = {2, 0, 1, 1, 0, 3, 4, 100, 5, 200, 6};  // needs 11
    hwi.setKeyConfiguration(0, 1, normal, 4);
    hwi.setKeyConfiguration(1, 2, macro, 11);
    const struct {
        int layer;
        int key;
        int length;
        bool fits;
        int written;
    } cases[] = {
        {0, 1, 4, true, 4},   {0, 1, 3, false, 0},  {1, 2, 11, true, 11},
        {1, 2, 10, false, 0}, {0, 3, 2, true, 2},   {0, 3, 1, false, 0},  // an empty slot needs 0, 0
        {0, 1, 0, false, 0},  {0, 1, -5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << "/" << c.key << " in " << c.length);
        std::vector<int> out(16, -7);
        // A length below the slot's need, zero or negative returns false and writes nothing. A
        // length that fits writes exactly the need, not the whole length.
        EXPECT_EQ(hwi.getKeyConfiguration(c.layer, c.key, out.data(), c.length), c.fits);
        EXPECT_EQ(std::count(out.begin(), out.end(), -7), 16 - c.written);
    }
    EXPECT_FALSE(hwi.getKeyConfiguration(0, 1, nullptr, 16));
}
