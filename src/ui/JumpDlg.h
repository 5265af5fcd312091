// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

// Asks for the hexadecimal address to move the cursor to.
class TJumpDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TJumpDialog(QWidget* parent);

    // Shows the dialog modally, opening with shown; the address typed when it closes with OK,
    // nothing when it is cancelled or the entry names no address.
    [[nodiscard]] std::optional<int32_t> Ask(int32_t shown);

    void setVisible(bool visible) override;

    QLineEdit* EditAddress = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void ButtonOkClick();

    // What the field opens with, and the address an OK gives back; 0 after an entry that names none.
    int32_t Address = 0;
};
