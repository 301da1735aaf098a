/*
 * Ties the window's buttons to the runs and keeps the state they work with. The constructor builds
 * window, engine and parts, binds the handlers and ends with the load handler, which does a first
 * reset. Four buttons start runs through NestedRun, which may stack one on another; Counted wraps
 * each to keep the number in progress. Reset and Command6 signal the engine through nextFlag, and
 * both ways of quitting meet in End.
 */
#include "app/form1.h"

#include "app/layout/form1_layout.h"
#include "graph/draw_grid.h"
#include "run/runs.h"

namespace app {

// The members are initialised in the order the class declares them: window_ and engine_ must stay
// ahead of parts_, which is filled from them. The engine's callbacks keep a reference to services,
// which therefore has to outlive the form.
Form1::Form1(toolkit::Services& services)
    : services_(services),
      window_(Form1Layout()),
      engine_([&services] { return services.Counter(); }, [&services](std::uint32_t r) { services.WakeAt(r); }),
      parts_{
          .i = i,
          .nextFlag = nextFlag,
          .engine = engine_,
          .reset = [this] { Command3_Click(); },
          .gamen = window_.Picture("gamen"),
          .Shape1 = {window_.Shape("Shape1", 0), window_.Shape("Shape1", 1)},
          .Text1 = window_.Text("Text1"),
          .Text2 = window_.Text("Text2"),
          .Text3 = window_.Text("Text3"),
          .Line3 = {window_.Line("Line3", 0), window_.Line("Line3", 1)},
          .Line4 = {window_.Line("Line4", 0), window_.Line("Line4", 1)},
          .Line5 = window_.Line("Line5"),
          .Line6 = window_.Line("Line6"),
          .Check1 = window_.Check("Check1"),
          .Check2 = window_.Check("Check2"),
          .Check3 = window_.Check("Check3"),
          .Check4 = window_.Check("Check4"),
          .Check5 = window_.Check("Check5"),
          .Check6 = window_.Check("Check6"),
          .Combo1 = window_.Combo("Combo1"),
          .Command6 = window_.Button("Command6"),
          .status = window_.Status(),
      }
{
    window_.Button("Command1").OnClick([this] { Command1_Click(); });
    window_.Button("Command2").OnClick([this] { Command2_Click(); });
    window_.Button("Command3").OnClick([this] { Command3_Click(); });
    window_.Button("Command4").OnClick([this] { Command4_Click(); });
    window_.Button("Command5").OnClick([this] { Command5_Click(); });
    window_.Button("Command6").OnClick([this] { Command6_Click(); });
    window_.Button("end").OnClick([this] { end_Click(); });
    // Closing the window ends the program as Quit does, also during a run.
    window_.OnClose([this] { End(); });
    services_.OnWake([this] { engine_.Woken(); });
    // Loading comes last because its reset already uses the engine and the parts.
    Form_Load();
}

// The runs go before the window they work on.
Form1::~Form1()
{
    // The wake handler goes first, so no wake reaches an engine that is going away. Ending the
    // runs here, and not in engine_'s destructor, matters because their counters and parts_ are
    // declared after engine_ and would be destroyed before it.
    services_.OnWake(nullptr);
    engine_.EndAll();
}

void Form1::Form_Load()
{
    window_.UsePixels();
    parts_.gamen.UsePixels();
    parts_.Text1.SetText("0.0");
    Command3_Click();
}

// Ends no run itself: it redraws the grid, raises nextFlag and notifies the engine as Command6
// does, then puts the controls back in their starting places.
void Form1::Command3_Click()
{
    run::RunForm& f = parts_;
    graph::DrawGrid(f.gamen, i);
    f.Text1.SetText("0.0");
    nextFlag = 1;
    engine_.Notify();
    f.Command6.SetEnabled(false);
    f.Shape1[0].SetTop(378);
    f.Shape1[1].SetTop(378);
    f.Text2.SetTop(384);
    f.Text2.SetLeft(168);
    f.Text3.SetTop(384);
    f.Text3.SetLeft(232);
    struct Home {
        toolkit::LineControl& line;
        float x1, x2, y1, y2;
    };
    // The values run x1, x2, y1, y2, unlike the layout table's x1, y1, x2, y2: Line5 goes from x
    // 72 to 96 at height 400.
    for (const Home& h : {Home{f.Line3[0], 120, 144, 312, 312}, Home{f.Line4[0], 120, 144, 328, 328},
                          Home{f.Line3[1], 8, 32, 400, 400}, Home{f.Line4[1], 40, 64, 400, 400},
                          Home{f.Line5, 72, 96, 400, 400}, Home{f.Line6, 104, 128, 400, 400}}) {
        h.line.SetX1(h.x1);
        h.line.SetX2(h.x2);
        h.line.SetY1(h.y1);
        h.line.SetY2(h.y2);
    }
}

namespace {

// The buttons that lead to NestedRun. Reset and Quit are left out, so they stay usable while new
// runs are refused.
const char* const kRunButtons[] = {"Command1", "Command2", "Command4", "Command5"};

}  // namespace

void Form1::NestedRun(Run run)
{
    // The limit is tested first, so at 32000 runs the engine isn't asked at all.
    if (runsInProgress_ >= kDeepestRuns || !engine_.Start([this, run] { return Counted(run); })) {
        for (const char* name : kRunButtons)
            window_.Button(name).SetEnabled(false);
        runsRefused_ = true;
    }
}

run::Task<> Form1::Counted(Run run)
{
    // Counts the run for as long as it is in progress, also where it is
    // destroyed before its end, and gives the run buttons back once the
    // runs in progress have room again.
    struct InProgress {
        Form1& form;
        explicit InProgress(Form1& f) : form(f) { ++form.runsInProgress_; }
        ~InProgress()
        {
            // The first run to end after a refusal makes room, say from 32000 to 31999, and clears
            // the flag, so later ends leave the buttons alone.
            --form.runsInProgress_;
            if (form.runsRefused_) {
                for (const char* name : kRunButtons)
                    form.window_.Button(name).SetEnabled(true);
                form.runsRefused_ = false;
            }
        }
        InProgress(const InProgress&) = delete;
        InProgress& operator=(const InProgress&) = delete;
    };
    // Lives in the coroutine's frame, so its destructor runs both at a normal end and when the
    // frame is destroyed.
    const InProgress counted(*this);
    co_await run(parts_);
}

void Form1::Command1_Click() { NestedRun(run::BicycleAutomatic); }
void Form1::Command2_Click() { NestedRun(run::TwoMoverAutomatic); }
void Form1::Command4_Click() { NestedRun(run::BicycleManual); }
void Form1::Command5_Click() { NestedRun(run::TwoMoverManual); }
void Form1::Command6_Click()
{
    nextFlag = 1;
    engine_.Notify();
}

void Form1::end_Click() { End(); }

void Form1::End()
{
    // The window may close as the program ends after Quit.
    if (ended_)
        return;
    // Set before the calls below, so that a close arriving while the program ends returns at once.
    ended_ = true;
    engine_.EndAll();
    services_.EndProgram();
}

}  // namespace app
