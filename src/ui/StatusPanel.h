// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QLabel>

// One panel of the main window's status bar. It shows a terse text and tells a screen reader the
// same in words, as its accessible name; StatusPanelAccessible also offers those words as the
// panel's text, which is what a screen reader reads out of a status bar.
class StatusPanel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void Show(const QString& shown, const QString& spoken);
};
