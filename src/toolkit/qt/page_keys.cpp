// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/page_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace toolkit::qt {

namespace {

// Where the caret or the speed box's list takes the keys.
bool KeysOwnUse(const QWidget* focus)
{
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w))
            return true;
    return false;
}

class PageKeys : public QObject {
public:
    QPointer<QAbstractButton> holder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !holder || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_PageDown && key->key() != Qt::Key_Right) || modifiers != Qt::NoModifier)
            return false;
        // A key a text box leaves unused goes on to its parents: the focus
        // tells where the caret is.
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != holder->window() || KeysOwnUse(QApplication::focusWidget()))
            return false;
        holder->click();
        return true;
    }
};

PageKeys& Keys()
{
    static PageKeys keys;
    return keys;
}

}  // namespace

void GivePageKeys(QAbstractButton* button)
{
    Keys().holder = button;
    // Before every widget, so that a button's own arrow keys (moving the
    // focus) give way while a button holds them.
    if (button)
        QCoreApplication::instance()->installEventFilter(&Keys());
}

}  // namespace toolkit::qt
