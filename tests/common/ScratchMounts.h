// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/mount.h>

// A file system of a given kind mounted on a scratch folder, for the saves that must hold on
// each: "ext4" and "exfat" on a loop device over an image file (exFAT through FUSE, as a flash
// card or USB stick is mounted), "bindfs" (FUSE over a folder, without unnamed files or hard
// links, as network folders are) and "tmpfs". Everything it made is taken down and removed by
// the destructor. Where it cannot be made, Path() is empty and SkipReason() says why.
class ScratchMount {
public:
    // sizeMiB is the size of the image or the tmpfs; bindfs takes the room of the disk below.
    ScratchMount(const QString& kind, int sizeMiB) { Mount(kind, sizeMiB); }
    ~ScratchMount()
    {
        if (m_mounted && ::umount2(Local(m_mountPoint).constData(), 0) != 0)
            ::umount2(Local(m_mountPoint).constData(), MNT_DETACH);
        if (!m_loopDevice.isEmpty())
            Run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loopDevice});
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    [[nodiscard]] const QString& Path() const { return m_path; }
    [[nodiscard]] const QString& SkipReason() const { return m_skipReason; }
    [[nodiscard]] QString FilePath(const QString& name) const { return QDir(m_path).filePath(name); }

private:
    void Mount(const QString& kind, int sizeMiB)
    {
        if (!m_scratch.isValid())
            return Fail(QStringLiteral("no scratch folder"));
        m_mountPoint = m_scratch.filePath(QStringLiteral("mounted"));
        QDir().mkpath(m_mountPoint);
        if (::geteuid() != 0)
            return Fail(QStringLiteral("mounting needs root"));
        if (kind == QLatin1String("tmpfs")) {
            if (::mount("tintwright-test", Local(m_mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        QStringLiteral("size=%1m").arg(sizeMiB).toLatin1().constData())
                != 0)
                return Fail(QStringLiteral("mount tmpfs failed: %1").arg(qt_error_string(errno)));
            m_mounted = true;
        } else if (kind == QLatin1String("bindfs")) {
            const QString below = m_scratch.filePath(QStringLiteral("below"));
            QDir().mkpath(below);
            if (!Run(QStringLiteral("bindfs"), {below, m_mountPoint}))
                return;
            m_mounted = true;
        } else {
            const QString image = m_scratch.filePath(QStringLiteral("image"));
            QFile file(image);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(sizeMiB) * 1024 * 1024))
                return Fail(QStringLiteral("cannot make the image file"));
            file.close();
            QString device;
            if (!Run(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &device))
                return;
            m_loopDevice = device.trimmed();
            const bool exfat = kind == QLatin1String("exfat");
            if (!Run(exfat ? QStringLiteral("mkfs.exfat") : QStringLiteral("mkfs.ext4"),
                     exfat ? QStringList{m_loopDevice} : QStringList{QStringLiteral("-q"), m_loopDevice}))
                return;
            if (exfat ? !Run(QStringLiteral("mount.exfat-fuse"), {m_loopDevice, m_mountPoint})
                      : !Run(QStringLiteral("mount"), {m_loopDevice, m_mountPoint}))
                return;
            m_mounted = true;
        }
        m_path = m_mountPoint;
    }

    // Runs a tool; false, with the reason noted, where it is missing or fails.
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr)
    {
        QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            found = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (found.isEmpty()) {
            Fail(program + QStringLiteral(" is not installed (scripts/setup installs it)"));
            return false;
        }
        QProcess process;
        process.start(found, arguments);
        const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (!ran)
            Fail(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
        return ran;
    }

    static QByteArray Local(const QString& path) { return QFile::encodeName(path); }
    void Fail(const QString& reason) { m_skipReason = QStringLiteral("cannot mount here: ") + reason; }

    QTemporaryDir m_scratch;
    QString m_mountPoint;
    QString m_loopDevice;
    QString m_path;
    QString m_skipReason;
    bool m_mounted = false;
};
