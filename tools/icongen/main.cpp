// talvane68-icongen DIR NAME: draws the application icon, with the code that
// draws the window icon, into DIR/SIZExSIZE/apps/NAME.png for every size.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: talvane68-icongen DIR NAME\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : talvane68::kAppIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = root.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!root.mkpath(folder) || !talvane68::appIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "talvane68-icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
