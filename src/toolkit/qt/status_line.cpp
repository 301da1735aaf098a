// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/status_line.h"

#include <QAccessible>

#include "toolkit/controls.h"
#include "toolkit/qt/form_widget.h"

namespace toolkit::qt {

// Keeps the text even with no accessibility client active, and stores it before the events go out,
// so a reader answering them finds the new name. Repeated text is announced again.
void StatusObject::say(const QString& text)
{
    text_ = text;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace toolkit::qt

namespace toolkit {

void StatusLine::Say(std::string_view text)
{
    // Passes the length, as a string_view need not be null-terminated.
    w_->status->say(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace toolkit
