// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "FileWork.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QWidget;

// File work never freezes the window: a save or open runs on a worker thread. The window's thread
// waits for it for half a second, as for any quick command; after that a modal FileWorkWindow
// shows text, the progress and Cancel while the window goes on painting, and nothing else can
// change the document meanwhile. Closing the window is refused until the work ends.
//
// Cancel gives control back at once, even while a system call never returns (a stalled network
// folder): the job is told through its FileWork and finishes by itself on its thread, leaving the
// file as it was, and whatever it returns then is dropped. Work on one path waits for the work
// still running there, a cancelled job too, so that a cancelled save never writes into the file
// after a later one.
//
// Runs job and says whether it finished; false when it was cancelled first. What the job raised
// is raised here.
[[nodiscard]] bool RunFileJob(QWidget* parent, const QByteArray& path, const QString& text,
                              std::function<void(FileWork&)> job);

// Whether a job is still running that nobody waits for any more: a cancelled one still held by a
// system call. The program must then end without tearing down what such a job may still use.
[[nodiscard]] bool FileJobsLeftRunning();

// Runs job(FileWork&) as RunFileJob does and hands back what it returned; nothing when cancelled.
template <typename Job>
[[nodiscard]] auto RunFileWork(QWidget* parent, const QByteArray& path, const QString& text, Job job)
    -> std::optional<std::invoke_result_t<Job&, FileWork&>>
{
    using Result = std::invoke_result_t<Job&, FileWork&>;
    auto result = std::make_shared<std::optional<Result>>();
    const bool finished = RunFileJob(parent, path, text, [job = std::move(job), result](FileWork& work) mutable {
        result->emplace(job(work));
    });
    if (!finished)
        return std::nullopt;
    return std::move(*result);
}
