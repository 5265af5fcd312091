// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>

#include <optional>
#include <sys/types.h>

// The file a save writes before it takes the place of the real one. It is made without a name
// (O_TMPFILE) and only named in the instant before the rename, so a save killed at any other
// moment leaves nothing behind. Where the file system cannot make unnamed files it is named from
// the start. Either way it is locked (flock) for as long as the save lives, so that a later save
// can tell a temporary file left by a killed save from one a running save is writing; its name,
// ".tintwright-" and eight letters or digits, is short enough for any folder.
class TemporaryFile {
public:
    // Makes the file in folder with mode (under the umask). Nothing, with errno set, when the
    // folder refuses it.
    [[nodiscard]] static std::optional<TemporaryFile> Create(int folder, mode_t mode);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it took a place.
    ~TemporaryFile();

    [[nodiscard]] int get() const { return m_fd.get(); }

    // Puts the file in place of the existing name, in one step. False, with errno set and the
    // temporary file gone from the folder, when the system refuses.
    [[nodiscard]] bool Replace(const QByteArray& name);

    // Gives the file a name that does not exist yet; false, with errno set (EEXIST among others),
    // when it cannot.
    [[nodiscard]] bool LinkAs(const QByteArray& name);

private:
    TemporaryFile(int folder, FileDescriptor fd, QByteArray name);
    [[nodiscard]] bool LinkUnnamedAs(const QByteArray& name) const;

    int m_folder = -1;
    FileDescriptor m_fd;
    // Empty while the file has no name in the folder.
    QByteArray m_name;
};

// Removes the temporary files in folder that saves killed before their rename left behind:
// those of this program (by name), of this user, with no other link, and locked by no one.
void RemoveStaleTemporaryFiles(int folder);
