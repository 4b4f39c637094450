#pragma once
// A program folder for one benchmark run: the template copied as the data file, filled through a
// raw handle, then opened as the program opens it.
#include "CurrentCommittee.h"
#include "ProgramPaths.h"
#include "SqliteConnection.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <string>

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
    // Rows 1..n of a numbers table, for filling with one statement each: upTo(n) + "SELECT ... FROM n".
    static std::string upTo(int n)
    {
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) + ") ";
    }
    // After open(): the committee becomes the current one, as the main window's chooser makes it.
    static void chooseCommittee(long id)
    {
        auto ci = std::make_shared<clsCommitteeInfo>();
        ci->setID(id);
        ci->GetCommitteeInfo();
        modGlobal::gCommitteeInfo = ci;
        CurrentCommittee::Set(id, ci->Tav_ID());
    }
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
