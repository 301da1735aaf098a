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

    // Before any window is made: where the scale the desktop asks for would
    // make a window of this client size, with its frame, larger than the
    // screen's available area, the toolkit starts again at the largest scale
    // at which it fits. The page scales to the browser's window itself.
    void FitScale(int clientWidth, int clientHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
