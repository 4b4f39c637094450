#pragma once
// A folder on a disk that is (nearly) full, for the files the program writes whole (tw::WholeFile):
// in that folder a file takes `room` bytes, then every write fails as a full disk's does, with the
// system's own "No space left on device". With no room at all the bytes go to /dev/full, the
// kernel's full disk. Files elsewhere are written as ever. The service fixture gives the disk its
// room back when a test ends (tw::WholeFile::setOpener({})).
//
//     twtest::FullFolder::Fill(folder);          // every write there fails
//     twtest::FullFolder::Fill(folder, 4096);    // the first 4 KB fit
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

namespace twtest::FullFolder {

// A file of a disk with `room` bytes left. As the kernel's write does, a write that does not fit
// takes what fits and says nothing; the next one fails with ENOSPC.
class FillingFile : public QFile {
public:
    FillingFile(const QString& path, qint64 room) : QFile(path), room_(room) {}

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 fits = std::min(len, room_ - taken_);
        if (fits <= 0 && len > 0) {
            setErrorString(QString::fromLocal8Bit(std::strerror(ENOSPC)));
            return -1;
        }
        const qint64 n = QFile::writeData(data, fits);
        if (n > 0)
            taken_ += n;
        return n;
    }

private:
    qint64 room_;
    qint64 taken_ = 0;
};

inline void Fill(const QString& folder, qint64 room = 0)
{
    const QString full = QDir(folder).absolutePath();
    tw::WholeFile::setOpener([full, room](const QString& path) -> std::unique_ptr<QFileDevice> {
        if (QFileInfo(path).absolutePath() == full && room <= 0) {
            auto device = std::make_unique<QFile>(QStringLiteral("/dev/full"));
            device->open(QIODevice::WriteOnly);
            return device;
        }
        std::unique_ptr<QFile> file = QFileInfo(path).absolutePath() == full ? std::make_unique<FillingFile>(path, room)
                                                                             : std::make_unique<QFile>(path);
        file->open(QIODevice::WriteOnly | QIODevice::NewOnly);
        return file;
    });
}

}
