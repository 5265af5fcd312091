// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QObject>

class QWidget;

// Whether a control shows where the keyboard focus is: from when the focus came by Tab or the
// control took a key of its own (KeyUsed) until the focus moves on to another control or a mouse
// button is pressed there. The window's commands (Up, Page Down, F3) never show it, so a mouse
// user sees the screen exactly as without a keyboard. While another window or a menu has the
// focus it is hidden, and it comes back with the focus.
class KeyboardFocusShown final : public QObject {
    Q_OBJECT
public:
    explicit KeyboardFocusShown(QWidget& control);

    [[nodiscard]] bool Visible() const;
    // The control has just acted on a key of its own: a step, a digit, a press.
    void KeyUsed();

signals:
    // Visible() may have changed.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUsed(bool used);

    QWidget& m_control;
    bool m_used = false;
};
