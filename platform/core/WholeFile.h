#pragma once
// A file for the user, replaced whole or not at all. What is written goes to a temporary file
// beside it; commit() flushes that, syncs it to the disk and only then renames it over the file,
// so the file is always either the old one or the new one, never a part of either. A failure (a
// full disk, a refused write, a folder that cannot be written) removes the temporary file, leaves
// the old file as it was and keeps the system's reason. Dropped without commit(), the object
// removes its temporary file too; a process killed on the way leaves at most a hidden temporary
// file, never a damaged file under the name, and the next write of that name removes it (a writer
// holds a lock on its temporary file while it writes, so only a killed writer's file is taken).
//
//     tw::WholeFile file(path);
//     if (!file.open()) ... file.errorString() ...
//     file.write(bytes);                  // or paint onto file.device()
//     if (!file.commit()) ... file.errorString() ...
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;

namespace tw {

class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The file commit() replaces: the name given, or the file it links to.
    const QString& path() const { return path_; }
    // Makes the temporary file; false, with the reason, when it cannot be made.
    bool open();
    // Where the bytes go while the file is open. The first write that fails fails every later
    // one and commit(); its reason is kept.
    QIODevice* device() const;
    // Writes to device(); false once any write has failed.
    bool write(const QByteArray& bytes);
    // Nothing has failed so far.
    bool ok() const { return error_.isEmpty(); }
    // Flushes, syncs and renames the temporary file over the file. False, with the reason, when
    // that or any write before it failed; the temporary file is then gone and the file untouched.
    bool commit();
    // Drops what was written: the temporary file removed, the file untouched.
    void cancel();
    // Why the first failed step failed, in the system's words ("No space left on device").
    const QString& errorString() const { return error_; }

    // Opens the temporary file the bytes go to: created new and write-only. The program writes
    // plain files; tests put a disk that fills up in their place. An empty function: plain files.
    using Opener = std::function<std::unique_ptr<QFileDevice>(const QString& temporaryPath)>;
    static void setOpener(Opener opener);

private:
    class Sink;
    class Hold;
    bool fail(const QString& reason);
    void removeTemporary();

    QString path_;
    QString temporary_;
    std::unique_ptr<QFileDevice> file_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<Hold> hold_;
    QString error_;
};

}
