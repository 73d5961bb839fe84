// talvane68ctl run as a program against a virtual keyboard.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "CtlTestSupport.h"

namespace talvane68::sim::test {
namespace {

using Cli = CtlTest;

// Builds a 69-line light file, one line of three numbers per key in key order: key×seed mod 256,
// the key number, and 255 minus the key. With seed 7, key 1 gives "7 1 254" and key 69 gives 483
// mod 256 = 227, so "227 69 186".
std::string lightText(int seed) {
    std::string text;
    for (int key = 1; key <= 69; ++key) {
        text += std::to_string((key * seed) % 256) + " " + std::to_string(key) + " " +
                std::to_string(255 - key) + "\n";
    }
    return text;
}

TEST_F(Cli, EveryDeviceCommandSaysSoWhenThereIsNoKeyboard) {
    // The files passed in are valid, so the only reason left for each command to fail is the
    // missing keyboard.
    keyboard().unplug();
    const std::string lights = writeFile("lights.txt", lightText(3));
    const std::string image = writeFile("image.hex", ":00000001FF\r\n");
    for (const std::string& command :
         std::vector<std::string>{"detect", "version", "read-lights", "dump-keys", "write-lights " + lights,
                                  "firmware " + image}) {
        const CliRun result = run(command);
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_NE(result.err.find("no keyboard found"), std::string::npos) << command << ": " << result.err;
    }
}

TEST_F(Cli, DetectNamesTheTypeAndVersionPrintsTheText) {
    for (auto [productId, line] : {std::pair{0x4025, "type 1 (product ID 4025)\n"},
                                   std::pair{0x4027, "type 3 (product ID 4027)\n"}, std::pair{0x4031, ""}}) {
        keyboard().setProductId(static_cast<std::uint16_t>(productId));
        const CliRun result = run("detect");
        EXPECT_EQ(result.out, line);
        EXPECT_EQ(result.status, *line ? 0 : 1) << "a foreign product ID is no keyboard of ours";
    }
    keyboard().setProductId(0x4026);
    keyboard().setVersionText("VK test 2.50");
    const CliRun result = run("version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "VK test 2.50\n");
}

TEST_F(Cli, LightsWrittenFromAFileReadBackTheSame) {
    const std::string text = lightText(7);
    // A leading comment line is accepted and ignored, so reading back gives the text without it.
    const CliRun written = run("write-lights " + writeFile("lights.txt", "# my colours\n" + text));
    ASSERT_EQ(written.status, 0) << written.err;
    const LightTable stored = keyboard().lightTable();
    // The table keeps three values per key in order: index 0 is key 1's first value, 1×7 = 7;
    // index 206 = 68×3 + 2 is key 69's third value, 255 − 69 = 186.
    EXPECT_EQ(stored[0], 7);
    EXPECT_EQ(stored[206], 255 - 69);

    const CliRun readBack = run("read-lights");
    EXPECT_EQ(readBack.status, 0) << readBack.err;
    EXPECT_EQ(readBack.out, text);
}

TEST_F(Cli, BadLightFileIsRefusedBeforeTheKeyboardIsTouched) {
    std::string text = lightText(1);
    const std::string tooShort = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
    struct Case {
        std::string content;
        std::string message;
    };
    const std::vector<Case> cases = {
        {tooShort, "expected 69 colours, found 68"},
        {text + "1 2 3\n", "line 70: more than 69 colours"},
        {"256 0 0\n" + text.substr(text.find('\n') + 1), "line 1:"},
        {"1 2\n" + text.substr(text.find('\n') + 1), "line 1:"},
        {"1 2 3 4\n" + text.substr(text.find('\n') + 1), "line 1:"},
        {"-1 2 3\n" + text.substr(text.find('\n') + 1), "line 1:"},
    };
    for (const Case& c : cases) {
        const CliRun result = run("write-lights " + writeFile("bad.txt", c.content));
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
    }
    const CliRun missing = run("write-lights " + dir() + "/no-such-file");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-file: no such file"), std::string::npos) << missing.err;
    // An empty report log shows that no case, the missing file included, sent anything to the
    // keyboard.
    EXPECT_TRUE(keyboard().reportLog().empty());
}

TEST_F(Cli, RawDumpShowsEveryKindOneKeyPerLine) {
    auto continuous = normalRecord(1, 2, {});
    continuous[4] = 0x01;
    continuous[5] = 0x00;
    continuous[6] = 100;
    continuous[7] = 2;
    continuous[8] = 0x04;
    continuous[9] = 0x05;
    // Macro with recorded delays: 04, 20 ms, 05, 300 ms, 06 (stream length 9).
    std::vector<std::uint8_t> delayed(64, 0);
    const std::uint8_t header[] = {0x00, 0xF0, 0x02, 0x45, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09};
    const std::uint8_t stream[] = {0x04, 0xC8, 0x00, 20, 0x05, 0xC8, 0x01, 0x2C, 0x06};
    std::copy(std::begin(header), std::end(header), delayed.begin());
    std::copy(std::begin(stream), std::end(stream), delayed.begin() + 11);
    // Records are given for layer 1 keys 1 to 3 and layer 2 key 69, and the dump labels them layer
    // 0 and layer 1; keys that have no record dump as "none".
    keyboard().setKeyRecords({
        KeyRecord{1, 1, normalRecord(1, 1, {0x29, 0xE1})},
        KeyRecord{1, 2, continuous},
        KeyRecord{1, 3, macroRecord(1, 3, 60)},
        KeyRecord{2, 69, delayed},
    });
    const CliRun result = run("--progress dump-keys --raw");
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // 138 lines, one for each of the 69 keys on each of the two layers.
    ASSERT_EQ(lines.size(), 138u);
    EXPECT_EQ(lines[0], "layer 0 key  1: normal 29 E1");
    EXPECT_EQ(lines[1], "layer 0 key  2: continuous value 100: 04 05");
    EXPECT_EQ(lines[2].rfind("layer 0 key  3: macro play-mode 0 cycles 3 interval 0: 01 02 03", 0), 0u)
        << lines[2];
    // The macro's 60 events span two blocks, so the line must end with the last events of the
    // second block.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 9), " 3A 3B 3C") << "all 60 events of the two-block macro";
    EXPECT_EQ(lines[3], "layer 0 key  4: none");
    EXPECT_EQ(lines[137], "layer 1 key 69: macro play-mode 1 cycles 0 interval 0: 04 +20ms 05 +300ms 06");
    // Progress goes to standard error and ends at the full count of 138.
    EXPECT_NE(result.err.find("reading keys 138/138"), std::string::npos) << result.err;
}

TEST_F(Cli, FirmwareFileReachesTheKeyboardWithProgressAfterABackup) {
    const std::string image = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
    const CliRun result = run("--progress firmware " + writeFile("image.hex", image));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(keyboard().firmware(), image);
    EXPECT_NE(result.err.find("firmware 150/150"), std::string::npos) << result.err;
    // The keyboard's keys and lights went to a profile first, which loads.
    const std::string prefix = "backup: " + dir() + "/data/talvane68/backups/backup-";
    ASSERT_EQ(result.out.rfind(prefix, 0), 0u) << result.out;
    // Offset 8 skips "backup: ", and the length leaves out the trailing newline, which gives the
    // bare path.
    const std::string backup = result.out.substr(8, result.out.size() - 9);
    EXPECT_EQ(run("show " + backup).status, 0);
    // With --no-backup nothing at all is printed on standard output.
    EXPECT_EQ(run("firmware --no-backup " + writeFile("again.hex", image)).out, "");

    // Files written on Linux end their lines with LF alone; they download all the same.
    const std::string lfOnly = ":0400000001020304F2\n:00000001FF\n";
    // The option is also accepted after the command.
    const CliRun unixLines = run("firmware --progress " + writeFile("unix.hex", lfOnly));
    EXPECT_EQ(unixLines.status, 0) << unixLines.err;
    EXPECT_NE(unixLines.err.find("firmware 150/150"), std::string::npos) << unixLines.err;

    // The log is cleared so that the empty-log check below covers only the three refused files.
    keyboard().clearLog();
    const CliRun refused = run("firmware " + writeFile("notes.txt", "not a firmware file\r\n"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("line 1: the record does not start with ':'; nothing was sent"),
              std::string::npos)
        << refused.err;
    // Truncated: the end record is missing.
    const CliRun truncated = run("firmware " + writeFile("cut.hex", image.substr(0, image.size() - 13)));
    EXPECT_EQ(truncated.status, 1);
    EXPECT_NE(truncated.err.find("line 2: the file has no end-of-file record"), std::string::npos)
        << truncated.err;
    // A zero byte is refused where it stands, even after the end record.
    const CliRun zero = run("firmware " + writeFile("zero.hex", image + std::string(1, '\0') + image));
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, "talvane68ctl: " + dir() + "/zero.hex: line 4: a zero byte; nothing was sent\n");
    EXPECT_TRUE(keyboard().reportLog().empty());

    // No backup, no download.
    keyboard().clearLog();
    // A plain file takes the data folder's place, so the backup folder cannot be created.
    std::filesystem::remove_all(dir() + "/data");
    writeFile("data", "a file where the data folder should be");
    const CliRun backupFailed = run("firmware " + writeFile("image2.hex", image));
    EXPECT_EQ(backupFailed.status, 1);
    EXPECT_EQ(backupFailed.err, "talvane68ctl: the keyboard's keys and lights could not be backed up to " + dir() +
                                    "/data/talvane68/backups: not a directory; nothing was sent (--no-backup "
                                    "downloads without a backup)\n");
    // No line starting "> 003A" may appear, since the test counts such a line as a firmware record
    // sent out.
    for (const std::string& line : keyboard().reportLog()) {
        EXPECT_NE(line.rfind("> 003A", 0), 0u) << "a firmware record went out";
    }
}

TEST_F(Cli, FirmwareBackupOfAKeyboardWithoutBacklightReadsNoLightTable) {
    const std::string image = ":020000040800F2\r\n:0400000001020304F2\r\n:00000001FF\r\n";
    // This product ID stands for the keyboard without backlight named in the test, so its backup
    // must not send the "> 00E2" light-table read.
    keyboard().setProductId(0x4026);
    keyboard().clearLog();
    const CliRun result = run("firmware " + writeFile("image.hex", image));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(keyboard().firmware(), image);
    for (const std::string& line : keyboard().reportLog()) {
        EXPECT_NE(line.rfind("> 00E2", 0), 0u) << "the light table was read";
    }
}

TEST_F(Cli, OutputThatDoesNotReachItsDestinationFailsTheCommand) {
    const std::string profile = dir() + "/mine.prf";
    // A profile and one macro entry are created first, for the show and export cases below.
    ASSERT_EQ(run("read-keys " + profile).status, 0);
    ASSERT_EQ(run("macro import " + profile + " Hello", writeFile("entry.txt", "times 2, recorded delays: A\n")).status,
              0);
    const std::string full = "talvane68ctl: cannot write to standard output: no space left on device\n";
    const std::string closed = "talvane68ctl: cannot write to standard output: bad file descriptor\n";
    const std::pair<std::string, std::string> cases[] = {
        {"read-lights", "/dev/full"},
        {"read-lights --json", "/dev/full"},
        {"dump-keys", "/dev/full"},
        {"dump-keys --json", "/dev/full"},
        {"dump-keys --raw", "/dev/full"},
        {"show " + profile, "/dev/full"},
        {"defaults", "/dev/full"},
        {"macro export " + profile + " Hello", "/dev/full"},
        {"functions", "/dev/full"},
        {"keys", "/dev/full"},
        {"read-keys -", "/dev/full"},
        {"detect", "/dev/full"},
        {"--help", "/dev/full"},
        {"version", "&-"},
        {"--version", "&-"},
    };
    for (const auto& [command, output] : cases) {
        // Standard output goes to /dev/full, where every write fails with no space left, or is
        // closed with "&-"; either way the command must end with 1 and the matching message.
        const CliRun result = run(command, "/dev/null", "", output);
        EXPECT_EQ(result.status, 1) << command << " >" << output;
        EXPECT_EQ(result.err, output == "&-" ? closed : full) << command << " >" << output;
    }
    // With standard output closed, no file opened later takes its place.
    EXPECT_EQ(run("read-keys -", "/dev/null", "", "&-").status, 1);
    EXPECT_EQ(slurp(dir() + "/lock").find("<?xml"), std::string::npos);
}

TEST_F(Cli, FailedExchangesSayWhatHappenedAndEndWithStatusOne) {
    struct Case {
        std::string name;
        std::function<void(VirtualKeyboard&)> arm;
        std::string command;
        std::string message;
    };
    const std::string lights = writeFile("lights.txt", lightText(5));
    const std::string image = writeFile("image.hex", ":020000040800F2\r\n:00000001FF\r\n");
    // Each case arms one failure on the virtual keyboard and expects the exact message on standard
    // error; the failed backups must also say that nothing was sent.
    const std::vector<Case> cases = {
        {"silent during key read", [](VirtualKeyboard& k) { k.stopAnswering(30); }, "dump-keys",
         "reading the key table failed: the keyboard does not answer"},
        {"silent during light read", [](VirtualKeyboard& k) { k.stopAnswering(3); }, "read-lights",
         "reading the light table failed: the keyboard does not answer"},
        {"key table request not sent", [](VirtualKeyboard& k) { k.failWrite(2); }, "dump-keys",
         "reading the key table failed: the report could not be sent (input/output error)"},
        {"light table request not sent", [](VirtualKeyboard& k) { k.failWrite(2); }, "read-lights",
         "reading the light table failed: the report could not be sent (input/output error)"},
        {"version query not sent", [](VirtualKeyboard& k) { k.failWrite(1); }, "version",
         "the report could not be sent (input/output error)"},
        {"failed light chunk", [](VirtualKeyboard& k) { k.failWrite(4); }, "write-lights " + lights,
         "writing the light table failed: the report could not be sent (input/output error)"},
        {"unplugged during key read", [](VirtualKeyboard& k) { k.unplugAfter(60); }, "dump-keys",
         "reading the key table failed: the keyboard is gone (was it unplugged?)"},
        {"unplugged during light write", [](VirtualKeyboard& k) { k.unplugAfter(4); },
         "write-lights " + lights,
         "writing the light table failed: the keyboard is gone (was it unplugged?)"},
        {"failed firmware line", [](VirtualKeyboard& k) { k.failWrite(3); }, "firmware --no-backup " + image,
         "the firmware download failed: the report could not be sent (input/output error)"},
        {"unplugged during the backup", [](VirtualKeyboard& k) { k.unplugAfter(6); }, "firmware " + image,
         "the keyboard's keys and lights could not be backed up: the keyboard is gone (was it unplugged?); "
         "nothing was sent"},
        {"silent during the backup", [](VirtualKeyboard& k) { k.stopAnswering(5); }, "firmware " + image,
         "the keyboard's keys and lights could not be backed up: the keyboard does not answer; nothing was sent "
         "(--no-backup downloads without a backup)"},
        {"unplugged during firmware", [](VirtualKeyboard& k) { k.unplugAfter(3); },
         "firmware --no-backup " + image,
         "the firmware download failed: the keyboard is gone (was it unplugged?)"},
        {"silent keyboard", [](VirtualKeyboard& k) { k.stopAnswering(0); }, "version",
         "the keyboard does not answer"},
        {"unplugged before it answers", [](VirtualKeyboard& k) { k.unplugAfter(1); }, "version",
         "the keyboard is gone (was it unplugged?)"},
    };
    for (const Case& c : cases) {
        // Reset before arming, so a failure armed for the last case cannot carry over into this
        // one.
        keyboard().reset();
        c.arm(keyboard());
        // The short timeout makes the silent-keyboard cases fail quickly.
        const CliRun result = run("--timeout 100 " + c.command);
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, "talvane68ctl: " + c.message + "\n") << c.name;
    }
}

TEST_F(Cli, TheHolderOfTheKeyboardIsNamed) {
    const std::string lockFile = dir() + "/lock";
    // Both holders named below are this test process, so the same process ID is expected in both
    // messages.
    const std::string pid = std::to_string(::getpid());
    {
        // Another process of ours (this test, through the device library).
        auto held = openConfig();
        // Opening the device and sending a command holds the keyboard until the end of this block,
        // when held is destroyed.
        ASSERT_TRUE(send(*held, command(0xF9)));
        const CliRun result = run("version");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "talvane68ctl: another program holds the keyboard (Talvane68 or talvane68ctl, process " +
                      pid + "); close it and try again\n");
    }
    {
        // A program that is not ours takes the lock file.
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const CliRun result = run("version");
        ::close(fd);
        EXPECT_EQ(result.status, 1);
        std::string name;
        // The message names the holder by its process name, read here from /proc/self/comm.
        std::getline(std::ifstream("/proc/self/comm"), name);
        EXPECT_EQ(result.err,
                  "talvane68ctl: A program that is not Talvane68 (process " + pid + " \"" + name +
                      "\") holds the keyboard's lock file:\n" + lockFile +
                      "\nNothing can be written to the keyboard until it ends. Close that program "
                      "and try again.\n");
    }
    {
        // A link planted in its place is not followed.
        std::filesystem::remove(lockFile);
        // A symbolic link planted at the lock file's path is refused, not followed; it is removed
        // afterwards.
        std::filesystem::create_symlink(dir() + "/keys", lockFile);
        const CliRun result = run("version");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "talvane68ctl: The keyboard's lock file cannot be used (it is a symbolic link):\n" +
                      lockFile + "\nNothing can be written to the keyboard. Remove it and try again.\n");
        std::filesystem::remove(lockFile);
    }
    // Once all three holders are gone, version works again, so none of them left a lasting hold.
    EXPECT_EQ(run("version").status, 0);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    // Usage errors exit with 2 and say something on standard error, which sets them apart from the
    // status 1 of device failures.
    for (const char* args : {"", "frobnicate", "write-lights", "version extra", "--timeout x version",
                             "--device usb:1 version", "--bogus version"}) {
        const CliRun result = run(args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_FALSE(result.err.empty()) << args;
    }
    const CliRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    // The help text names each device command.
    for (const char* name : {"detect", "version", "read-lights", "write-lights", "dump-keys", "firmware"}) {
        EXPECT_NE(help.out.find(name), std::string::npos) << name;
    }
}

TEST_F(Cli, AccessRefusedIsExplainedAndDoctorSaysWhy) {
    // On a healthy keyboard, doctor ends with 0 and reports the configuration interface as ok.
    const CliRun fine = run("doctor");
    EXPECT_EQ(fine.status, 0) << fine.out;
    EXPECT_NE(fine.out.find("[ ok ] configuration interface: interface 1 of product 4025"), std::string::npos)
        << fine.out;
    EXPECT_NE(fine.out.find("The keyboard can be used."), std::string::npos);

    // With access refused, an ordinary command explains why and gives the udev reload hint, and
    // doctor reports the errno and ends with 1.
    keyboard().denyAccess(true);
    const CliRun version = run("version");
    EXPECT_EQ(version.status, 1);
    EXPECT_NE(version.err.find("The keyboard was found, but access to it was refused."), std::string::npos)
        << version.err;
    EXPECT_NE(version.err.find("udevadm control --reload-rules"), std::string::npos) << version.err;

    const CliRun doctor = run("doctor");
    EXPECT_EQ(doctor.status, 1);
    EXPECT_NE(doctor.out.find("does not open as"), std::string::npos) << doctor.out;
    EXPECT_NE(doctor.out.find("Permission denied (errno 13)"), std::string::npos) << doctor.out;
    EXPECT_NE(doctor.out.find("The keyboard cannot be used yet."), std::string::npos);

    keyboard().denyAccess(false);
    // With no keyboard at all, doctor fails at the step that looks for the HID interface.
    keyboard().unplug();
    const CliRun none = run("doctor");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find("[FAIL] keyboard: no HID interface of vendor 0483"), std::string::npos)
        << none.out;
}

}  // namespace
}  // namespace talvane68::sim::test
