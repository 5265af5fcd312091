// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "RecordingDesktop.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A main window started on a scratch folder that stands in for the program's own, with a recorder
// answering its prompts.
class FormFixture {
public:
    FormFixture() { qobject_cast<TApplication*>(qApp)->SetErrorReporter(&Desktop); }
    ~FormFixture()
    {
        Form.reset();
        qobject_cast<TApplication*>(qApp)->SetErrorReporter(nullptr);
    }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }

    TForm1& Start(const QStringList& arguments = {}, TForm1::PaletteLoader loadPalette = LoadPaletteFile)
    {
        Form = std::make_unique<TForm1>(Desktop, Folder.filePath(QStringLiteral("tintwright")), arguments, nullptr,
                                        std::move(loadPalette));
        Form->show();
        Form->activateWindow();
        if (!QTest::qWaitForWindowActive(Form.get()))
            qWarning("main window did not become active");
        return *Form;
    }

    QTemporaryDir Folder;
    RecordingDesktop Desktop;
    std::unique_ptr<TForm1> Form;
};

// Bytes that differ from their neighbours, so a wrong offset shows.
inline QByteArray Counting(int size, int step = 3)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * step);
    return bytes;
}

inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry a different colour, so a pixel tells which entry painted it.
inline QByteArray DistinctPaletteFile()
{
    QByteArray bytes;
    for (int i = 0; i < 64; ++i)
        bytes.append(static_cast<char>(i * 4)).append(static_cast<char>(255 - i * 2)).append(static_cast<char>(i ^ 0x55));
    return bytes;
}
