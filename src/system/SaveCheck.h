// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileOrigin.h"

#include <QByteArray>

// What a Save finds at the document's path, compared with where the path led when the document
// was opened or last saved: what the user is to be asked about before anything is written.
struct SaveCheck {
    enum class Outcome {
        // Nothing to ask: the file is as it was, or the save itself refuses what is there now
        // (a link that appeared, something other than a regular file, a folder that is gone).
        Unchanged,
        ChangedByAnotherProgram,
        NoLongerExists,
        // The path's folder is another one than it was, as after a network folder was mounted
        // again; FolderPath names it.
        OtherFolder,
    };
    Outcome Result = Outcome::Unchanged;
    // The path's folder part, as native bytes; empty for a name in the working folder.
    QByteArray FolderPath;
    // Where the path leads now, with the file found there: what the save may write over once the
    // user agreed. A file that no longer exists keeps the mode, owner and group it had.
    FileOrigin Found;
};

// Looks at path without changing anything. A plain function of its inputs and the file system,
// so it may run on any thread.
[[nodiscard]] SaveCheck CheckSaveTarget(const QByteArray& path, const FileOrigin& origin);
