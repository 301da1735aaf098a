// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/full_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>

#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/screen_fit.h"

namespace toolkit::qt {

namespace {

// The scale at which a layout fills as much of a screen of `screen` device
// pixels as its proportions allow.
double FullScreenScale(QSize screen, QSize layout)
{
    if (layout.isEmpty() || screen.isEmpty())
        return 1;
    return std::min(double(screen.width()) / layout.width(), double(screen.height()) / layout.height());
}

class FullScreenSwitch : public QObject {
public:
    explicit FullScreenSwitch(FormWidget* form)
        : QObject(form), form_(form), toggle_(QKeySequence(Qt::Key_F11), form), leave_(QKeySequence(Qt::Key_Escape), form)
    {
        // Escape is the controls' own but in full screen.
        leave_.setEnabled(false);
        connect(&toggle_, &QShortcut::activated, this, [this] { leave_.isEnabled() ? leave() : enter(); });
        connect(&leave_, &QShortcut::activated, this, [this] { leave(); });
        form->installEventFilter(this);
    }

    // Left some other way (the window manager's own keys, a menu of its
    // frame), the window is given back as by Escape. On the way in, the
    // manager may report the states the window gives up only after Qt has
    // set the full screen: it has come only once the window is resized.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && form_->isFullScreen() && leave_.isEnabled())
            reached_ = true;
        else if (event->type() == QEvent::WindowStateChange && reached_ && !form_->isFullScreen())
            leave();
        return false;
    }

private:
    void enter()
    {
        QScreen* screen = form_->screen();
        if (!screen || !screen->handle())
            return;
        normal_ = form_->geometry();
        normalOnScreen_ = form_->windowHandle()->handle()->geometry();
        normalState_ = form_->windowState();
        normalScale_ = AskedScale();
        // Qt draws every widget, font and cached picture anew at the device
        // pixel ratio of a scale; the scale the toolkit started at (the
        // desktop's) stays part of it.
        const double shown = QHighDpiScaling::factor(screen);
        const double wanted = FullScreenScale(screen->handle()->geometry().size(), form_->layoutSize());
        SetScale(normalScale_ * wanted / shown);
        leave_.setEnabled(true);
        form_->showFullScreen();
    }

    void leave()
    {
        if (!leave_.isEnabled())
            return;
        leave_.setEnabled(false);
        reached_ = false;
        SetScale(normalScale_);
        if (form_->isFullScreen())
            form_->setWindowState(normalState_);
        if (!(normalState_ & Qt::WindowMaximized)) {
            form_->setGeometry(normal_);
            // At a scale that is not whole, the pixels of the scale cannot
            // name every device pixel: the place on the screen, as it was.
            form_->windowHandle()->handle()->setGeometry(normalOnScreen_);
        }
    }

    FormWidget* form_;
    QShortcut toggle_;
    QShortcut leave_;
    QRect normal_;
    QRect normalOnScreen_;
    Qt::WindowStates normalState_;
    double normalScale_ = 1;
    bool reached_ = false;
};

}  // namespace

void OfferFullScreen(FormWidget* form)
{
    new FullScreenSwitch(form);
}

}  // namespace toolkit::qt
