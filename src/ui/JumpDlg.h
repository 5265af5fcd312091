// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

// Asks for the hexadecimal address to move the cursor to. Address goes in before the showing
// and comes back accepted, or as 0 after an entry that names no address.
class TJumpDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TJumpDialog(QWidget* parent);

    void setVisible(bool visible) override;

    int32_t Address = 0;

    QLineEdit* EditAddress = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ButtonOkClick();
};
