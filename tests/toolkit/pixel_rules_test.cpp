// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pixel rules both toolkits take from one place give what the desktop
// drew with Qt before, so neither toolkit's pixels move.

#include <QColor>
#include <QTest>

#include "toolkit/face_shade.h"

class PixelRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own lighter(115) for the faces of the layout and a sweep of others.
    void innerLightIsQtsLighterShade()
    {
        QStringList wrong;
        for (int r = 0; r < 256; r += 15)
            for (int g = 0; g < 256; g += 15)
                for (int b = 0; b < 256; b += 15) {
                    const toolkit::Rgb face = (r << 16) | (g << 8) | b;
                    const QRgb qt = QColor(face).lighter(115).rgb() & 0xFFFFFF;
                    if (toolkit::InnerLightOf(face) != qt)
                        wrong << QStringLiteral("%1: %2, Qt %3").arg(face, 6, 16, QLatin1Char('0'))
                                     .arg(toolkit::InnerLightOf(face), 6, 16, QLatin1Char('0')).arg(qt, 6, 16, QLatin1Char('0'));
                }
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + " " + wrong.mid(0, 20).join("\n")));
    }
};

QTEST_MAIN(PixelRulesTest)
#include "pixel_rules_test.moc"
