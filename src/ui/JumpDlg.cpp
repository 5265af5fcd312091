// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "JumpDlg.h"

#include "JumpAddress.h"
#include "KeyboardFocusButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int AddressDigits = 8;

} // namespace

TJumpDialog::TJumpDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Jump to..."));
    setFixedSize(162, 37);

    EditAddress = new QLineEdit(this);
    EditAddress->setGeometry(8, 8, 73, 20);
    EditAddress->setMaxLength(AddressDigits);
    EditAddress->setLayoutDirection(Qt::LeftToRight);
    EditAddress->setAccessibleName(QStringLiteral("Address, hexadecimal"));

    ButtonOk = new KeyboardFocusButton(QStringLiteral("&OK"), this);
    ButtonOk->setGeometry(88, 8, 65, 20);
    ButtonOk->setDefault(true);

    // Lies beyond the client width on purpose: the dialog shows only the field and OK, while Esc,
    // Alt+C and Tab still reach Cancel.
    ButtonCancel = new KeyboardFocusButton(QStringLiteral("&Cancel"), this);
    ButtonCancel->setGeometry(176, 8, 65, 20);

    setTabOrder(EditAddress, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);

    connect(ButtonOk, &QPushButton::clicked, this, &TJumpDialog::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int32_t> TJumpDialog::Ask(int32_t shown)
{
    Address = shown;
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Address;
}

void TJumpDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// A dialog being shown gives its focus widget a focus event as if Tab had reached it, and an edit
// field reached by Tab selects its whole text. The field is to open full, with the caret after the
// address, so that typing adds nothing until digits are deleted or selected.
void TJumpDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (visible)
        EditAddress->setCursorPosition(static_cast<int>(EditAddress->text().size()));
}

// While a button has the focus, its access key works without Alt, as users of dialog boxes expect.
void TJumpDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && qobject_cast<QPushButton*>(focusWidget())) {
        const QKeySequence asAccessKey(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
        for (QPushButton* button : {ButtonOk, ButtonCancel}) {
            if (QKeySequence::mnemonic(button->text()) == asAccessKey) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void TJumpDialog::FormShow()
{
    EditAddress->setText(JumpAddressText(Address));
    EditAddress->setCursorPosition(static_cast<int>(EditAddress->text().size()));
    EditAddress->setFocus();
}

void TJumpDialog::ButtonOkClick()
{
    const int32_t value = ParseJumpText(EditAddress->text());
    if (value < 0) {
        Address = 0;
        reject();
        return;
    }
    Address = value;
    accept();
}
