#pragma once

// The program's one window: its controls, the two variables its handlers
// share, and the handlers.

#include "format/int16.h"
#include "run/engine.h"
#include "run/run_form.h"
#include "run/task.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace app {

class Form1 {
public:
    // Builds the window from its layout table and binds the handlers; the
    // load handler runs before the window is first shown.
    explicit Form1(toolkit::Services& services);
    ~Form1();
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

    // The most runs in progress at once. Each run that a nested run ended
    // leaves `i` one lower as it ends, and a reset in the innermost leaves
    // it at 7: the limit keeps `i` and the checkpoint's `i` - 102 inside
    // 16 bits however the runs nest.
    static constexpr int kDeepestRuns = 32'000;

    toolkit::Window& window() { return window_; }
    run::RunForm& parts() { return parts_; }
    run::Engine& engine() { return engine_; }
    int RunsInProgress() const { return runsInProgress_; }

private:
    using Run = run::Task<> (*)(run::RunForm&);
    // Starts `run` on top of whatever runs now, unless no further run fits,
    // in memory or within kDeepestRuns: then the run buttons are disabled
    // until the innermost run has ended.
    void NestedRun(Run run);
    run::Task<> Counted(Run run);
    // Quit and the close box: every run in progress is destroyed and the
    // program ends as its event loop does.
    void End();

    toolkit::Services& services_;
    toolkit::Window window_;
    run::Engine engine_;
    run::RunForm parts_;
    int runsInProgress_ = 0;
    bool runsRefused_ = false;
    bool ended_ = false;
};

}  // namespace app
