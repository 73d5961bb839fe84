#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/DataFiles.h"

namespace talvane68 {
namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A build tree keeps the file beside the program, an installed tree in
// ../share/talvane68/; the first wins, and with neither the error names the
// place beside the program.
TEST(DataFiles, BesideTheProgramThenTheInstalledShareFolder) {
    struct Case {
        bool beside;
        bool installed;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "bin/skin.rcc"},
        {false, true, "share/talvane68/skin.rcc"},
        {true, false, "bin/skin.rcc"},
        {false, false, "bin/skin.rcc"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        const QDir dir(root.path());
        if (c.beside) {
            touch(dir.filePath("bin/skin.rcc"));
        }
        if (c.installed) {
            touch(dir.filePath("share/talvane68/skin.rcc"));
        }
        dir.mkpath("bin");
        EXPECT_EQ(dataFilePath(dir.filePath("bin"), "skin.rcc"), dir.filePath(c.expected))
            << c.beside << c.installed;
    }
}

}  // namespace
}  // namespace talvane68
