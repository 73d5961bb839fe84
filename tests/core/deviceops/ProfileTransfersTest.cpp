// The device operations against the virtual keyboard: what is written comes
// back, and a failed exchange is reported as failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "deviceops/DeviceOperation.h"
#include "deviceops/ProfileTransfers.h"
#include "hwi/DeviceChannel.h"
#include "sim/VirtualKeyboard.h"

namespace talvane68 {
namespace {

const std::u16string kDown = kPressArrows;
const std::u16string kUp = kReleaseArrows;

// One delivered message. The lParam is dropped because no test here checks it.
struct Message {
    MessageId id;
    WParam wParam;
};

// Collects every message sent to the registered window. The mutex keeps deliveries and the test's
// reads from touching the vector at the same time, and messages returns a copy taken under the
// lock.
class RecordingSink : public MessageSink {
public:
    void deliver(MessageId message, WParam wParam, LParam) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, wParam});
    }
    std::vector<Message> messages() {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    // Counts over a copy, so the lock is not held while the loop runs.
    int count(MessageId id) {
        int n = 0;
        for (const Message& m : messages()) {
            n += m.id == id;
        }
        return n;
    }

private:
    std::mutex m_mutex;
    std::vector<Message> m_messages;
};

// The view size argument lets a list be written with a size, such as 5, that the read-back then
// replaces.
ScrollList listOf(std::initializer_list<std::u16string> items, std::int32_t sizeOfView = 7) {
    ScrollList list(sizeOfView);
    for (const auto& item : items) {
        list.append(item);
    }
    return list;
}

class DeviceOperationsTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process id and test name and cleared first, so
    // leftovers from an earlier run or a parallel process are never reused. The enumerator is
    // installed before __createDev so that the device found is this virtual keyboard.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("talvane68-deviceops-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        keyboard = std::make_unique<sim::VirtualKeyboard>(m_dir.string());
        setDeviceEnumerator(keyboard->enumerator());
        profile = std::make_unique<KeyboardProfile>();
        profile->buildKeyTables();
        profile->restoreDefaults();
        ASSERT_TRUE(profile->device.__createDev());
        profile->device.setReadTimeout(300);
        // Progress messages for this profile go to the recording sink through this window,
        // including those from operations that take no window argument.
        window = registerWindow(&sink);
        profile->progressWindow = window;
    }

    // Teardown runs in reverse order: the window and the profile with its open device go before
    // the enumerator and the keyboard, and only then is the folder removed.
    void TearDown() override {
        unregisterWindow(window);
        profile.reset();
        setDeviceEnumerator(nullptr);
        keyboard.reset();
        std::filesystem::remove_all(m_dir);
    }

    void assign(int keyId, int layer, KeyMode mode, std::int32_t code,
                const ScrollList& list = ScrollList()) {
        profile->keyMode[slot(keyId, layer)] = toInt(mode);
        profile->keyCode[slot(keyId, layer)] = code;
        profile->keyList[slot(keyId, layer)] = list;
    }
    std::int32_t mode(int keyId, int layer) const { return profile->keyMode[slot(keyId, layer)]; }
    std::int32_t code(int keyId, int layer) const { return profile->keyCode[slot(keyId, layer)]; }
    const ScrollList& list(int keyId, int layer) const { return profile->keyList[slot(keyId, layer)]; }

    // Zeroes every mode and code and empties every list, so anything a read-back finds must have
    // come from the keyboard rather than from leftovers.
    void forgetAssignments() {
        profile->keyMode.fill(0);
        profile->keyCode.fill(0);
        for (ScrollList& l : profile->keyList) {
            l = ScrollList();
        }
    }

    std::unique_ptr<sim::VirtualKeyboard> keyboard;
    std::unique_ptr<KeyboardProfile> profile;
    RecordingSink sink;
    WindowHandle window = nullptr;

private:
    std::filesystem::path m_dir;
};

// Covers every mode, both layers and keys left at their defaults. After the write and a cleared
// profile, the read must rebuild all of them.
TEST_F(DeviceOperationsTest, KeysComeBackInEveryMode) {
    ScrollList macro = listOf({u"A" + kDown, u"[100 ms]", u"A" + kUp, u"[7 ms]", u"Left SHIFT" + kDown});
    macro.Cycles = 3;
    ScrollList fixedMacro = listOf({u"B" + kDown, u"B" + kUp, u"Mouse Left"});
    fixedMacro.IsAutoInterval = true;
    fixedMacro.Delay = 45;
    fixedMacro.PlayMode = 2;
    ScrollList emulation = listOf({u"H", u"I", u"ENTER"});
    emulation.Delay = 250;

    assign(2, 0, KeyMode::Combo, 0, listOf({u"Left CONTROL", u"Left Alt", u"DEL"}, 5));
    assign(3, 0, KeyMode::Macro, 0, macro);
    assign(4, 1, KeyMode::Macro, 0, fixedMacro);
    assign(5, 0, KeyMode::Emulation, 0, emulation);
    assign(6, 1, KeyMode::Multimedia, 112);
    assign(7, 1, KeyMode::Mouse, 130);
    assign(8, 1, KeyMode::Mouse, 199);
    assign(9, 1, KeyMode::Power, 76);
    assign(10, 0, KeyMode::NotSet, 44);
    assign(11, 0, KeyMode::Single, 160);

    ASSERT_TRUE(writeKeysToDevice(*profile, window));
    EXPECT_EQ(sink.count(WM_DEVICE_PROGRESS), 138);
    forgetAssignments();
    ASSERT_TRUE(readKeysFromDevice(*profile, window));

    EXPECT_EQ(mode(2, 0), toInt(KeyMode::Combo));
    EXPECT_EQ(list(2, 0).items(), (std::vector<std::u16string>{u"Left CONTROL", u"Left Alt", u"DEL"}));
    // The combo was written with view size 5 and comes back with 6, because the read-back sets the
    // size from the mode.
    EXPECT_EQ(list(2, 0).SizeOfView, 6);

    EXPECT_EQ(mode(3, 0), toInt(KeyMode::Macro));
    // The trailing 7 ms delay survives here because a key follows it. The press and release
    // suffixes are gone.
    EXPECT_EQ(list(3, 0).items(),
              (std::vector<std::u16string>{u"A", u"[100 ms]", u"A", u"[7 ms]", u"Left SHIFT"}));
    EXPECT_EQ(list(3, 0).Cycles, 3);
    EXPECT_FALSE(list(3, 0).IsAutoInterval);
    EXPECT_EQ(list(3, 0).SizeOfView, 9);

    EXPECT_EQ(mode(4, 1), toInt(KeyMode::Macro));
    // Fixed-interval items come back as names only, while the fixed delay of 45 and play mode 2
    // are kept.
    EXPECT_EQ(list(4, 1).items(), (std::vector<std::u16string>{u"B", u"B", u"Mouse Left"}));
    EXPECT_TRUE(list(4, 1).IsAutoInterval);
    EXPECT_EQ(list(4, 1).Delay, 45);
    EXPECT_EQ(list(4, 1).PlayMode, 2);
    EXPECT_EQ(list(4, 1).Cycles, 0);  // only play mode 0 sends its repeat count

    EXPECT_EQ(mode(5, 0), toInt(KeyMode::Emulation));
    EXPECT_EQ(list(5, 0).items(), (std::vector<std::u16string>{u"H", u"I", u"ENTER"}));
    EXPECT_EQ(list(5, 0).Delay, 250);
    EXPECT_EQ(list(5, 0).SizeOfView, 9);

    // Keys 64, 1 and 43 were never assigned in this test, so they come back with the values
    // restoreDefaults gave them. The assigned codes come back under the modes they were written
    // with.
    const struct {
        int keyId, layer;
        KeyMode mode;
        std::int32_t code;
    } coded[] = {
        {6, 1, KeyMode::Multimedia, 112}, {7, 1, KeyMode::Mouse, 130},    {8, 1, KeyMode::Mouse, 199},
        {9, 1, KeyMode::Power, 76},       {11, 0, KeyMode::Single, 160},  {64, 0, KeyMode::Function, 156},
        {64, 1, KeyMode::Function, 156},  {1, 1, KeyMode::Function, 135}, {43, 0, KeyMode::Single, 54},
    };
    for (const auto& c : coded) {
        EXPECT_EQ(mode(c.keyId, c.layer), toInt(c.mode)) << c.keyId << "/" << c.layer;
        EXPECT_EQ(code(c.keyId, c.layer), c.code) << c.keyId << "/" << c.layer;
    }
    // Key 10 was NotSet with a code of 44, and NotSet is what returns. Key 69 on layer 1 also
    // reads back as NotSet.
    EXPECT_EQ(mode(10, 0), toInt(KeyMode::NotSet));
    EXPECT_EQ(mode(69, 1), toInt(KeyMode::NotSet));
}

// Writing the defaults and reading them back must give the same mode in every slot. Codes are
// compared only where a mode is set, because an unset slot writes no block and so sends no code.
TEST_F(DeviceOperationsTest, DefaultsComeBackUnchanged) {
    ASSERT_TRUE(writeKeysToDevice(*profile, nullptr));
    const auto modes = profile->keyMode;
    const auto codes = profile->keyCode;
    forgetAssignments();
    ASSERT_TRUE(readKeysFromDevice(*profile, nullptr));
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const int i = slot(keyId, layer);
            EXPECT_EQ(profile->keyMode[i], modes[i]) << keyId << "/" << layer;
            if (modes[i] != 0) {
                EXPECT_EQ(profile->keyCode[i], codes[i]) << keyId << "/" << layer;
            }
        }
    }
}

// The snapshot in kept is taken before the colours change, so differsFrom starts true. It turns
// false only because a successful write updates the snapshot.
TEST_F(DeviceOperationsTest, LightsComeBackForKeysOneToSixtyNine) {
    profile->kept.keep(*profile, KeptContent::Part::Everything);
    for (int keyId = 0; keyId < kKeyRows; ++keyId) {
        profile->keyColor[keyId] = {keyId, 2 * keyId, 255 - keyId};
    }
    ASSERT_TRUE(profile->kept.differsFrom(*profile));
    ASSERT_TRUE(writeLightsToDevice(*profile));
    // The keyboard now holds the colours.
    EXPECT_FALSE(profile->kept.differsFrom(*profile));
    // The keyboard's table starts with key 1, holding 1, 2 and 254.
    const sim::LightTable table = keyboard->lightTable();
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[1], 2);
    EXPECT_EQ(table[2], 254);

    const auto written = profile->keyColor;
    for (auto& colour : profile->keyColor) {
        colour = {9, 9, 9};
    }
    // Reading overwrites keys 1 to 69 only, so key 0 keeps the 9, 9, 9 filler and the snapshot
    // still matches.
    ASSERT_TRUE(readLightsFromDevice(*profile));
    EXPECT_FALSE(profile->kept.differsFrom(*profile));
    for (int keyId = kFirstKeyId; keyId <= kLastKeyId; ++keyId) {
        EXPECT_EQ(profile->keyColor[keyId], written[keyId]) << keyId;
    }
    EXPECT_EQ(profile->keyColor[0], (std::array<std::int32_t, 3>{9, 9, 9}));
}

TEST_F(DeviceOperationsTest, FailedExchangesAreReportedAndLeaveTheProfile) {
    profile->kept.keep(*profile, KeptContent::Part::Everything);
    assign(2, 0, KeyMode::Power, 76);
    // The fifth write fails, part-way through the key table, and a failed write leaves the
    // snapshot as it was.
    keyboard->failWrite(5);
    EXPECT_FALSE(writeKeysToDevice(*profile, window));
    // What did not reach the keyboard is still the user's only copy.
    EXPECT_TRUE(profile->kept.differsFrom(*profile));
    keyboard->clearFaults();

    ASSERT_TRUE(writeKeysToDevice(*profile, window));
    assign(2, 0, KeyMode::Power, 77);
    // The keyboard stops answering part-way through the read. A failed read applies nothing, so
    // slot 2 on layer 0 keeps the 77 set after the last write rather than the 76 the keyboard
    // holds.
    keyboard->stopAnswering(3);
    EXPECT_FALSE(readKeysFromDevice(*profile, window));
    EXPECT_EQ(mode(2, 0), toInt(KeyMode::Power));
    EXPECT_EQ(code(2, 0), 77);
    keyboard->resumeAnswering();

    profile->keyColor[3] = {1, 2, 3};
    // With no answers at all, the light read fails and key 3 keeps its colour.
    keyboard->stopAnswering(0);
    EXPECT_FALSE(readLightsFromDevice(*profile));
    EXPECT_EQ(profile->keyColor[3], (std::array<std::int32_t, 3>{1, 2, 3}));
    keyboard->resumeAnswering();

    keyboard->failWrite(1);
    EXPECT_FALSE(writeLightsToDevice(*profile));
}

TEST_F(DeviceOperationsTest, ReadKeysOnABacklitKeyboardTakesBothTablesOrNeither) {
    // The keyboard holds Q sending A and key 1 in colour 1, 2, 3.
    assign(17, 0, KeyMode::Single, 43);
    ASSERT_TRUE(writeKeysToDevice(*profile, nullptr));
    sim::LightTable lights{};
    lights[0] = 1;
    lights[1] = 2;
    lights[2] = 3;
    keyboard->setLightTable(lights);
    // The program holds something else of both.
    profile->deviceType = 1;
    assign(17, 0, KeyMode::Single, 29);
    profile->keyColor[1] = {9, 9, 9};
    profile->kept.keep(*profile, KeptContent::Part::Everything);
    profile->keyTableKnown = false;

    keyboard->failWrite(2);  // the light request, after the key request
    // For type 1, ReadKeys also reads the lights. When the light request fails, neither the key
    // code nor the colour changes, the snapshot still matches and keyTableKnown stays false. After
    // a success, both come from the keyboard and the snapshot is refreshed to match.
    EXPECT_FALSE(performDeviceOperation(*profile, DeviceOperation::ReadKeys));
    EXPECT_EQ(code(17, 0), 29);
    EXPECT_EQ(profile->keyColor[1], (std::array<std::int32_t, 3>{9, 9, 9}));
    EXPECT_FALSE(profile->kept.differsFrom(*profile));
    EXPECT_FALSE(profile->keyTableKnown);
    keyboard->clearFaults();

    ASSERT_TRUE(performDeviceOperation(*profile, DeviceOperation::ReadKeys));
    EXPECT_EQ(code(17, 0), 43);
    EXPECT_EQ(profile->keyColor[1], (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_FALSE(profile->kept.differsFrom(*profile));

    // Other types have no backlight: their keys are read alone.
    for (const int type : {2, 3}) {
        // The log is cleared before each read, so a line with the light request's prefix could
        // only come from this read. None may appear, and the colour stays at 9, 9, 9.
        profile->deviceType = type;
        profile->keyColor[1] = {9, 9, 9};
        keyboard->clearLog();
        ASSERT_TRUE(performDeviceOperation(*profile, DeviceOperation::ReadKeys));
        EXPECT_EQ(profile->keyColor[1], (std::array<std::int32_t, 3>{9, 9, 9}));
        for (const std::string& line : keyboard->reportLog()) {
            EXPECT_NE(line.substr(0, 6), "> 00E2") << type;
        }
    }
}

// The check compares what the keyboard holds with the defaults for profile->deviceType. Types 1
// and 3 use DefaultKeyCodes, type 2 uses DefaultKeyCodesType2, and a table with every mode cleared
// also counts as defaults. The flag is preset to the opposite answer, so every case must set it.
TEST_F(DeviceOperationsTest, FirstWriteCheckComparesWithTheDefaultsOfTheKeyboardsType) {
    const DefaultKeyTable* none = nullptr;
    const struct {
        const DefaultKeyTable* held;  // nullptr: no key set at all
        int type;
        bool holdsDefaults;
    } cases[] = {
        {&DefaultKeyCodes, 1, true},  {&DefaultKeyCodesType2, 2, true},  {&DefaultKeyCodes, 3, true},
        {&DefaultKeyCodes, 2, false}, {&DefaultKeyCodesType2, 1, false}, {none, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        KeyboardProfile held;
        held.buildKeyTables();
        held.restoreDefaults(c.held != nullptr ? *c.held : DefaultKeyCodes);
        if (c.held == nullptr) {
            held.keyMode.fill(0);
        }
        // A separate profile writes the table through the fixture profile's device, so the
        // keyboard holds it while the fixture's own assignments stay as they were.
        ASSERT_TRUE(writeKeysToDevice(held, profile->device, nullptr));
        profile->deviceType = c.type;
        profile->keyboardHoldsDefaults = !c.holdsDefaults;
        ASSERT_TRUE(checkKeyboardHoldsDefaults(*profile, nullptr));
        EXPECT_EQ(profile->keyboardHoldsDefaults, c.holdsDefaults);
    }
}

TEST_F(DeviceOperationsTest, EveryOperationFailsOnAnUnpluggedKeyboard) {
    keyboard->unplug();
    EXPECT_FALSE(writeKeysToDevice(*profile, window));
    EXPECT_FALSE(readKeysFromDevice(*profile, window));
    EXPECT_FALSE(writeLightsToDevice(*profile));
    EXPECT_FALSE(readLightsFromDevice(*profile));
}

TEST_F(DeviceOperationsTest, OperationsByNumberReportTheirOutcome) {
    // WriteLights posts exactly one message, a progress message carrying kLightsProgress, to the
    // profile's progressWindow.
    EXPECT_TRUE(performDeviceOperation(*profile, DeviceOperation::WriteLights));
    std::vector<Message> messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, WM_DEVICE_PROGRESS);
    EXPECT_EQ(messages[0].wParam, kLightsProgress);

    keyboard->unplug();
    EXPECT_FALSE(performDeviceOperation(*profile, DeviceOperation::ReadKeys));

    // After unplugging, DeviceOperation{2} fails without posting anything to the window.
    const std::size_t before = sink.messages().size();
    EXPECT_FALSE(performDeviceOperation(*profile, DeviceOperation{2}));
    EXPECT_EQ(sink.messages().size(), before);
}

}  // namespace
}  // namespace talvane68
