// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "MenuKeyBinding.h"

namespace {

// Where the '&' that marks the access key is, or -1.
qsizetype AccessMarkIndex(const QString& caption)
{
    // Steps over "&&" as a pair, so in "A&&&B" the mark is the third '&'. A lone '&' at the very
    // end marks nothing, so callers can read the character after the mark.
    for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
         at = caption.indexOf(QLatin1Char('&'), at + 2)) {
        if (caption.at(at + 1) != QLatin1Char('&'))
            return at;
    }
    return -1;
}

} // namespace

QString AccessKey(const QString& caption)
{
    const qsizetype mark = AccessMarkIndex(caption);
    if (mark < 0 || !caption.at(mark + 1).isPrint())
        return {};
    return caption.at(mark + 1).toUpper();
}

QString CaptionWithoutAccessMark(const QString& caption)
{
    QString shown = caption;
    // The mark goes before the pairs collapse: "&&&X" gives "&X", while collapsing first would
    // leave "&&X", where no mark is found.
    if (const qsizetype mark = AccessMarkIndex(shown); mark >= 0)
        shown.remove(mark, 1);
    return shown.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString MenuKeyBinding(const QString& caption, const QStringList& menuBarPath, const QString& shortcut)
{
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    const QString drawn = tab < 0 ? shortcut : caption.mid(tab + 1);
    const QString key = AccessKey(tab < 0 ? caption : caption.left(tab));

    QStringList path;
    for (const QString& menu : menuBarPath) {
        const QString menuKey = AccessKey(menu);
        if (menuKey.isEmpty())
            break;
        path.append(path.isEmpty() ? QStringLiteral("Alt+") + menuKey : menuKey);
    }
    // A menu without a key ends the loop early and leaves path shorter than menuBarPath, so a
    // partial route is dropped whole.
    const bool reached = !menuBarPath.isEmpty() && path.size() == menuBarPath.size() && !key.isEmpty();
    const QString fullPath = reached ? (path << key).join(QLatin1Char(':')) : QString();

    if (key.isEmpty() && drawn.isEmpty())
        return {};
    // Both separators stay when a field is empty: "Open" with Ctrl+O gives ";;Ctrl+O".
    return key + QLatin1Char(';') + fullPath + QLatin1Char(';') + drawn;
}
