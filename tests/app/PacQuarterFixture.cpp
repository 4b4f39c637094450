/*
 * Builds the books from the ground up, each step handing its id to later ones: the name goes into
 * the committee, the committee into its officers, accounts and report, and committee and report
 * into the quarter.
 */
#include "PacQuarterFixture.h"

#include <QDate>

namespace twtest {

PacQuarterFixture::PacQuarter PacQuarterFixture::writePacQuarter(const QString& formVersion)
{
    PacQuarter p;
    const long own = addName("QUARVEL TEACHERS PAC");
    p.committee = addCommittee({{"Comm_name", "QUARVEL TEACHERS PAC"}, {"comm_type_code", "PAC"},
                                {"pac_type_code", "PE"}, {"comm_level_code", "S"}, {"tav_id", "ABC-123456-P-001"},
                                {"Name_ID", own}, {"org_date", "2020-01-01"}, {"election_cycle_length", 4},
                                {"last_election_year", 2026}});
    addOfficerRow(p.committee, "TRS", addPerson("TERRY", "TELLER", {{"m_state", "QV"}}), {{"begin_date", "2020-01-01"}});
    addAccount(p.committee, "CHK1", {{"owner_name", "FIRST BANK"}});
    addAccount(p.committee, "SAV1", {{"owner_name", "FIRST BANK"}});
    // Only the form version varies between callers; the committee, its accounts and the quarter's
    // dates stay the same.
    p.report = addFlaggedReport(p.committee, {{"schedule_code", "S"}, {"form_version_Code", formVersion}});
    p.quarter = QuarterBooks(p.committee).write(QDate(2024, 1, 1), p.report);
    // This officer row has to come last, since the parent entity's id is known only from the
    // quarter just written.
    addOfficerRow(p.committee, "ORG", p.quarter.parentEntity, {{"is_parent_entity", true}, {"begin_date", "2020-01-01"}});
    return p;
}

}
