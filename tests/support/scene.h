// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window's controls hold besides its pixels: where each of the ten
// movable controls stands, the texts of the three text boxes, and whether
// Next can be pressed. Two windows that show the same thing have equal scenes.

#include <QString>
#include <QStringList>
#include <QTest>

#include <vector>

#include "run/run_form.h"

namespace testing {

struct Scene {
    QString text1, text2, text3;
    std::vector<float> places;
    bool nextEnabled = false;
    bool operator==(const Scene&) const = default;
};

// The labels Text2 and Text3 keep their texts when the reset parks them out
// of sight; withParkedTexts = false leaves those texts out.
inline Scene SceneOf(const run::RunForm& f, bool withParkedTexts = true)
{
    Scene s;
    s.text1 = QString::fromStdString(f.Text1.Text());
    if (withParkedTexts) {
        s.text2 = QString::fromStdString(f.Text2.Text());
        s.text3 = QString::fromStdString(f.Text3.Text());
    }
    s.places = {f.Shape1[0].Top(), f.Shape1[1].Top(), f.Text2.Top(), f.Text2.Left(), f.Text3.Top(), f.Text3.Left()};
    for (const toolkit::LineControl* l : {&f.Line3[0], &f.Line3[1], &f.Line4[0], &f.Line4[1], &f.Line5, &f.Line6})
        s.places.insert(s.places.end(), {l->X1(), l->Y1(), l->X2(), l->Y2()});
    s.nextEnabled = f.Command6.Enabled();
    return s;
}

inline QString Describe(const Scene& s)
{
    QStringList places;
    for (float p : s.places)
        places << QString::number(p);
    return QString("Text1 \"%1\", Text2 \"%2\", Text3 \"%3\", Next %4, places %5")
        .arg(s.text1, s.text2, s.text3, s.nextEnabled ? "enabled" : "disabled", places.join(' '));
}

inline char* toString(const Scene& s) { return QTest::toString(Describe(s)); }

}  // namespace testing
