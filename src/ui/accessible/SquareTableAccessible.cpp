// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "SquareTableAccessible.h"

#include "GridGeometry.h"
#include "ImageWidget.h"
#include "ScreenReaderVoice.h"
#include "SquareAccessible.h"

#include <algorithm>
#include <utility>

namespace {

void Notify(QAccessibleInterface* target, QAccessible::Event type)
{
    if (!target)
        return;
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// Qt drops the events itself while no assistive technology listens, so sending them costs little.
SquareTableAccessible::SquareTableAccessible(ImageWidget* image) : QAccessibleWidget(image, QAccessible::Table)
{
    m_connections = {
        QObject::connect(image, &ImageWidget::SquaresRenewed, image, [this] { Renew(); }),
        QObject::connect(image, &ImageWidget::FrameMoved, image, [this] { FrameMoved(); }),
        QObject::connect(image, &ImageWidget::SquareRenamed, image, [this](int square) { Rename(square); }),
        QObject::connect(image, &ImageWidget::FocusSquareMoved, image, [this] { SyncWhere(); }),
    };
    m_announcedWhere = image->WhereText();
}

SquareTableAccessible::~SquareTableAccessible()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    DropCells();
    if (m_nowhere != 0)
        QAccessible::deleteAccessibleInterface(m_nowhere);
}

void SquareTableAccessible::Renew()
{
    QAccessibleTableModelChangeEvent event(Image(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    SyncWhere();
}

// The change goes out also where no screen reader speaks it (before Qt 6.8): it makes the screen
// reader drop the copy of the description it keeps, which it would otherwise read, stale, when asked
// where the user is. Where it is spoken, the program's own text of the moment leaves it out.
void SquareTableAccessible::SyncWhere()
{
    const QString now = isValid() ? Image()->WhereText() : QString();
    if (std::exchange(m_announcedWhere, now) == now)
        return;
    Notify(this, QAccessible::DescriptionChanged);
    if (isValid())
        NoteWhereSaid(*Image());
}

void SquareTableAccessible::FrameMoved()
{
    SyncWhere();
    const std::optional<int> now = FramedSquare();
    const std::optional<int> before = std::exchange(m_announcedSelection, now);
    if (before == now)
        return;
    if (before)
        Notify(child(*before), QAccessible::SelectionRemove);
    if (now)
        Notify(child(*now), QAccessible::SelectionAdd);
}

void SquareTableAccessible::Rename(int square)
{
    Notify(child(square), QAccessible::NameChanged);
    SyncWhere();
}

ImageWidget* SquareTableAccessible::Image() const
{
    return static_cast<ImageWidget*>(widget());
}

std::optional<int> SquareTableAccessible::FramedSquare() const
{
    return isValid() ? Image()->FramedSquare() : std::nullopt;
}

void SquareTableAccessible::DropCells()
{
    for (const QAccessible::Id id : m_cells) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
    m_cells.clear();
}

void* SquareTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SquareTableAccessible::text(QAccessible::Text type) const
{
    if (!isValid())
        return {};
    if (type == QAccessible::Description)
        return Image()->WhereText();
    return QAccessibleWidget::text(type);
}

QRect SquareTableAccessible::rect() const
{
    return isValid() ? QAccessibleWidget::rect() : QRect();
}

QAccessible::State SquareTableAccessible::state() const
{
    if (isValid())
        return QAccessibleWidget::state();
    QAccessible::State gone;
    gone.invalid = true;
    return gone;
}

QAccessibleInterface* SquareTableAccessible::parent() const
{
    return isValid() ? QAccessibleWidget::parent() : nullptr;
}

QStringList SquareTableAccessible::actionNames() const
{
    return isValid() ? QAccessibleWidget::actionNames() : QStringList();
}

void SquareTableAccessible::doAction(const QString& actionName)
{
    if (isValid())
        QAccessibleWidget::doAction(actionName);
}

QAccessible::Role SquareTableAccessible::role() const
{
    return QAccessible::Table;
}

// Nothing while the picture is being destroyed: what its squares show may already be gone.
int SquareTableAccessible::childCount() const
{
    return isValid() ? std::max(Image()->SquareCount(), 0) : 0;
}

QAccessibleInterface* SquareTableAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    m_cells.resize(size_t(childCount()));
    QAccessible::Id& id = m_cells[size_t(index)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(
            new SquareAccessible(*const_cast<SquareTableAccessible*>(this), index));
    return QAccessible::accessibleInterface(id);
}

int SquareTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    if (id == 0)
        return -1;
    const auto found = std::find(m_cells.begin(), m_cells.end(), id);
    return found == m_cells.end() ? -1 : static_cast<int>(found - m_cells.begin());
}

QAccessibleInterface* SquareTableAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    const QPoint pixel = Image()->mapFromGlobal(QPoint(x, y));
    const int row = pixel.y() / CellPixels;
    const int column = pixel.x() / CellPixels;
    if (!Image()->rect().contains(pixel) || row >= rowCount() || column >= columnCount())
        return nullptr;
    return cellAt(row, column);
}

QAccessibleInterface* SquareTableAccessible::focusChild() const
{
    return isValid() && Image()->hasFocus() ? child(Image()->FocusSquare()) : nullptr;
}

QAccessibleInterface* SquareTableAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* SquareTableAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface* SquareTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        if (m_nowhere == 0)
            m_nowhere = QAccessible::registerAccessibleInterface(
                new SquareAccessible(*const_cast<SquareTableAccessible*>(this), -1));
        return QAccessible::accessibleInterface(m_nowhere);
    }
    return child(row * CellsPerRow + column);
}

int SquareTableAccessible::selectedCellCount() const
{
    return FramedSquare() ? 1 : 0;
}

QList<QAccessibleInterface*> SquareTableAccessible::selectedCells() const
{
    if (const auto square = FramedSquare())
        return {child(*square)};
    return {};
}

QString SquareTableAccessible::columnDescription(int) const
{
    return {};
}

QString SquareTableAccessible::rowDescription(int) const
{
    return {};
}

int SquareTableAccessible::selectedColumnCount() const
{
    return 0;
}

int SquareTableAccessible::selectedRowCount() const
{
    return 0;
}

int SquareTableAccessible::columnCount() const
{
    return std::min(childCount(), int{CellsPerRow});
}

int SquareTableAccessible::rowCount() const
{
    return (childCount() + CellsPerRow - 1) / CellsPerRow;
}

QList<int> SquareTableAccessible::selectedColumns() const
{
    return {};
}

QList<int> SquareTableAccessible::selectedRows() const
{
    return {};
}

bool SquareTableAccessible::isColumnSelected(int) const
{
    return false;
}

bool SquareTableAccessible::isRowSelected(int) const
{
    return false;
}

bool SquareTableAccessible::selectRow(int)
{
    return false;
}

bool SquareTableAccessible::selectColumn(int)
{
    return false;
}

bool SquareTableAccessible::unselectRow(int)
{
    return false;
}

bool SquareTableAccessible::unselectColumn(int)
{
    return false;
}

// The cells before are gone, so there is no selection left to take back from them.
void SquareTableAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    DropCells();
    m_announcedSelection.reset();
}
