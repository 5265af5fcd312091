// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QAccessibleWidget>

#include <optional>
#include <vector>

class ImageWidget;

// A picture of squares (the cell grid, a palette strip, the search pattern) as screen readers see
// it: a table with one cell per square, named, marked selected and focused from what the picture
// states at the time of asking, and telling assistive technology when the picture says that changed.
// Its description is where the user is on it (the picture's WhereText): a screen reader reads that
// with the table on arriving and when asked where the user is, which it answers from the table,
// since its focus stays there rather than on a cell.
class SquareTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit SquareTableAccessible(ImageWidget* image);
    ~SquareTableAccessible() override;
    SquareTableAccessible(const SquareTableAccessible&) = delete;
    SquareTableAccessible& operator=(const SquareTableAccessible&) = delete;

    [[nodiscard]] ImageWidget* Image() const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    // Qt's own answers read the picture even while it is being destroyed; these answer nothing then.
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    [[nodiscard]] QAccessibleInterface* caption() const override;
    [[nodiscard]] QAccessibleInterface* summary() const override;
    [[nodiscard]] QAccessibleInterface* cellAt(int row, int column) const override;
    [[nodiscard]] int selectedCellCount() const override;
    [[nodiscard]] QList<QAccessibleInterface*> selectedCells() const override;
    [[nodiscard]] QString columnDescription(int column) const override;
    [[nodiscard]] QString rowDescription(int row) const override;
    [[nodiscard]] int selectedColumnCount() const override;
    [[nodiscard]] int selectedRowCount() const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] QList<int> selectedColumns() const override;
    [[nodiscard]] QList<int> selectedRows() const override;
    [[nodiscard]] bool isColumnSelected(int column) const override;
    [[nodiscard]] bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    [[nodiscard]] std::optional<int> FramedSquare() const;
    void Renew();
    void FrameMoved();
    void SyncWhere();
    void Rename(int square);
    void DropCells();

    // Cells are made when first asked for and kept, so a screen reader finds the same object again;
    // a new page gets new ones, so that it does not offer names it remembered from the last.
    mutable std::vector<QAccessible::Id> m_cells;
    // What a row and column outside the table lead to. Qt's bridge takes the cell at any row and
    // column a screen reader names and reads it without looking, so there must always be one.
    mutable QAccessible::Id m_nowhere = 0;
    std::optional<int> m_announcedSelection;
    QString m_announcedWhere;
    std::vector<QMetaObject::Connection> m_connections;
};
