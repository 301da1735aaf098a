// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit::qt {

class FormWidget;

// F11 shows the form full screen, its layout as large as the screen
// allows, centred and drawn at the screen's own resolution; Escape, or F11
// again, gives the window back as it was.
void OfferFullScreen(FormWidget* form);

}  // namespace toolkit::qt
