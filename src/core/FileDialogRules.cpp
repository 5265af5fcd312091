// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileDialogRules.h"

// Both functions work on text alone, without asking the disk whether anything exists.
QString WithDefaultExtension(const QString& path, const QString& extension)
{
    // With no slash, lastIndexOf gives -1 and the name starts at 0. Dots in folder names don't
    // count.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    if (nameStart == path.size() || path.indexOf(QLatin1Char('.'), nameStart) >= 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

QList<QByteArray> UriListEntries(const QByteArray& uriList)
{
    QList<QByteArray> entries;
    for (const QByteArray& line : uriList.split('\n')) {
        // Trimming also drops the CR of a CRLF line end.
        const QByteArray entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith('#'))
            entries << entry;
    }
    return entries;
}
