// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Tab rounds of tests/support/tab_stops.json, which the web page's
// tests read too, and the control that holds the focus, by its layout name.

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include "support/form_fixture.h"
#include "support/scenario_table.h"

namespace testing {

inline QJsonArray TabStopScenarios() { return ScenarioTable(TAB_STOPS); }

// Brings the window to what the scenario's round begins from, before it is shown.
inline void ShowWhatTheRoundBeginsFrom(FormFixture& t, const QJsonObject& scenario)
{
    if (scenario["before"].toString() == "reset")
        return;
    t.f().Combo1.SetText("01");
    for (const QJsonValue box : scenario["ticked"].toArray())
        t.form->window().Check(box.toString().toStdString()).SetValue(1);
    t.click(scenario["before"].toString());
    if (scenario["thenReset"].toBool())
        t.click("Command3");
}

// The speed box's edit field answers by the box's name.
inline QString FocusedControl()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return {};
}

}  // namespace testing
