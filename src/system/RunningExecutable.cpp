// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RunningExecutable.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

QByteArray RunningExecutablePath()
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length > 0 && length < path.size())
        return path.left(length);
    // Without /proc, Qt's answer is the best there is, though it cannot hold every byte.
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}
