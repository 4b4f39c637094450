/*
 * Registers a SQLite file layer that passes its calls to the platform's own and, while a flag is
 * set, answers writes with SQLITE_FULL instead. Each open file is a small header followed in the
 * same memory by the real layer's file, and every method steps from one to the other before
 * forwarding. Install must run before a connection is opened; after that Fill switches the refusal
 * on and off for files already open.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace twtest::FullDisk {

namespace {

std::atomic<bool> gFull{false};
std::atomic<int> gRefused{0};
sqlite3_vfs* gReal = nullptr;
// SQLite keeps pointers to this and to gMethods, so both must outlive every connection.
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// Our file: its header, followed by the real layer's file.
struct File {
    // Has to stay first: SQLite hands back a pointer to this member, and of() casts it to the
    // whole File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), buf, n, at); }
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    if (gFull) {
        // Refused before the real layer is reached, so the file keeps its bytes.
        ++gRefused;
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return real(f)->pMethods->xFetch(real(f), at, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = of(f);
    // SQLite closes a file whose pMethods is set even after a failed open, so it must start out
    // null.
    std::memset(&file->base, 0, sizeof(file->base));
    const int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
    // A file the real layer could not open has no methods to close it with.
    if (file->real()->pMethods)
        file->base.pMethods = &gMethods;
    return rc;
}

}

void Install()
{
    // A second run would find our own layer as the default and make it forward to itself without
    // end.
    if (gReal)
        return;
    gReal = sqlite3_vfs_find(nullptr);
    // Entries not replaced below, such as deleting a file, stay the real layer's functions.
    gVfs = *gReal;
    gVfs.zName = "tw_full_disk";
    // SQLite allocates this many bytes per file: with an 8-byte header and a real file of 120, it
    // reserves 128.
    gVfs.szOsFile = int(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = xOpen;
    gMethods = sqlite3_io_methods{3,         xClose,   xRead,     xWrite,      xTruncate,
                                  xSync,     xFileSize, xLock,    xUnlock,     xCheckReservedLock,
                                  xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                  xShmBarrier, xShmUnmap, xFetch, xUnfetch};
    sqlite3_vfs_register(&gVfs, 1);
}

void Fill(bool full)
{
    // Only the change from room to full restarts the count, so it can still be read after
    // Fill(false).
    if (full && !gFull)
        gRefused = 0;
    gFull = full;
}

int RefusedWrites() { return gRefused; }

}
