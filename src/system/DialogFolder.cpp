// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "DialogFolder.h"

#include "EditorState.h"
#include "NativePath.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

QByteArray AbsoluteFolder(const QByteArray& folder)
{
    if (folder.startsWith('/'))
        return folder;
    char* working = ::getcwd(nullptr, 0);
    if (!working)
        return folder;
    const QByteArray base(working);
    std::free(working);
    return folder.isEmpty() ? base : base + '/' + folder;
}

} // namespace

DialogFolder::DialogFolder(const QByteArray& folder) : m_folder(AbsoluteFolder(folder))
{
    m_shown = QFile::decodeName(m_folder);
    if (QFile::encodeName(m_shown) == m_folder)
        return;
    auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tintwright-folder-XXXXXX"));
    const QString name = QFile::decodeName(FileNamePart(m_folder));
    if (!home->isValid() || name.isEmpty())
        return;
    const QString link = home->filePath(name);
    if (::symlink(m_folder.constData(), QFile::encodeName(link).constData()) != 0)
        return;
    m_linkHome = std::move(home);
    m_link = QFile::encodeName(link);
    m_shown = link;
}

QByteArray DialogFolder::NativePathOf(const QString& shown) const
{
    return WithoutLink(NativePathOfShownPath(shown));
}

QByteArray DialogFolder::LiteralPathOf(const QString& shown) const
{
    return WithoutLink(QFile::encodeName(shown));
}

QByteArray DialogFolder::WithoutLink(const QByteArray& path) const
{
    if (m_link.isEmpty() || !path.startsWith(m_link) || (path.size() > m_link.size() && path[m_link.size()] != '/'))
        return path;
    return m_folder + path.mid(m_link.size());
}
