#pragma once

// The program's hold on the window toolkit: one per process, made first.

#include <memory>

#include "toolkit/services.h"

namespace toolkit {

class Application {
public:
    // Takes no command line of its own: only the program name reaches the
    // toolkit. desktopId names the installed desktop entry, so the desktop
    // shows the program's own icon and name for its window.
    explicit Application(const char* programName, const char* desktopId = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Services& services();
    int Exec();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
