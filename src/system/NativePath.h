// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QMimeData;
class QUrl;

// Qt decodes file names as UTF-8 and puts U+FFFD for bytes that are not, so a name in Shift-JIS
// or Latin-1 cannot pass through a QString unchanged. These find the native bytes again.

// The native path a file dialog means by the path it shows. Each part of the path that does not
// exist under its UTF-8 bytes is looked up among the folder's raw names for the one that Qt shows
// the same way. Where several raw names show alike, no one of them is guessed: that part keeps
// its UTF-8 bytes, which name none of them, so an open finds nothing and a save makes a new file.
[[nodiscard]] QByteArray NativePathOfShownPath(const QString& shown);

// Whether saving to path would replace a file (or anything else) that exists there and is not the
// document's own file, under whatever name the document has it.
[[nodiscard]] bool IsOtherExistingFile(const QByteArray& path, const QByteArray& documentPath);

// The native path of a dropped local file: a file: URL keeps bytes that are not UTF-8 as
// percent escapes, which decode back to exactly those bytes. Only a file: URL on this machine (no
// host, or "localhost") with an absolute path and no NUL names one; nothing for any other URL.
[[nodiscard]] std::optional<QByteArray> NativePathOfUrl(const QUrl& url);

// The file a drop names, when it names exactly one local file; several files, a remote URL or
// plain text name none. The comment lines a text/uri-list may hold name nothing.
[[nodiscard]] std::optional<QByteArray> SingleDroppedFile(const QMimeData& data);
