// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <sys/types.h>

// A helper program this process started and has not reaped yet. Its number names it, and no
// other process, for exactly that long, so it is only ever used to reap it, never to signal it.
// This relies on SIGCHLD not being ignored, which main sees to; were it ignored, the system would
// reap the helper itself, its exit status would be lost, and its number could pass on.
struct HelperProcess {
    // -1 when it could not be started.
    pid_t Pid = -1;
    // Its process descriptor (pidfd), which turns readable when it ends; none where the system
    // gave none (every descriptor in use), and then it can only be asked now and then.
    FileDescriptor Descriptor;

    [[nodiscard]] bool Started() const { return Pid > 0; }
};

// Starts the program at path with arguments (its own name first), as a desktop launcher would: no
// input, only our output and error descriptors and no others, default signal handling, and no
// controlling terminal.
[[nodiscard]] HelperProcess StartHelperProcess(const QByteArray& path, const QList<QByteArray>& arguments);

// Reaps the helper, waiting for it to end if it has not yet (at once when its descriptor has
// turned readable): whether it exited with status 0.
[[nodiscard]] bool ReapHelperProcess(const HelperProcess& process);

// Reaps the helper if it has ended, without waiting: nothing while it runs, else whether it
// exited with status 0.
[[nodiscard]] std::optional<bool> ReapHelperProcessIfEnded(const HelperProcess& process);
