// A skinned scroll bar of the macro page (15 x 101 pixels, the key window's scroll bar picture, a list
// of 30 rows with 7 shown): one full repaint through the widget, the painting
// alone, and the pointer steps of hovering and dragging.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "keymap/KeyMapItems.h"
#include "skin/CSkinScrollBar.h"
#include "skin/ScrollBarController.h"
#include "skin/ScrollBarPainter.h"
#include "skin/SkinResources.h"

namespace {

using namespace talvane68;

ScrollState macroList() {
    ScrollState s;
    s.maximum = 30 + 7 - 1;
    s.page = 7;
    s.position = 12;
    return s;
}

// The skin from the resource file; null when it cannot be loaded.
QImage scrollSkin() {
    static SkinResources resources;
    static const bool loaded =
        resources.loadBitmaps(QStringLiteral(TALVANE68_BIN_DIR "/Talvane68RES.rcc")).isEmpty();
    return loaded ? resources.bitmap(kKeyMapScrollBarPicture) : QImage();
}

void BM_ScrollBarFullRepaint(benchmark::State& state) {
    const QImage skin = scrollSkin();
    if (skin.isNull()) {
        state.SkipWithError("no skin file");
        return;
    }
    QWidget parent;
    parent.resize(300, 200);
    CSkinScrollBar bar(Qt::Vertical, &parent);
    bar.setGeometry(183, 152, 15, 101);
    bar.setSkinBitmap(skin);
    bar.setScrollInfo(kScrollInfoAll, macroList());
    parent.show();
    QApplication::processEvents();
    for (auto _ : state) {
        bar.repaint();
    }
}
BENCHMARK(BM_ScrollBarFullRepaint)->Unit(benchmark::kMicrosecond);

class NullHost : public ScrollBarController::Host {
public:
    void notify(int, int) override {}
    void setTimer(int, int) override {}
    void stopTimer(int) override {}
    void repaintSpan(ScrollSpan) override {}
    bool trackLeave() override { return true; }
};

void BM_ScrollBarPaintOnly(benchmark::State& state) {
    const QImage skin = scrollSkin();
    if (skin.isNull()) {
        state.SkipWithError("no skin file");
        return;
    }
    NullHost host;
    ScrollBarController bar(host);
    ScrollBarPainter painter;
    painter.setSkin(skin);
    bar.setCellSize(painter.cellSize());
    bar.setBarLength(101);
    bar.setScrollInfo(kScrollInfoAll, macroList(), false);
    QImage target(15, 101, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        painter.paint(p, Qt::Vertical, bar);
    }
}
BENCHMARK(BM_ScrollBarPaintOnly)->Unit(benchmark::kMicrosecond);

// Pointer moves over the whole bar while hovering, and while dragging.
void BM_ScrollBarPointerSteps(benchmark::State& state) {
    NullHost host;
    ScrollBarController bar(host);
    bar.setCellSize(15);
    bar.setBarLength(101);
    bar.setScrollInfo(kScrollInfoAll, macroList(), false);
    const bool drag = state.range(0) != 0;
    if (drag) {
        bar.buttonDown({bar.paintedGeometry().span(kPartThumb).begin, 7});
    }
    int along = 0;
    for (auto _ : state) {
        bar.pointerMoved({along, 7});
        along = (along + 7) % 101;
    }
    benchmark::DoNotOptimize(bar.state());
}
BENCHMARK(BM_ScrollBarPointerSteps)->Arg(0)->Arg(1)->ArgNames({"drag"});

}  // namespace
