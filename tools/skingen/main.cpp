// talvane68-skingen OUTPUT_DIR [COUNT]: draws every picture of the skin
// registry twice, for screens of scale 1 into OUTPUT_DIR/<id>.bmp and for
// scale 2 into OUTPUT_DIR/<id>@2x.bmp, and writes OUTPUT_DIR/Talvane68RES.qrc
// listing them under :/bitmaps/<id> and :/bitmaps/<id>@2x, ready for rcc.
// With COUNT the list holds only the first COUNT pictures (at both scales): a
// skin file that lacks the others, for tests.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "SkinArt.h"
#include "WindowSkins.h"
#include "skins/SkinRegistry.h"

using namespace talvane68::skingen;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: talvane68-skingen OUTPUT_DIR [COUNT]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "talvane68-skingen: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<int> ids = talvane68::skinPictureIds();
    const std::size_t listed = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : ids.size();

    QFile qrc(dir.filePath(QStringLiteral("Talvane68RES.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "talvane68-skingen: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/bitmaps\">\n";
    for (const int scale : {1, 2}) {
        setPictureScale(scale);
        PictureSet pictures;
        drawMainWindowSkin(pictures);
        drawKeyMapSkin(pictures);
        drawFirmwareSkin(pictures);
        drawBacklightSkin(pictures);
        drawScrollBarSkin(pictures);
        drawProgressSkin(pictures);

        // The drawings and the registry must name the same pictures.
        for (int id : ids) {
            if (pictures.count(id) == 0) {
                std::fprintf(stderr, "talvane68-skingen: picture %d of the skin registry is not drawn\n", id);
                return 1;
            }
        }
        if (pictures.size() != ids.size()) {
            std::fprintf(stderr,
                         "talvane68-skingen: a picture is drawn that the skin registry does not list\n");
            return 1;
        }

        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        std::size_t written = 0;
        for (const auto& [id, picture] : pictures) {
            if (written++ == listed) {
                break;
            }
            // Bitmaps: rcc packs them with zstd, and they unpack and convert
            // several times faster than PNG decodes.
            const QString alias = QString::number(id) + suffix;
            const QString name = alias + QStringLiteral(".bmp");
            QImageWriter writer(dir.filePath(name), "bmp");
            if (!writer.write(picture)) {
                std::fprintf(stderr, "talvane68-skingen: cannot write %s: %s\n", qPrintable(name),
                             qPrintable(writer.errorString()));
                return 1;
            }
            list << "  <file alias=\"" << alias << "\">" << name << "</file>\n";
        }
    }
    list << "</qresource>\n</RCC>\n";
    return 0;
}
