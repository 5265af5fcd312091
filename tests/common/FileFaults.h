// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Paths that name no document, and folders where a save must fail, made in a scratch folder. A
// maker returns the path, or an empty string when this machine cannot make that fault, and then
// SkipReason() says why. Locked folders are opened and mounts taken down again by the destructor.
class FileFaults {
public:
    explicit FileFaults(QString folder) : m_folder(std::move(folder)) {}
    ~FileFaults()
    {
        for (const QString& folder : m_locked)
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        for (auto mount = m_mounts.crbegin(); mount != m_mounts.crend(); ++mount)
            ::umount2(QFile::encodeName(*mount).constData(), MNT_DETACH);
    }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    [[nodiscard]] const QString& SkipReason() const { return m_skipReason; }

    // The things an open is asked for by name in the tests' tables.
    QString ForOpening(const QString& kind)
    {
        if (kind == QLatin1String("folder"))
            return Folder(QStringLiteral("a-folder.nes"));
        if (kind == QLatin1String("fifo"))
            return Fifo();
        if (kind == QLatin1String("device"))
            return QStringLiteral("/dev/zero");
        if (kind == QLatin1String("socket"))
            return Socket();
        if (kind == QLatin1String("loop"))
            return SymlinkLoop();
        if (kind == QLatin1String("huge"))
            return SparseFile(qint64{INT32_MAX} + 1);
        if (kind == QLatin1String("unreadable"))
            return Unreadable();
        qFatal("no such fault: %s", qPrintable(kind));
    }

    QString Folder(const QString& name)
    {
        const QString path = Path(name);
        QDir().mkpath(path);
        return path;
    }

    // A FIFO nobody writes to: opening it for reading waits for ever.
    QString Fifo()
    {
        const QString path = Path(QStringLiteral("pipe.nes"));
        return ::mkfifo(Local(path).constData(), 0600) == 0 ? path : Failed(QStringLiteral("mkfifo"));
    }

    // A character device like the system's null device, which only root may make.
    QString DeviceNode()
    {
        const QString path = Path(QStringLiteral("device.nes"));
        return ::mknod(Local(path).constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0
                   ? path
                   : Failed(QStringLiteral("mknod, which needs root (CAP_MKNOD),"));
    }

    QString Socket()
    {
        const QString path = Path(QStringLiteral("socket.nes"));
        const QByteArray local = Local(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(local.size()) >= sizeof address.sun_path)
            return Skip(QStringLiteral("the scratch folder's path is too long for a socket"));
        std::memcpy(address.sun_path, local.constData(), size_t(local.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? path : Failed(QStringLiteral("bind"));
    }

    QString SymlinkLoop()
    {
        const QString path = Path(QStringLiteral("loop.nes"));
        const QString other = Path(QStringLiteral("loop-back.nes"));
        return QFile::link(other, path) && QFile::link(path, other) ? path : Failed(QStringLiteral("symlink"));
    }

    // Sparse, so it takes no room on the disk.
    QString SparseFile(qint64 size)
    {
        const QString path = Path(QStringLiteral("sparse-%1.nes").arg(size));
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size) ? path : Failed(QStringLiteral("a sparse file"));
    }

    // A regular file that opens but fails at read(), which neither permission bits (root ignores
    // them) nor a folder (silent by design) can give: the link speed of the loopback interface,
    // which the kernel refuses to tell with EINVAL.
    QString Unreadable()
    {
        const QString path = QStringLiteral("/sys/class/net/lo/speed");
        const int fd = ::open(Local(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Failed(QStringLiteral("opening %1").arg(path));
        char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        ::close(fd);
        return got < 0 ? path : Skip(QStringLiteral("%1 reads without an error here").arg(path));
    }

    // A folder whose permission bits refuse new files; root needs PermissionOverrideDropped too.
    QString LockedFolder(const QString& name) { return Lock(Folder(name)); }

    QString Lock(const QString& folder)
    {
        if (::chmod(Local(folder).constData(), 0555) != 0)
            return Failed(QStringLiteral("chmod"));
        m_locked << folder;
        return folder;
    }

    // A tmpfs of its own, mounted on a new folder; "size=64k" makes a full disk easy to reach.
    QString SmallFileSystem(const QString& name, const char* options)
    {
        const QString path = Folder(name);
        const unsigned long flags = MS_NOSUID | MS_NODEV | MS_NOEXEC;
        if (::mount("tintwright-test", Local(path).constData(), "tmpfs", flags, options) != 0)
            return Failed(QStringLiteral("mounting a small file system, which needs root (CAP_SYS_ADMIN),"));
        m_mounts << path;
        return path;
    }

    bool MakeReadOnly(const QString& mountPoint)
    {
        return ::mount(nullptr, Local(mountPoint).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
    }

private:
    [[nodiscard]] QString Path(const QString& name) const { return QDir(m_folder).filePath(name); }
    [[nodiscard]] static QByteArray Local(const QString& path) { return QFile::encodeName(path); }

    QString Skip(const QString& reason)
    {
        m_skipReason = QStringLiteral("cannot make this fault here: ") + reason;
        return {};
    }

    QString Failed(const QString& what)
    {
        return Skip(QStringLiteral("%1 failed: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno))));
    }

    QString m_folder;
    QStringList m_locked;
    QStringList m_mounts;
    QString m_skipReason;
};
