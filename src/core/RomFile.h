// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <QByteArray>
#include <QString>

// Paths are the native bytes the system knows the file by, which need not be valid text.

// Fills entries 0..63 from the file's first 192 bytes (red, green, blue each). A missing or
// shorter file, or anything that is not a regular file, leaves the table as it was, so the colours
// stay black rather than half loaded.
bool LoadPaletteFile(const QByteArray& path, PaletteTable& table);

struct RomReadResult {
    enum class Outcome { Loaded, Missing, Failed };
    Outcome Result = Outcome::Missing;
    QByteArray Bytes;
    QString Error;
    // Whether the path itself was a symbolic link, which a later save may then follow.
    bool WasSymbolicLink = false;
};

// Why a file of this size could not be read: the memory for it could not be had.
[[nodiscard]] QString OutOfMemoryReason(qint64 fileSize);

// Reads a whole file. A path that names nothing, or a folder, is Missing and deserves no message;
// everything else that cannot become the document is Failed with the reason in words.
[[nodiscard]] RomReadResult ReadRomFile(const QByteArray& path);

// Whether a save may follow a symbolic link it finds at the path. Only a path that was a link
// when the user chose it may be one: a link that appeared since could point anywhere.
enum class LinkPolicy { Follow, Refuse };

struct RomWriteResult {
    bool Written = false;
    QString Error;
    bool WasSymbolicLink = false;
};

// Replaces the file's content with bytes, keeping its permissions and, where the process may, its
// owner and group. The new content appears all at once or not at all, so a failed save leaves the
// file exactly as it was; only in a folder that refuses new files is the file written over in
// place (see InPlaceSave.h). Anything but a regular file or a new name is refused.
[[nodiscard]] RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes, LinkPolicy links);
