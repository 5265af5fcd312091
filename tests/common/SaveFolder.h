// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The folder a save test writes in, made afresh for each test function: the bytes a save is
// handed for a name in it, and everything a save may have left there, hidden files included.
class SaveFolder : public QTemporaryDir {
public:
    [[nodiscard]] QByteArray Native(const QString& name) const { return QFile::encodeName(filePath(name)); }
    [[nodiscard]] QStringList Entries() const
    {
        return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};
