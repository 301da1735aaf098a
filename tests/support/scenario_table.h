// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table of scenarios that the desktop's tests and the page's read alike:
// a JSON file whose "scenarios" each name themselves by "what".

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

namespace testing {

inline QJsonArray ScenarioTable(const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QJsonDocument::fromJson(file.readAll()).object()["scenarios"].toArray();
}

// One row a scenario, in a column "scenario", for a test's _data().
inline void AddScenarioRows(const QJsonArray& scenarios)
{
    QTest::addColumn<QJsonObject>("scenario");
    for (const QJsonValue s : scenarios)
        QTest::newRow(qPrintable(s["what"].toString())) << s.toObject();
}

}  // namespace testing
