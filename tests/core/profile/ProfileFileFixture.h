/*
 * Shared helpers for profile-file tests: field-by-field comparison of lists and whole profiles, a
 * customised profile that reveals unwanted changes, and a fixture giving each test its own
 * temporary directory. expectSameList recurses through child lists and names each level in the
 * trace, such as "list/0/2", so a failure shows where it happened. expectSameProfile applies the
 * list comparison to the three library lists and to every key slot, and also compares colours,
 * modes and codes.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "profile/KeyboardProfile.h"
#include "profile/ProfileFile.h"

namespace talvane68::testing {

inline void expectSameList(const ScrollList& a, const ScrollList& b, const std::string& where = "list") {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.SizeOfView, b.SizeOfView);
    EXPECT_EQ(a.ViewStartAt, b.ViewStartAt);
    EXPECT_EQ(a.CursorPos, b.CursorPos);
    EXPECT_EQ(a.Cycles, b.Cycles);
    EXPECT_EQ(a.IsAutoInterval, b.IsAutoInterval);
    EXPECT_EQ(a.Delay, b.Delay);
    EXPECT_EQ(a.PlayMode, b.PlayMode);
    // ASSERT_EQ returns from this helper only, so a mismatch in items stops the recursion into
    // children that would no longer line up, while the caller continues with its next list.
    ASSERT_EQ(a.items(), b.items());
    ASSERT_EQ(a.children().size(), b.children().size());
    for (size_t i = 0; i < a.children().size(); ++i) {
        expectSameList(a.children()[i], b.children()[i], where + "/" + std::to_string(i));
    }
}

inline void expectSameProfile(const KeyboardProfile& a, const KeyboardProfile& b) {
    expectSameList(a.predefinedCombos, b.predefinedCombos);
    expectSameList(a.predefinedMacros, b.predefinedMacros);
    expectSameList(a.predefinedEmus, b.predefinedEmus);
    EXPECT_EQ(a.keyColor, b.keyColor);
    EXPECT_EQ(a.keyMode, b.keyMode);
    EXPECT_EQ(a.keyCode, b.keyCode);
    // Every key slot is compared, including ones the test did not touch.
    for (int i = 0; i < kKeySlots; ++i) {
        expectSameList(a.keyList[i], b.keyList[i], "slot " + std::to_string(i));
    }
}

// The defaults with a few changes a file could undo.
inline std::unique_ptr<KeyboardProfile> customised() {
    // Three marks on top of the defaults, one each in a library list, a colour and a key list,
    // which a load or restore would have to change.
    auto p = std::make_unique<KeyboardProfile>();
    p->restoreDefaults();
    p->predefinedMacros.append(u"kept");
    p->keyColor[3] = {9, 9, 9};
    p->keyList[slot(2, 0)].append(u"X");
    return p;
}

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name carries the process id and the test name, so concurrent runs and
        // separate tests never share files; TearDown deletes it all.
        m_dir = std::filesystem::temp_directory_path() /
                ("profilefile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(const std::string& name = "p.prf") const { return (m_dir / name).string(); }
    std::string writeFile(const std::string& bytes, const std::string& name = "in.prf") const {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the file's bytes unchanged; a file that cannot be opened yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A profile holds the device, so tests keep theirs on the heap.
    static std::unique_ptr<KeyboardProfile> defaults() {
        auto p = std::make_unique<KeyboardProfile>();
        p->restoreDefaults();
        return p;
    }

    std::filesystem::path m_dir;
};

}  // namespace talvane68::testing
