// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Tintwright authors

#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// A network folder as users have one: a folder served by an OpenSSH server of the test's own on
// 127.0.0.1, with a key made for the test, mounted through sshfs. The served folder can lie on a
// tmpfs of a given size, as a nearly full server disk, and the mount can be taken down and made
// again, as after a network drop. Everything is taken down by the destructor. Where it cannot be
// made (no root, no FUSE, a tool missing), Path() is empty and SkipReason() says why.
class SshfsMount {
public:
    // serverMiB > 0 puts the served folder on a tmpfs of that size.
    explicit SshfsMount(int serverMiB = 0)
    {
        if (Prepare(serverMiB) && StartServer())
            Mount();
    }
    ~SshfsMount()
    {
        Unmount();
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
        if (m_tmpfs)
            ::umount2(Local(m_served).constData(), MNT_DETACH);
        if (m_placeholder)
            ::umount2(Local(m_scratch.filePath(QStringLiteral("placeholder"))).constData(), MNT_DETACH);
    }
    SshfsMount(const SshfsMount&) = delete;
    SshfsMount& operator=(const SshfsMount&) = delete;

    [[nodiscard]] const QString& Path() const { return m_path; }
    [[nodiscard]] const QString& SkipReason() const { return m_skipReason; }
    [[nodiscard]] QString FilePath(const QString& name) const { return QDir(m_path).filePath(name); }
    // The same file as the server sees it.
    [[nodiscard]] QString ServedPath(const QString& name) const { return QDir(m_served).filePath(name); }

    // Takes the mount down and makes it again at the same place; false, with the reason noted,
    // where that fails. The system hands a new mount the lowest free device number, which is the
    // old one unless another mount came meanwhile, as one does on a desktop; a tmpfs takes it here.
    bool Remount()
    {
        Unmount();
        const QString placeholder = m_scratch.filePath(QStringLiteral("placeholder"));
        QDir().mkpath(placeholder);
        if (!m_placeholder) {
            if (::mount("tintwright-test", Local(placeholder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
                return Fail(QStringLiteral("mount tmpfs failed: %1").arg(qt_error_string(errno)));
            m_placeholder = true;
        }
        return Mount();
    }

private:
    // sshd will not start without the folder it was built to lock its unprivileged part into,
    // which its service makes at boot and a root without one (CI's Debian root) lacks. It stays:
    // another test's server may be using it.
    static constexpr const char* PrivilegeFolder = "/run/sshd";

    bool Prepare(int serverMiB)
    {
        if (!m_scratch.isValid())
            return Fail(QStringLiteral("no scratch folder"));
        if (::geteuid() != 0)
            return Fail(QStringLiteral("mounting needs root"));
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return Fail(QStringLiteral("/dev/fuse is not available"));
        m_sshd = Find(QStringLiteral("sshd"));
        m_sshfs = Find(QStringLiteral("sshfs"));
        const QString keygen = Find(QStringLiteral("ssh-keygen"));
        if (m_sshd.isEmpty() || m_sshfs.isEmpty() || keygen.isEmpty() || Find(QStringLiteral("ssh")).isEmpty())
            return Fail(QStringLiteral("openssh-server, openssh-client or sshfs is not installed (scripts/setup installs them)"));
        m_served = m_scratch.filePath(QStringLiteral("served"));
        m_mountPoint = m_scratch.filePath(QStringLiteral("mounted"));
        QDir().mkpath(m_served);
        QDir().mkpath(m_mountPoint);
        if (serverMiB > 0) {
            if (::mount("tintwright-test", Local(m_served).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        QStringLiteral("size=%1m").arg(serverMiB).toLatin1().constData())
                != 0)
                return Fail(QStringLiteral("mount tmpfs failed: %1").arg(qt_error_string(errno)));
            m_tmpfs = true;
        }
        for (const QString& key : {QStringLiteral("host"), QStringLiteral("client")}) {
            if (!Run(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                              QString(), QStringLiteral("-f"), m_scratch.filePath(key)}))
                return false;
        }
        if (!QFile::copy(m_scratch.filePath(QStringLiteral("client.pub")), m_scratch.filePath(QStringLiteral("authorized"))))
            return Fail(QStringLiteral("cannot write the authorized key"));
        if (::mkdir(PrivilegeFolder, 0755) != 0 && errno != EEXIST)
            return Fail(QStringLiteral("cannot make %1: %2").arg(QLatin1String(PrivilegeFolder), qt_error_string(errno)));
        return true;
    }

    bool StartServer()
    {
        const int port = FreePort();
        if (port == 0)
            return Fail(QStringLiteral("no free port on 127.0.0.1"));
        m_port = QString::number(port);
        QFile config(m_scratch.filePath(QStringLiteral("sshd_config")));
        if (!config.open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("cannot write sshd_config"));
        config.write(QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nAuthorizedKeysFile %3\n"
                                    "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                                    "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nPidFile none\n"
                                    "Subsystem sftp internal-sftp\n")
                         .arg(m_port, m_scratch.filePath(QStringLiteral("host")),
                              m_scratch.filePath(QStringLiteral("authorized")))
                         .toLocal8Bit());
        config.close();
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(m_sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
        QElapsedTimer waited;
        waited.start();
        QByteArray said;
        while (!said.contains("Server listening") && waited.elapsed() < 20000 && m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(100);
            said += m_server.readAll();
        }
        if (!said.contains("Server listening"))
            return Fail(QStringLiteral("sshd did not start: %1").arg(QString::fromLocal8Bit(said).trimmed()));
        return true;
    }

    bool Mount()
    {
        if (!Run(m_sshfs, {QStringLiteral("-F"), QStringLiteral("/dev/null"), QStringLiteral("-p"), m_port, QStringLiteral("-o"),
                           QStringLiteral("IdentityFile=%1,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                          "BatchMode=yes,LogLevel=ERROR")
                               .arg(m_scratch.filePath(QStringLiteral("client"))),
                           QStringLiteral("127.0.0.1:") + m_served, m_mountPoint}))
            return false;
        m_mounted = true;
        m_path = m_mountPoint;
        return true;
    }

    void Unmount()
    {
        if (m_mounted && ::umount2(Local(m_mountPoint).constData(), 0) != 0)
            ::umount2(Local(m_mountPoint).constData(), MNT_DETACH);
        m_mounted = false;
        m_path.clear();
    }

    static int FreePort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (probe >= 0)
            ::close(probe);
        return bound ? ntohs(address.sin_port) : 0;
    }

    static QString Find(const QString& program)
    {
        const QString found = QStandardPaths::findExecutable(program);
        return found.isEmpty() ? QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    bool Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
        if (!ran)
            Fail(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
        return ran;
    }

    static QByteArray Local(const QString& path) { return QFile::encodeName(path); }
    bool Fail(const QString& reason)
    {
        m_skipReason = QStringLiteral("cannot mount a network folder here: ") + reason;
        return false;
    }

    QTemporaryDir m_scratch;
    QProcess m_server;
    QString m_sshd;
    QString m_sshfs;
    QString m_port;
    QString m_served;
    QString m_mountPoint;
    QString m_path;
    QString m_skipReason;
    bool m_tmpfs = false;
    bool m_mounted = false;
    bool m_placeholder = false;
};
