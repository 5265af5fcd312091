// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "RomDocument.h"

void RomDocument::Clear()
{
    m_state = EditorState{};
}

void RomDocument::Adopt(const QByteArray& path, QByteArray bytes, const FileOrigin& origin)
{
    AdoptRom(m_state, path, std::move(bytes), origin);
}

void RomDocument::Rename(const QByteArray& path, const std::optional<FileOrigin>& origin)
{
    RenameRom(m_state, path, origin);
}

void RomDocument::RememberOrigin(const FileOrigin& origin)
{
    m_state.Origin = origin;
}

bool RomDocument::StoreAtCursor(uint8_t value)
{
    if (!::StoreAtCursor(m_state, value))
        return false;
    emit BytesChanged(m_state.CursorAddress, 1);
    return true;
}

void RomDocument::MoveCursor(int32_t address)
{
    m_state.CursorAddress = address;
}
