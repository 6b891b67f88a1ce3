#include "context/HeldFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A held file carries an exclusive lock (flock) on its open file for the run: the kernel lets it go
// when the process ends, however it ends, so a file nobody locks is one an ended run left.

namespace {
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0)
            return false;
        done += written;
    }
    return true;
}

// Whether the path names, without following a link, the file open as fd.
bool pathNames(const QByteArray &name, int fd)
{
    struct stat open{};
    struct stat there{};
    return ::fstat(fd, &open) == 0 && ::lstat(name.constData(), &there) == 0 && open.st_dev == there.st_dev
           && open.st_ino == there.st_ino;
}
} // namespace

HeldFile::HeldFile(QString path, qintptr handle)
    : path_(std::move(path))
    , handle_(handle)
{
}

std::unique_ptr<HeldFile> HeldFile::write(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat there{};
    if (::lstat(name.constData(), &there) == 0 && !S_ISREG(there.st_mode))
        return nullptr;
    // Written in full under a new name (created exclusively, owner-only, locked from the start),
    // then renamed over the path: a rename replaces what is there, a link included, and never
    // follows it.
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !writeAll(fd, bytes)
        || ::rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(new HeldFile(path, fd));
}

HeldFile::~HeldFile()
{
    const QByteArray name = QFile::encodeName(path_);
    if (pathNames(name, int(handle_)))
        ::unlink(name.constData());
    ::close(int(handle_));
}

void removeUnlessHeld(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Neither a link nor a pipe is opened: nothing waits, nothing outside the folder is touched.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat open{};
    if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && pathNames(name, fd))
        ::unlink(name.constData());
    ::close(fd);
}
