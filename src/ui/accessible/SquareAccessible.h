// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QAccessible>

class ImageWidget;
class SquareTableAccessible;

// One square of a picture as a table cell: its name, whether it is selected and where it is on
// screen all come from the picture when asked. Pressing it does what a click on it does. Once the
// picture is going or gone it answers nothing, so a screen reader that still holds it reads no
// freed state.
class SquareAccessible final : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface {
public:
    // The table owns its cells and deletes them before it goes, so a cell may keep it; the picture
    // is the table's, asked for only while the table is valid. A square outside the picture makes
    // a cell that is nowhere: invalid, unnamed, in no row or column, pressing nothing.
    SquareAccessible(SquareTableAccessible& table, int square);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] bool isSelected() const override;
    [[nodiscard]] QList<QAccessibleInterface*> columnHeaderCells() const override;
    [[nodiscard]] QList<QAccessibleInterface*> rowHeaderCells() const override;
    [[nodiscard]] int columnIndex() const override;
    [[nodiscard]] int rowIndex() const override;
    [[nodiscard]] int columnExtent() const override;
    [[nodiscard]] int rowExtent() const override;
    [[nodiscard]] QAccessibleInterface* table() const override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    // The table while the picture lives and is not being destroyed; nothing after.
    [[nodiscard]] SquareTableAccessible* Table() const;

    [[nodiscard]] ImageWidget& Image() const;

    SquareTableAccessible& m_table;
    int m_square = 0;
};
