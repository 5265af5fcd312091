// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QScrollBar>

#include <cstdint>

// The scroll bar beside the cell grid. Its position counts rows from 0 to the maximum, but its
// thumb stops at the last full page, the thumb limit, and stays there for the positions beyond it,
// which only the address keys reach. Every movement by the mouse, the context menu's included,
// honours the thumb limit, and a click in the trough steps a page of 16 rows although the thumb
// is 17 rows long: Qt's page step, which sizes the thumb, is not the trough's step here.
class RowScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit RowScrollBar(QWidget* parent);

    [[nodiscard]] int32_t Maximum() const { return m_maximum; }
    [[nodiscard]] int32_t Position() const { return m_position; }

    // A maximum below the position moves the position with it, and tells so.
    void SetMaximum(int32_t maximum);
    // For the program's own moves, which repaint by themselves: clamped into [0, maximum], untold.
    void SetPosition(int32_t position);

signals:
    void PositionChanged();

private:
    void FollowAction(int action);
    void FollowValue(int value);
    void ShowThumb();
    void MoveTo(int32_t position);

    int32_t m_maximum = 0;
    int32_t m_position = 0;
};
