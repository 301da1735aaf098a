#pragma once

#include "toolkit/layout_rows.h"

namespace app {

// The layout table of the program's one window.
const toolkit::FormLayout& Form1Layout();

}  // namespace app
