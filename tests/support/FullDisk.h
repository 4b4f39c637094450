#pragma once
// A disk that fills up: SQLite's file layer, wrapped, refuses every write with SQLITE_FULL (as a
// file system out of space does) while the disk is full; reads, locks and the shared-memory index
// work as before. Install it before the books are opened: connections opened earlier use the
// plain file layer.
//
//     class NameAddressOnAFullDisk : public twtest::FullDisk::On<NameAddress> {};
//     FullDisk::Fill(true);  ... a save fails ...  FullDisk::Fill(false);
namespace twtest::FullDisk {

// Makes the wrapped file layer the default one (once per process); the disk starts with room.
void Install();
// While full, every write to a file of the books fails.
void Fill(bool full);
// Writes refused since the disk last filled.
int RefusedWrites();

// A test fixture's books on this disk, with room again after each test.
template <class Fixture>
class On : public Fixture {
protected:
    void SetUp() override
    {
        Install();
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fill(false);
        Fixture::TearDown();
    }
};

}
