// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/start_check.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace toolkit::qt {

namespace {

// Gathers what Qt logs while the application object is being built and turns a fatal message into
// one line on stderr and exit status 1. StartToolkit installs Hold as the message handler for just
// that time; Hold appends to the list behind g_held, and WhatIsMissing searches it when a fatal
// message comes. If the start succeeds, the list is replayed through the handler that was there
// before.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Points to a local of StartToolkit, set before Hold is installed; Hold uses it without a null
// check.
QList<Held>* g_held = nullptr;
QByteArray g_program;

QString Environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// What the held messages and the environment say is missing, in one line.
QString WhatIsMissing(const QString& fatal)
{
    bool xcb = false;
    bool wayland = false;
    QString plugin;
    for (const Held& m : *g_held) {
        if (m.category == "qt.qpa.xcb" && m.text.contains(QLatin1String("could not connect to display")))
            xcb = true;
        if (m.category.startsWith("qt.qpa.wayland") || m.text.contains(QLatin1String("wl_display")))
            wayland = true;
        static const QRegularExpression notFound(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
        // A message with plugin "foo" gives foo, and a later match replaces it. Empty quotes leave
        // the name empty, so the fatal text decides.
        if (const auto match = notFound.match(m.text); match.hasMatch())
            plugin = match.captured(1);
    }
    // Several flags can be set in one start; X is reported ahead of Wayland, and either ahead of a
    // plugin not found.
    if (xcb) {
        const QString display = Environment("DISPLAY");
        return display.isEmpty() ? QStringLiteral("no X display to open the window on: DISPLAY is not set")
                                 : QStringLiteral("no X display to open the window on: \"%1\" cannot be reached").arg(display);
    }
    if (wayland) {
        const QString display = Environment("WAYLAND_DISPLAY");
        return QStringLiteral("no Wayland display to open the window on: \"%1\" cannot be reached")
            .arg(display.isEmpty() ? QStringLiteral("wayland-0") : display);
    }
    if (!plugin.isEmpty())
        return QStringLiteral("Qt has no platform plugin named \"%1\" (QT_QPA_PLATFORM)").arg(plugin);
    if (fatal.contains(QLatin1String("platform plugin")))
        return QStringLiteral("no Qt platform plugin could be started");
    return fatal;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held->append({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    const QByteArray line = g_program + ": cannot start: " + WhatIsMissing(text).toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(nullptr);
    // Returning from a fatal message would let Qt abort.
    std::exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv)
{
    QList<Held> held;
    g_held = &held;
    g_program = QByteArray(argv[0]);
    // "/usr/bin/app" has its last slash at 8 and becomes "app"; a name without a slash stays
    // whole.
    if (const qsizetype slash = g_program.lastIndexOf('/'); slash >= 0)
        g_program = g_program.mid(slash + 1);
    const QtMessageHandler outer = qInstallMessageHandler(Hold);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Put back before g_held is cleared, so no message reaches Hold with a null list.
    qInstallMessageHandler(outer);
    g_held = nullptr;
    // Started after all: what the toolkit said on the way goes out as usual.
    for (const Held& m : held) {
        // A named local, since the context keeps only the pointer to its characters.
        const QByteArray category = m.category.isEmpty() ? QByteArray("default") : m.category;
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

}  // namespace toolkit::qt
