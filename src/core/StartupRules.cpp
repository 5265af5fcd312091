// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "StartupRules.h"

#include "EditorState.h"

#include <QFile>

QByteArray PaletteFilePath(const QByteArray& executablePath)
{
    const QByteArray fileName = FileNamePart(executablePath);
    const qsizetype dot = fileName.lastIndexOf('.');
    const QByteArray folder = executablePath.left(executablePath.size() - fileName.size());
    const QByteArray stem = dot < 0 ? fileName : fileName.left(dot);
    return folder + stem + QByteArrayLiteral(".pal");
}

std::optional<QByteArray> ArgumentToOpen(const QList<QByteArray>& arguments)
{
    std::optional<QByteArray> single;
    for (const QByteArray& argument : arguments) {
        if (argument.isEmpty())
            continue;
        if (single)
            return std::nullopt;
        single = argument;
    }
    return single;
}

QString InitialApplicationTitle(const QByteArray& executablePath)
{
    const QString fileName = QFile::decodeName(FileNamePart(executablePath));
    const QString stem = fileName.left(fileName.indexOf(QLatin1Char('.')));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString MainCaption(const QString& fileName)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(ProgramName), fileName);
}

QString LiteralWindowTitle(const QString& title)
{
    return QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString HandlerErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& raised) {
        return ErrorBoxText(QString::fromLocal8Bit(raised.what()));
    } catch (...) {
        return ErrorBoxText(QStringLiteral("An unknown error occurred"));
    }
}
