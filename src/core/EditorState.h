// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileOrigin.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// One byte is one 16 x 16 pixel cell; the grid shows 16 rows of 16 bytes.
inline constexpr int32_t CellPixels = 16;
inline constexpr int32_t RowBytes = 16;
inline constexpr int32_t PageBytes = 256;

// Addresses are signed 32-bit offsets, so no file larger than this can be edited.
inline constexpr qint64 MaxDataSize = INT32_MAX;

// The open document: its bytes, its file and the selected byte. Plain data, changed only through
// RomDocument; what the window shows of it is EditorView.
struct EditorState {
    int32_t DataSize = 0;
    // The path as the system knows it, byte for byte, and its last part as Qt decodes it for display.
    QByteArray FilePath;
    QString FileName;
    // Where FilePath led when it was opened or saved as; nothing after a Save As that failed, so the
    // next save treats the name as the user's fresh choice, as that Save As did.
    std::optional<FileOrigin> Origin;
    std::optional<QByteArray> RomData;
    int32_t CursorAddress = 0;

    [[nodiscard]] bool HasData() const { return RomData.has_value(); }
    [[nodiscard]] uint8_t ByteAt(int32_t address) const
    {
        Q_ASSERT(RomData && address >= 0 && address < DataSize);
        return static_cast<uint8_t>(RomData->at(address));
    }
    // The selected byte's value; nothing while no file is open or the open file is empty.
    [[nodiscard]] std::optional<uint8_t> CursorByte() const;
};

// Replaces the document with freshly read bytes. The cursor survives an open, as users expect when
// they reopen the same file, unless the new file no longer reaches it.
void AdoptRom(EditorState& state, const QByteArray& path, QByteArray bytes, const FileOrigin& origin = {});

// A Save As names the document's file from now on, whether or not it could write there: a later
// Save then retries the new name and never writes over the file the user kept apart.
void RenameRom(EditorState& state, const QByteArray& path, const std::optional<FileOrigin>& origin);

// Stores value in the selected byte: the one place that changes the document. False, with nothing
// changed, when there is no selected byte or it already holds value, so that a drag over one
// colour writes and repaints once.
[[nodiscard]] bool StoreAtCursor(EditorState& state, uint8_t value);

// The file-name part of a native path: everything after the last separator.
[[nodiscard]] QByteArray FileNamePart(const QByteArray& path);
// The folder part of a native path: everything before the last separator ("/" for a file in the
// root), and nothing for a bare name.
[[nodiscard]] QByteArray FolderPart(const QByteArray& path);
