// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QPushButton>

// A push button that shows the keyboard focus even where the style draws the default button and
// the focused one alike: a dotted rectangle inside its edge while it has the focus that came by
// the keyboard. A mouse user sees the button exactly as the style draws it.
class KeyboardFocusButton final : public QPushButton {
    Q_OBJECT
public:
    KeyboardFocusButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
