#pragma once
// What makes a database file one of this program's books: the application identifier in its
// header, or, for books made before there was one, the program's version store.
#include <cstdint>

struct sqlite3;

namespace tw::db {

// 0x5461726E, "Tarn"; schema/00_mark.sql writes it into the template.
inline constexpr int32_t kBookApplicationId = 0x5461726E;

enum class BookOwner {
    Marked,     // carries the mark
    Unmarked,   // no mark, but the version store: a book made before the mark
    Foreign,    // another program's file
};

// Whose file the attached database `schema` is. Raises AppError when it cannot be read.
BookOwner OwnerOf(sqlite3* db, const char* schema = "main");

// The highest db_version of the version store of `schema`; 0 when it has none.
int64_t HighestVersion(sqlite3* db, const char* schema = "main");

}
