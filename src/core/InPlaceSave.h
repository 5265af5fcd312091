// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "RomFile.h"

#include <QByteArray>
#include <QString>

// True when path names an existing regular file in a folder that refuses new files to this
// process: a save cannot go through a temporary file there, only over the file itself.
[[nodiscard]] bool OnlyWritableInPlace(const QString& path);

// Writes bytes over the file at path, which then holds exactly them. Room for all of them is
// claimed before the first byte changes, and the bytes overwritten are kept to be put back, so a
// full disk or a size limit still leaves the file as it was. Only a crash or a power cut in the
// middle of the write can leave it half new; the folder allows nothing safer.
[[nodiscard]] RomWriteResult WriteOverFile(const QString& path, const QByteArray& bytes);
