// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>
#include <QList>

// A helper program is known only by a process descriptor (a pidfd), never by its number: a number
// can name another process once the helper has been reaped, a descriptor cannot. This relies on
// SIGCHLD not being ignored, which main sees to; were it ignored, the system would reap the helper
// itself, its exit status would be lost, and its number could pass on before the descriptor is had.

// Starts the program at path with arguments (its own name first), as a desktop launcher would: no
// input, only our output and error descriptors and no others, default signal handling, and no
// controlling terminal. Returns its process descriptor, which turns readable when it ends; none
// when it could not be started or could not be watched.
[[nodiscard]] FileDescriptor StartHelperProcess(const QByteArray& path, const QList<QByteArray>& arguments);

// Reaps the helper, waiting for it to end if it has not yet (at once when its descriptor has
// turned readable): whether it exited with status 0.
[[nodiscard]] bool ReapHelperProcess(const FileDescriptor& process);
