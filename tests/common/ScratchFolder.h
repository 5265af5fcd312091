// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// A scratch folder in the temporary folder that is removed with everything in it, whatever the
// names inside. QTemporaryDir removes its folder through QDir, which reads each name as text: a
// name that is not valid in the locale's encoding, such as one in Shift-JIS, comes back as
// replacement characters, names no file, and the removal gives up and leaves the folder. Here
// every entry is removed by the bytes the file system gave, and folders a test locked are opened
// first.
class ScratchFolder {
public:
    ScratchFolder() { m_dir.setAutoRemove(false); }
    ~ScratchFolder()
    {
        if (m_dir.isValid())
            RemoveTree(QFile::encodeName(m_dir.path()));
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] bool isValid() const { return m_dir.isValid(); }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    // Folders a test took the rights from are opened again first; links are removed, never followed.
    static void RemoveTree(const QByteArray& path)
    {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0)
            return;
        if (!S_ISDIR(status.st_mode)) {
            ::unlink(path.constData());
            return;
        }
        ::chmod(path.constData(), 0700);
        if (DIR* folder = ::opendir(path.constData())) {
            QByteArrayList names;
            while (const dirent* entry = ::readdir(folder)) {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    names << name;
            }
            ::closedir(folder);
            for (const QByteArray& name : names)
                RemoveTree(path + '/' + name);
        }
        ::rmdir(path.constData());
    }

    QTemporaryDir m_dir;
};
