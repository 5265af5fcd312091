// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "FileWorkRunner.h"

#include "FileWorkWindow.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr std::chrono::milliseconds WindowAfter(500);

enum WaitEnd { Finished = 1, CancelPressed };

std::atomic<int> UnendedJobs = 0;

// One job, shared by the window's thread and the worker; the worker may outlive the wait.
struct Task {
    std::function<void(FileWork&)> Job;
    FileWork Work;
    // The job still running on the same path, which must end first.
    std::shared_ptr<Task> Before;
    std::mutex Mutex;
    std::condition_variable EndedChanged;
    bool Ended = false;
    // What the job raised, raised again on the window's thread, where the error box is shown.
    std::exception_ptr Error;
    // The loop the window's thread waits in, told when the job ends; null once nobody waits.
    QEventLoop* Waiter = nullptr;

    void WaitUntilEnded()
    {
        std::unique_lock lock(Mutex);
        EndedChanged.wait(lock, [this] { return Ended; });
    }

    [[nodiscard]] bool EndsWithin(std::chrono::milliseconds time)
    {
        std::unique_lock lock(Mutex);
        return EndedChanged.wait_for(lock, time, [this] { return Ended; });
    }

    void Run()
    {
        if (Before)
            Before->WaitUntilEnded();
        Before.reset();
        if (!Work.Cancelled()) {
            try {
                Job(Work);
            } catch (...) {
                Error = std::current_exception();
            }
        }
        // What the job held, the document's bytes among them, is let go before the window goes
        // on, so that the next edit need not copy them.
        Job = nullptr;
        const std::lock_guard lock(Mutex);
        Ended = true;
        --UnendedJobs;
        EndedChanged.notify_all();
        if (QEventLoop* waiter = Waiter)
            QMetaObject::invokeMethod(waiter, [waiter] { waiter->exit(Finished); }, Qt::QueuedConnection);
    }

    void SetWaiter(QEventLoop* waiter)
    {
        const std::lock_guard lock(Mutex);
        Waiter = waiter;
    }

    [[nodiscard]] bool HasEnded()
    {
        const std::lock_guard lock(Mutex);
        return Ended;
    }

    // Cancels the job unless it has ended; false when it had, untouched by the cancel.
    bool CancelUnlessEnded()
    {
        const std::lock_guard lock(Mutex);
        if (!Ended)
            Work.Cancel();
        return !Ended;
    }
};

// The last job started on each path, only ever touched on the window's thread. Relative paths are
// taken from the working folder, so a file named on the command line and chosen in a dialog meet.
std::map<QByteArray, std::weak_ptr<Task>>& LastTasks()
{
    static std::map<QByteArray, std::weak_ptr<Task>> tasks;
    return tasks;
}

QByteArray AbsolutePath(const QByteArray& path)
{
    return path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
}

std::shared_ptr<Task> StartTask(const QByteArray& path, std::function<void(FileWork&)> job)
{
    auto& last = LastTasks();
    std::erase_if(last, [](const auto& entry) { return entry.second.expired(); });
    auto task = std::make_shared<Task>();
    task->Job = std::move(job);
    std::weak_ptr<Task>& slot = last[AbsolutePath(path)];
    if (std::shared_ptr<Task> before = slot.lock(); before && !before->HasEnded())
        task->Before = std::move(before);
    slot = task;
    ++UnendedJobs;
    // Never joined: a job held by a system call that does not return must not hold the program.
    std::thread([task] { task->Run(); }).detach();
    return task;
}

// Refuses to close the window while its file work runs.
class CloseRefusal final : public QObject {
public:
    explicit CloseRefusal(QWidget* window) : m_window(window)
    {
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~CloseRefusal() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    CloseRefusal(const CloseRefusal&) = delete;
    CloseRefusal& operator=(const CloseRefusal&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

bool FileJobsLeftRunning()
{
    return UnendedJobs.load() > 0;
}

bool RunFileJob(QWidget* parent, const QByteArray& path, const QString& text, std::function<void(FileWork&)> job)
{
    const std::shared_ptr<Task> task = StartTask(path, std::move(job));
    // A job done within the moment is waited for as any command is, with the events left for
    // later, so that the window goes on as if nothing had run off its thread.
    int end = Finished;
    if (!task->EndsWithin(WindowAfter)) {
        const CloseRefusal refusal(parent ? parent->window() : nullptr);
        QEventLoop loop;
        task->SetWaiter(&loop);
        if (!task->HasEnded()) {
            FileWorkWindow window(parent, text, task->Work);
            QObject::connect(&window, &QDialog::rejected, &loop, [&loop] { loop.exit(CancelPressed); });
            window.show();
            end = loop.exec();
        }
        task->SetWaiter(nullptr);
    }
    // A job that ended just as Cancel was pressed has done its work, and says how it went.
    if (end != Finished && task->CancelUnlessEnded())
        return false;
    if (task->Error)
        std::rethrow_exception(task->Error);
    return true;
}
