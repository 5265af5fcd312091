// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "EditorState.h"

#include <QFile>

std::optional<uint8_t> EditorState::CursorByte() const
{
    if (!RomData || CursorAddress < 0 || CursorAddress >= DataSize)
        return std::nullopt;
    return ByteAt(CursorAddress);
}

void AdoptRom(EditorState& state, const QByteArray& path, QByteArray bytes, const FileOrigin& origin)
{
    Q_ASSERT(bytes.size() <= MaxDataSize);
    RenameRom(state, path, origin);
    state.DataSize = static_cast<int32_t>(bytes.size());
    state.RomData = std::move(bytes);
    if (state.CursorAddress >= state.DataSize)
        state.CursorAddress = 0;
}

void RenameRom(EditorState& state, const QByteArray& path, const std::optional<FileOrigin>& origin)
{
    state.FilePath = path;
    state.FileName = QFile::decodeName(FileNamePart(path));
    state.Origin = origin;
}

bool StoreAtCursor(EditorState& state, uint8_t value)
{
    const auto current = state.CursorByte();
    if (!current || *current == value)
        return false;
    (*state.RomData)[state.CursorAddress] = static_cast<char>(value);
    return true;
}

QByteArray FileNamePart(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray FolderPart(const QByteArray& path)
{
    const qsizetype separator = path.lastIndexOf('/');
    if (separator < 0)
        return {};
    return separator == 0 ? QByteArrayLiteral("/") : path.left(separator);
}
