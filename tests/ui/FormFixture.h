// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "CellGrid.h"
#include "PaletteStrip.h"
#include "PatternStrip.h"
#include "RecordingDesktop.h"
#include "ScratchFiles.h"
#include "ScratchFolder.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QFile>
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

    // A file whose name is any bytes, such as a name in Shift-JIS; returns its native path.
    QByteArray WriteNative(const QByteArray& name, const QByteArray& bytes)
    {
        const QByteArray path = QFile::encodeName(Folder.path()) + '/' + name;
        if (!WriteScratchFile(path, bytes))
            qFatal("cannot write fixture %s", path.constData());
        return path;
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }

    TForm1& Start(const QStringList& arguments = {}, TForm1::PaletteLoader loadPalette = LoadPaletteFile)
    {
        QList<QByteArray> native;
        for (const QString& argument : arguments)
            native << QFile::encodeName(argument);
        return Start(native, std::move(loadPalette));
    }

    // Arguments as the command line gives them, in any bytes.
    TForm1& Start(const QList<QByteArray>& arguments, TForm1::PaletteLoader loadPalette = LoadPaletteFile)
    {
        return StartIn(QFile::encodeName(Folder.path()), arguments, std::move(loadPalette));
    }

    // The program as if it lived in folder, which is where it looks for its palette.
    TForm1& StartIn(const QByteArray& folder, const QList<QByteArray>& arguments,
                    TForm1::PaletteLoader loadPalette = LoadPaletteFile)
    {
        Form = std::make_unique<TForm1>(Desktop, folder + "/tintwright", arguments, nullptr, std::move(loadPalette));
        Form->show();
        Form->activateWindow();
        if (!QTest::qWaitForWindowActive(Form.get()))
            qWarning("main window did not become active");
        return *Form;
    }

    ScratchFolder Folder;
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

// Byte i holds colour i mod 64, so a cell's value tells its address and each colour shows.
inline QByteArray ColourRamp(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 64);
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
