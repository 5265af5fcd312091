// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "QtDesktop.h"

#include "AboutBox.h"
#include "EditorState.h"
#include "ExternalOpener.h"
#include "NativePath.h"
#include "StartupRules.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

std::optional<QByteArray> ChooseRom(QWidget* parent, QFileDialog::AcceptMode mode, const QByteArray& folder,
                                    const QByteArray& lastChoice)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // The typed name need not exist: opening a missing file is simply a no-op.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("NES ROM Image (*.nes)"), QStringLiteral("All Files (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(QStringLiteral("nes"));
    dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : QFile::decodeName(folder));
    if (!lastChoice.isEmpty())
        dialog.selectFile(QFile::decodeName(FileNamePart(lastChoice)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return NativePathOfShownPath(dialog.selectedFiles().constFirst());
}

} // namespace

std::optional<QByteArray> QtDesktop::ChooseRomToOpen(QWidget* parent, const QByteArray& folder,
                                                     const QByteArray& lastChoice)
{
    return ChooseRom(parent, QFileDialog::AcceptOpen, folder, lastChoice);
}

std::optional<QByteArray> QtDesktop::ChooseRomToSave(QWidget* parent, const QByteArray& folder,
                                                     const QByteArray& lastChoice)
{
    return ChooseRom(parent, QFileDialog::AcceptSave, folder, lastChoice);
}

void QtDesktop::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, LiteralWindowTitle(ApplicationTitle()), text, QMessageBox::Ok, parent);
    // The text names files, and a name like "<b>.nes" must not turn it into rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDesktop::AskYesNo(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, LiteralWindowTitle(ApplicationTitle()), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDesktop::ShowMessage(const QString& text)
{
    // Without an owner the box centres itself on the screen; its lone OK button is also the one
    // Esc presses.
    QMessageBox box(QMessageBox::NoIcon, LiteralWindowTitle(ApplicationTitle()), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void QtDesktop::ShowAbout(QWidget* parent, const QString& text, QPoint topLeft)
{
    AboutBox box(text, topLeft, parent);
    box.exec();
}

// The desktop's opener reports failure only through its exit status, which Qt's own hand-over
// never looks at. When no browser was running it may wait for the one it starts, so an opener
// still busy after a moment has handed the page over.
void QtDesktop::OpenUrl(const QUrl& url, std::function<void(bool opened)> done)
{
    using namespace std::chrono_literals;
    ExternalOpener::Run(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, 2s, std::move(done));
}
