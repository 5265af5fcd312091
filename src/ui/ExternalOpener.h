// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include "HelperProcess.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

class QSocketNotifier;

// Runs a helper program such as the desktop's URL opener without waiting for it, and tells once
// whether it worked: it ended with status 0, or it was still running when the grace period ran out
// (a browser that stays open). A helper that cannot be found or started, or that ends otherwise
// within the grace period, failed. The helper is never stopped: detached from our terminal by setsid,
// it outlives this program if it wants to; while this program runs, it is reaped when it ends.
// Not QProcess: its detached start tells nothing of how the helper ended, and its attached one
// kills the helper when the QProcess goes, where a browser must outlive this program.
class ExternalOpener final : public QObject {
    Q_OBJECT

public:
    // program is looked up on PATH and given the arguments as they are, without a shell. done is
    // called from the event loop, never from within Run.
    static void Run(const QString& program, const QStringList& arguments, std::chrono::milliseconds grace,
                    std::function<void(bool worked)> done);

    ~ExternalOpener() override;

private:
    ExternalOpener(std::function<void(bool worked)> done, QObject* parent);

    [[nodiscard]] bool Start(const QString& program, const QStringList& arguments);
    void Ended();
    void AskWhetherEnded();
    void Report(bool worked);

    std::function<void(bool worked)> m_done;
    HelperProcess m_process;
    QSocketNotifier* m_endNotifier = nullptr;
    // Asks now and then whether a helper the system gave no descriptor for has ended.
    QTimer m_endPoll;
    QTimer m_grace;
};
