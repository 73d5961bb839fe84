// The reference for the program's start-up: a bare Qt dialog of the main
// window's size that paints the main window's background picture from the
// same skin file and ends at its first paint. Exit code 0 means it got there.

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
    explicit BareDialog(QImage picture) : m_picture(std::move(picture)) { resize(m_picture.size()); }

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
    QImage picture = QImageReader(QStringLiteral(":/bitmaps/101")).read();
    if (picture.isNull()) {
        return 1;
    }
    BareDialog dialog(std::move(picture).convertToFormat(QImage::Format_RGB32));
    dialog.exec();
    return 1;  // closed without being painted
}
