#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

struct Held {
    QString key;   // the real path of the data file
    int fd = -1;
};
Held& held()
{
    static Held h;
    return h;
}

int openLockFile(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Readable by everyone who can reach the books, whatever this user's umask: another user's
        // start must be able to meet the lock.
        ::fchmod(fd, 0644);
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)   // another user's lock file: reading it is enough to take the lock
        fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Where the folder beside the books cannot take a lock file (a folder that cannot be written, one
// that does not exist): this user's runtime folder, still keyed on the real path. Start-up then
// refuses such books for what they are.
QString fallbackLockFile(const QString& real)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QByteArray hash = QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return dir + QStringLiteral("/tarnwick-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

}

QString SingleInstance::realPath(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    if (info.exists())
        return info.canonicalFilePath();
    // Follow a link to where the books would be (a drive that is not mounted, say).
    QString path = info.absoluteFilePath();
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink(); ++hops)
        path = QFileInfo(path).symLinkTarget();
    const QFileInfo target(path);
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(target.absolutePath()) : folder) + u'/' + target.fileName();
}

QString SingleInstance::lockFile(const QString& dataFile) { return realPath(dataFile) + QStringLiteral(".lock"); }

bool SingleInstance::acquire(const QString& dataFile)
{
    const QString real = realPath(dataFile);
    Held& h = held();
    if (h.fd >= 0 && h.key == real)
        return true;
    int fd = openLockFile(real + QStringLiteral(".lock"));
    if (fd < 0)
        fd = openLockFile(fallbackLockFile(real));
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    release();
    h.key = real;
    h.fd = fd;
    return true;
}

void SingleInstance::release()
{
    Held& h = held();
    if (h.fd >= 0)
        ::close(h.fd);
    h.fd = -1;
    h.key.clear();
}

}
