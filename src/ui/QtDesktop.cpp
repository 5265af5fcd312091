// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "QtDesktop.h"

#include "AboutBox.h"
#include "DialogFolder.h"
#include "EditorState.h"
#include "ExternalOpener.h"
#include "FileDialogRules.h"
#include "NativePath.h"
#include "StartupRules.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QUrl>

namespace {

const QString RomExtension = QStringLiteral("nes");

// Worded as Qt's own dialog asks, so that the question reads the same whichever asks it.
bool UserAgreesToReplace(QWidget* parent, const QString& title, const QByteArray& path)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("%1 already exists.\nDo you want to replace it?")
                        .arg(QFile::decodeName(FileNamePart(path))),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

// Qt's own dialog shows its folder only in its look-in box, which a screen reader reads only once
// the user goes there; as the dialog's description it is read as the dialog opens. The dialog's
// model knows of every change of folder, by any of the dialog's ways; a dialog of the desktop's
// has no such model, and shows its folder in a window out of the program's reach.
void DescribeShownFolder(QFileDialog& dialog)
{
    const auto describe = [&dialog] {
        dialog.setAccessibleDescription(QDir::toNativeSeparators(dialog.directory().absolutePath()));
    };
    if (auto* folders = dialog.findChild<QFileSystemModel*>())
        QObject::connect(folders, &QFileSystemModel::rootPathChanged, &dialog, describe);
    describe();
}

std::optional<QByteArray> ChooseRom(QWidget* parent, QFileDialog::AcceptMode mode, const QByteArray& folder,
                                    const QByteArray& lastChoice, const QByteArray& documentPath)
{
    const DialogFolder start(folder);
    const QString title = mode == QFileDialog::AcceptSave ? QStringLiteral("Save As") : QStringLiteral("Open");
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    // The typed name need not exist: opening a missing file is simply a no-op.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("NES ROM Image (*.nes)"), QStringLiteral("All Files (*)")});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(start.Shown());
    if (!lastChoice.isEmpty())
        dialog.selectFile(QFile::decodeName(FileNamePart(lastChoice)));
    DescribeShownFolder(dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // The extension is added here rather than by the dialog, so that the name the dialog
        // handed back is known: GTK's and the portal's dialogs only ever see that one.
        const QString returned = dialog.selectedFiles().constFirst();
        const QByteArray path = start.NativePathOf(WithDefaultExtension(returned, RomExtension));
        if (mode == QFileDialog::AcceptOpen)
            return path;
        // Every dialog asks about the file it hands back when one exists under exactly that name,
        // and the portal's cannot be told not to. The extension and names that are not UTF-8 can
        // lead to a file the dialog never saw: the program asks about that one.
        if (path == start.LiteralPathOf(returned) || !IsOtherExistingFile(path, documentPath)
            || UserAgreesToReplace(parent, title, path))
            return path;
        dialog.setDirectory(QFileInfo(returned).absolutePath());
        dialog.selectFile(QFileInfo(returned).fileName());
    }
}

} // namespace

std::optional<QByteArray> QtDesktop::ChooseRomToOpen(QWidget* parent, const QByteArray& folder,
                                                     const QByteArray& lastChoice)
{
    return ChooseRom(parent, QFileDialog::AcceptOpen, folder, lastChoice, {});
}

std::optional<QByteArray> QtDesktop::ChooseRomToSave(QWidget* parent, const QByteArray& folder,
                                                     const QByteArray& lastChoice, const QByteArray& documentPath)
{
    return ChooseRom(parent, QFileDialog::AcceptSave, folder, lastChoice, documentPath);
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
