// Each loss KeyboardKeeps.h states, shown on one key written to the virtual
// keyboard and read back; the statement itself must predict the same.

#include "KeyboardKeeps.h"
#include "SoakSupport.h"
#include "deviceops/ProfileTransfers.h"
#include "keys/StepTexts.h"

namespace talvane68::soak {
namespace {

// These mode numbers are written into keyMode and expected back. Because describe prints modes as
// numbers, they must equal the KeyMode values that keptByKeyboard and asReadBack produce.
constexpr std::int32_t kSingle = 1, kCombo = 2, kMacro = 3, kEmulation = 4, kMultimedia = 5,
                       kMouse = 6, kFunction = 7;

// A case that leaves its settings as {} uses these defaults: play mode 0, one cycle, recorded
// delays, and delay 30.
struct Settings {
    std::int32_t playMode = 0;
    std::int32_t cycles = 1;
    bool fixedInterval = false;
    std::int32_t delay = 30;
};

// kept is the expected result for two things at once: the device round trip and the keptByKeyboard
// prediction.
struct LossCase {
    const char* what;
    std::int32_t mode;
    std::int32_t code;
    std::vector<std::u16string> steps;
    Settings settings;
    KeptKey kept;
};

const std::u16string kDown = kPressArrows;
const std::u16string kUp = kReleaseArrows;

// Worked example, "a trailing delay step": four recorded items give (4+1)/2 = 2 events. The result
// is A, [5 ms], A, and [7 ms] is lost. Cycles 3 survive because the play mode is 0, while delay 30
// is dropped because the interval is not fixed.
const LossCase kCases[] = {
    {"a code comes back in its own mode", kSingle, 112, {}, {}, {.mode = kMultimedia, .code = 112}},
    {"code 160 is a single key", kFunction, 160, {}, {}, {.mode = kSingle, .code = 160}},
    {"code 199 travels as two codes", kSingle, 199, {}, {}, {.mode = kMouse, .code = 199}},
    {"marks are dropped", kCombo, 0, {u"Left CONTROL" + kDown, u"C" + kUp}, {}, {.mode = kCombo, .steps = {u"Left CONTROL", u"C"}}},
    {"a text that names no key", kCombo, 0, {u"A", u"<hello>"}, {}, {.mode = kCombo, .steps = {u"A", u"-- --"}}},
    {"a name without a code", kCombo, 0, {u"A", u"Left mouse button"}, {}, {.mode = kCombo, .steps = {u"A", u"-- --"}}},
    {"a combination of one key", kCombo, 0, {u"A"}, {}, {.mode = kSingle, .code = 43}},
    {"a combination of 0x82 twice", kCombo, 0, {u"Mouse Key Left", u"Mouse Key Left"}, {}, {.mode = kMouse, .code = 199}},
    {"an empty combination", kCombo, 7, {}, {}, {}},
    {"an empty emulation", kEmulation, 0, {}, {}, {}},
    {"an emulation keeps its delay", kEmulation, 0, {u"H", u"I"}, {0, 1, false, 6000},
     {.mode = kEmulation, .steps = {u"H", u"I"}, .delay = 6000}},
    {"a trailing delay step", kMacro, 0, {u"A" + kDown, u"[5 ms]", u"A" + kUp, u"[7 ms]"}, {0, 3, false, 30},
     {.mode = kMacro, .steps = {u"A", u"[5 ms]", u"A"}, .cycles = 3}},
    {"cycles only in play mode 0", kMacro, 0, {u"A" + kDown, u"A" + kUp}, {1, 9, true, 40},
     {.mode = kMacro, .steps = {u"A", u"A"}, .playMode = 1, .fixedInterval = true, .delay = 40}},
    {"the interval only with a fixed interval", kMacro, 0, {u"B"}, {0, 200, false, 40}, {.mode = kMacro, .steps = {u"B"}, .cycles = 200}},
    {"an empty macro", kMacro, 0, {}, {2, 1, true, 10}, {}},
};

class KeyboardKeepsTest : public SoakTest {};

TEST_F(KeyboardKeepsTest, EachLossIsWhatTheKeyboardGivesBack) {
    CVrelHWI device;
    ASSERT_TRUE(device.__createDev());
    // Every case builds a fresh profile and rewrites the same key, key 5 on layer 1, on the same
    // device.
    for (const LossCase& c : kCases) {
        SCOPED_TRACE(c.what);
        auto written = startedProfile();
        ScrollList steps(kMacroViewSize);
        for (const auto& step : c.steps) {
            steps.append(step);
        }
        steps.PlayMode = c.settings.playMode;
        steps.Cycles = c.settings.cycles;
        steps.IsAutoInterval = c.settings.fixedInterval;
        steps.Delay = c.settings.delay;
        written->keyMode[slot(5, 1)] = c.mode;
        written->keyCode[slot(5, 1)] = c.code;
        written->keyList[slot(5, 1)] = steps;
        ASSERT_TRUE(writeKeysToDevice(*written, device, nullptr));
        auto read = startedProfile();
        ASSERT_TRUE(readKeysFromDevice(*read, device, nullptr));
        // Comparing describe strings makes a failure print both keys in full.
        EXPECT_EQ(describe(asReadBack(*read, 1, 5)), describe(c.kept));
        // This second check ties the written-side prediction to what the device actually returned.
        EXPECT_EQ(describe(keptByKeyboard(*written, 1, 5)), describe(c.kept));
    }
}

}  // namespace
}  // namespace talvane68::soak
