// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;

namespace toolkit::qt {

// While a button holds them, PageDown and the right arrow, as a presenter's
// remote sends them, click it wherever the focus is in its window, except
// in a text field or the speed box, which keep them for the caret and the
// list. nullptr: no button holds them, and every key is the control's own.
void GivePageKeys(QAbstractButton* button);

}  // namespace toolkit::qt
