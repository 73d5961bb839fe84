/*
 * Looks a data file up beside the program first, then in the installed share folder, and returns
 * the first path when neither exists.
 */
#include "platform/DataFiles.h"

#include <QDir>
#include <QFileInfo>

namespace talvane68 {

QString dataFilePath(const QString& programDir, const QString& name) {
    const QDir dir(programDir);
    const QString beside = dir.filePath(name);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // cleanPath folds the "..": with /usr/bin and "skin" this gives /usr/share/talvane68/skin.
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../share/talvane68/") + name));
    if (QFileInfo::exists(installed)) {
        return installed;
    }
    return beside;
}

}  // namespace talvane68
