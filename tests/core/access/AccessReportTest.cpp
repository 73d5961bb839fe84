/*
 * Checks how diagnose turns access findings into check lines, each with a status, what was found
 * and a fix; how formatDiagnosis prints them; and the refused-access message in two languages.
 * Each test starts from healthy(), a keyboard that opens with the rule installed, and changes only
 * what the case needs, so the first failing line is the one that change causes. lineFor fetches
 * one named line for the tests that inspect its text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "access/AccessReport.h"

namespace talvane68::access {
namespace {

// Builds an interface that was checked and opened without error. It counts as the configuration
// interface only when it is interface 1 of a product from 0x4025 to 0x4027, so interface 1 of
// 0x5000 is not one.
InterfaceFinding hidraw(const std::string& node, int interfaceNumber, unsigned product = 0x4025) {
    InterfaceFinding i;
    i.node = node;
    i.productId = product;
    i.interfaceNumber = interfaceNumber;
    i.configuration = interfaceNumber == 1 && product >= 0x4025 && product <= 0x4027;
    i.checked = true;
    return i;
}

// A keyboard with both interfaces that opens, the rule installed, on X11.
AccessFindings healthy() {
    AccessFindings f;
    f.user = "alice";
    f.interfaces = {hidraw("/dev/hidraw3", 0), hidraw("/dev/hidraw4", 1)};
    f.ruleFolders = {"/etc/udev/rules.d", "/usr/lib/udev/rules.d"};
    f.installedRule = "/usr/lib/udev/rules.d/70-talvane68.rules";
    f.ruleSource = "/usr/lib/udev/rules.d/70-talvane68.rules";
    f.display = ":0";
    return f;
}

// Returns the first line whose check name matches exactly, or null when diagnose produced no line
// by that name.
const CheckLine* lineFor(const Diagnosis& d, const std::string& check) {
    for (const CheckLine& line : d.lines) {
        if (line.check == check) {
            return &line;
        }
    }
    return nullptr;
}

TEST(AccessDiagnosis, VerdictFailingCheckAndFixForEachSituation) {
    struct Case {
        const char* name;
        std::function<void(AccessFindings&)> change;
        bool usable;
        const char* failingCheck;  // nullptr: none fails
        const char* fixMentions;
    };
    // Each case changes one thing on healthy(). Cases with a failing check name the first Fail
    // line and a piece of text its fix must contain; cases without one must leave every line short
    // of Fail and the keyboard usable.
    const Case cases[] = {
        {"healthy", [](AccessFindings&) {}, true, nullptr, ""},
        {"no device", [](AccessFindings& f) { f.interfaces.clear(); }, false, "keyboard",
         "plug the keyboard in"},
        {"no interface 1", [](AccessFindings& f) { f.interfaces.pop_back(); }, false,
         "configuration interface", "USB port"},
        {"another product only",
         [](AccessFindings& f) { f.interfaces = {hidraw("/dev/hidraw4", 1, 0x5000)}; }, false,
         "configuration interface", "USB port"},
        {"permission denied, rule missing",
         [](AccessFindings& f) {
             // EACCES on interface 1 with no rule installed leads to the fix that copies the found
             // rule source into /etc/udev/rules.d and reloads the rules, with the path quoted in
             // the command.
             f.interfaces[1].openError = EACCES;
             f.installedRule.clear();
             f.ruleSource = "/opt/t68/bin/70-talvane68.rules";
         },
         false, "access to /dev/hidraw4",
         "sudo cp '/opt/t68/bin/70-talvane68.rules' /etc/udev/rules.d/ && sudo udevadm control "
         "--reload-rules"},
        {"permission denied, rule in place", [](AccessFindings& f) { f.interfaces[1].openError = EACCES; },
         false, "access to /dev/hidraw4", "log in at the keyboard's own seat"},
        {"lock held", [](AccessFindings& f) { f.interfaces[1].lockHeldElsewhere = true; }, false,
         "device lock", "close the other"},
        {"lock file held by a program not ours",
         [](AccessFindings& f) {
             f.interfaces[1].lockHeldElsewhere = true;
             // The holder is a foreign program with a pid, a name and the lock file's path, so the
             // fix asks to close that program rather than another copy of this one.
             f.interfaces[1].lockHolder = {
                 LockHolderKind::Foreign, 4321, "backup", "/run/user/1000/k.lock", {}};
         },
         false, "device lock", "close that program"},
        {"lock file refused",
         [](AccessFindings& f) {
             f.interfaces[1].lockHeldElsewhere = true;
             // An unusable lock file carries the reason it was refused and leads to a fix that
             // removes it.
             f.interfaces[1].lockHolder = {
                 LockHolderKind::Unusable, 0, {}, "/run/user/1000/k.lock", "it is a symbolic link"};
         },
         false, "device lock", "remove it"},
        // Without the rule a keyboard that opens (root, a group) still works.
        {"rule missing but opens", [](AccessFindings& f) { f.installedRule.clear(); }, true, nullptr, ""},
        // Only interface 1 matters: the other interface refusing is a warning.
        {"interface 0 refused", [](AccessFindings& f) { f.interfaces[0].openError = EACCES; }, true, nullptr,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessFindings f = healthy();
        c.change(f);
        const Diagnosis d = diagnose(f);
        EXPECT_EQ(d.usable, c.usable);
        const CheckLine* failing = nullptr;
        // Only the first Fail line is taken, so a change that also fails later checks is judged by
        // its earliest one.
        for (const CheckLine& line : d.lines) {
            if (line.status == CheckStatus::Fail) {
                failing = &line;
                break;
            }
        }
        if (c.failingCheck == nullptr) {
            // The streamed text is built only when the expectation fails, that is when failing is
            // not null, so the dereference is reached only then.
            EXPECT_EQ(failing, nullptr) << failing->check;
            continue;
        }
        ASSERT_NE(failing, nullptr);
        EXPECT_EQ(failing->check, c.failingCheck);
        EXPECT_NE(failing->fix.find(c.fixMentions), std::string::npos) << failing->fix;
        const std::string text = formatDiagnosis(d);
        // The printed report must show the failing check as "[FAIL] name: " and carry the sentence
        // saying the keyboard cannot be used yet.
        EXPECT_NE(text.find("[FAIL] " + std::string(c.failingCheck) + ": "), std::string::npos) << text;
        EXPECT_NE(text.find("The keyboard cannot be used yet."), std::string::npos);
    }
}

TEST(AccessDiagnosis, RefusedNodeShowsErrnoOwnerModeAndAcl) {
    AccessFindings f = healthy();
    InterfaceFinding& config = f.interfaces[1];
    config.openError = EACCES;
    // Owner and group root, mode 0600 and one ACL entry are what the found text must spell out
    // after the error.
    config.access = {true, "root", "root", 0600, {"bob:rw"}, false};
    const Diagnosis d = diagnose(f);
    const CheckLine* line = lineFor(d, "access to /dev/hidraw4");
    ASSERT_NE(line, nullptr);
    // The found text names the user, the error text with errno 13 (EACCES), then owner:group, the
    // mode in octal and the ACL entries.
    EXPECT_EQ(line->found,
              "does not open as alice: Permission denied (errno 13); owner root:root, mode 0600, ACL bob:rw");
}

TEST(AccessDiagnosis, RuleAndDisplayServerLines) {
    AccessFindings f = healthy();
    // With no rule installed and no source to copy from, the result is only a warning. Its found
    // text lists the folders that were searched, and its fix points at installing the package.
    f.installedRule.clear();
    f.ruleSource.clear();
    f.display.clear();
    // With no X display and a Wayland one set, the display line says keys act only while one of
    // the program's windows has the focus.
    f.waylandDisplay = "wayland-0";
    const Diagnosis d = diagnose(f);
    const CheckLine* rule = lineFor(d, "udev rule");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->status, CheckStatus::Warn);
    EXPECT_EQ(rule->found,
              "70-talvane68.rules not installed (looked in /etc/udev/rules.d, /usr/lib/udev/rules.d)");
    EXPECT_NE(rule->fix.find("install the talvane68 package"), std::string::npos);
    const CheckLine* display = lineFor(d, "display server");
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->found.find("Wayland"), std::string::npos);
    EXPECT_NE(display->found.find("only while a Talvane68 window has the focus"), std::string::npos);
}

TEST(AccessDiagnosis, RefusedMessageInBothLanguagesNamesTheFix) {
    AccessFindings f = healthy();
    f.installedRule.clear();
    f.ruleSource = "/opt/t68/bin/70-talvane68.rules";
    // The same install command must appear in the messages of both languages.
    const std::string command = ruleInstallCommand(f.ruleSource);
    const std::string zh = accessRefusedMessage("zh-CN", f);
    const std::string en = accessRefusedMessage("en-US", f);
    // rfind with position 0 matches only at the start, so these lines check that each message
    // opens with its fixed sentence.
    EXPECT_EQ(zh.rfind("找到了键盘，但没有打开它的权限。", 0), 0u) << zh;
    EXPECT_EQ(en.rfind("The keyboard was found, but access to it was refused.", 0), 0u) << en;
    for (const std::string& text : {zh, en}) {
        EXPECT_NE(text.find(command), std::string::npos) << text;
    }
    EXPECT_NE(en.find("unplug the keyboard and plug it in again"), std::string::npos);
    // With the rule in place, copying it again would not help.
    f.installedRule = "/usr/lib/udev/rules.d/70-talvane68.rules";
    EXPECT_EQ(accessRefusedMessage("en-US", f).find("sudo cp"), std::string::npos);
}

}  // namespace
}  // namespace talvane68::access
