// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PrivateMounts.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool writeProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

} // namespace

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString enterPrivateMountNamespace()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare(CLONE_NEWNS): ") + systemReason(errno);
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("not root, and unshare(CLONE_NEWUSER | CLONE_NEWNS): ") + systemReason(errno);
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("cannot map the user into the new user namespace: ") + systemReason(errno);
    }
    // Keep this namespace's mounts from propagating back to the rest of the system.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make / private: ") + systemReason(errno);
    return {};
}

bool fillUp(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler.bin"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 100000; ++i) {
        if (filler.write(block) != block.size())
            return filler.error() != QFileDevice::NoError;
    }
    return false;
}

TmpfsMount::~TmpfsMount()
{
    if (!mountedAt.isEmpty())
        umount2(QFile::encodeName(mountedAt).constData(), MNT_DETACH);
}

bool TmpfsMount::mountAt(const QString& folder, int kibibytes)
{
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return false;
    mountedAt = folder;
    return true;
}

bool TmpfsMount::makeReadOnly()
{
    return mount(nullptr, QFile::encodeName(mountedAt).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
