#pragma once

// Sets the window up for a run as a teacher would: every box ticked and the
// given speed in the speed box.

#include <string_view>

#include "app/form1.h"

namespace bench {

inline void TickEveryBox(app::Form1& form, std::string_view speed)
{
    run::RunForm& f = form.parts();
    for (toolkit::CheckBox* box : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6})
        box->SetValue(1);
    f.Combo1.SetText(speed);
}

// Steps of an undisturbed run: i from 378 down to 102.
constexpr int kSteps = 277;

}  // namespace bench
