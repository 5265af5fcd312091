#include "Unit2.h"

TSearchDlg::TSearchDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Palette search"));
    setFixedSize(271, 106);
}
