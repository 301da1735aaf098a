// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/window_gone.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
// Without the header the name stays undefined, which #if reads as 0, and the filter then passes
// every event on.
#define HIREI_XCB 1
#endif

namespace toolkit::qt {

namespace {

// Listens to the application's native events and calls gone_ when the X server reports that the
// watched widget's own window was destroyed. WatchForDestroyedWindow creates the watch as a child
// of the widget, which therefore deletes it. The application object must exist by then, since the
// constructor installs the filter on it.
class DestroyedWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
    DestroyedWindowWatch(QWidget* window, std::function<void()> gone)
        : QObject(window), window_(window), gone_(std::move(gone))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DestroyedWindowWatch() override
    {
        if (auto* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
#if HIREI_XCB
        // The message may be read as an xcb event only when the type says so.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client: 0x91 and 0x11 both count as 17.
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // A window the toolkit itself destroyed has no native window left,
        // or a new one: only the one it still draws in counts.
        const QWindow* shown = window_ ? window_->windowHandle() : nullptr;
        // handle() is tested first because winId() would create a native window where there is
        // none.
        if (shown && shown->handle() && destroyed->window == shown->winId())
            gone_();
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> gone_;
};

}  // namespace

void WatchForDestroyedWindow(QWidget* window, std::function<void()> gone)
{
    new DestroyedWindowWatch(window, std::move(gone));
}

}  // namespace toolkit::qt
