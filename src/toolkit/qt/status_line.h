// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

namespace toolkit::qt {

// The window's status line: no widget, only an accessible object among the
// window's children (accessible.cpp), named by what was said last. Each
// saying is told to a screen reader as a new name and as the object showing
// anew, which is what one speaks a notification on.
class StatusObject : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    void say(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

}  // namespace toolkit::qt
