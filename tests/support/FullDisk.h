#pragma once
// A disk that fills up: SQLite's file layer, wrapped, refuses every write with SQLITE_FULL (as a
// file system out of space does) while the disk is full; reads, locks and the shared-memory index
// work as before. Install it before the books are opened: connections opened earlier use the
// plain file layer.
//
//     FullDisk::Install();          // in SetUp, before the fixture opens the books
//     FullDisk::Fill(true);  ... a save fails ...  FullDisk::Fill(false);
namespace twtest::FullDisk {

// Makes the wrapped file layer the default one (once per process); the disk starts with room.
void Install();
// While full, every write to a file of the books fails.
void Fill(bool full);
// Writes refused since the disk last filled.
int RefusedWrites();

}
