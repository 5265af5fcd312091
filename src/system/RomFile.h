// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileOrigin.h"
#include "PaletteTable.h"

#include <QByteArray>
#include <QString>

#include <optional>

class FileWork;

// Paths are the native bytes the system knows the file by, which need not be valid text, and may
// be of any length.
//
// Reading and writing count their bytes into work, when given, and stop once it is cancelled: a
// cancelled read is Failed, and a cancelled save leaves the file as it was (see WriteRomFile).

// Fills entries 0..63 from the file's first 192 bytes (red, green, blue each) and says whether it
// did. A missing or shorter file, or anything that is not a regular file, leaves the table as it
// was, so the colours stay black rather than half loaded.
bool LoadPaletteFile(const QByteArray& path, PaletteTable& table);

struct RomReadResult {
    enum class Outcome { Loaded, Missing, Failed };
    Outcome Result = Outcome::Missing;
    QByteArray Bytes;
    QString Error;
    // Where the path led, which a later save of it holds on to.
    FileOrigin Origin;
};

// Reads a whole file. A path that names nothing, or a folder, is Missing and deserves no message;
// everything else that cannot become the document is Failed with the reason in words.
[[nodiscard]] RomReadResult ReadRomFile(const QByteArray& path, FileWork* work = nullptr);

struct RomWriteResult {
    bool Written = false;
    QString Error;
    // Where the path led and the file it wrote, for the saves that follow.
    FileOrigin Origin;
};

// Makes the file at path hold exactly bytes and changes nothing else about it; the full contract,
// the two ways a save takes and what each keeps, is the README's "Saving". A file the process may
// not write is refused, as is anything but a regular file or a new name.
//
// expected is what the user agreed the save may write over: where the path led when the document
// was opened or last saved, or what CheckSaveTarget found there once the user agreed to save over
// it; a path the user has just chosen has none. With it, the save is refused when the path now
// leads to another folder or has become a symbolic link, since another program may have made it
// point anywhere, and writes nothing when the file there is not that one, unchanged (a file that
// was gone is made again with the mode, owner and group it had). Right before the replacement
// takes the file's place it looks again, and afterwards the path must lead to what it wrote: a
// save that did not leave the document in the file at its path is not Written. A plain function
// of its inputs and the file system, so it may run on any thread.
//
// A cancel of work leaves the file as it was: the temporary file is removed, or every byte written
// in place is put back, unless it comes once the replacement has already taken the file's place.
[[nodiscard]] RomWriteResult WriteRomFile(const QByteArray& path, const QByteArray& bytes,
                                          const std::optional<FileOrigin>& expected, FileWork* work = nullptr);
