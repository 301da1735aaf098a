// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the window and prints what the face it resolved is like, one fact
// a line, for a test that starts it with some faces hidden from fontconfig.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cstdio>

#include "app/form1.h"
#include "toolkit/application.h"

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    toolkit::Application application(argv[0]);
    app::Form1 form(application.services());

    const QFont font = QApplication::font();
    const QString family = QFontInfo(font).family();
    const QFontMetricsF metrics(font);
    std::printf("family=%s\n", family.toUtf8().constData());
    std::printf("fixed=%d\n", QFontDatabase::isFixedPitch(family));
    std::printf("japanese=%d\n", QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese));
    // A dual-width face gives every Latin letter the same advance.
    std::printf("proportional-latin=%d\n", metrics.horizontalAdvance(QStringLiteral("i")) <
                                               metrics.horizontalAdvance(QStringLiteral("W")));
    std::printf("ideographs=%d\n", metrics.inFont(QChar(0x5024)) && metrics.inFont(QChar(0x6B21)));  // 値, 次
    return 0;
}
