#include "toolkit/application.h"

#include <QApplication>

#include "toolkit/qt/platform.h"
#include "toolkit/qt/start_check.h"

namespace toolkit {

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
    qt::ToolkitPump pump;
    Services services{clock, pump};
};

Application::Application(const char* programName, const char* desktopId)
    : impl_(std::make_unique<Impl>(programName))
{
    if (desktopId)
        QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
}
Application::~Application() = default;
Services& Application::services() { return impl_->services; }
int Application::Exec() { return QApplication::exec(); }

}  // namespace toolkit
