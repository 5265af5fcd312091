// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#include "ExternalOpener.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <utility>

void ExternalOpener::Run(const QString& program, const QStringList& arguments, std::chrono::milliseconds grace,
                         std::function<void(bool worked)> done)
{
    // The application owns it, so it outlives whoever asked and stays until the helper is reaped.
    auto* opener = new ExternalOpener(std::move(done), QCoreApplication::instance());
    if (!opener->Start(program, arguments)) {
        QTimer::singleShot(0, opener, [opener] {
            opener->Report(false);
            opener->deleteLater();
        });
        return;
    }
    opener->m_grace.start(grace);
}

ExternalOpener::ExternalOpener(std::function<void(bool worked)> done, QObject* parent)
    : QObject(parent), m_done(std::move(done))
{
    m_grace.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] {
        Report(true);
        // A browser left open may run for hours; it is asked about less often from here on.
        m_endPoll.setInterval(std::chrono::seconds(1));
    });
    connect(&m_endPoll, &QTimer::timeout, this, &ExternalOpener::AskWhetherEnded);
}

// A helper still running when the program ends is left to run; the system reaps it later. Its
// descriptor is no longer watched by the time it is closed.
ExternalOpener::~ExternalOpener()
{
    if (m_endNotifier)
        m_endNotifier->setEnabled(false);
}

bool ExternalOpener::Start(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    QList<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        encoded << argument.toLocal8Bit();
    m_process = StartHelperProcess(QFile::encodeName(path), encoded);
    if (!m_process.Started())
        return false;
    // Waiting for the helper must not block the window: its descriptor turns readable when it ends.
    if (m_process.Descriptor.IsOpen()) {
        m_endNotifier = new QSocketNotifier(m_process.Descriptor.get(), QSocketNotifier::Read, this);
        connect(m_endNotifier, &QSocketNotifier::activated, this, &ExternalOpener::Ended);
    } else {
        m_endPoll.start(std::chrono::milliseconds(100));
    }
    return true;
}

void ExternalOpener::AskWhetherEnded()
{
    const std::optional<bool> ended = ReapHelperProcessIfEnded(m_process);
    if (!ended)
        return;
    m_endPoll.stop();
    Report(*ended);
    deleteLater();
}

void ExternalOpener::Ended()
{
    m_endNotifier->setEnabled(false);
    Report(ReapHelperProcess(m_process));
    deleteLater();
}

void ExternalOpener::Report(bool worked)
{
    m_grace.stop();
    if (!m_done)
        return;
    const auto done = std::exchange(m_done, nullptr);
    done(worked);
}
