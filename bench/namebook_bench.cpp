// The name book's windows over a book of 50,000 names: opening the name/address window on a stored
// name and on a new one, and name-list searches.
#include "MessageService.h"
#include "BenchFolder.h"
#include "ProgramPaths.h"
#include "frmNameAddress.h"
#include "frmNameList.h"
#include "modGlobal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace {

// Times the name/address window and the name list against one generated database that all the
// benchmarks here share. books() builds it on its first call, which each benchmark makes before
// its timing loop, and that also sets the message service and the upper-case flag for the whole
// process. The address benchmarks build, show and destroy a window in every pass, while the list
// benchmarks go through search(), which opens one window and times only the repeated Display
// click. main creates the QApplication first, because the windows need it.
constexpr int kNames = 50000;

// Two letters for each name's start: a search on two letters finds about one name in 676.
std::string start(int i) { return {char('A' + i % 26), char('A' + (i / 26) % 26)}; }

struct Books : BenchFolder {
    long storedName = 0;
    Books()
    {
        sqlite3_exec(db, "INSERT INTO comm_info (unique_id, comm_type_code, Date_effective) VALUES (1, 'PAC', '2020-01-01')",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO comm_info (unique_id, comm_type_code, Date_effective) VALUES (2, 'CNC', '2020-01-01')",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // ?1 fills both unique_id and Group_id, so every name forms a group of its own.
        sqlite3_prepare_v2(db,
                           "INSERT INTO name_info (unique_id, Group_id, name_type_code, is_org, org_name, First_name,"
                           " Last_name, m_is_us, m_address1, m_city, m_state, m_zip, m_county_code, h_area_code,"
                           " h_phone_number, phone_reported, Date_entered, Date_effective, date_last_modified)"
                           " VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, 1, ?7, 'SPRINGFIELD', 'QV', '12345', '003', '555',"
                           " '1234567', 'W', '2024-01-02 10:11:12', '2024-01-02 10:11:12', '2024-01-02 10:11:12')",
                           -1, &st, nullptr);
        sqlite3_stmt* xs = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO x_comm_name (Committee_id, Name_ID, Date_entered) VALUES (?, ?, '2024-01-02')",
                           -1, &xs, nullptr);
        for (int i = 1; i <= kNames; ++i) {
            const bool org = i % 5 == 0;
            const std::string n = start(i) + "NAME " + std::to_string(i);
            const std::string street = std::to_string(i) + " ELM ST";
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, org ? "ORG" : "IND", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 3, org ? 1 : 0);
            // sqlite3_reset keeps the old bindings, so both branches must set parameters 4 to 6.
            // Without the nulls, a person following an organisation would also carry its org_name.
            if (org) {
                sqlite3_bind_text(st, 4, n.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_null(st, 5);
                sqlite3_bind_null(st, 6);
            } else {
                sqlite3_bind_null(st, 4);
                sqlite3_bind_text(st, 5, "JOHN", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 6, n.c_str(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_text(st, 7, street.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
            // Every name is noted by one of the two committees, one in three by both.
            for (int c : {1, 2}) {
                // Even names go to committee 1, odd ones to committee 2, and multiples of 3 to
                // both: name 4 gets one row, name 9 two. Committee 1 ends with 25,000 even names
                // plus 8,333 odd multiples of 3, or 33,333.
                if ((c == 1 && i % 2 == 0) || (c == 2 && i % 2 == 1) || i % 3 == 0) {
                    sqlite3_bind_int(xs, 1, c);
                    sqlite3_bind_int(xs, 2, i);
                    sqlite3_step(xs);
                    sqlite3_reset(xs);
                }
            }
        }
        sqlite3_finalize(st);
        sqlite3_finalize(xs);
        exec("COMMIT");
        // ANALYZE records statistics on the tables as they stand, for SQLite's query planner, so
        // it has to follow the inserts.
        exec("ANALYZE");
        exec("BEGIN");
        // 25001 % 5 is 1, so this row has a Last_name, which the stored-name benchmark checks; an
        // organisation's is null. Being odd and no multiple of 3, it is linked to committee 2
        // alone.
        storedName = kNames / 2 + 1;   // a person
        tw::ui::setMessageService(std::make_unique<tw::ui::ScriptedMessageService>());
        modGlobal::gUpperCaseInput = true;
        open();
    }
};

Books& books()
{
    static Books b;
    return b;
}

void BM_NameAddressOpensOnAStoredName(benchmark::State& state)
{
    Books& b = books();
    for (auto _ : state) {
        frmNameAddress w;
        w.setMode(WindowMode::Edit);
        w.setShowAdd(false);
        w.setName_ID(b.storedName);
        w.setOrgID(1);
        w.setOrgType("PAC");
        w.Load();
        w.show();
        // show() leaves the painting to the event loop, so handling the events here brings it into
        // the measured time.
        QCoreApplication::processEvents();
        // An empty last name is reported as an error, so a window that did not fill cannot pass
        // for a quick one.
        if (w.findChild<QLineEdit*>("txtLastName")->text().isEmpty())
            state.SkipWithError("the name was not shown");
    }
}
BENCHMARK(BM_NameAddressOpensOnAStoredName)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_NameAddressOpensOnANewName(benchmark::State& state)
{
    // Called for its effect alone: the database and the process-wide settings must exist before
    // the window is made.
    books();
    for (auto _ : state) {
        frmNameAddress w;
        w.setMode(WindowMode::Add);
        w.setShowAdd(false);
        w.setNameType("IND");
        w.setOrgID(1);
        w.setOrgType("PAC");
        w.Load();
        w.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NameAddressOpensOnANewName)->Unit(benchmark::kMillisecond)->Iterations(20);

// One search in an open list: the text, "Show All", then Display.
void search(benchmark::State& state, const QString& text, bool showAll, int expectAtLeast)
{
    books();
    frmNameList w;
    w.setMode(WindowMode::Add);
    w.setOrgID(1);
    w.setOrgType("PAC");
    w.Load();
    w.show();
    QCoreApplication::processEvents();
    w.findChild<QLineEdit*>("txtName")->setText(text);
    w.findChild<QCheckBox*>("chkIncludeAll")->setChecked(showAll);
    // Fetched once for all passes, so it stays right only while the view keeps this same model.
    const QAbstractItemModel* list = w.findChild<QTreeView*>("lvNameList")->model();
    for (auto _ : state) {
        w.findChild<QPushButton*>("cmdDisplay")->click();
        QCoreApplication::processEvents();
        if (list->rowCount() < expectAtLeast)
            state.SkipWithError("too few names listed");
    }
    state.counters["listed"] = list->rowCount();
}

// "SM" needs i % 26 = 18 and (i / 26) % 26 = 12, so i = 330, 1006 and so on in steps of 676: 74
// names, above the floor of 50.
void BM_NameListSearchesTheWholeBookByPrefix(benchmark::State& state) { search(state, "SM", true, 50); }
BENCHMARK(BM_NameListSearchesTheWholeBookByPrefix)->Unit(benchmark::kMillisecond)->Iterations(20);

// 330 and 676 are both even, so all 74 "SM" names belong to committee 1 too.
void BM_NameListSearchesTheCommitteeByPrefix(benchmark::State& state) { search(state, "SM", false, 20); }
BENCHMARK(BM_NameListSearchesTheCommitteeByPrefix)->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor of 30,000 sits below committee 1's 33,333 names.
void BM_NameListListsTheCommitteesNames(benchmark::State& state) { search(state, "", false, 30000); }
BENCHMARK(BM_NameListListsTheCommitteesNames)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    // The platform is picked when QApplication is constructed, so this must come first; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the QApplication still exists and before the static Books is destroyed, which
    // happens after main returns.
    modGlobal::ReleaseGlobals();
    return 0;
}
