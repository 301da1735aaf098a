#pragma once

// The program's one window: its controls, the two variables its handlers
// share, and the handlers.

#include "format/int16.h"
#include "run/run_form.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace app {

class Form1 {
public:
    // Builds the window from its layout table and binds the handlers; the
    // load handler runs before the window is first shown.
    explicit Form1(toolkit::Services& services);
    void Show() { window_.Show(); }

    void Form_Load();
    void Command1_Click();  // bicycle, automatic
    void Command2_Click();  // bicycle and walker, automatic
    void Command3_Click();  // the reset
    void Command4_Click();  // bicycle, manual
    void Command5_Click();  // bicycle and walker, manual
    void Command6_Click();  // Next
    void end_Click();       // Quit

    format::Int16 i;
    format::Int16 nextFlag;

    toolkit::Window& window() { return window_; }
    run::RunForm& parts() { return parts_; }

private:
    toolkit::Services& services_;
    toolkit::Window window_;
    run::RunForm parts_;
};

}  // namespace app
