#pragma once
// A folder that nothing can be written into while the object lives: its write permission taken
// away and, for a user whom permissions do not stop (root), its immutable flag set as well. The
// files already in it stay as they are. locked() is false where neither works (a test skips then).
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twtest {

class LockedFolder {
public:
    explicit LockedFolder(const QString& path) : path_(QFile::encodeName(path))
    {
        ::chmod(path_.constData(), 0500);
        if (writable())
            immutable_ = setImmutable(true);
    }
    ~LockedFolder()
    {
        if (immutable_)
            setImmutable(false);
        ::chmod(path_.constData(), 0700);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool locked() const { return !writable(); }

private:
    bool writable() const { return ::access(path_.constData(), W_OK) == 0; }
    bool setImmutable(bool on) const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QByteArray path_;
    bool immutable_ = false;
};

}
