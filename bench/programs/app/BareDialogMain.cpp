// The reference for the program's start-up: a bare Qt dialog of the main
// window's size that paints the main window's background picture (the one
// drawn for its screen's scale, read the plain Qt way) from the same skin
// file and ends at its first paint. Exit code 0 means it got there.

#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QTimer>
#include <cstdlib>

namespace {

class BareDialog : public QDialog {
public:
    explicit BareDialog(QImage picture) : m_picture(std::move(picture)) {
        resize(m_picture.deviceIndependentSize().toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }

private:
    QImage m_picture;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!QResource::registerResource(QCoreApplication::applicationDirPath() + "/Talvane68RES.rcc")) {
        return 1;
    }
    // The @2x name gives the picture its device pixel ratio of 2.
    const bool twice = app.devicePixelRatio() >= 2;
    QImage picture =
        QImageReader(twice ? QStringLiteral(":/bitmaps/101@2x") : QStringLiteral(":/bitmaps/101")).read();
    if (picture.isNull()) {
        return 1;
    }
    const qreal scale = picture.devicePixelRatio();
    picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    BareDialog dialog(std::move(picture));
    dialog.exec();
    return 1;  // closed without being painted
}
