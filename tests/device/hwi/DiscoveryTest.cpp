/*
 * Tests how interface paths are classified by their vendor, product and interface tokens, and how
 * detection, type probing and opening walk an enumeration in order. It also checks how hidapi
 * device paths are wrapped into that path form and unwrapped again, and which enumerator is in
 * use. ScriptedEnumerator records every path it opens, so each test can see exactly which
 * interfaces were opened.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "hwi/DeviceDiscovery.h"
#include "hwi/HidapiEnumerator.h"
#include "tests/device/hwi/FakeDevice.h"

using namespace talvane68;
using namespace talvane68::test;

namespace {

// Right vendor and product, but interface 00, so it matches nothing.
const std::u16string kOtherInterface = u"\\\\?\\hid#vid_0483&pid_4025&mi_00#/dev/hidraw6";
const std::u16string kForeignProduct = u"\\\\?\\hid#vid_0483&pid_5750&mi_01#/dev/hidraw2";
const std::u16string kType3 = u"\\\\?\\hid#vid_0483&pid_4027&mi_01#/dev/hidraw9";

}  // namespace

// The product token picks Type1 (4025), Type2 (4026) or Type3 (4027); vid_0483 and mi_01 are
// required too. Vendor and interface with any other product, or none, is OtherProduct. Tokens are
// case-sensitive, a truncated token does not count, and only each token's first occurrence is
// looked at.
TEST(Discovery, PathMatchingRules) {
    struct Case {
        std::u16string path;
        PathMatch expected;
    };
    const Case cases[] = {
        {kKeyboardPath, PathMatch::Type1},
        {u"\\\\?\\hid#vid_0483&pid_4026&mi_01#x", PathMatch::Type2},
        {kType3, PathMatch::Type3},
        {kForeignProduct, PathMatch::OtherProduct},
        {kOtherInterface, PathMatch::None},
        {u"\\\\?\\hid#vid_0484&pid_4025&mi_01#x", PathMatch::None},
        {u"\\\\?\\hid#VID_0483&PID_4025&MI_01#x", PathMatch::None},  // case-sensitive
        {u"mi_01#vid_0483&pid_4025", PathMatch::None},               // interface token at 0
        {u"\\\\?\\hid#pid_4025&mi_01#x", PathMatch::None},           // no vendor token
        {u"\\\\?\\hid#vid_0483&mi_01#x", PathMatch::OtherProduct},   // no product token
        {u"\\\\?\\hid#vid_0483&mi_01&pid_402", PathMatch::OtherProduct},
        {u"x&mi_01&vid_048", PathMatch::None},
        // Only the first occurrence of each token counts.
        {u"\\\\?\\hid#vid_1234&vid_0483&pid_4025&mi_01#x", PathMatch::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(matchPath(c.path), c.expected);
    }
}

TEST(Discovery, DetectionAndOpenOverTheEnumeration) {
    // With only a non-matching interface, nothing is detected, the type is 0 and nothing is ever
    // opened.
    ScriptedEnumerator onlyOtherInterface({kOtherInterface});
    EXPECT_FALSE(DetectDevice(onlyOtherInterface));
    EXPECT_EQ(DetectDeviceType(onlyOtherInterface), 0);
    EXPECT_EQ(openKeyboard(onlyOtherInterface), nullptr);
    EXPECT_TRUE(onlyOtherInterface.opened.empty());

    // kType3 is the first match, so the probe reports 3 and openKeyboard opens only that path,
    // never the later kKeyboardPath.
    ScriptedEnumerator two({kOtherInterface, kType3, kKeyboardPath});
    EXPECT_TRUE(DetectDevice(two));
    EXPECT_EQ(DetectDeviceType(two), 3);
    EXPECT_NE(openKeyboard(two), nullptr);
    EXPECT_EQ(two.opened, std::vector<std::u16string>{kType3});

    // A foreign product ID first: the type probe stops there, the rest go on.
    ScriptedEnumerator foreignFirst({kForeignProduct, kKeyboardPath});
    EXPECT_TRUE(DetectDevice(foreignFirst));
    EXPECT_EQ(DetectDeviceType(foreignFirst), 0);
    EXPECT_NE(openKeyboard(foreignFirst), nullptr);
    EXPECT_EQ(foreignFirst.opened, std::vector<std::u16string>{kKeyboardPath});

    // An empty enumeration detects nothing and probes to type 0.
    ScriptedEnumerator none;
    EXPECT_FALSE(DetectDevice(none));
    EXPECT_EQ(DetectDeviceType(none), 0);
}

TEST(Discovery, HidapiInterfacePathForm) {
    // Ids are written as four lower-case hex digits and the interface as two decimal digits, so 1
    // gives mi_01 and 12 gives mi_12. The hidapi path follows the last '#'.
    const std::u16string path = HidapiEnumerator::interfacePath(0x0483, 0x4025, 1, "/dev/hidraw3");
    EXPECT_EQ(path, u"\\\\?\\hid#vid_0483&pid_4025&mi_01#/dev/hidraw3");
    EXPECT_EQ(matchPath(path), PathMatch::Type1);
    EXPECT_EQ(HidapiEnumerator::hidapiPathOf(path), "/dev/hidraw3");
    EXPECT_EQ(HidapiEnumerator::interfacePath(0xABCD, 0x00EF, 12, "p"),
              u"\\\\?\\hid#vid_abcd&pid_00ef&mi_12#p");
    // A path without the wrapper yields an empty hidapi path.
    EXPECT_EQ(HidapiEnumerator::hidapiPathOf(u"/dev/hidraw3"), "");
}

// An enumerator set explicitly is returned as it is, and setting nullptr clears it. The
// environment then decides: without TALVANE68_DEVICE the hidapi enumerator is used, and with sim:
// plus a folder a simulated enumerator is used that detects a device.
TEST(DeviceSelection, SetEnumeratorWinsOverTheEnvironment) {
    auto scripted = std::make_shared<ScriptedEnumerator>();
    setDeviceEnumerator(scripted);
    EXPECT_EQ(deviceEnumerator(), scripted);
    setDeviceEnumerator(nullptr);

    unsetenv("TALVANE68_DEVICE");
    EXPECT_NE(dynamic_cast<HidapiEnumerator*>(deviceEnumerator().get()), nullptr);
    char dir[] = "/tmp/talvane68-sim-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    setenv("TALVANE68_DEVICE", (std::string("sim:") + dir).c_str(), 1);
    auto simulated = deviceEnumerator();
    EXPECT_EQ(dynamic_cast<HidapiEnumerator*>(simulated.get()), nullptr);
    EXPECT_TRUE(DetectDevice(*simulated));
    unsetenv("TALVANE68_DEVICE");
    simulated.reset();
    std::filesystem::remove_all(dir);
}
