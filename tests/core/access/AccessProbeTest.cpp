/*
 * Checks what the access probe gathers about the fixture's keyboard: its interfaces, the device
 * lock, the installed rule and where a rule file to install is looked for. The fixture's
 * settings() puts both rule folders under dir(), so only files a test writes there can be found.
 * Each test builds findings with collectFindings and reads the configuration interface through
 * configuration(), while probeKeyboardAccess gives the shorter found and refused answer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "SimTestSupport.h"
#include "access/AccessProbe.h"

namespace talvane68::access {
namespace {

class AccessProbe : public sim::test::SimFolderTest {
protected:
    // Rule folders inside the test's folder, so the machine's do not count.
    ProbeSettings settings() {
        ProbeSettings s;
        s.ruleFolders = {dir() + "/etc-rules", dir() + "/lib-rules"};
        // The display is passed through unchanged, so the test can check that it arrives in the
        // findings.
        s.display = ":7";
        return s;
    }
};

TEST_F(AccessProbe, VirtualKeyboardInterfacesAndTheDeniedSwitch) {
    // One enumerator serves every probe below, so the findings follow the keyboard's state as the
    // test changes it.
    auto enumerator = keyboard().enumerator();
    AccessFindings f = collectFindings(*enumerator, settings());
    ASSERT_EQ(f.interfaces.size(), 2u);
    EXPECT_EQ(f.interfaces[0].interfaceNumber, 0);
    EXPECT_FALSE(f.interfaces[0].configuration);
    // configuration() points at the interface marked as the configuration one, here the second of
    // the two.
    ASSERT_NE(f.configuration(), nullptr);
    EXPECT_EQ(f.configuration()->productId, 0x4025u);
    EXPECT_EQ(f.configuration()->openError, 0);
    EXPECT_TRUE(f.installedRule.empty());
    EXPECT_EQ(f.display, ":7");
    EXPECT_TRUE(probeKeyboardAccess(*enumerator).found);
    EXPECT_FALSE(probeKeyboardAccess(*enumerator).refused());

    // Denying access makes opening the configuration interface fail with EACCES, which the short
    // probe reports as refused while the keyboard is still found.
    keyboard().denyAccess(true);
    f = collectFindings(*enumerator, settings());
    EXPECT_EQ(f.configuration()->openError, EACCES);
    EXPECT_TRUE(probeKeyboardAccess(*enumerator).refused());
    // The channel the library would use fails every exchange.
    EXPECT_FALSE(sim::test::send(*openConfig(), sim::test::command(0xF9)));

    keyboard().denyAccess(false);
    keyboard().unplug();
    // Unplugged, the interface list is empty and the short probe reports nothing found.
    EXPECT_TRUE(collectFindings(*enumerator, settings()).interfaces.empty());
    EXPECT_FALSE(probeKeyboardAccess(*enumerator).found);
}

TEST_F(AccessProbe, LockHeldByAnotherOpenerAndInstalledRule) {
    // Kept open for the whole test, so the probe meets a lock held by another opener in this same
    // process, reported as ours with this pid.
    const auto held = openConfig();
    std::filesystem::create_directories(dir() + "/lib-rules");
    // A rule file in the second rule folder is reported by its full path.
    std::ofstream(dir() + "/lib-rules/70-talvane68.rules") << "# rule\n";
    const AccessFindings f = collectFindings(*keyboard().enumerator(), settings());
    EXPECT_TRUE(f.configuration()->lockHeldElsewhere);
    EXPECT_EQ(f.configuration()->lockHolder.kind, LockHolderKind::Ours);
    EXPECT_EQ(f.configuration()->lockHolder.pid, ::getpid());
    EXPECT_EQ(f.installedRule, dir() + "/lib-rules/70-talvane68.rules");
}

TEST_F(AccessProbe, RuleSourceBesideTheProgramOrInItsInstalledTree) {
    // Nothing has been written yet, so no rule source is found and the result is the empty string.
    EXPECT_EQ(findRuleSource(dir() + "/bin"), "");
    std::filesystem::create_directories(dir() + "/lib/udev/rules.d");
    std::filesystem::create_directories(dir() + "/bin");
    std::ofstream(dir() + "/lib/udev/rules.d/70-talvane68.rules") << "# rule\n";
    const std::string installed = findRuleSource(dir() + "/bin");
    EXPECT_EQ(installed, std::filesystem::canonical(dir() + "/lib/udev/rules.d/70-talvane68.rules").string());
    // With a copy beside the program as well, that copy wins over the installed tree; both results
    // come back as canonical paths.
    std::ofstream(dir() + "/bin/70-talvane68.rules") << "# rule\n";
    EXPECT_EQ(findRuleSource(dir() + "/bin"),
              std::filesystem::canonical(dir() + "/bin/70-talvane68.rules").string());
}

}  // namespace
}  // namespace talvane68::access
