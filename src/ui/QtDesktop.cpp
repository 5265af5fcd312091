#include "QtDesktop.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

std::optional<QString> ChooseRom(QWidget* parent, QFileDialog::AcceptMode mode, const QString& lastChoice)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The typed name need not exist: opening a missing file is simply a no-op.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("NES ROM Image (*.nes)"), QStringLiteral("All Files (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("nes"));
    if (!lastChoice.isEmpty())
        dialog.selectFile(lastChoice);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtDesktop::ChooseRomToOpen(QWidget* parent, const QString& lastChoice)
{
    return ChooseRom(parent, QFileDialog::AcceptOpen, lastChoice);
}

std::optional<QString> QtDesktop::ChooseRomToSave(QWidget* parent, const QString& lastChoice)
{
    return ChooseRom(parent, QFileDialog::AcceptSave, lastChoice);
}

void QtDesktop::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}
