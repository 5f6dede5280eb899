// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NewFileFolder.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool staysInTheFolder(const QString& stem, const QString& name)
{
    return !stem.contains(QLatin1Char('/')) && !stem.contains(QChar(0)) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

// The file being written: its descriptor, and its name in the folder when it has one.
struct NewFileFolder::Temp
{
    int fd = -1;
    QByteArray name;
};

NewFileFolder::NewFileFolder(const QString& path, Temporary temporary) : path_(path), temporary_(temporary)
{
    folder_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        if (error == ENOENT)
            problem_ = QStringLiteral("The folder \"%1\" does not exist.").arg(path);
        else if (error == ENOTDIR)
            problem_ = QStringLiteral("\"%1\" is not a folder.").arg(path);
        else
            problem_ = QStringLiteral("Cannot open the folder \"%1\": %2.").arg(path, systemReason(error));
        return;
    }
    // Asked up front, so a folder that cannot take files is named before anything is made.
    if (::faccessat(folder_, ".", W_OK | X_OK, AT_EACCESS) != 0)
        problem_ = QStringLiteral("Cannot write into the folder \"%1\": %2.").arg(path, systemReason(errno));
}

NewFileFolder::~NewFileFolder()
{
    if (folder_ >= 0)
        ::close(folder_);
}

NewFileFolder::Result NewFileFolder::write(const QString& stem, const QString& extension, const QByteArray& bytes)
{
    const QString prefix = path_.endsWith(QLatin1Char('/')) ? path_ : path_ + QLatin1Char('/');
    const QString firstName = stem + extension;
    Result result{prefix + firstName, std::nullopt};
    if (problem_) {
        result.failure = *problem_;
        return result;
    }
    if (!staysInTheFolder(stem, firstName)) {
        result.failure = QStringLiteral("the name would put the file outside the folder");
        return result;
    }

    Temp temp;
    if (const std::optional<QString> failure = openTemporary(temp)) {
        result.failure = failure;
        return result;
    }
    const auto cleanUp = qScopeGuard([&] {
        ::close(temp.fd);
        if (!temp.name.isEmpty())
            ::unlinkat(folder_, temp.name.constData(), 0);
    });
    // Flushed to the disk before it has a name, as Save does: a name never stands for a file still on its way.
    if (!writeAll(temp.fd, bytes) || ::fdatasync(temp.fd) != 0) {
        result.failure = systemReason(errno);
        return result;
    }

    int number = nextNumber_.value(firstName, 1);
    for (;; ++number) {
        const QString name = number == 1 ? firstName : stem + QLatin1Char(' ') + QString::number(number) + extension;
        result.path = prefix + name;
        const int error = giveName(temp, QFile::encodeName(name));
        if (error == 0)
            break;
        if (error != EEXIST) {
            result.failure = systemReason(error);
            return result;
        }
    }
    nextNumber_.insert(firstName, number + 1);
    return result;
}

std::optional<QString> NewFileFolder::openTemporary(Temp& temp)
{
    if (temporary_ == Temporary::Unnamed) {
        temp.fd = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (temp.fd >= 0)
            return std::nullopt;
        // How kernels and file systems without unnamed files refuse one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return systemReason(errno);
        temporary_ = Temporary::Named;
    }
    for (;;) {
        temp.name = ".rollwright-" + QByteArray::number(qint64(::getpid())) + '-' +
                    QByteArray::number(++temporaryCount_) + ".tmp";
        temp.fd = ::openat(folder_, temp.name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (temp.fd >= 0)
            return std::nullopt;
        const int error = errno;
        // Not ours to remove.
        temp.name.clear();
        if (error != EEXIST)
            return systemReason(error);
    }
}

// Gives the written file its name unless that name is taken; returns 0 or the system's error number.
int NewFileFolder::giveName(Temp& temp, const QByteArray& name)
{
    if (temp.name.isEmpty()) {
        const QByteArray descriptorPath = "/proc/self/fd/" + QByteArray::number(temp.fd);
        if (::linkat(AT_FDCWD, descriptorPath.constData(), folder_, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        return errno;
    }
    if (renameWithoutReplacing_) {
        if (::renameat2(folder_, temp.name.constData(), folder_, name.constData(), RENAME_NOREPLACE) == 0) {
            temp.name.clear();
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        renameWithoutReplacing_ = false;
    }
    // A second name for the file, made only where none exists; the temporary one is removed afterwards.
    if (::linkat(folder_, temp.name.constData(), folder_, name.constData(), 0) == 0)
        return 0;
    return errno;
}
