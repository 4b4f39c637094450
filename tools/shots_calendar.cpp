/*
 * Supplies the election list and election entry windows with a committee that has six elections.
 * When a scene is opened, its properties callback writes the rows, makes the committee the current
 * one and returns the keys the window opens with. For a new election, a second callback then fills
 * in the combo boxes as a user would, once the window has loaded.
 */
#include "ScreenshotWindows.h"

#include "CurrentCommittee.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QComboBox>

namespace tw::tools {

namespace {

// Executes one statement and returns the key of the newest inserted row on the connection. After
// an update that is still the key of an earlier insert, so callers use the result only after an
// insert.
long run(const QString& sql, const std::vector<Value>& params = {})
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// A candidate committee that takes part in the state elections of 2024 and 2026, a county primary
// and a municipal election of 2025, and an Other Election of its own.
long committeeWithElections()
{
    const long committee = run(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                              "tav_id, Date_effective) values ('C', 'CNC', 'S', 'FRIENDS OF ANN LEE', "
                                              "'CNC-000123-A-001', '2023-01-15')"));
    // Group_id repeats the row's own key, which exists only after the insert, hence the second
    // statement.
    run(QStringLiteral("update comm_info set Group_id = unique_id where unique_id = ?"), {Value(committee)});
    struct Row { const char* level; const char* county; const char* municipality; const char* type; const char* date;
                 const char* name; };
    // Keep just one row of level M: the "view" scene looks its election up by that level alone and
    // takes the first row found.
    const Row rows[] = {
        {"S", nullptr, nullptr, "PR1", "2024-03-05", "2024 PRIMARY ELECTION"},
        {"S", nullptr, nullptr, "GEN", "2024-11-05", "2024 GENERAL ELECTION"},
        {"C", "001", nullptr, "PR1", "2024-03-05", "2024 COUNTY PRIMARY ELECTION"},
        {"M", "003", "M002", "PR2", "2025-09-09", "2025 BRIDGEPORT MUNICIPAL PRIMARY"},
        {"S", nullptr, nullptr, "SPE", "2025-06-17", "SPECIAL SENATE ELECTION"},
        {"S", nullptr, nullptr, "PR1", "2026-03-03", "2026 PRIMARY ELECTION"},
    };
    for (const Row& r : rows) {
        // A null county or municipality is bound as an empty Value. The state rows have neither,
        // the county row has only a county, and the municipal row has both.
        const long id = run(QStringLiteral("insert into comm_election (Committee_id, comm_type_code, is_default, org_level_code, "
                                           "org_county_code, org_municipality_code, election_type_code, election_date, "
                                           "election_name, Date_entered, Date_effective, date_last_modified) "
                                           "values (?, 'CNC', 0, ?, ?, ?, ?, ?, ?, '2023-02-01', '2023-02-01', '2023-02-01')"),
                            {Value(committee), Value(r.level), r.county ? Value(r.county) : Value(),
                             r.municipality ? Value(r.municipality) : Value(), Value(r.type), Value(r.date), Value(r.name)});
        run(QStringLiteral("update comm_election set Group_id = unique_id where unique_id = ?"), {Value(id)});
    }
    // The committee row is already stored and the ID is set before GetCommitteeInfo is called. The
    // text given to CurrentCommittee::Set must stay the same as the tav_id inserted above.
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    modGlobal::gCommitteeInfo->setID(committee);
    modGlobal::gCommitteeInfo->GetCommitteeInfo();
    CurrentCommittee::Set(committee, QStringLiteral("CNC-000123-A-001"));
    return committee;
}

// Selects the entry whose text matches exactly, including case. A text that is not in the list
// gives index -1, which leaves the combo without a selection, and a window without the named combo
// is left as it is.
void choose(QWidget& w, const char* combo, const QString& text)
{
    if (auto* c = w.findChild<QComboBox*>(QString::fromLatin1(combo)))
        c->setCurrentIndex(c->findText(text));
}

}

void addCalendarScenes(Scenes& s)
{
    s[QStringLiteral("frmElectionList")].properties = [](const QString&) -> WindowProperties {
        return {{"Mode", 2},
                {"CommitteeID", qlonglong(committeeWithElections())},
                {"CommitteeType", "CNC"},
                {"IsSelectable", false},
                {"IsEditable", true}};
    };
    // The fourth argument "view" shows a stored municipal election; otherwise a new one is being
    // chosen: a municipal election of 2025.
    s[QStringLiteral("frmElectionInfo")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = committeeWithElections();
            // The stored election opens by its key in mode 3; the other path passes mode 1 and no
            // ElectionID.
            if (tab == u"view") {
                const long id = long(modGlobal::Query(QStringLiteral("select unique_id from comm_election where Committee_id = ? "
                                                                     "and org_level_code = 'M'"),
                                                      {Value(committee)})
                                         ->field(0)
                                         .toLong());
                return {{"Mode", 3}, {"CommitteeID", qlonglong(committee)}, {"CommitteeType", "CNC"}, {"ElectionID", qlonglong(id)}};
            }
            return {{"Mode", 1}, {"CommitteeID", qlonglong(committee)}, {"CommitteeType", "CNC"}};
        },
        [](QWidget& w, const QString& tab) {
            // The stored election brings its own values, which the choices below would overwrite.
            if (tab == u"view")
                return;
            // The choices go from the general to the particular. Each one can only pick an entry
            // its combo holds at that moment, so keep this order if an earlier choice fills a
            // later list.
            choose(w, "cboYear", QStringLiteral("2025"));
            choose(w, "cboType", QStringLiteral("MUNICIPAL"));
            choose(w, "cboCounty", QStringLiteral("BIRCH"));
            choose(w, "cboMunicipality", QStringLiteral("BRIDGEPORT"));
            choose(w, "cboElection", QStringLiteral("2025 SECOND PRIMARY (09/09/2025)"));
        }};
}

}
