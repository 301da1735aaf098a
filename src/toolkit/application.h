#pragma once

// The program's hold on the window toolkit: one per process, made first.

#include <memory>

#include "toolkit/services.h"

namespace toolkit {

class Application {
public:
    // Takes no command line of its own: only the program name reaches the toolkit.
    explicit Application(const char* programName);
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
