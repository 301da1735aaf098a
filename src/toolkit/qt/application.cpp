#include "toolkit/application.h"

#include <QApplication>

#include "toolkit/qt/platform.h"
#include "toolkit/qt/screen_fit.h"
#include "toolkit/qt/start_check.h"

namespace toolkit {

namespace {

QApplication* keptToTheEnd = nullptr;

}  // namespace

struct Application::Impl {
    explicit Impl(const char* programName) : argv{const_cast<char*>(programName), nullptr}
    {
        // A test harness may have made the application object already.
        if (!QCoreApplication::instance())
            app = qt::StartToolkit(argc, argv);
    }
    int argc = 1;
    char* argv[2];
    std::unique_ptr<QApplication> app;
    qt::SystemClock clock;
    qt::ToolkitLoop loop;
    Services services{clock, loop};
};

Application::Application(const char* programName, const char* desktopId)
    : impl_(std::make_unique<Impl>(programName))
{
    if (desktopId)
        QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
}

void Application::FitScale(int clientWidth, int clientHeight)
{
    // Only an application object of its own, and before it has a window.
    if (!impl_->app || !QGuiApplication::allWindows().isEmpty())
        return;
    qt::FitScaleToScreen();
    const double asked = qt::AskedScale();
    // The frame is the window manager's, known only once a window is shown;
    // where it is not, the placement keeps the window's top left reachable.
    const double fit = qt::FittingScale(asked, qt::AvailableAt(QPoint()), QMargins(), QSize(clientWidth, clientHeight));
    if (fit >= asked)
        return;
    // The toolkit reads its scale as it starts: it starts again at the one that fits.
    const QString desktopId = QGuiApplication::desktopFileName();
    impl_->app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(fit));
    impl_->app = qt::StartToolkit(impl_->argc, impl_->argv);
    QGuiApplication::setDesktopFileName(desktopId);
}
Application::~Application()
{
    // Qt 6.4's Wayland client can deadlock as its display is destroyed,
    // joining an event thread that waits for a read the main thread began:
    // there the application object is kept to the process's end, which
    // follows at once, so that the program ends as it does elsewhere.
    if (impl_->app && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        keptToTheEnd = impl_->app.release();
}
Services& Application::services() { return impl_->services; }
int Application::Exec() { return QApplication::exec(); }

}  // namespace toolkit
