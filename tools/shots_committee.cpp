/*
 * Supplies the committee windows with one richly filled sample committee. sampleCommittee writes
 * the committee row first and then the officers, account and public finance row that point to it,
 * with run and name returning the keys that link them. The properties callbacks call it when their
 * window is opened and use firstRow to find the row to edit. Only the ID window needs no stored
 * rows.
 */
#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "modGlobal.h"

#include <QTabWidget>

namespace tw::tools {

namespace {

// A sample row written (a failure ends the tool with its message); its key.
long run(const QString& sql, const std::vector<Value>& params = {})
{
    // The key is asked for straight after the statement, because any later insert on the
    // connection would replace it.
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// Writes one entry of name_info and returns its key. An empty org makes it a person: the treasurer
// passes {} and TOM TELLER and gets is_org false, while the bank passes its name as org and {} for
// both personal names.
long name(const QString& org, const QString& first, const QString& last, const QString& address, const QString& city)
{
    const long id = run(QStringLiteral("insert into name_info (Date_effective, is_org, org_name, first_name, last_name, "
                                       "m_address1, m_city, m_state, m_zip) values ('2000-01-01', ?, ?, ?, ?, ?, ?, 'TW', '12345')"),
                        {Value(!org.isEmpty()), Value(org), Value(first), Value(last), Value(address), Value(city)});
    // The row refers to itself by a key that is known only once it has been inserted.
    run(QStringLiteral("update name_info set Group_id = unique_id where unique_id = ?"), {Value(id)});
    return id;
}

// A committee of the type the tab belongs to, with a treasurer, an account, a candidate and an organisation.
long sampleCommittee(const QString& type)
{
    // Only the type code varies. The row carries values for all the types at once, such as the PAC
    // category, party level, event and referendum columns, so whichever tab is shown has something
    // to display. The nested name call finishes before this insert starts, so the key run returns
    // is the committee's and not the name's.
    const long committee = run(
        QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, comm_level_desc, Name_ID, tav_id, "
                       "old_stavid, acronym, election_cycle_length, last_election_year, org_date, is_public_finance, "
                       "pac_type_code, pac_category_code, pac_type_desc, member_definition, party_code, party_level_code, "
                       "party_group_code, event_name, event_location, ref_name, ref_date, support_ref, Date_entered, "
                       "Date_effective, date_last_modified) values ('C', ?, 'S', 'STATE', ?, 'CNC-000123-A-001', '7001234', "
                       "'FOA', 4, 2024, '2023-01-15', 1, 'PE', 'BUS', 'TRADE ASSOCIATION', 'DUES-PAYING MEMBERS', 'DEM', "
                       "'STA', 'EXE', 'SPRING GALA', 'RIVERSIDE HALL', 'PARK LEVY', '2026-11-03', 1, '2023-01-15', "
                       "'2023-01-15', '2023-01-15')"),
        {Value(type), Value(name(QStringLiteral("FRIENDS OF ANN LEE"), {}, {}, QStringLiteral("12 ELM ST"),
                                 QStringLiteral("ALDER")))});
    run(QStringLiteral("update comm_info set Group_id = unique_id where unique_id = ?"), {Value(committee)});
    // People, bank and union are stored before the rows below, which need their keys as name_id.
    const long treasurer = name({}, QStringLiteral("TOM"), QStringLiteral("TELLER"), QStringLiteral("4 OAK AVE"), QStringLiteral("BIRCH"));
    const long candidate = name({}, QStringLiteral("ANN"), QStringLiteral("LEE"), QStringLiteral("9 PINE RD"), QStringLiteral("CEDAR"));
    const long bank = name(QStringLiteral("FIRST BANK OF ALDER"), {}, {}, QStringLiteral("1 MAIN ST"), QStringLiteral("ALDER"));
    const long union_ = name(QStringLiteral("BUILDERS UNION LOCAL 7"), {}, {}, QStringLiteral("7 MILL ST"), QStringLiteral("ELM"));
    run(QStringLiteral("insert into comm_officer (committee_id, name_code, name_id, begin_date, date_entered, date_effective) "
                       "values (?, 'TRS', ?, '2023-01-15', '2023-01-15', '2023-01-15')"),
        {Value(committee), Value(treasurer)});
    // Treasurer, candidate and organisation share the table comm_officer and are told apart by
    // name_code. The scenes look up 'TRS' and 'CND', so a second row with either code would make
    // their lookup ambiguous.
    run(QStringLiteral("insert into comm_officer (committee_id, name_code, name_id, cand_id, office_desc, district_desc, "
                       "party_code, share, date_entered, date_effective) values (?, 'CND', ?, 'C00123', 'STATE SENATE', "
                       "'DISTRICT 4', 'DEM', 50, '2023-01-15', '2023-01-15')"),
        {Value(committee), Value(candidate)});
    run(QStringLiteral("insert into comm_officer (committee_id, name_code, name_id, is_parent_entity, relationship, "
                       "date_entered, date_effective) values (?, 'ORG', ?, 1, 'PARENT ENTITY', '2023-01-15', '2023-01-15')"),
        {Value(committee), Value(union_)});
    // The bank is linked as an ordinary name, so the account row itself holds no bank name.
    run(QStringLiteral("insert into comm_account (committee_id, name_id, account_code, account_type, account_type_code, "
                       "account_number, open_date, date_entered, date_effective) values (?, ?, 'CHK1', 'CHECKING', 'CHK', "
                       "'000123456', '2023-01-20', '2023-01-20', '2023-01-20')"),
        {Value(committee), Value(bank)});
    run(QStringLiteral("insert into comm_public_finance (committee_id, office_code, seat_name, election_year, intent_date, "
                       "certified_date) values (?, 'AUD', '', '2026', '2025-12-01', '2026-02-15')"),
        {Value(committee)});
    return committee;
}

// The query must have a single placeholder, for the committee. It returns the key from the first
// row, or 0 if there is none. There is no ordering, which is enough because a fresh sample
// committee has one row for each lookup used here.
long firstRow(const QString& sql, long committee)
{
    const db::RecordsetPtr rs = modGlobal::Query(sql, {Value(committee)});
    return rs->eof() ? 0 : long(rs->field(0).toLong());
}

}

void addCommitteeScenes(Scenes& s)
{
    // The fourth argument picks the tab; the committee's type is the one that shows it.
    s[QStringLiteral("frmCommitteeInfo")] = {
        [](const QString& tab) -> WindowProperties {
            // A missing or non-numeric argument both give tab 0.
            const int t = tab.isEmpty() ? 0 : tab.toInt();
            // Indexed by tab, with eleven entries for tabs 0 to 10. Tab 7 gives JNT and tab 8
            // gives REF; a number outside the range, such as 12, falls back to entry 0, CNC. A tab
            // added to the window needs an entry here and a higher upper bound below.
            static const char* types[] = {"CNC", "CNC", "CNC", "CNC", "CNC", "PAC", "PTY", "JNT", "REF", "CNC", "CNC"};
            return {{"Mode", 2},
                    {"OrgType", "C"},
                    {"OrgID", qlonglong(sampleCommittee(QString::fromUtf8(types[t >= 0 && t <= 10 ? t : 0])))},
                    {"EffectiveChangeDate", "06/15/2026"}};
        },
        [](QWidget& w, const QString& tab) {
            // This runs before screenshotMain selects the tab by its index, so the page is already
            // visible by then.
            if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSTabComm")); tabs && tab.toInt() == 9)
                tabs->setTabVisible(9, true);   // never shown to the user; rendered for completeness
        }};
    s[QStringLiteral("frmTavID")].properties = [](const QString&) -> WindowProperties {
        // The same two numbers that sampleCommittee stores, passed directly because this window
        // gets no committee key.
        return {{"Tav_ID", "CNC-000123-A-001"}, {"Tav_ID_Pre_4", "7001234"}};
    };
    s[QStringLiteral("frmOfficer")].properties = [](const QString&) -> WindowProperties {
        // Kept in a variable because two properties need it: a second call would write another
        // committee, and the officer would not belong to the one passed as OrgID.
        const long committee = sampleCommittee(QStringLiteral("CNC"));
        return {{"Mode", 2},
                {"OrgID", qlonglong(committee)},
                {"OfficerID",
                 qlonglong(firstRow(QStringLiteral("select unique_id from comm_officer where committee_id = ? and name_code = 'TRS'"),
                                    committee))},
                {"CommitteeType", "CNC"}};
    };
    s[QStringLiteral("frmCandidate")].properties = [](const QString&) -> WindowProperties {
        // A joint committee, to agree with the IsJoint property below.
        const long committee = sampleCommittee(QStringLiteral("JNT"));
        return {{"Mode", 2},
                {"OrgID", qlonglong(committee)},
                {"IsJoint", true},
                {"OfficerID",
                 qlonglong(firstRow(QStringLiteral("select unique_id from comm_officer where committee_id = ? and name_code = 'CND'"),
                                    committee))}};
    };
    s[QStringLiteral("frmAccount")].properties = [](const QString&) -> WindowProperties {
        const long committee = sampleCommittee(QStringLiteral("CNC"));
        // Mode 2 comes with the key of a stored row, here the single account of the sample
        // committee.
        return {{"Mode", 2},
                {"OrgID", qlonglong(committee)},
                {"AccountID", qlonglong(firstRow(QStringLiteral("select unique_id from comm_account where committee_id = ?"), committee))}};
    };
    s[QStringLiteral("frmConnectedOrg")].properties = [](const QString&) -> WindowProperties {
        // Mode 1 gets no row key, only the committee the new entry is for.
        return {{"Mode", 1}, {"OrgID", qlonglong(sampleCommittee(QStringLiteral("PAC")))}};
    };
}

}
