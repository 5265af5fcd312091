// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "PaletteTable.h"

#include <QByteArray>
#include <QString>

// Fills entries 0..63 from the file's first 192 bytes (red, green, blue each). A missing or
// shorter file leaves the table as it was, so the colours stay black rather than half loaded.
bool LoadPaletteFile(const QString& path, PaletteTable& table);

struct RomReadResult {
    enum class Outcome { Loaded, Missing, Failed };
    Outcome Result = Outcome::Missing;
    QByteArray Bytes;
    QString Error;
};

// Reads a whole file. A path that names nothing, or a folder, is Missing and deserves no message;
// everything else that cannot become the document is Failed with the reason in words.
[[nodiscard]] RomReadResult ReadRomFile(const QString& path);

struct RomWriteResult {
    bool Written = false;
    QString Error;
};

// Replaces the file's content with bytes. The new content appears all at once or not at all, so a
// failed save leaves the file exactly as it was.
[[nodiscard]] RomWriteResult WriteRomFile(const QString& path, const QByteArray& bytes);
