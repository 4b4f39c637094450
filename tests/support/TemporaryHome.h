#pragma once
// The user's home folder moved to an empty temporary one while the object lives, so what the
// program proposes or writes there (QDir::homePath() follows $HOME) stays inside the test.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace twtest {

class TemporaryHome {
public:
    TemporaryHome() : old_(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(dir_.path())); }
    ~TemporaryHome() { qputenv("HOME", old_); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

}
