// Builds the empty template database from SQL scripts. Writes to a temporary file and renames it
// into place, so an interrupted build never leaves a half template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Runs all the statements in sql and stops at the first that fails, naming the step or script in
// the message. SQLite allocates the error text, so it is released with sqlite3_free.
static bool run(sqlite3* db, const std::string& sql, const char* what)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", what, err ? err : "error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tw_make_template OUT.mdb SCRIPT.sql...\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    // A leftover temporary file would be opened as an existing database, and its tables would
    // clash with the scripts.
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    // The journal mode can't change inside a transaction, so it comes before BEGIN. The
    // transaction stays open across all the scripts.
    bool ok = run(db, "PRAGMA journal_mode=DELETE; BEGIN;", "begin");
    for (int i = 2; ok && i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        ok = run(db, ss.str(), argv[i]);
    }
    // VACUUM can't run inside a transaction, so it follows COMMIT.
    ok = ok && run(db, "COMMIT; VACUUM;", "commit");
    // Closing rolls back an uncommitted transaction and releases the file before it is renamed.
    sqlite3_close(db);
    if (!ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
