// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>

// What a file job running on another thread has done so far, and the user's wish to stop it.
// The job counts its bytes stage by stage (a save compares, then writes) and looks at Cancelled()
// between its system calls; the window reads the progress and may cancel at any moment.
class FileWork {
public:
    struct Progress {
        qint64 Done = 0;
        // Nothing known yet while it is 0.
        qint64 Total = 0;
    };

    void Cancel() { m_cancelled.store(true); }
    [[nodiscard]] bool Cancelled() const { return m_cancelled.load(); }

    // A stage of total bytes starts, none of them done.
    void Begin(qint64 total);
    void Advance(qint64 bytes);
    [[nodiscard]] Progress Now() const;

private:
    std::atomic<bool> m_cancelled = false;
    mutable std::mutex m_mutex;
    Progress m_progress;
};
