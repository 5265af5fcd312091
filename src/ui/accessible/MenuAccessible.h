// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QAccessibleWidget>

class QMenu;

// A popup menu as a screen reader sees it: Qt's own, but for its items, which are MenuItemAccessible,
// so that each is read with the shortcut the menu draws beside it. The menu's focus events name an
// item by its index, which Qt resolves through child(), so they reach these items too.
class MenuAccessible final : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu);

    // The menu or menu bar that holds the menu as one of its items, or nothing.
    [[nodiscard]] static QWidget* Holder(const QMenu* menu);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;

private:
    [[nodiscard]] QMenu* menu() const;
};
