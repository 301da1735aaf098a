#pragma once

namespace toolkit::qt {

// Lets a screen reader speak the speed box by its own name (on Linux Qt
// names an editable combo box by its edit text) and meet the window as a
// window, its status line among its children.
void InstallAccessibleNames();

}  // namespace toolkit::qt
