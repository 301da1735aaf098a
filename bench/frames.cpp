// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frames.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "app/form1.h"
#include "drive.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/platform.h"

namespace bench {

namespace {

using Frames = std::map<QString, QImage>;

// Picks the first and last two steps of a run, 378, 377, 103 and 102, and some between them.
bool Chosen(int i)
{
    for (int at : {378, 377, 370, 356, 355, 300, 241, 180, 125, 103, 102})
        if (i == at)
            return true;
    return false;
}

// Grabs what the window shows after each chosen step has been repainted.
class FramePump : public toolkit::EventPump {
public:
    FramePump(toolkit::EventPump& inner, const format::Int16& i, std::function<void(int)> grab)
        : inner_(inner), i_(i), grab_(std::move(grab))
    {
    }
    // A changed i means a new step, so a step is grabbed once however often the pump is called
    // while i stays the same.
    void Pump(std::int64_t sleepLimitMs) override
    {
        const int i = i_.value();
        if (i != lastI_) {
            lastI_ = i;
            // Repaints still pending for this step are delivered before the grab.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Chosen(i))
                grab_(i);
        }
        // The waiting is left to the inner pump, with the caller's limit unchanged.
        inner_.Pump(sleepLimitMs);
    }

private:
    toolkit::EventPump& inner_;
    // A reference, so that each call reads the form's current i; the form must outlive this pump.
    const format::Int16& i_;
    std::function<void(int)> grab_;
    // No step of a run has this value, so the first step counts as a change.
    int lastI_ = -1;
};

QImage Screen(QWidget* window)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Grabs and the files read back are brought to this one format, so that their pixel values can
    // be compared directly.
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Takes one form through its start, both runs, a focused text box and a reset. Each state builds
// on the one before, so a change of order can change the frames. The map's keys become the file
// names.
Frames Take(const char* programName)
{
    toolkit::Application application(programName);
    toolkit::Services& services = application.services();
    toolkit::qt::ToolkitPump programPump;
    app::Form1 form(services);
    form.Show();
    QWidget* window = form.window().widget();
    Frames frames;
    frames[QStringLiteral("start")] = Screen(window);

    struct Run {
        const char* name;
        void (app::Form1::*click)();
    };
    for (const Run run : {Run{"two-movers", &app::Form1::Command2_Click}, Run{"bicycle", &app::Form1::Command1_Click}}) {
        const QString prefix = QString::fromLatin1(run.name);
        FramePump pump(programPump, form.i, [&](int i) {
            frames[prefix + QStringLiteral("-i%1").arg(i)] = Screen(window);
        });
        // This pump lasts only for one pass of the loop, so it is installed just before the click.
        services.SetPump(pump);
        TickEveryBox(form, "01");
        (form.*run.click)();
        // The program's own pump goes back before the frame pump is destroyed, or the services
        // would be left with a dangling one.
        services.SetPump(programPump);
        frames[prefix + QStringLiteral("-end")] = Screen(window);
    }
    // The box is found by its object name, which must stay "Text1" for this frame.
    form.window().widget()->findChild<QWidget*>(QStringLiteral("Text1"))->setFocus();
    frames[QStringLiteral("text1-focused")] = Screen(window);
    form.Command3_Click();
    frames[QStringLiteral("reset")] = Screen(window);
    return frames;
}

QString FramePath(const char* dir, const QString& name) { return QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")); }

}  // namespace

int WriteFrames(const char* programName, const char* dir)
{
    QDir().mkpath(QString::fromLocal8Bit(dir));
    for (const auto& [name, image] : Take(programName)) {
        // The first failure ends the writing; frames saved before it stay in the folder.
        if (!image.save(FramePath(dir, name))) {
            std::fprintf(stderr, "hirei-bench: cannot write %s\n", qPrintable(FramePath(dir, name)));
            return 1;
        }
    }
    return 0;
}

int CompareFrames(const char* programName, const char* dir)
{
    int differing = 0;
    for (const auto& [name, image] : Take(programName)) {
        // A missing or unreadable file gives a null image of size 0 by 0, which the size test
        // below catches.
        const QImage before(FramePath(dir, name));
        long pixels = 0;
        QRect where;
        if (before.size() != image.size()) {
            // Kept apart from 0, which means that the frames are equal.
            pixels = -1;
        } else {
            const QImage b = before.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (b.pixel(x, y) != image.pixel(x, y)) {
                        // The rectangle grows to the smallest one around the differing pixels:
                        // (3,4) and (10,6) give 3,4 8x3.
                        ++pixels;
                        where |= QRect(x, y, 1, 1);
                    }
        }
        if (pixels < 0) {
            ++differing;
            std::printf("%s: missing or another size\n", qPrintable(name));
        } else if (pixels > 0) {
            ++differing;
            std::printf("%s: %ld pixels differ, within %d,%d %dx%d\n", qPrintable(name), pixels, where.x(), where.y(),
                        where.width(), where.height());
        }
    }
    std::printf("frames: %d differ\n", differing);
    return differing == 0 ? 0 : 1;
}

}  // namespace bench
