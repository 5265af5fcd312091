// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWork.h"

#include <algorithm>

void FileWork::Begin(qint64 total)
{
    const std::lock_guard lock(m_mutex);
    m_progress = {0, total};
}

void FileWork::Advance(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_progress.Done = std::min(m_progress.Done + bytes, m_progress.Total);
}

FileWork::Progress FileWork::Now() const
{
    const std::lock_guard lock(m_mutex);
    return m_progress;
}
