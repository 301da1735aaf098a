#pragma once

// What the runs work on: the controls of the window they move and read, the
// form's two shared variables, the reset, and the engine the runs go on in.
// The window owns all of it; this only names it.

#include <functional>

#include "format/int16.h"
#include "run/engine.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"

namespace run {

struct RunForm {
    format::Int16& i;
    format::Int16& nextFlag;
    Engine& engine;
    std::function<void()> reset;

    toolkit::Canvas gamen;
    toolkit::ShapeControl Shape1[2];
    toolkit::TextBox Text1, Text2, Text3;
    toolkit::LineControl Line3[2], Line4[2], Line5, Line6;
    toolkit::CheckBox Check1, Check2, Check3, Check4, Check5, Check6;
    toolkit::ComboBox Combo1;
    toolkit::CommandButton Command6;
    toolkit::StatusLine status;
};

}  // namespace run
