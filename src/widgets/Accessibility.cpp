// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace {

constexpr char hiddenControl[] = "rollwrightHiddenFromScreenReaders";
constexpr char holdsHiddenControl[] = "rollwrightHoldsHiddenControl";
constexpr char plainWindow[] = "rollwrightPlainWindow";

// Qt's own interface for a plain container, less the children that are to stay out of reach.
class ContainerWithoutHidden : public QAccessibleWidget
{
public:
    explicit ContainerWithoutHidden(QWidget* container) : QAccessibleWidget(container) {}

    int childCount() const override { return int(reachableChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = reachableChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(reachableChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> reachableChildren() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<QMenu*>(child) && !child->property(hiddenControl).toBool())
                children.append(child);
        }
        return children;
    }
};

// Marks its window as reached by the keyboard each time it is shown, which is when Qt clears the mark.
class FocusShownFromTheStart : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

QAccessibleInterface* interfaceFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(holdsHiddenControl).toBool())
        return new ContainerWithoutHidden(widget);
    if (widget->property(plainWindow).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void installInterfaceFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// An interface Qt made for the widget before it was marked would not know of the mark: let the factory make it anew.
void forgetInterface(QWidget* widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void nameForScreenReaders(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

void describeForScreenReaders(QWidget* control, const QString& description)
{
    control->setAccessibleDescription(description);
}

void renameForScreenReaders(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void showFocusFromTheStart(QWidget* window)
{
    window->installEventFilter(new FocusShownFromTheStart(window));
}

void announceAsWindow(QWidget* window)
{
    installInterfaceFactory();
    window->setProperty(plainWindow, true);
    forgetInterface(window);
}

void hideFromScreenReaders(QWidget* control)
{
    installInterfaceFactory();
    control->setProperty(hiddenControl, true);
    QWidget* container = control->parentWidget();
    if (!container || container->property(holdsHiddenControl).toBool())
        return;
    container->setProperty(holdsHiddenControl, true);
    forgetInterface(container);
}
