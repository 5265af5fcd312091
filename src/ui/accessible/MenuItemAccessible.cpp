// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MenuItemAccessible.h"

#include "MenuAccessible.h"
#include "MenuKeyBinding.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>

namespace {

// The captions of the menus that lead from the menu bar to the menu, the bar's first; none when
// no menu bar leads there.
QStringList MenuBarPath(const QMenu* menu)
{
    QStringList path;
    // A menu could be put inside itself; no path through the bar is that long.
    for (int depth = 0; menu && depth < 32; ++depth) {
        path.prepend(menu->menuAction()->text());
        QWidget* holder = MenuAccessible::Holder(menu);
        if (qobject_cast<QMenuBar*>(holder))
            return path;
        menu = qobject_cast<QMenu*>(holder);
    }
    return {};
}

} // namespace

MenuItemAccessible::MenuItemAccessible(QWidget* owner, QAction* action)
    : m_action(action)
    , m_owner(owner)
{
}

QAccessibleInterface* MenuItemAccessible::For(QWidget* owner, QAction* action)
{
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
    if (!item) {
        item = new MenuItemAccessible(owner, action);
        QAccessible::registerAccessibleInterface(item);
    }
    return item;
}

bool MenuItemAccessible::isValid() const
{
    return m_action && m_owner;
}

QObject* MenuItemAccessible::object() const
{
    return m_action;
}

QWindow* MenuItemAccessible::window() const
{
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_owner.data());
}

QAccessibleInterface* MenuItemAccessible::child(int index) const
{
    if (index == 0 && m_action->menu())
        return QAccessible::queryAccessibleInterface(m_action->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return m_action->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->role() == QAccessible::PopupMenu && child->object() == m_action->menu() ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface* submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return CaptionWithoutAccessMark(m_action->text());
    if (t == QAccessible::Accelerator) {
        if (!m_action->shortcut().isEmpty())
            return m_action->shortcut().toString();
        const QString key = AccessKey(m_action->text());
        return key.isEmpty() ? QString() : QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + key;
    }
    return {};
}

void MenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuItemAccessible::rect() const
{
    QRect geometry;
    if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
        geometry = bar->actionGeometry(m_action);
    else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
        geometry = menu->actionGeometry(m_action);
    return m_owner ? geometry.translated(m_owner->mapToGlobal(QPoint(0, 0))) : geometry;
}

QAccessible::Role MenuItemAccessible::role() const
{
    return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    QWidget* owner = m_owner;
    if (owner && (!owner->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible()))
        state.invisible = true;
    if (auto* menu = qobject_cast<QMenu*>(owner))
        state.focused = menu->activeAction() == m_action;
    else if (auto* bar = qobject_cast<QMenuBar*>(owner))
        state.focused = bar->activeAction() == m_action;
    if (owner && owner->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner))
        state.hotTracked = true;
    state.disabled = m_action->isSeparator() || !m_action->isEnabled();
    state.checked = m_action->isChecked();
    state.checkable = m_action->isCheckable();
    return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!m_action || m_action->isSeparator())
        return {};
    return {m_action->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    if (!m_action->isEnabled())
        return;
    if (actionName == pressAction()) {
        m_action->trigger();
        return;
    }
    if (actionName != showMenuAction())
        return;
    if (m_action->menu() && m_action->menu()->isVisible())
        m_action->menu()->hide();
    else if (auto* bar = qobject_cast<QMenuBar*>(m_owner.data()))
        bar->setActiveAction(m_action);
    else if (auto* menu = qobject_cast<QMenu*>(m_owner.data()))
        menu->setActiveAction(m_action);
}

// The shortcut as the menu draws it: beside every item of a menu the bar leads to, and in a menu of
// its own only where the item asks for it.
QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const
{
    const auto* menu = qobject_cast<const QMenu*>(m_owner.data());
    const QStringList path = menu ? MenuBarPath(menu) : QStringList();
    const bool drawn = !path.isEmpty() || m_action->isShortcutVisibleInContextMenu();
    const QString binding = MenuKeyBinding(
        m_action->text(), path, drawn ? m_action->shortcut().toString(QKeySequence::NativeText) : QString());
    return binding.isEmpty() ? QStringList() : QStringList{binding};
}
