#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {

namespace {
// An advisory lock on a file: the kernel drops it when the holder ends, however it ends.
struct Held {
    QString folder;
    int fd = -1;
};
Held& held()
{
    static Held h;
    return h;
}
}

bool SingleInstance::acquire(const QString& programFolder)
{
    QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(programFolder);
    Held& h = held();
    if (h.fd >= 0 && h.folder == canonical)
        return true;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray path = (dir + QStringLiteral("/tarnwick-") + QString::fromLatin1(hash) + QStringLiteral(".lock"))
                                .toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    release();
    h.folder = canonical;
    h.fd = fd;
    return true;
}

void SingleInstance::release()
{
    Held& h = held();
    if (h.fd >= 0)
        ::close(h.fd);
    h.fd = -1;
    h.folder.clear();
}

}
