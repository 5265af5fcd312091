// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SquareAccessible.h"

#include "GridGeometry.h"
#include "ImageWidget.h"
#include "SquareTableAccessible.h"

SquareAccessible::SquareAccessible(SquareTableAccessible& table, int square) : m_table(table), m_square(square) {}

bool SquareAccessible::isValid() const
{
    return Table() && m_square >= 0 && m_square < Image().SquareCount();
}

QObject* SquareAccessible::object() const
{
    return nullptr;
}

QWindow* SquareAccessible::window() const
{
    return isValid() ? Image().window()->windowHandle() : nullptr;
}

QAccessibleInterface* SquareAccessible::parent() const
{
    return Table();
}

QAccessibleInterface* SquareAccessible::child(int) const
{
    return nullptr;
}

int SquareAccessible::childCount() const
{
    return 0;
}

int SquareAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* SquareAccessible::childAt(int, int) const
{
    return nullptr;
}

QString SquareAccessible::text(QAccessible::Text type) const
{
    if (type != QAccessible::Name || !isValid())
        return {};
    return Image().SquareName(m_square);
}

void SquareAccessible::setText(QAccessible::Text, const QString&) {}

QRect SquareAccessible::rect() const
{
    if (!isValid())
        return {};
    return {Image().mapToGlobal(CellOrigin(m_square)), QSize(CellPixels, CellPixels)};
}

QAccessible::Role SquareAccessible::role() const
{
    return QAccessible::Cell;
}

QAccessible::State SquareAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = Image().focusPolicy() != Qt::NoFocus;
    state.focused = Image().hasFocus() && Image().FocusSquare() == m_square;
    state.invisible = !Image().isVisible();
    return state;
}

void* SquareAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool SquareAccessible::isSelected() const
{
    return isValid() && Image().FramedSquare() == m_square;
}

QList<QAccessibleInterface*> SquareAccessible::columnHeaderCells() const
{
    return {};
}

QList<QAccessibleInterface*> SquareAccessible::rowHeaderCells() const
{
    return {};
}

int SquareAccessible::columnIndex() const
{
    return isValid() ? m_square % CellsPerRow : -1;
}

int SquareAccessible::rowIndex() const
{
    return isValid() ? m_square / CellsPerRow : -1;
}

int SquareAccessible::columnExtent() const
{
    return isValid() ? 1 : 0;
}

int SquareAccessible::rowExtent() const
{
    return isValid() ? 1 : 0;
}

QAccessibleInterface* SquareAccessible::table() const
{
    return Table();
}

QStringList SquareAccessible::actionNames() const
{
    return isValid() ? QStringList{pressAction()} : QStringList{};
}

void SquareAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && isValid())
        Image().PressSquare(m_square);
}

QStringList SquareAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}

// Never asked of Qt by the picture: while the picture is being destroyed Qt would make a new table
// for it, one that outlives it.
SquareTableAccessible* SquareAccessible::Table() const
{
    return m_table.isValid() ? &m_table : nullptr;
}

ImageWidget& SquareAccessible::Image() const
{
    return *m_table.Image();
}
