// talvane68ctl defaults and write-defaults against a virtual keyboard.

#include <fstream>
#include <sstream>

#include "CtlTestSupport.h"

namespace talvane68::sim::test {
namespace {

class DefaultCommands : public CtlTest {
protected:
    // Every run in this fixture puts --timeout 500 before the command, through the option prefix
    // that CtlTest adds to each command line.
    DefaultCommands() : CtlTest("--timeout 500 ") {}
};

TEST_F(DefaultCommands, DefaultsListEveryKeyWithItsCaptionWithoutAKeyboard) {
    // The keyboard is unplugged first, so this shows that defaults prints its whole table with
    // status 0 and no keyboard present.
    keyboard().unplug();
    const CliRun result = run("defaults");
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) {
        all.push_back(line);
    }
    // There are 138 lines: 69 keys on the first layer, then 69 on the fn layer. Key n of the fn
    // layer is at index 69 + n - 1, so fn key 30 is at 98.
    ASSERT_EQ(all.size(), 138u);
    EXPECT_EQ(all[0], "first 1 Single ESC");
    EXPECT_EQ(all[63], "first 64 Function FN");
    EXPECT_EQ(all[68], "first 69 Single <>|");
    EXPECT_EQ(all[69 + 29], "fn 30 Multimedia Mute");
    EXPECT_EQ(all[69 + 63], "fn 64 Function FN");
    // A key with nothing assigned on the fn layer is still listed, as NotSet, so every slot gets a
    // line.
    EXPECT_EQ(all[69 + 68], "fn 69 NotSet");
}

TEST_F(DefaultCommands, WriteDefaultsStoresEveryAssignedKey) {
    const CliRun result = run("write-defaults");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<KeyRecord> records = keyboard().keyRecords();
    // 138 slots less the 21 keys that have nothing on the Fn layer.
    EXPECT_EQ(records.size(), 117u);
    bool sawFn = false;
    for (const KeyRecord& record : records) {
        // By the payload layout below, blocks 4, 5 and 6 hold kind, count and code. The FN key's
        // record must therefore carry kind 0 and one code, 156.
        if (record.layer == 2 && record.key == 64) {
            sawFn = true;
            // payload: 00 F0 layer key kind count code
            EXPECT_EQ(record.blocks[4], 0);
            EXPECT_EQ(record.blocks[5], 1);
            EXPECT_EQ(record.blocks[6], 156);
        }
    }
    EXPECT_TRUE(sawFn);
}

TEST_F(DefaultCommands, FailedWriteEndsWithAMessage) {
    // The virtual keyboard is set to fail a write. The command must then exit with status 1 and
    // name the failed table write on standard error.
    keyboard().failWrite(10);
    const CliRun result = run("write-defaults");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("writing the key table failed"), std::string::npos) << result.err;

    // With the keyboard unplugged, the same command reports that no keyboard was found instead.
    keyboard().unplug();
    EXPECT_NE(run("write-defaults").err.find("no keyboard found"), std::string::npos);
}

}  // namespace
}  // namespace talvane68::sim::test
