// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The folder a file dialog starts in, as the dialog can be told it. Qt and the desktop's dialogs
// take a folder as text, and the path of a folder whose name is not UTF-8 reads as one that does
// not exist, so the dialog would start somewhere else. Such a folder is shown through a link of the
// name Qt shows for it, in a private folder that lives as long as this; the paths a dialog hands
// back through the link are turned back into the folder's own.
class DialogFolder {
public:
    // The working folder when folder is empty; a relative folder is taken from the working folder.
    explicit DialogFolder(const QByteArray& folder);

    [[nodiscard]] const QString& Shown() const { return m_shown; }

    // The native path of the file that the dialog shows as shown: names that are not UTF-8 are
    // matched back to their bytes (NativePathOfShownPath).
    [[nodiscard]] QByteArray NativePathOf(const QString& shown) const;

    // The file a dialog itself looks for under shown: the UTF-8 bytes of what it shows.
    [[nodiscard]] QByteArray LiteralPathOf(const QString& shown) const;

private:
    [[nodiscard]] QByteArray WithoutLink(const QByteArray& path) const;

    QByteArray m_folder;
    QString m_shown;
    std::unique_ptr<QTemporaryDir> m_linkHome;
    QByteArray m_link;
};
