// The entry of the render module talvane68ctl loads (layout/RenderModule.h).

#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "render/LayoutRenderer.h"

namespace {

// talvane68ctl's standard error carries its own messages only: Qt's notes
// about the environment (no runtime folder, and the like) are dropped.
void onlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "talvane68ctl: %s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool talvane68_render(
    int version, const talvane68::RenderRequest& request, talvane68::RenderReply& reply) {
    using namespace talvane68;
    if (version != kRenderModuleVersion || request.sheet == nullptr) {
        reply.error = "the render module belongs to another build of talvane68ctl";
        return false;
    }
    // Fonts need an application object; a picture needs no display, so the
    // offscreen platform serves whatever the environment asks for.
    const QtMessageHandler previous = qInstallMessageHandler(onlyQtErrors);
    std::optional<QGuiApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 3;
        static char name[] = "talvane68ctl";
        static char platformOption[] = "-platform";
        static char platform[] = "offscreen";
        static char* argv[] = {name, platformOption, platform, nullptr};
        application.emplace(argc, argv);
    }
    reply = renderLayout(*request.sheet, request.format, request.scale);
    application.reset();
    qInstallMessageHandler(previous);
    return reply.ok;
}
