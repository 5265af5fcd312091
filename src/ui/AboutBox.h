// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QMessageBox>
#include <QPoint>

// The information box of the About command: one Yes button that Enter and the title-bar button
// close, but not Esc, and a placement chosen by the caller rather than centred on the owner.
class AboutBox final : public QMessageBox {
    Q_OBJECT

public:
    AboutBox(const QString& text, QPoint topLeft, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint m_topLeft;
};
