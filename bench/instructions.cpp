// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "instructions.h"

#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/form1.h"
#include "drive.h"
#include "reference.h"
#include "spawn.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"

namespace bench {

// Out of line and named, so that callgrind can collect inside them alone.
[[gnu::noinline]] void ProfiledRun(app::Form1& form) { RunToEnd(form, "20"); }

[[gnu::noinline]] void ProfiledReferenceRun(PlainWindow& plain, toolkit::Services& services)
{
    plain.Run(services, "20");
}

namespace {

// The inclusive instruction count that callgrind_annotate gives the function.
std::optional<double> Inclusive(const std::string& annotated, const std::string& function)
{
    // The name can also stand in text that carries no count, so each occurrence is tried until one
    // has a number at the start of its line.
    for (std::size_t at = annotated.find(function); at != std::string::npos; at = annotated.find(function, at + 1)) {
        std::string count;
        // Reading starts one past the newline before the match; on the first line rfind gives
        // npos, which wraps to 0 when 1 is added. Commas are dropped, so "1,234,567 (45%)" gives
        // 1234567.
        for (std::size_t k = annotated.rfind('\n', at) + 1; k < at && annotated[k] != ' ' && annotated[k] != '('; ++k)
            if (annotated[k] != ',')
                count += annotated[k];
        // Anything but plain digits is passed over, so a line that begins with a word is never
        // taken for a figure.
        if (!count.empty() && count.find_first_not_of("0123456789") == std::string::npos)
            return std::stod(count);
    }
    return std::nullopt;
}

}  // namespace

// Counts come from a child process under callgrind, are read back through callgrind_annotate and
// divided by the steps of a run: 277,000 instructions make 1,000 a step.
std::optional<StepInstructions> MeasureStepInstructions(std::string& why)
{
    if (!ExitedCleanly(Spawn({"valgrind", "--version"}, {}, -1, true))) {
        why = "valgrind is not installed";
        return std::nullopt;
    }
    // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/hirei-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        why = "no temporary folder";
        return std::nullopt;
    }
    const std::string out = std::string(dir) + "/callgrind.out";
    // The trailing * in the toggles stands for the parameter list, which is part of the function
    // names callgrind matches.
    const bool ran = ExitedCleanly(Spawn({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                                          "--collect-atstart=no", "--toggle-collect=bench::ProfiledRun*",
                                          "--toggle-collect=bench::ProfiledReferenceRun*", OwnPath(), "--profile-run"},
                                         {}, -1, true));
    std::string annotated;
    if (ran) {
        const std::string command = "callgrind_annotate --inclusive=yes '" + out + "' 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                annotated.append(buffer, n);
            pclose(pipe);
        }
    }
    // rmdir removes only an empty folder, so the output goes first; both are also done after a
    // failed run.
    std::remove(out.c_str());
    rmdir(dir);
    // The opening parenthesis ends the name, so the toggle pattern "bench::ProfiledRun*" is not
    // matched should it appear in the text.
    const auto program = Inclusive(annotated, "bench::ProfiledRun(");
    const auto reference = Inclusive(annotated, "bench::ProfiledReferenceRun(");
    if (!program || !reference) {
        why = ran ? "callgrind_annotate gave no counts" : "the run under callgrind failed";
        return std::nullopt;
    }
    return StepInstructions{*program / kSteps, *reference / kSteps};
}

int ProfileRun(const char* programName)
{
    toolkit::Application application(programName);
    toolkit::Services& services = application.services();
    app::Form1 form(services);
    form.Show();
    RunToEnd(form, "01");
    ProfiledRun(form);

    QWidget* window = form.window().widget();
    // The program's window is hidden before the plain one is shown, so the two are not on the
    // screen together.
    window->hide();
    PlainWindow plain(window->findChild<toolkit::qt::CanvasWidget*>()->drawing().copy());
    plain.widget()->show();
    plain.Run(services, "01");
    ProfiledReferenceRun(plain, services);
    return 0;
}

}  // namespace bench
