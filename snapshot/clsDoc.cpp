/*
 * Rewrites a report's snapshot, the report tables holding its copy of the book's rows, in one
 * transaction: the old rows are deleted, then the steps of kSteps run in order and fill the tables
 * from the book. The steps return nothing. They share the header in h_, and a failed statement is
 * remembered in failed_ and failure_, after which fetch and openForNewRows refuse to run more.
 * CreateReport looks at that state after each step and leaves without a commit when it is set.
 * Names go through lookUpNames and CreateReport_AddName, and writeNames writes them between the
 * steps.
 */
#include "clsDoc.h"

#include "AppError.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ProgressService.h"
#include "Transaction.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "SnapshotRows.h"

#include <QScopeGuard>
#include <QStringList>

using tw::Value;
using tw::db::Recordset;
using tw::db::RecordsetPtr;
using namespace SnapshotRows;

namespace {

// The snapshot tables in the order their rows are deleted (children before what they point at).
const char* const kSnapshotTables[] = {
    "report_debt_item",  "report_debt",      "report_gns",         "report_gns_item",
    "report_support",    "report_transfer",  "report_summary",     "report_receipt_endorser",
    "report_receipt",    "report_expenditure", "report_expenditure_item", "report_account",
    "report_officer",    "report_name",      "report_cover",       "report_exempt_sale",
};

// comm_officer's columns in the table's order. The officer selection names them one by one, so
// the candidates put in the treasurer's place line up with the officers whatever the table holds.
const char* const kOfficerColumns[] = {
    "unique_id",   "Group_id",     "Sequence",       "committee_id",      "tav_id",         "name_code",
    "name_id",     "office_code",  "office_desc",    "district_desc",     "party_code",     "party_desc",
    "share",       "acronym",      "fecnumber",      "is_parent_entity",  "relationship",   "position",
    "cand_id",     "begin_date",   "end_date",       "Old_unique_id",     "old_stavid",     "Convert_check",
    "Convert_date", "date_deleted", "date_entered",  "date_last_modified", "Date_ID_changed", "date_effective",
    "date_expire",
};

// "In office at the end of the period" for comm_officer rows: begun by then, not ended before,
// and not deleted by then (a row deleted on the last day does not count). Three end-date values.
const char* const kInOffice = " AND (begin_date IS NULL OR date(begin_date) <= ?)"
                              " AND (end_date IS NULL OR date(end_date) >= ?)"
                              " AND (date_deleted IS NULL OR date(date_deleted) > ?)";

}

// ---- the frame --------------------------------------------------------------------------------

bool clsDoc::CreateReport(const ReportHeader& report)
{
    // The steps take no arguments and read the report through h_, so it must be set before the
    // first of them runs.
    h_ = report;
    // A filing date that DateOfText cannot read gives way to today; the cover's filed_date is
    // taken from here.
    filingDate_ = modControlFuns::DateOfText(report.filingDate) ? report.filingDate : modControlFuns::Today();

    // The steps ask for the same sums to date as the print tables: they are read once.
    const modDBCalulate::SumToDateConnection sums;
    // The old rows and the new go together: until the commit the previous snapshot is whole.
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    // The failure state of an earlier run has to go first: with failed_ still set, fetch would
    // refuse the very first delete and this object could not build again.
    failed_ = false;
    failure_.clear();
    failureShown_ = false;
    if (!deleteOldRows())
        return false;
    ClearNameList();
    // The kept election days came from the committee that was current at the time, so days left
    // from an earlier run could belong to another one.
    electionDays_.clear();
    // The names' texts and the rows waiting belong to this rebuild alone, whichever way it ends.
    forgetNames();
    const auto forget = qScopeGuard([this] { forgetNames(); });
    // Each step with the section of the report it makes, as the progress window names it.
    struct Step {
        void (clsDoc::*run)();
        const char* section;
    };
    // A new step runs only when it has its line here, and the rows it wrote are deleted at the
    // next rebuild only when its table also stands in kSnapshotTables.
    static constexpr Step kSteps[] = {
        {&clsDoc::CreateReport_Cover, "Cover page"},
        {&clsDoc::CreateReport_Officers, "Officers"},
        {&clsDoc::CreateReport_Accounts, "Accounts"},
        {&clsDoc::CreateReport_Summary, "Summary"},
        {&clsDoc::CreateReport_Receipts, "Receipts"},
        {&clsDoc::CreateReport_Outstanding_Loans, "Outstanding loans"},
        {&clsDoc::CreateReport_Expenditures, "Expenditures"},
        {&clsDoc::CreateReport_Debts, "Debts"},
        {&clsDoc::CreateReport_Transfers, "Transfers"},
        {&clsDoc::CreateReport_Support, "Support"},
        {&clsDoc::CreateReport_ExemptSales, "Exempt sales"},
    };
    for (const Step& step : kSteps) {
        section_ = QString::fromLatin1(step.section);
        // The count starts again with each section, because rowBegun shows it next to the
        // section's name and total.
        sectionRows_ = 0;
        tw::ui::reportProgress(section_);
        (this->*step.run)();
        // The names a step met are written before the next one begins.
        if (failed_ || !writeNames())
            return false;
    }
    // CheckForReportUpdate already holds a transaction on the same connection. Called from there,
    // this one is an inner part of it, and the new rows last only if the outer one commits too.
    return tx.commit();
}

// Deletes a report's snapshot without building another, through the same deleteOldRows as
// CreateReport. There is no result to look at: a delete that fails raises, and the transaction
// ends uncommitted.
void clsDoc::DeleteOldReportInformation(long reportID)
{
    // A blank header with the id is enough, because deleteOldRows reads nothing of h_ but
    // reportID. What an earlier CreateReport left in h_ is gone afterwards.
    h_ = ReportHeader();
    h_.reportID = reportID;
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    failed_ = false;
    failure_.clear();
    failureShown_ = false;
    if (!deleteOldRows()) {
        const QString why = modGlobal::LastDataError();
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick (clsDoc.DeleteOldReportInformation)"),
                       why.isEmpty() ? QStringLiteral("The report's snapshot could not be deleted.") : why);
    }
    tx.commit();
}

// Stops at the first delete that fails, with the tables before it already emptied. Both callers
// open a transaction first, so that leaving without a commit brings those rows back.
bool clsDoc::deleteOldRows()
{
    for (const char* table : kSnapshotTables) {
        RecordsetPtr rs;
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed list above, while the id is bound.
        if (!fetch(QStringLiteral("DELETE FROM %1 WHERE Report_id = ?").arg(col(table)), {Value(h_.reportID)}, rs))
            return false;
    }
    return true;
}

// Asks the committee once for each day and keeps the answer, so that many rows of one date cost a
// single lookup. The reference points into electionDays_ and holds until CreateReport clears it.
const std::pair<QString, QString>& clsDoc::electionOf(const QDate& day)
{
    auto it = electionDays_.find(day);
    if (it == electionDays_.end()) {
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        const QString text = tw::datetext::mdy(day);
        it = electionDays_
                 .emplace(day, std::pair{committee.GetElectionStartDate(text, QString()), committee.GetElectionEndDate(text)})
                 .first;
    }
    return it->second;
}

// The count goes up before it is shown, so the first row of a section reads as 1 of the total.
void clsDoc::rowBegun(long total) { tw::ui::reportProgress(section_, ++sectionRows_, total); }

// Runs one statement for a step and turns a failure into the shared failed_ state. False means
// that this statement failed or that an earlier one had; the step then simply returns, and
// CreateReport finds failed_ set.
bool clsDoc::fetch(const QString& sql, const std::vector<Value>& params, RecordsetPtr& rs)
{
    // The first failure ends the rebuild: nothing runs after it, as the database may have ended
    // the rebuild's transaction with it and would keep what came after.
    if (failed_)
        return false;
    if (modGlobal::GetData(sql, params, rs))
        return true;
    // Marked as not shown, so that CreateReportSnapshot raises with this reason instead of taking
    // it as already told.
    fail(modGlobal::LastDataError(), false);
    return false;
}

// Runs the statement once for each batch of rows, binding the values in own along with the
// batch's. eachResult is called at most once a batch, and only when the batch gave rows back; it
// gets the whole set and has to step through the rows itself.
bool clsDoc::runBatches(const QString& sql, const std::vector<Value>& own, const tw::db::ValueRows& rows,
                        const std::function<void(Recordset&)>& eachResult)
{
    for (const tw::db::ValueRows::Batch& batch : rows.batches()) {
        RecordsetPtr rs;
        // A batch that fails ends the loop with the earlier batches already written; undoing them
        // is left to the transaction.
        if (!fetch(batch.sql(sql), batch.values(own), rs))
            return false;
        if (eachResult && rs && rs->isOpen() && !rs->eof())
            eachResult(*rs);
    }
    return true;
}

// Does what runBatches does, but raises on a failure instead of giving false, so a step needs no
// test after it. When an earlier statement has failed it returns quietly, as that reason is
// already kept and CreateReport ends on it.
void clsDoc::saveRows(const QString& sql, const std::vector<Value>& own, const tw::db::ValueRows& rows,
                      const std::function<void(Recordset&)>& eachResult)
{
    if (failed_)
        return;
    if (!runBatches(sql, own, rows, eachResult))
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       failure_.isEmpty() ? QStringLiteral("A row of the report could not be written.") : failure_);
}

// Keeps the first reason and drops later ones: after fail("A", false), a call of fail("B", true)
// leaves failure_ at "A" and failureShown_ false.
void clsDoc::fail(const QString& why, bool shown)
{
    if (!failed_) {
        failure_ = why;
        failureShown_ = shown;
    }
    failed_ = true;
}

// Opens a set for adding rows. The condition leaves out every row that has an id, so the set
// brings the table's columns for addNew and put without loading what other reports stored there.
bool clsDoc::openForNewRows(const QString& table, RecordsetPtr& rs)
{
    if (failed_)
        return false;
    if (modGlobal::GetData(QStringLiteral("SELECT * FROM %1 WHERE unique_id IS NULL").arg(table), {}, rs, false, false))
        return true;
    fail(modGlobal::LastDataError(), false);
    return false;
}

// ---- cover, officers, accounts ----------------------------------------------------------------

void clsDoc::CreateReport_Cover()
{
    // Builds one row from three sources: the candidate and seat from the first query, the
    // committee from the second, the report's own values from h_. Without a comm_info row no cover
    // is written, and as failed_ stays unset the rebuild goes on.
    try {
        // The committee's candidate in office during the period, and the seat of the report's
        // public-finance year.
        RecordsetPtr found;
        // The dates ask for an overlap with the period: effective by its last day, and neither
        // expired nor deleted before its first. For a period from 01/01 to 03/31, a candidate who
        // expired on 02/15 still counts. A row also needs a public-finance entry for the report's
        // year, as pf.election_year is tested in the WHERE; without one the candidate and the seat
        // stay empty.
        if (!fetch(QStringLiteral("SELECT n.first_name, n.middle_name, n.last_name, n.suffix_code, "
                                  "pf.Seat_name, o.\"desc\" AS office_description "
                                  "FROM comm_officer co "
                                  "LEFT JOIN name_info n ON n.unique_id = co.name_id "
                                  "LEFT JOIN comm_public_finance pf ON pf.committee_id = co.committee_id "
                                  "LEFT JOIN lk_office o ON o.code = pf.office_code "
                                  "WHERE co.committee_id = ? "
                                  "AND (co.name_code = 'CND' OR ifnull(co.name_code, '') = '') "
                                  "AND date(co.date_effective) <= ? "
                                  "AND (co.date_expire IS NULL OR date(co.date_expire) >= ?) "
                                  "AND (co.date_deleted IS NULL OR date(co.date_deleted) >= ?) "
                                  "AND pf.election_year = ?"),
                   {Value(h_.committeeID), day(h_.endDate), day(h_.startDate), day(h_.startDate),
                    Value(QString::number(h_.yearNumber()))},
                   found))
            return;
        QString candidate;
        QString seat;
        if (!found->eof()) {
            QStringList parts;
            for (const char* c : {"first_name", "middle_name", "last_name", "suffix_code"}) {
                // Empty parts are left out before the join, so a missing middle name leaves no
                // double space: "A", "", "B" becomes "A B".
                const QString part = found->field(c).text().trimmed();
                if (!part.isEmpty())
                    parts << part;
            }
            candidate = parts.join(u' ');
            // A "JQY" report takes the seat's own name, the other two qualifying kinds the
            // description of the office; for any other code judicial_seat stays empty.
            if (h_.reportCode == QLatin1String("JQY"))
                seat = found->text(QStringLiteral("Seat_name"));
            else if (h_.reportCode == QLatin1String("VEQ") || h_.reportCode == QLatin1String("MVEQ"))
                seat = found->text(QStringLiteral("office_description"));
        }

        RecordsetPtr committee;
        if (!fetch(QStringLiteral("SELECT * FROM comm_info WHERE unique_id = ?"), {Value(h_.committeeID)}, committee)
            || committee->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_cover"), to))
            return;

        const Value subType = h_.stored(QStringLiteral("Sub_type_code"));
        const QString sub = subType.text();
        // "DIS" stands unless the sub type says otherwise: "VEQ" stays "VEQ", "CIX" becomes "IEX",
        // and "SPEC" or a missing sub type keeps "DIS".
        QString group = QStringLiteral("DIS");
        if (sub == QLatin1String("48H") || sub == QLatin1String("JQY") || sub == QLatin1String("VEQ")
            || sub == QLatin1String("MVEQ"))
            group = sub;
        else if (sub == QLatin1String("CIX"))
            group = QStringLiteral("IEX");

        to->addNew();
        copy(*to, "original_id", *committee, "unique_id");
        put(*to, "Report_id", Value(h_.reportID));
        copy(*to, "Original_Name_id", *committee, "Name_ID");
        copy(*to, "Tav_ID", *committee, "Tav_ID");
        for (const char* c : {"comm_type_code", "comm_type_Desc", "comm_level_code", "comm_level_desc",
                              "comm_level_name_code", "comm_level_name_desc", "Comm_name", "Name_ID"})
            copy(*to, c, *committee, c);
        put(*to, "start_date", h_.stored(QStringLiteral("start_date")));
        put(*to, "end_date", h_.stored(QStringLiteral("end_date")));
        put(*to, "filed_date", filingDate_);
        put(*to, "report_year", h_.stored(QStringLiteral("report_year")));
        put(*to, "is_amendment", Value(h_.isAmendment() ? 1 : 0));
        stampCopy(*to, *committee);
        put(*to, "signer_name", Value());
        put(*to, "Qualifying_Count", Value(0));
        put(*to, "Fundraiser_count", h_.stored(QStringLiteral("Fundraiser_count")));
        // Only this column turns "SPEC" into "SPC"; any other sub type goes in as it is stored.
        put(*to, "report_type_code", sub == QLatin1String("SPEC") ? Value(QStringLiteral("SPC")) : subType);
        put(*to, "Report_type_desc", h_.stored(QStringLiteral("Sub_type_desc")));
        put(*to, "Report_type_special_name", h_.stored(QStringLiteral("sub_type_extra_name")));
        put(*to, "report_Group_code", group);
        put(*to, "report_level_code", h_.stored(QStringLiteral("schedule_code")));
        put(*to, "Used_segregated_account", Value(0));
        put(*to, "amend_id", Value(0));
        put(*to, "candidate_name", candidate);
        put(*to, "judicial_seat", seat);
        to->update();

        // This changes the row just saved, so it needs the second update to reach the table.
        put(*to, "report_name", CreateReport_AddName(long(committee->value(QStringLiteral("Name_ID")).toLong())));
        to->update();
    } catch (...) {
        // CreateReport does not catch what a step raises, so the error passes through it as well:
        // the scope guard still forgets the names, and the transaction ends uncommitted.
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Cover"));
        throw;
    }
}

void clsDoc::CreateReport_Officers()
{
    // Leaving here writes no officers and is no failure, so the rebuild goes on with the accounts.
    if (h_.reportCode == QLatin1String("CIX"))
        return;
    try {
        const Value end = day(h_.endDate);
        RecordsetPtr treasurer;
        // One row is enough to tell whether there was a treasurer on the last day of the period.
        // The end date is bound three times, once for each mark in kInOffice.
        if (!fetch(QStringLiteral("SELECT unique_id FROM comm_officer WHERE committee_id = ? AND name_code = 'TRS'")
                       + col(kInOffice) + QStringLiteral(" LIMIT 1"),
                   {Value(h_.committeeID), end, end, end}, treasurer))
            return;
        const bool hasTreasurer = !treasurer->eof();

        // UNION ALL pairs columns by place and not by name, so both lists must keep the same
        // order; the second differs only in the constant 'TRS' where name_code stands.
        QStringList columns;
        QStringList asTreasurer;
        for (const char* c : kOfficerColumns) {
            columns << col(c);
            asTreasurer << (col(c) == QLatin1String("name_code") ? QStringLiteral("'TRS' AS name_code") : col(c));
        }
        QString sql = QStringLiteral("SELECT %1 FROM comm_officer WHERE committee_id = ? "
                                     "AND name_code <> 'ORG' AND ifnull(name_code, '') <> ''")
                          .arg(columns.join(QStringLiteral(", ")))
                      + col(kInOffice);
        // The values follow the marks in the text: the committee, then the three end dates. The
        // second half of the union adds the same four, which makes eight.
        std::vector<Value> params{Value(h_.committeeID), end, end, end};
        // A candidate then comes out twice, as "CND" from the first half and as "TRS" from the
        // second. With a treasurer there is neither a second half nor a sort.
        if (!hasTreasurer) {
            // The candidate signs in the treasurer's place: each current candidate once more as "TRS".
            sql += QStringLiteral(" UNION ALL SELECT %1 FROM comm_officer WHERE committee_id = ? AND name_code = 'CND'")
                       .arg(asTreasurer.join(QStringLiteral(", ")))
                   + col(kInOffice) + QStringLiteral(" ORDER BY begin_date DESC");
            params.insert(params.end(), {Value(h_.committeeID), end, end, end});
        }
        RecordsetPtr officers;
        if (!fetch(sql, params, officers) || officers->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_officer"), to))
            return;
        // The set is walked twice: once to gather the name ids, so that lookUpNames gets them in
        // one call, and again from moveFirst to write the rows.
        std::vector<long> names;
        for (; !officers->eof(); officers->moveNext())
            names.push_back(long(officers->value(QStringLiteral("name_id")).toLong()));
        lookUpNames(names);
        for (officers->moveFirst(); !officers->eof(); officers->moveNext()) {
            const long nameID = long(officers->value(QStringLiteral("name_id")).toLong());
            const QString name = CreateReport_AddName(nameID);
            to->addNew();
            copy(*to, "original_id", *officers, "unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            put(*to, "Original_Name_id", Value(nameID));
            copy(*to, "name_code", *officers, "name_code");
            put(*to, "Name", name);
            for (const char* c : {"office_code", "office_desc", "district_desc", "party_code", "party_desc", "Share",
                                  "acronym", "fecnumber", "is_parent_entity", "relationship", "Position", "cand_id"})
                copy(*to, c, *officers, c);
            put(*to, "Comment", QString(""));
            // stampCopy reads date_last_modified from the officer's row, so that column has to
            // stay in kOfficerColumns.
            stampCopy(*to, *officers);
            to->update();
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Officers"));
        throw;
    }
}

void clsDoc::CreateReport_Accounts()
{
    try {
        // These four kinds of report get no account rows; returning here counts as success.
        for (const char* code : {"CIX", "JQY", "VEQ", "MVEQ"})
            if (h_.reportCode == QLatin1String(code))
                return;
        // The current committee's type, as the program knows it, not the report's committee row.
        const QString type = modGlobal::CommitteeInfo().CommTypeCode();
        if (type == QLatin1String("IXE") || type == QLatin1String("527"))
            return;
        // Bound for the close, expiry and deletion dates alike: an account counts if it was still
        // there on the first day. For a period starting 01/01, one closed on 02/10 is kept and one
        // closed the day before the start is not. Officers, by contrast, are tested against the
        // last day alone.
        const Value start = day(h_.startDate);
        // The balance row is joined by the lowest rowid that fits, so two balance rows for one
        // account still give a single account row.
        RecordsetPtr accounts;
        // With each account the balances the treasurer entered for this report (one balance row
        // per report and account; none gives empty balances).
        if (!fetch(QStringLiteral("SELECT a.unique_id, a.name_id, a.account_code, a.account_number, a.account_type, "
                                  "a.account_type_code, a.open_date, a.close_date, a.purpose, a.comment, "
                                  "a.date_last_modified, b.begin_balance, b.end_balance "
                                  "FROM comm_account a "
                                  "LEFT JOIN comm_report_account b ON b.rowid = "
                                  " (SELECT min(x.rowid) FROM comm_report_account x WHERE x.report_id = ? "
                                  "  AND x.account_id = a.unique_id AND x.committee_id = a.committee_id) "
                                  "WHERE a.committee_id = ? "
                                  "AND (a.open_date IS NULL OR date(a.open_date) <= ?) "
                                  "AND (a.close_date IS NULL OR date(a.close_date) >= ?) "
                                  "AND (a.date_expire IS NULL OR date(a.date_expire) >= ?) "
                                  "AND (a.date_deleted IS NULL OR date(a.date_deleted) >= ?)"),
                   {Value(h_.reportID), Value(h_.committeeID), day(h_.endDate), start, start, start}, accounts)
            || accounts->eof())
            return;
        RecordsetPtr to;
        if (!openForNewRows(QStringLiteral("report_account"), to))
            return;
        std::vector<long> names;
        for (; !accounts->eof(); accounts->moveNext())
            names.push_back(long(accounts->value(QStringLiteral("name_id")).toLong()));
        lookUpNames(names);
        // The first loop left the set at its end, so it has to go back to the first row before
        // anything can be written.
        for (accounts->moveFirst(); !accounts->eof(); accounts->moveNext()) {
            const QString name = CreateReport_AddName(long(accounts->value(QStringLiteral("name_id")).toLong()));
            to->addNew();
            copy(*to, "original_id", *accounts, "unique_id");
            put(*to, "Report_id", Value(h_.reportID));
            copy(*to, "Original_Name_id", *accounts, "name_id");
            put(*to, "Name", name);
            for (const char* c : {"Account_Code", "account_number", "account_type", "account_type_code", "open_date",
                                  "close_date", "begin_balance"})
                copy(*to, c, *accounts, c);
            copy(*to, "End_balance", *accounts, "end_balance");
            copy(*to, "Purpose", *accounts, "purpose");
            copy(*to, "Comment", *accounts, "comment");
            // Needs a.date_last_modified from the query above, although no column copied in this
            // loop names it.
            stampCopy(*to, *accounts);
            to->update();
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDoc.CreateReport_Accounts"));
        throw;
    }
}
