// talvane68ctl render: a profile or the keyboard drawn as SVG, PNG or PDF by
// the render module, without a display, and what it refuses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CtlTestSupport.h"

namespace talvane68::sim::test {
namespace {

class Render : public CtlTest {
protected:
    // Builds the profile through the CLI itself. It writes the defaults to the keyboard, reads
    // them into mine.prf, sets fn Q to a macro and gives ESC the colour #ff8000. Any failed step
    // stops the test.
    void SetUp() override {
        CtlTest::SetUp();
        profile = dir() + "/mine.prf";
        ASSERT_EQ(run("write-defaults").status, 0);
        ASSERT_EQ(run("read-keys " + profile).status, 0);
        ASSERT_EQ(
            run("set-key " + profile + " fn Q Macro times 3, recorded delays: A down, 100 ms, A up").status,
            0);
        ASSERT_EQ(run("set-colour " + profile + " ESC '#ff8000'").status, 0);
    }
    std::string profile;
};

TEST_F(Render, EachFormatWithoutADisplay) {
    // Each case gives an output name and the bytes the written file must start with. The ".PNG"
    // name shows the extension is matched regardless of case.
    const struct {
        std::string output;
        std::string begins;  // the format's signature
    } cases[] = {
        {"layout.svg", "<?xml"},
        {"layout.PNG", "\x89PNG\r\n"},
        {"layout.pdf", "%PDF-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string path = dir() + "/" + c.output;
        // DISPLAY and WAYLAND_DISPLAY are emptied in the same shell, so rendering must work with
        // no display at all. It must also leave both standard output and standard error empty.
        const CliRun result = run("render " + profile + " -o " + path + " --layer both", "/dev/null",
                                  "DISPLAY= WAYLAND_DISPLAY= ");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "") << "Qt's notes stay out of talvane68ctl's messages";
        // rfind with position 0 only matches at the start, so a result of 0 means the file begins
        // with the signature.
        EXPECT_EQ(slurp(path).rfind(c.begins, 0), 0u);
    }
    // SVG on standard output, with the key's colour and texts.
    const CliRun svg = run("render " + profile + " --layer=fn");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.out.find("stroke=\"#ff8000\""), std::string::npos);
    EXPECT_NE(svg.out.find(">Macro 1</text>"), std::string::npos);
    EXPECT_NE(svg.out.find(">Macro times 3, recorded delays: A down, 100 ms, A up</text>"),
              std::string::npos);
    // With only the fn layer drawn, ">ESC</text>" may appear at most once, so its first and last
    // positions must be the same.
    EXPECT_EQ(svg.out.find(">ESC</text>\n"), svg.out.rfind(">ESC</text>\n"))
        << "the first layer is not shown";
    // --scale is accepted when the output is a PNG.
    EXPECT_EQ(run("render " + profile + " --scale 3 -o " + dir() + "/big.png").status, 0);
}

TEST_F(Render, TheKeyboardItself) {
    // --keyboard makes set-key change the keyboard itself, and render --keyboard then draws from
    // the keyboard instead of a file.
    ASSERT_EQ(run("set-key --keyboard first A Multimedia Mute").status, 0);
    const CliRun result = run("render --keyboard --layer first");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(">Mute</text>"), std::string::npos);
}

TEST_F(Render, Refusals) {
    std::filesystem::create_directories(dir() + "/folder");
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"render", 2, "render needs a profile (FILE.prf) or --keyboard"},
        {"render --keyboard " + profile, 2, "not both"},
        {"render " + profile + " --layer top", 2, "--layer takes first, fn or both"},
        {"render " + profile + " -o layout.jpg", 2, "must end in .svg, .png or .pdf"},
        {"render " + profile + " --scale 2 -o x.svg", 2, "--scale is for PNG pictures only"},
        {"render " + profile + " --scale nan -o x.png", 2, "--scale takes a number above 0"},
        {"render " + profile + " --scale 100 -o x.png", 1, "the scale must lie between 0.25 and 8"},
        {"render " + profile + " -o a.svg -o b.svg", 2, "-o is given twice"},
        {"render " + profile + " -o", 2, "-o needs a value"},
        {"render " + dir() + "/missing.prf -o x.svg", 1, "missing.prf: no such file; nothing was drawn"},
        {"render " + profile + " -o " + dir() + "/folder", 2, "must end in"},
        {"render " + profile + " -o " + dir() + "/no/such/folder/x.svg", 1, "cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir() + "/x.svg"));
    EXPECT_FALSE(std::filesystem::exists(dir() + "/x.png"));
}

}  // namespace
}  // namespace talvane68::sim::test
