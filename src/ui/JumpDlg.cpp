#include "JumpDlg.h"

TJumpDialog::TJumpDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Jump to..."));
    setFixedSize(162, 37);
}
