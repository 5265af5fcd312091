// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MenuAccessible.h"

#include "MenuItemAccessible.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MenuAccessible::MenuAccessible(QMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

QWidget* MenuAccessible::Holder(const QMenu* menu)
{
    QAction* item = menu->menuAction();
    if (!item)
        return nullptr;
    QList<QObject*> candidates = item->associatedObjects();
    candidates.prepend(menu->parentWidget());
    for (QObject* candidate : std::as_const(candidates)) {
        if (qobject_cast<QMenu*>(candidate) || qobject_cast<QMenuBar*>(candidate)) {
            auto* holder = static_cast<QWidget*>(candidate);
            if (holder->actions().contains(item))
                return holder;
        }
    }
    return nullptr;
}

QMenu* MenuAccessible::menu() const
{
    return static_cast<QMenu*>(widget());
}

int MenuAccessible::childCount() const
{
    return int(menu()->actions().size());
}

QAccessibleInterface* MenuAccessible::child(int index) const
{
    const QList<QAction*> items = menu()->actions();
    if (index < 0 || index >= items.size())
        return nullptr;
    return MenuItemAccessible::For(menu(), items.at(index));
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const
{
    QAction* item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return item && !item->isSeparator() ? MenuItemAccessible::For(menu(), item) : nullptr;
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || (child->role() != QAccessible::MenuItem && child->role() != QAccessible::Separator))
        return -1;
    return int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

// The item that opens the menu, as its holder sees it: the menu bar's item is Qt's own.
QAccessibleInterface* MenuAccessible::parent() const
{
    if (QWidget* holder = Holder(menu())) {
        if (QAccessibleInterface* holding = QAccessible::queryAccessibleInterface(holder))
            return holding->child(int(holder->actions().indexOf(menu()->menuAction())));
    }
    return QAccessibleWidget::parent();
}

QString MenuAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (own.isEmpty() && t == QAccessible::Name)
        return menu()->windowTitle();
    return own;
}
