#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

WholeFile::Opener& installedOpener()
{
    static WholeFile::Opener opener;
    return opener;
}

std::unique_ptr<QFileDevice> openPlain(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    // The pieces come gathered: the file's own buffer would only hide why a write failed.
    file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    return file;
}

QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Read-only as the file's own mark says, whoever runs the program: a program run as root may
// write anywhere, and should still leave a file marked read-only alone.
bool readOnly(const QFileInfo& f) { return !f.isWritable() || !f.permission(QFile::WriteOwner); }

QString randomPart()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString s;
    for (int i = 0; i < 8; ++i)
        s += QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return s;
}

// The temporary files of `name`: "." + name + "." + eight letters or digits + ".part".
QRegularExpression temporaryNamesOf(const QString& name)
{
    return QRegularExpression(QStringLiteral("^\\.") + QRegularExpression::escape(name)
                              + QStringLiteral("\\.[0-9a-z]{8}\\.part$"));
}

// A descriptor on the file at `path` itself (a link is not followed), or -1.
int openForLock(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES)
        fd = ::open(p.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    return fd;
}

// `fd` is the plain file that `path` names now.
bool stillNamed(int fd, const QString& path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A writer holds an exclusive lock on its temporary file until the file is renamed or removed;
// the kernel lets go of it when the writer's process ends, however it ends. So a temporary file
// of `target` that can be locked was left by a writer that was killed on the way: it is removed.
// One another writer holds, or one this user cannot open, is left alone.
void removeLeftTemporaries(const QFileInfo& target)
{
    const QDir folder = target.absoluteDir();
    const QRegularExpression ours = temporaryNamesOf(target.fileName());
    const QStringList found = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found) {
        if (!ours.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        const int fd = openForLock(path);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
            ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
}

}

// The lock that tells other writers this temporary file is in use (see removeLeftTemporaries).
class WholeFile::Hold {
public:
    ~Hold() { release(); }
    // Locks the file just made at `path`. False when another writer's clean-up took it meanwhile
    // (it is locked by that writer, or no longer there): the caller makes another.
    bool take(const QString& path)
    {
        release();
        fd_ = openForLock(path);
        if (fd_ < 0)
            return errno != ENOENT;   // cannot be opened again: it cannot be cleaned up by others either
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !stillNamed(fd_, path)) {
            release();
            return false;
        }
        return true;
    }
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

namespace {

// The rename itself on the disk as well; a folder that cannot be synced changes nothing.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}

// Gathers the writes and passes them on to the temporary file in large pieces, keeping the first
// that fails, so that a writer that does not look at what its writes return (the PDF writer) cannot
// lose a failure. A disk that fills up takes part of a piece without a word; the rest is written
// again, and that write says why it fails.
class WholeFile::Sink : public QIODevice {
public:
    Sink(QFileDevice& file, WholeFile& owner) : file_(file), owner_(owner) {}
    bool isSequential() const override { return true; }

    // What is gathered, written to the file.
    bool drain()
    {
        const bool written = put(pending_.constData(), pending_.size());
        pending_.clear();
        return written;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (!owner_.ok())
            return -1;
        if (pending_.size() + len > kPiece && !drain())
            return -1;
        if (len >= kPiece)
            return put(data, len) ? len : -1;
        pending_.append(data, len);
        return len;
    }

private:
    static constexpr qint64 kPiece = 1 << 16;

    bool put(const char* data, qint64 len)
    {
        for (qint64 done = 0; done < len;) {
            const qint64 n = file_.write(data + done, len - done);
            if (n <= 0)
                return owner_.fail(file_.errorString());
            done += n;
        }
        return true;
    }

    QFileDevice& file_;
    WholeFile& owner_;
    QByteArray pending_;
};

WholeFile::WholeFile(const QString& path) : path_(path)
{
    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo info(path);
    if (info.isSymLink())
        path_ = info.symLinkTarget();
}

WholeFile::~WholeFile() { cancel(); }

void WholeFile::setOpener(Opener opener) { installedOpener() = std::move(opener); }

bool WholeFile::fail(const QString& reason)
{
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
    return false;
}

bool WholeFile::open()
{
    cancel();
    error_.clear();
    const QFileInfo target(path_);
    if (path_.isEmpty() || target.fileName().isEmpty())
        return fail(QStringLiteral("The file has no name."));
    if (target.exists() && !target.isDir() && readOnly(target))
        return fail(QStringLiteral("The file is read-only."));
    const QDir folder = target.absoluteDir();
    removeLeftTemporaries(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate =
            folder.filePath(u'.' + target.fileName() + u'.' + randomPart() + QStringLiteral(".part"));
        if (QFileInfo::exists(candidate))
            continue;
        const Opener& opener = installedOpener();
        std::unique_ptr<QFileDevice> file = opener ? opener(candidate) : openPlain(candidate);
        if (!file || !file->isOpen())
            return fail(file ? file->errorString() : QString());
        auto hold = std::make_unique<Hold>();
        if (QFileInfo::exists(candidate) && !hold->take(candidate))
            continue;   // taken by another writer's clean-up before it was locked
        hold_ = std::move(hold);
        temporary_ = candidate;
        file_ = std::move(file);
        sink_ = std::make_unique<Sink>(*file_, *this);
        sink_->open(QIODevice::WriteOnly);
        return true;
    }
    return fail(QStringLiteral("No temporary file could be made beside it."));
}

QIODevice* WholeFile::device() const { return sink_.get(); }

bool WholeFile::write(const QByteArray& bytes)
{
    if (!sink_)
        return fail(QStringLiteral("The file is not open."));
    return sink_->write(bytes) == bytes.size() && ok();
}

bool WholeFile::commit()
{
    if (!file_) {
        fail(QStringLiteral("The file is not open."));
        return false;
    }
    // The last gathered bytes are written here: a full disk may show only now.
    if (ok())
        sink_->drain();
    if (ok() && !file_->flush())
        fail(file_->errorString());
    if (ok()) {
        const int fd = file_->handle();
        // A device that cannot be synced (EINVAL) has nothing to sync.
        if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL)
            fail(systemText(errno));
    }
    sink_->close();
    file_->close();
    if (ok() && file_->error() != QFileDevice::NoError)
        fail(file_->errorString());
    if (ok()) {
        const QFileInfo target(path_);
        if (target.exists())
            QFile::setPermissions(temporary_, target.permissions());
        if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
            fail(systemText(errno));
    }
    if (!ok()) {
        removeTemporary();
        return false;
    }
    syncFolder(QFileInfo(path_).absolutePath());
    sink_.reset();
    file_.reset();
    hold_.reset();
    temporary_.clear();
    return true;
}

void WholeFile::cancel()
{
    if (file_)
        removeTemporary();
}

void WholeFile::removeTemporary()
{
    if (sink_)
        sink_->close();
    if (file_)
        file_->close();
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    sink_.reset();
    file_.reset();
    hold_.reset();
    temporary_.clear();
}

}
