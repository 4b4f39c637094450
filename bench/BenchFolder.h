#pragma once
// A program folder for one benchmark run: the template copied as the data file, filled through a
// raw handle, then opened as the program opens it.
#include "ProgramPaths.h"
#include "SqliteConnection.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

struct BenchFolder {
    QTemporaryDir dir;
    QString dataFile;
    sqlite3* db = nullptr;

    // Opens the fresh data file for filling, inside a transaction.
    BenchFolder()
    {
        QDir(dir.path()).mkpath("dbs");
        dataFile = dir.path() + "/dbs/tw_data.mdb";
        QFile::copy(TW_TEMPLATE_DB, dataFile);
        QFile::setPermissions(dataFile, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3_open(dataFile.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
    void exec(const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    // Commits what was filled and opens the two global connections on it.
    void open()
    {
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
        tw::db::RegisterSqliteBackend();
        tw::ProgramPaths::overrideFolder(dir.path());
        modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true);
        modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false);
    }
};
