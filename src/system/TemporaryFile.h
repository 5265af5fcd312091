// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>

#include <optional>
#include <sys/types.h>

// The file a save writes before it takes the place of the real one, in the same folder. It is
// made without a name (O_TMPFILE) and only named in the instant before the rename, so a save
// killed at any other moment leaves nothing behind. Where the file system cannot make unnamed
// files (FAT, exFAT, most FUSE and network file systems) it is named from the start.
//
// Its name belongs to the file it replaces: a dot, that file's name, ".tintwright-" and eight
// letters or digits, so that a save of one file never mistakes another file's temporary, or a
// file of the user's, for its own. A save removes the temporaries of its file that killed saves
// left behind (RemoveStaleTemporaryFiles) before it makes one, so there is never more than one.
//
// It is locked (flock) for as long as the save lives, so that a save of the same file by another
// instance of the program leaves it alone. Where locks do not work (NFS without its lock service,
// some FUSE file systems) it is made unlocked, and a left-behind temporary is removed all the
// same.
class TemporaryFile {
public:
    // Makes the temporary of the file called name in folder, with mode (under the umask). Nothing,
    // with errno set, when the folder refuses it.
    [[nodiscard]] static std::optional<TemporaryFile> Create(int folder, const QByteArray& name, mode_t mode);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it took a place.
    ~TemporaryFile();

    [[nodiscard]] int get() const { return m_fd.get(); }
    // Whether it holds its lock; false where the file system gives none.
    [[nodiscard]] bool Locked() const { return m_locked; }

    // Puts the file in place of the existing file, in one step. False, with errno set and the
    // temporary file gone from the folder, when the system refuses.
    [[nodiscard]] bool Replace();

    // Gives the file its name, which must not exist yet; false, with errno set (EEXIST among
    // others), when it cannot.
    [[nodiscard]] bool LinkAsNew();

private:
    TemporaryFile(int folder, QByteArray target, FileDescriptor fd, QByteArray name, bool locked);
    [[nodiscard]] bool LinkUnnamedAs(const QByteArray& name) const;

    int m_folder = -1;
    // The name of the file it is for.
    QByteArray m_target;
    FileDescriptor m_fd;
    // Empty while the file has no name in the folder.
    QByteArray m_name;
    bool m_locked = false;
};

// Removes the temporaries of the file called name in folder that saves killed before their
// rename left behind: those of this user, with no other link, and locked by no running save.
void RemoveStaleTemporaryFiles(int folder, const QByteArray& name);
