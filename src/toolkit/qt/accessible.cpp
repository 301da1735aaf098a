#include "toolkit/qt/accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/status_line.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::qt {

namespace {

// Qt's own interface for a combo box is private to it and, on Linux, names an
// editable box by its edit text. This one gives it its own name and offers
// what Qt's offers: the list and the edit field as children, the edit text as
// the value, and the actions that open and close the list.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == combo()->view())
            return 0;
        if (child && combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* edit = combo()->lineEdit();
        if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString value = combo()->lineEdit() ? combo()->lineEdit()->text() : combo()->currentText();
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName().isEmpty() ? value : widget()->accessibleName();
        case QAccessible::Value:
            return value;
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString& action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// The window's status line: a notification whose name is what was said last.
class StatusAccessible : public QAccessibleObject {
public:
    explicit StatusAccessible(StatusObject* status) : QAccessibleObject(status) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<StatusObject*>(object())->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Nothing to read before the first saying.
        s.invisible = static_cast<StatusObject*>(object())->text().isEmpty();
        return s;
    }
};

// The program's window, with the status line as its last child.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (status() ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        if (status() && index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(status());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && status() && child->object() == status())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    StatusObject* status() const { return static_cast<FormWidget*>(widget())->status; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(StatusObject::staticMetaObject.className()))
        return new StatusAccessible(static_cast<StatusObject*>(object));
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(ComboWidget::staticMetaObject.className()))
        return new ComboAccessible(widget);
    // A plain top-level widget would be spoken as a filler, not as the program's window.
    if (className == QLatin1String(FormWidget::staticMetaObject.className()))
        return new FormAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibleNames()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(Factory);
        installed = true;
    }
}

}  // namespace toolkit::qt
