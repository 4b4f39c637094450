#pragma once
// A program folder for one benchmark run: the template copied as the data file, filled through a
// raw handle, then opened as the program opens it.
#include "BuildPaths.h"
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
#include <time.h>

// The process's CPU time so far, every thread, in seconds: beside a wall time it tells a busy
// machine from a slower program.
inline double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct BenchFolder {
    QTemporaryDir dir;
    QString dataFile;
    sqlite3* db = nullptr;

    // Opens the fresh data file for filling, inside a transaction.
    BenchFolder()
    {
        QDir(dir.path()).mkpath("dbs");
        dataFile = dir.path() + "/dbs/tw_data.mdb";
        QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), dataFile);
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
    // Committee 1 "FRIENDS OF QUARVEL" and committee 2, of four-year cycles to the election of
    // 2022 (a quarter of 2025 is in the cycle that runs from 01/01/2023), committee 1's elections
    // of 2024 and 2026, and names 1..count: individuals of QV, every tenth an organisation.
    void committeesAndNames(int count)
    {
        exec("INSERT INTO comm_info (unique_id, Group_id, Comm_name, comm_type_code, comm_level_code, org_type_code, "
             "election_cycle_length, last_election_year, Date_effective) VALUES "
             "(1, 1, 'FRIENDS OF QUARVEL', 'CAN', 'S', 'C', 4, 2022, '2020-01-01'), "
             "(2, 2, 'ELSEWHERE', 'CAN', 'S', 'C', 4, 2022, '2020-01-01')");
        exec("INSERT INTO comm_election (Committee_id, election_type_code, election_date) VALUES "
             "(1, 'PR1', '2024-05-21'), (1, 'GEN', '2024-11-05'), (1, 'PR1', '2026-05-19')");
        exec(upTo(count) + "INSERT INTO name_info (unique_id, Group_id, is_org, org_name, first_name, last_name, "
                           "name_type_code, m_state, comm_level_code, reg_county_code, Date_effective) "
                           "SELECT i, i, i % 10 = 0, CASE WHEN i % 10 = 0 THEN 'CLUB ' || i END, 'FIRST' || i, 'LAST' || i, "
                           "CASE WHEN i % 10 = 0 THEN 'PAC' ELSE 'IND' END, 'QV', 'C', '001', '2000-01-01' FROM n");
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
