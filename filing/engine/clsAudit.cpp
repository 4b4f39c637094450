#include "clsAudit.h"

#include "AppError.h"
#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "ItemType.h"
#include "Transaction.h"
#include "clsAuditItem.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace {

const QString kError = QStringLiteral("E");
const QString kWarning = QStringLiteral("W");
const QString kLevel = QStringLiteral("1");

const QString kCover = QStringLiteral("Cover");
const QString kSummary = QStringLiteral("Summary");
const QString kAccount = QStringLiteral("Account");
const QString kReceipt = QStringLiteral("Receipt");
const QString kExpenditure = QStringLiteral("Expenditure");
const QString kDebt = QStringLiteral("Debt");
const QString kTransfer = QStringLiteral("Transfer");

// The D rules' messages: each rule's own text, then the place it is missing from.
const QString kFromNameBook = QStringLiteral("from the Name/Address information");

bool oneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

bool isCommitteeType(const QString& nameType) { return oneOf(nameType, {"CNC", "PAC", "PTY", "JNT", "REF"}); }

// "RNA.col AS rna_col, ...": the name row's columns under names of their own, as the snapshot
// tables share several column names with report_name.
QString nameColumns(std::initializer_list<const char*> cols)
{
    QStringList out;
    for (const char* c : cols)
        out << QStringLiteral("RNA.%1 AS rna_%1").arg(QLatin1String(c));
    return out.join(QStringLiteral(", "));
}

// Where the columns of a group's query sit in its rows, each looked up by name once: the rules
// ask for them by their literal names, row after row.
class Columns {
public:
    explicit Columns(tw::db::Recordset& rs) : rs_(rs) {}
    int operator()(const char* name)
    {
        for (const auto& [known, at] : known_)
            if (known == name)
                return at;
        const int at = rs_.field(name).index();
        known_.emplace_back(name, at);
        return at;
    }

private:
    tw::db::Recordset& rs_;
    std::vector<std::pair<const char*, int>> known_;
};

// One row of a group's query, each column read from the recordset the first time a rule asks for
// it: the rules ask for a row's codes again and again. Nothing of one row is carried into the next.
class Row {
public:
    Row(tw::db::Recordset& rs, Columns& at) : rs_(rs), at_(at), cells_(size_t(rs.fieldCount())) {}
    // The next row: its columns are read afresh.
    void reset()
    {
        for (Cell& c : cells_)
            c.read = false;
    }

    const Value& v(const char* col) const { return cell(at_(col)); }
    // Text as stored ("" for Null); codes compare exactly, letter case included.
    QString text(const char* col) const
    {
        const Value& x = v(col);
        const QString* t = x.asText();
        return t ? *t : x.text();
    }
    // Null or the empty text; a value of blanks is not empty.
    bool empty(const char* col) const { return v(col).isNull() || text(col).isEmpty(); }
    // Null, the empty text, or blanks alone.
    bool blank(const char* col) const
    {
        for (QChar c : text(col))
            if (c != u' ')
                return false;
        return true;
    }
    bool missing(const char* col) const { return v(col).isNull(); }
    // Yes/no columns: Null counts as No.
    bool yes(const char* col) const
    {
        const Value& x = v(col);
        return !x.isNull() && x.toBool();
    }
    bool is(const char* col, const char* code) const { return text(col) == QLatin1String(code); }
    // Strictly over the limit; a Null amount is over nothing.
    bool over(const char* col, Currency limit) const
    {
        const Value& x = v(col);
        return !x.isNull() && x.toCurrency() > limit;
    }
    // The links of the row's findings: its first two columns.
    long link(int col) const { return long(cell(col).toLong()); }

private:
    struct Cell {
        bool read = false;
        Value value;
    };
    const Value& cell(int col) const
    {
        Cell& c = cells_[size_t(col)];
        if (!c.read) {
            c.value = rs_.field(col).value();
            c.read = true;
        }
        return c.value;
    }

    tw::db::Recordset& rs_;
    Columns& at_;
    mutable std::vector<Cell> cells_;
};

Currency dollars(int64_t n) { return Currency::fromDollars(n); }

// The minus-sign money form of the cover rules' products: "$1,250.00", "$.00".
QString money(Currency c) { return modControlFuns::FormatMoney(c.toString()); }

// A number read from a column: Null gives 0.
double numberOf(const Value& v) { return v.isNull() ? 0 : v.toDouble(); }

// A finding of the row being audited: its code and message (the section and links are the group's).
using Finding = std::function<void(const QString& code, const QString& message)>;

// The mailing address. An address outside the United States keeps its postal code in m_address3;
// askCounty: a US address is asked for its county too.
void addressRules(const Row& r, const Finding& finding, bool inUS, bool askCounty)
{
    if (r.empty("rna_m_address1") && r.empty("rna_m_address2") && r.empty("rna_m_address3"))
        finding(kError, QStringLiteral("Part of the Mailing Address is missing - Street"));
    if (r.empty("rna_m_city"))
        finding(kError, QStringLiteral("Part of the Mailing Address is missing - City"));
    if (inUS) {
        if (r.empty("rna_m_state"))
            finding(kError, QStringLiteral("Part of the Mailing Address is missing - State"));
        if (r.empty("rna_m_zip"))
            finding(kError, QStringLiteral("Part of the Mailing Address is missing - Zip Code"));
        if (askCounty && r.empty("rna_m_county_code"))
            finding(kError, QStringLiteral("Part of the Mailing Address is missing - County"));
    } else {
        if (r.empty("rna_m_country"))
            finding(kError, QStringLiteral("Part of the Mailing Address is missing - Country"));
        if (r.empty("rna_m_address3"))
            finding(kError, QStringLiteral("Part of the Mailing Address is missing - Outside US Postal Code"));
    }
}

// An organisation by its name type: a committee is asked for its agency ID and where it is
// registered, a not-for-profit for its federal ID; other organisations for nothing.
void organisationRules(const Row& r, const Finding& finding)
{
    const QString nameType = r.text("rna_name_type_code");
    if (isCommitteeType(nameType)) {
        if (r.empty("rna_Tav_ID"))
            finding(kWarning, QStringLiteral("The Tav ID Number of the Committee is missing ") + kFromNameBook);
        if (r.empty("rna_comm_level_code"))
            finding(kWarning, QStringLiteral("Government Level at which the Committee is registered is missing ") + kFromNameBook);
        else if (r.is("rna_comm_level_code", "C")) {
            if (r.empty("rna_reg_county_code"))
                finding(kWarning, QStringLiteral("Name of the county the Committee is registered in is missing ") + kFromNameBook);
        } else if (r.is("rna_comm_level_code", "M")) {
            if (r.empty("rna_reg_municipality_code"))
                finding(kWarning,
                        QStringLiteral("Name of the municipality the Committee is registered in is missing ") + kFromNameBook);
        }
    } else if (nameType == QLatin1String("NFP")) {
        if (r.empty("rna_federal_id"))
            finding(kWarning, QStringLiteral("Federal ID of the not-for-profit organization is missing"));
    }
}

// Writes one finding of the row being audited: its code and message, with the row's links.
using Write = std::function<void(const QString& code, const QString& message, long link, long original)>;

// The common shape of a group: the report's rows of its snapshot table (alias RA), with their
// names among the report's names (alias RNA) unless withNames is false, and what `joins` joins to
// each row (one row at most), visited in unique_id order; each row goes to `rules` with the writer
// of its findings (its first two columns are the links).
// False when it found no row: the group then writes nothing. A query that fails raises: a group
// that cannot read its rows has not audited them.
bool auditRows(long reportID, const QString& table, const QString& columns, bool withNames, const Write& write,
               const std::function<void(const Row&, const Finding&)>& rules, const QString& joins = {})
{
    QString sql = QStringLiteral("SELECT RA.unique_id, RA.original_id, ") + columns + QStringLiteral(" FROM ") + table
                  + QStringLiteral(" RA ");
    if (withNames)
        sql += QStringLiteral("JOIN report_name RNA ON RNA.original_id = RA.Original_Name_id AND RNA.Report_id = ? ");
    sql += joins + QStringLiteral("WHERE RA.Report_id = ? ORDER BY RA.unique_id");
    const std::vector<Value> params(withNames ? 2 : 1, Value(reportID));
    const RecordsetPtr rs = modGlobal::Query(sql, params);
    if (rs->eof())
        return false;
    Columns at(*rs);
    Row r(*rs, at);
    for (; !rs->eof(); rs->moveNext()) {
        r.reset();
        const long link = r.link(0), original = r.link(1);
        rules(r, [&](const QString& code, const QString& message) { write(code, message, link, original); });
    }
    return true;
}

}

// ---- properties ----

void clsAudit::setBeginDate(const QString& v) { beginDate_ = modControlFuns::FormatDateText(v); }

void clsAudit::setEndDate(const QString& v) { endDate_ = modControlFuns::FormatDateText(v); }

bool clsAudit::DeleteAuditByReport(long committeeID, long reportID)
{
    if (!GetAudit(committeeID, reportID))
        return false;
    // The findings and the header go together or not at all.
    tw::db::Transaction tx(modGlobal::gDBConnection1);
    if (!DeleteAudit())
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("The report's audit could not be deleted. ") + modGlobal::LastDataError());
    tx.commit();
    return true;
}

bool clsAudit::AuditReport(const ReportHeader& report)
{
    try {
        committeeID_ = report.committeeID;
        reportID_ = report.reportID;
        entity_ = ItemType::IsEntityCommittee(report.committeeType);
        declares_ = ItemType::CandidateHasDeclaration(report.committeeType);
        if (reportID_ < 1)
            return false;
        // The old audit's deletion and every finding of the new one are kept together, or the
        // report keeps its old audit.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        mAuditWritten = false;
        mWaitingItems.clear();
        // An old audit left beside the new one would show its findings twice.
        if (GetAudit(committeeID_, reportID_) && !DeleteAudit())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The report's earlier audit could not be deleted. ") + modGlobal::LastDataError());
        AuditReport_Cover();
        AuditReport_Accounts();
        AuditReport_Receipts();
        AuditReport_Expenditures();
        AuditReport_Debts();
        AuditReport_Transfers();
        WriteAuditItems();
        tx.commit();
        return true;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport]"));
    }
}

// ---- storage ----

// One finding per entry of the books: an entry the snapshot copies twice (a loan of the period is
// an outstanding loan as well) is told of each problem once, on its first row.
std::function<void(const QString&, const QString&, long, long)> clsAudit::Writer(const QString& section)
{
    // Entries by the message told of them: a message's place among the group's messages.
    struct Told {
        QHash<QString, int> messages;
        std::set<std::pair<long, int>> entries;
    };
    auto told = std::make_shared<Told>();
    return [this, section, told](const QString& code, const QString& message, long link, long original) {
        if (original > 0) {
            auto it = told->messages.constFind(message);
            if (it == told->messages.constEnd())
                it = told->messages.insert(message, int(told->messages.size()));
            const int m = it.value();
            if (!told->entries.emplace(original, m).second)
                return;
        }
        WriteAuditItem(code, kLevel, message, section, link, original);
    };
}

// The header is written with the first finding. One that cannot be written ends the run: a finding
// is never stored without its header.
bool clsAudit::WriteAudit()
{
    try {
        RecordsetPtr rs;
        if (!modGlobal::GetData(QStringLiteral("INSERT INTO audit_report (Committee_id, Report_id, audit_date) "
                                               "VALUES (?, ?, ?) RETURNING unique_id"),
                                {Value(committeeID_), Value(reportID_), Value(tw::clock().now())}, rs)
            || !rs || rs->eof())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The audit of the report could not be stored. ") + modGlobal::LastDataError());
        mAuditID = long(rs->field(0).toLong());
        return true;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.WriteAudit]"));
    }
}

// A finding that cannot be stored ends the run as well, so that an audit missing a finding never
// counts as one that ran. Findings wait to be stored many to a statement: each group stores its
// own before it ends (WriteAuditItems), so a failure is still the group's.
bool clsAudit::WriteAuditItem(const QString& ErrorCode, const QString& ErrorLevel, const QString& Description,
                              const QString& Section, long ReportLinkID, long OriginalLinkID)
{
    try {
        if (!mAuditWritten)
            mAuditWritten = WriteAudit();
        mWaitingItems.add({Value(mAuditID), Value(ErrorCode), Value(ErrorLevel), Value(Description), Value(Section),
                           Value(ReportLinkID), Value(OriginalLinkID)});
        if (mWaitingItems.size() >= kItemsWaiting)
            WriteAuditItems();
        return true;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.WriteAuditItem]"));
    }
}

void clsAudit::WriteAuditItems()
{
    if (mWaitingItems.empty())
        return;
    try {
        // The findings go in in the order found, so their keys keep it; a batch's rows of Nulls
        // that make it up to its statement's size are left out.
        static const QString kInsert =
            QStringLiteral("INSERT INTO audit_items (audit_id, error_code, error_level, error_description, section_name, "
                           "report_link_id, original_link_id) SELECT v.column1, v.column2, v.column3, v.column4, "
                           "v.column5, v.column6, v.column7 FROM v WHERE v.column1 IS NOT NULL");
        for (const tw::db::ValueRows::Batch& batch : mWaitingItems.batches()) {
            RecordsetPtr rs;
            if (!modGlobal::GetData(batch.sql(kInsert), batch.values({}), rs)) {
                mWaitingItems.clear();
                tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                               QStringLiteral("A finding of the audit could not be stored. ") + modGlobal::LastDataError());
            }
        }
        mWaitingItems.clear();
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.WriteAuditItem]"));
    }
}

bool clsAudit::CheckAuditIsNew(const QString& date)
{
    if (mAuditID < 1)
        return false;
    const auto given = tw::datetext::parse(modControlFuns::FormatDateText(date));
    if (date.isEmpty() || !given)
        return true;
    const auto held = tw::datetext::parse(mAuditDate);
    if (mAuditDate.isEmpty() || !held)
        return false;
    return given->date() <= held->date();
}

// Deletes the held header's findings, then, only when that went, the header; with it every other
// header of the same report and committee, so that a book left with two audits of one report has
// one again. mAuditID is kept.
bool clsAudit::DeleteAudit()
{
    try {
        if (mAuditID < 1)
            return true;
        static const QString kHeaders =
            QStringLiteral("SELECT unique_id FROM audit_report WHERE unique_id = ?1 "
                           "OR (Report_id = ?2 AND Committee_id = ?3 AND ?2 > 0 AND ?3 > 0)");
        const std::vector<Value> held{Value(mAuditID), Value(reportID_), Value(committeeID_)};
        RecordsetPtr rs;
        if (!modGlobal::GetData(QStringLiteral("DELETE FROM audit_items WHERE audit_id IN (") + kHeaders + u')', held, rs))
            return false;
        return modGlobal::GetData(QStringLiteral("DELETE FROM audit_report WHERE unique_id IN (") + kHeaders + u')', held, rs);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.DeleteAudit]"));
    }
}

bool clsAudit::GetAudit(long committeeID, long reportID)
{
    try {
        committeeID_ = committeeID;
        reportID_ = reportID;
        if (reportID_ < 1 || committeeID_ < 1)
            return false;
        // A header that cannot be looked for is never taken for none: the audit would be stored
        // beside the old one.
        const RecordsetPtr rs = modGlobal::Query(QStringLiteral("SELECT unique_id, audit_date FROM audit_report "
                                                                "WHERE Report_id = ? AND Committee_id = ? ORDER BY unique_id"),
                                                 {Value(reportID_), Value(committeeID_)});
        if (rs->eof())
            return false;
        mAuditID = long(rs->field(0).toLong());
        mAuditDate = modControlFuns::FormatDateText(rs->field(1).text());
        return true;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.GetAudit]"));
    }
}

bool clsAudit::GetAuditItems()
{
    try {
        mItemCount = 0;
        mAuditItems.reset();
        if (mAuditID < 1)
            return false;
        const RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT unique_id, Group_id, section_name, error_code, error_description "
                                            "FROM audit_items WHERE audit_id = ? ORDER BY unique_id"),
                             {Value(mAuditID)});
        if (rs->eof())
            return false;
        mAuditItems = rs;
        mItemCount = rs->rowCount();
        return true;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.GetAuditItems]"));
    }
}

std::unique_ptr<clsAuditItem> clsAudit::currentItem()
{
    if (!mAuditItems || mAuditItems->eof() || mAuditItems->bof())
        return nullptr;
    auto item = std::make_unique<clsAuditItem>();
    item->AddItem(long(mAuditItems->field(0).toLong()), long(mAuditItems->field(1).toLong()), mAuditItems->field(2).text(),
                  mAuditItems->field(3).text(), mAuditItems->field(4).text());
    return item;
}

std::unique_ptr<clsAuditItem> clsAudit::FirstItem()
{
    try {
        if (!mAuditItems)
            return nullptr;
        mAuditItems->moveFirst();
        return currentItem();
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.FirstItem]"));
    }
}

std::unique_ptr<clsAuditItem> clsAudit::NextItem()
{
    try {
        if (!mAuditItems || mAuditItems->eof())
            return nullptr;
        mAuditItems->moveNext();
        return currentItem();
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.NextItem]"));
    }
}

// ---- the rule groups ----

// The committee's name and mailing address, and on the qualifying reports the judicial seat and the
// qualifying contributions against the office's bounds. The public-finance, office and summary
// conditions stand in their joins, so a report whose committee has no public-finance row for its
// year is still audited for its name and address (with no office values).
bool clsAudit::AuditReport_Cover()
{
    try {
        RecordsetPtr rs;
        const QString sql =
            QStringLiteral("SELECT RA.unique_id, RA.original_id, RA.report_type_code, RA.judicial_seat, ")
            + nameColumns({"org_name", "m_address1", "m_address2", "m_address3", "m_city", "m_state", "m_zip"})
            + QStringLiteral(", RS.rec_total, RS.rec_count_total, LO.filing_fee, LO.receipt_min_multiplier, "
                             "LO.receipt_max_multiplier, LO.qualifying_contribution_count "
                             "FROM report_cover RA "
                             "JOIN report_name RNA ON RNA.original_id = RA.Original_Name_id AND RNA.Report_id = ? "
                             "LEFT JOIN report_summary RS ON RS.Report_id = RA.Report_id AND RS.type_code = 'RP' COLLATE BINARY "
                             "LEFT JOIN comm_public_finance CPF ON CPF.committee_id = ? "
                             " AND (CPF.election_year = RA.report_year OR ifnull(CPF.election_year, '') = '') "
                             " AND ifnull(CPF.date_deleted, '') = '' "
                             "LEFT JOIN lk_office LO ON LO.code = CPF.office_code "
                             " AND (ifnull(LO.effective_date, '') = '' "
                             "      OR CAST(strftime('%Y', LO.effective_date) AS INTEGER) <= RA.report_year) "
                             " AND (ifnull(LO.expire_date, '') = '' "
                             "      OR CAST(strftime('%Y', LO.expire_date) AS INTEGER) >= RA.report_year) "
                             "WHERE RA.Report_id = ? "
                             "ORDER BY RA.unique_id, CPF.unique_id, RS.unique_id");
        rs = modGlobal::Query(sql, {Value(reportID_), Value(committeeID_), Value(reportID_)});
        if (rs->eof())
            return false;
        Columns at(*rs);
        const Row r(*rs, at);
        const long link = r.link(0), original = r.link(1);
        mReportTypeCode = r.text("report_type_code");
        auto finding = [&](const QString& section, const QString& message) {
            WriteAuditItem(kError, kLevel, message, section, link, original);
        };
        const bool judicial = oneOf(mReportTypeCode, {"VEQ", "JQY"});
        const bool municipal = mReportTypeCode == QLatin1String("MVEQ");

        if (r.empty("rna_org_name"))
            finding(kCover, QStringLiteral("Committee Name cannot be blank"));
        if (judicial && r.empty("judicial_seat"))
            finding(kCover, QStringLiteral("Judicial Seat Sought cannot be blank"));
        if (judicial || municipal) {
            const Value count = r.v("qualifying_contribution_count");
            const Currency total = r.v("rec_total").toCurrency();
            const double minimum = numberOf(r.v("receipt_min_multiplier"));
            const double maximum = numberOf(r.v("receipt_max_multiplier"));
            // The bounds: multiples of the office's filing fee, or on a municipal report of its
            // count of qualifying contributions taken as dollars.
            const Currency base = judicial ? r.v("filing_fee").toCurrency() : dollars(count.isNull() ? 0 : count.toLong());
            if (!count.isNull() && numberOf(r.v("rec_count_total")) < count.toDouble())
                finding(kSummary, QStringLiteral("Minimum number of qualifying contributions does not seem to meet the needed ")
                                      + count.text());
            const Currency low = base.times(minimum);
            if (low > total)
                finding(kSummary,
                        QStringLiteral("Total amount of qualifying contributions does not seem to meet the minimum amount of ")
                            + money(low));
            const Currency high = base.times(maximum);
            if (high < total)
                finding(kSummary,
                        QStringLiteral("Total amount of qualifying contributions seems to exceed the maximum amount of ")
                            + money(high));
        }
        addressRules(r, [&](const QString&, const QString& message) { finding(kCover, message); }, true, false);
        return written(true);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Cover]"));
    }
}

bool clsAudit::AuditReport_Accounts()
{
    try {
        const QString columns = QStringLiteral("RA.Account_Code, ") + nameColumns({"org_name"});
        return written(auditRows(reportID_, QStringLiteral("report_account"), columns, true, Writer(kAccount),
                         [&](const Row& r, const Finding& finding) {
            if (r.empty("Account_Code"))
                finding(kError, QStringLiteral("Account code cannot be blank"));
            if (r.empty("rna_org_name"))
                finding(kError, QStringLiteral("Name of the Financial Institution is missing"));
        }));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Accounts]"));
    }
}

bool clsAudit::AuditReport_Receipts()
{
    try {
        const bool judicial = oneOf(mReportTypeCode, {"VEQ", "JQY"});
        const bool municipal = mReportTypeCode == QLatin1String("MVEQ");
        // An independent-expenditure entity or a 527 organisation takes donations into no account,
        // and keeps the candidates of its independent expenditures as items.
        const bool entity = entity_;
        const QString columns =
            QStringLiteral("RA.is_aggregate, RA.type_code, RA.payment_form_code, RA.Description, RA.Account_Code, RA.trans_date, RA.Amount, "
                           "RA.sum_to_date, RA.support_type_code, RA.Rate, RA.lender_name, RA.loan_number, RA.Purpose, RA.original_date, "
                           "RA.original_amount, RA.source_type_code, ")
            + nameColumns({"name_type_code", "is_org", "org_name", "Last_name", "First_name", "DOB", "voter_reg_number",
                           "family_relation_code", "m_address1", "m_address2", "m_address3", "m_city", "m_is_us", "m_state",
                           "m_zip", "m_county_code", "m_country", "Tav_ID", "comm_level_code", "reg_county_code",
                           "reg_municipality_code", "federal_id", "occupation", "is_profession", "employer",
                           "specific_field_code", "is_specific_field"});
        return written(auditRows(reportID_, QStringLiteral("report_receipt"), columns, true, Writer(kReceipt),
                         [&](const Row& r, const Finding& finding) {
            // Aggregated receipts are asked only for the receipt's own facts.
            if (!r.yes("is_aggregate")) {
                if (r.empty("rna_name_type_code"))
                    finding(kError, QStringLiteral("Name type of the contributor is missing"));
                const bool org = r.yes("rna_is_org");
                if (org) {
                    if (r.empty("rna_org_name"))
                        finding(kError, QStringLiteral("Name of the contributor is missing"));
                } else {
                    if (r.empty("rna_Last_name"))
                        finding(kError, QStringLiteral("Last Name of the individual contributor is missing"));
                    if (r.empty("rna_First_name"))
                        finding(kError, QStringLiteral("First Name of the individual contributor is missing"));
                    if (judicial || municipal) {
                        if (r.empty("rna_DOB") && r.empty("rna_voter_reg_number"))
                            finding(kError, QStringLiteral("Date Of Birth and Voter Registration Number of the individual "
                                                           "contributor are missing (at least one of the two is required)"));
                        const bool family = !r.empty("rna_family_relation_code");
                        if (judicial) {
                            if (!family && r.over("Amount", dollars(500)))
                                finding(kError, QStringLiteral("Contribution does not appear to be from a family member "
                                                               "allowed to give over $500. "));
                            if (family && r.over("Amount", dollars(1000)))
                                finding(kError, QStringLiteral("Contributions from specified family members are not "
                                                               "allowed to give over $1,000. "));
                            if (!family && r.over("sum_to_date", dollars(1000)))
                                finding(kError, QStringLiteral("Contribution does not appear to be from a family member "
                                                               "allowed to cumulatively give over $1,000. "));
                            if (family && r.over("sum_to_date", dollars(2000)))
                                finding(kError, QStringLiteral("Contributions from specified family members are not "
                                                               "allowed to cumulatively give over $2,000. "));
                        } else {
                            if (r.over("Amount", dollars(20)))
                                finding(kError, QStringLiteral("Contribution not allowed to give over $20. "));
                            if (r.over("sum_to_date", dollars(20)))
                                finding(kError, QStringLiteral("Contribution not allowed to cumulatively give over $20. "));
                        }
                    }
                }

                addressRules(r, finding, r.yes("rna_m_is_us"), judicial);

                if (org) {
                    organisationRules(r, finding);
                } else {
                    if (r.empty("rna_occupation"))
                        finding(kWarning, r.missing("rna_is_profession") || r.yes("rna_is_profession")
                                              ? QStringLiteral("Individual Contributor's Profession is missing")
                                              : QStringLiteral("Individual Contributor's Job Title is missing"));
                    if (r.empty("rna_employer") && r.empty("rna_specific_field_code"))
                        finding(kWarning, r.yes("rna_is_specific_field")
                                              ? QStringLiteral("Individual Contributor's Specific Field is missing")
                                              : QStringLiteral("Individual Contributor's Employer's Name is missing"));
                }
            }

            // The receipt itself. A donation is the one type an entity's receipt window offers.
            const QString type = r.text("type_code");
            const bool donation = entity && type == QLatin1String("DON");
            bool typeOk = true;
            if (r.empty("type_code")) {
                finding(kError, QStringLiteral("Receipt type is missing"));
                typeOk = false;
            } else if (!donation && !oneOf(type, {"ADSP", "DEBT", "FRLN", "GEN", "GNS", "INT", "LOAN", "OUTS", "RFND", "OTLN",
                                                  "CNRE", "LEFO"})) {
                finding(kError, QStringLiteral("Receipt type is invalid"));
                typeOk = false;
            }
            // The payment form decides which question is asked: none for a loan forgiven or a
            // contribution to be refunded without one, a description for a gift in kind, else an account.
            const bool noPaymentForm = r.empty("payment_form_code") && !oneOf(type, {"FRLN", "CNRE"});
            const bool inKind = r.is("payment_form_code", "KND") && type != QLatin1String("ADSP");
            if (noPaymentForm)
                finding(kWarning, QStringLiteral("Form of payment is missing"));
            else if (inKind) {
                if (r.empty("Description"))
                    finding(kWarning, QStringLiteral("Description of the In-Kind receipt is missing"));
            } else if (!r.missing("payment_form_code") && !r.is("payment_form_code", "KND") && !donation) {
                // An entity keeps no accounts: a donation is asked for none.
                if (r.empty("Account_Code"))
                    finding(kWarning, QStringLiteral("Account code of the account the receipt was placed in is missing"));
            }
            if (r.missing("trans_date"))
                finding(kWarning, QStringLiteral("Date the receipt was received is missing"));
            if (r.missing("Amount"))
                finding(kWarning, QStringLiteral("Amount of the receipt is missing"));

            if (!typeOk)
                return;
            if (type == QLatin1String("ADSP")) {
                if (r.empty("support_type_code"))
                    finding(kWarning, QStringLiteral("Type of Administrative support is missing"));
                else if (r.is("support_type_code", "OTH") && r.empty("Description"))
                    finding(kWarning, QStringLiteral("Description of the Administrative Support Item is missing"));
            } else if (type == QLatin1String("LOAN")) {
                if (r.missing("Rate"))
                    finding(kWarning, QStringLiteral("Interest rate of the loan is missing"));
                if (!r.empty("lender_name") && r.empty("loan_number"))
                    finding(kWarning, QStringLiteral("Loan number assigned to the loan is missing"));
                if (!r.empty("lender_name") && r.empty("Purpose"))
                    finding(kWarning, QStringLiteral("Security pledged on the loan is missing"));
            } else if (type == QLatin1String("OUTS")) {
                if (r.empty("Purpose"))
                    finding(kWarning, QStringLiteral("Explanation of the outside source of income is missing"));
            } else if (type == QLatin1String("FRLN")) {
                if (r.missing("original_date"))
                    finding(kWarning, QStringLiteral("Date the loan was originally received is missing"));
                if (r.missing("original_amount"))
                    finding(kWarning, QStringLiteral("Amount the loan was originally for is missing"));
            } else if (type == QLatin1String("RFND")) {
                if (r.missing("original_date"))
                    finding(kWarning, QStringLiteral("Date of the expenditure the refund relates to is missing"));
                if (r.missing("original_amount"))
                    finding(kWarning, QStringLiteral("Amount of the expenditure the refund relates to is missing"));
                if (r.empty("Purpose"))
                    finding(kWarning, QStringLiteral("Purpose of the refund is missing"));
            } else if (type == QLatin1String("CNRE")) {
                if (r.over("Amount", dollars(1000)))
                    finding(kWarning, QStringLiteral("Receipt amount > $1000 and is of type 'Contribution to be Refunded'"));
            } else if (type == QLatin1String("LEFO")) {
                if (r.over("sum_to_date", dollars(4000)) && !r.missing("source_type_code") && !r.is("source_type_code", "IND"))
                    finding(kError,
                            QStringLiteral("Receipt sum to date > $4000 and is of type 'Legal Expense Fund - Other Sources'"));
            }
        }));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Receipts]"));
    }
}

bool clsAudit::AuditReport_Expenditures()
{
    try {
        // The purpose types that need a written purpose. Without any, only the purpose rule that
        // looks them up finds nothing.
        const RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT Code FROM lk_purpose_type WHERE Needs_Desc <> 0 ORDER BY Sequence, Code"));
        QStringList needsPurpose;
        for (; !rs->eof(); rs->moveNext())
            if (!rs->field(0).text().isEmpty())
                needsPurpose << rs->field(0).text();
        // The expenditure window stores the ticked purpose types run together ("AO"): a purpose is
        // needed when any one of them needs it. No type at all needs one too, once some type does.
        auto purposeNeeded = [&needsPurpose](const QString& ticked) {
            if (needsPurpose.isEmpty())
                return false;
            return ticked.isEmpty()
                   || std::any_of(needsPurpose.begin(), needsPurpose.end(), [&](const QString& code) { return ticked.contains(code); });
        };

        const QDate purposeTypesFrom(2007, 1, 1);
        const bool entity = entity_;
        QString columns =
            QStringLiteral("RA.type_code, RA.payment_form_code, RA.Description, RA.Account_Code, RA.trans_date, RA.Amount, "
                           "RA.gift_type_code, RA.original_date, RA.original_amount, RA.Balance, RA.Purpose, RA.purpose_type, "
                           "RA.receipt_link, RA.candidate_full_name, RA.office_sought, RA.declare_code, RA.Coord_Party_Name, ")
            + nameColumns({"name_type_code", "is_org", "org_name", "Last_name", "First_name", "m_address1", "m_address2",
                           "m_address3", "m_city", "m_is_us", "m_state", "m_zip", "m_country", "Tav_ID", "comm_level_code",
                           "reg_county_code", "reg_municipality_code", "federal_id"});
        // An entity's candidates are the expenditure's items: how many it has, and how many lack
        // each fact. A candidate's name is its name's shown text, an organisation's name included.
        if (entity) {
            const QString items = QStringLiteral(", (SELECT count(*) FROM report_expenditure_item EI "
                                                 "WHERE EI.report_expenditure_id = RA.unique_id%1) AS %2");
            columns += items.arg(QString(), QStringLiteral("candidates"));
            for (const char* fact : {"Name", "office_sought_code", "declare_code"})
                columns += items.arg(QStringLiteral(" AND ifnull(EI.%1, '') = ''").arg(QLatin1String(fact)),
                                     QStringLiteral("candidates_without_%1").arg(QLatin1String(fact)));
        }
        // With each refund the contribution it pays back, from any report's snapshot: the copy
        // written last. A lookup that cannot run fails the group's read: an error, not a
        // contribution that is not there.
        columns += QStringLiteral(", RF.unique_id AS refunded, RF.trans_date AS refunded_date, RF.Amount AS refunded_amount");
        const QString refunded = QStringLiteral(
            "LEFT JOIN report_receipt RF ON RA.type_code = 'RFND' COLLATE BINARY AND RF.unique_id = "
            "(SELECT unique_id FROM report_receipt WHERE original_id = RA.receipt_link AND type_code = 'CNRE' COLLATE BINARY "
            "ORDER BY unique_id DESC LIMIT 1) ");
        return written(auditRows(reportID_, QStringLiteral("report_expenditure"), columns, true, Writer(kExpenditure),
                         [&](const Row& r, const Finding& finding) {
            if (r.empty("rna_name_type_code"))
                finding(kError, QStringLiteral("Name type of the payee is missing"));
            const bool org = r.yes("rna_is_org");
            if (org) {
                if (r.empty("rna_org_name"))
                    finding(kError, QStringLiteral("Name of the payee is missing"));
            } else {
                if (r.empty("rna_Last_name"))
                    finding(kError, QStringLiteral("Last Name of the individual payee is missing"));
                if (r.empty("rna_First_name"))
                    finding(kError, QStringLiteral("First Name of the individual payee is missing"));
            }

            addressRules(r, finding, r.yes("rna_m_is_us"), false);

            if (org)
                organisationRules(r, finding);

            const QString type = r.text("type_code");
            bool typeOk = true;
            if (r.empty("type_code")) {
                finding(kError, QStringLiteral("Expenditure type is missing"));
                typeOk = false;
            } else if (!oneOf(type, {"CCPC", "DEBT", "CPE", "IEXP", "LNRP", "INTR", "NMG", "OPER", "RFND"})) {
                finding(kError, QStringLiteral("Expenditure type is invalid"));
                typeOk = false;
            }
            const bool noPaymentForm = r.empty("payment_form_code") && type != QLatin1String("NMG");
            if (noPaymentForm)
                finding(kWarning, QStringLiteral("Form of payment is missing"));
            else if (r.is("payment_form_code", "KND")) {
                if (r.empty("Description"))
                    finding(kWarning, QStringLiteral("Description of the In-Kind expenditure is missing"));
            } else if (!r.missing("payment_form_code") && type != QLatin1String("IEXP")) {
                // An independent expenditure is entered without an account: none is asked of it.
                if (r.empty("Account_Code"))
                    finding(kWarning, QStringLiteral("Account code of the account the expenditure was placed in is missing"));
            }
            if (r.missing("trans_date"))
                finding(kWarning, QStringLiteral("Date the expenditure was received is missing"));
            if (r.missing("Amount"))
                finding(kWarning, QStringLiteral("Amount of the expenditure is missing"));

            if (!typeOk)
                return;
            if (type == QLatin1String("NMG")) {
                if (r.empty("gift_type_code"))
                    finding(kWarning, QStringLiteral("Type of Gift is missing"));
            } else if (type == QLatin1String("LNRP")) {
                if (r.missing("original_date"))
                    finding(kWarning, QStringLiteral("Date the loan was originally received is missing"));
                if (r.missing("original_amount"))
                    finding(kWarning, QStringLiteral("Amount the loan was originally for is missing"));
                if (r.missing("Balance"))
                    finding(kWarning, QStringLiteral("Amount remaining the loan is missing"));
            } else if (type == QLatin1String("RFND")) {
                if (r.missing("original_date"))
                    finding(kWarning, QStringLiteral("Date of the expenditure the refund relates to is missing"));
                if (r.missing("original_amount"))
                    finding(kWarning, QStringLiteral("Amount of the expenditure the refund relates to is missing"));
                if (r.blank("Purpose"))
                    finding(kWarning, QStringLiteral("Purpose of the refund is missing"));
                // The contribution it pays back (read with the row), from any report's snapshot.
                if (!r.missing("refunded")) {
                    const auto given = r.v("refunded_date").toDate();
                    const auto paid = r.v("trans_date").toDate();
                    if (given && paid && given->date().daysTo(paid->date()) > 52)
                        finding(kError,
                                QStringLiteral("Refund date for contribution to be reimbursed is a period longer than 52 days."));
                    const Value amount = r.v("refunded_amount");
                    if (!amount.isNull() && !r.missing("Amount") && r.v("Amount").toCurrency() != amount.toCurrency())
                        finding(kError,
                                QStringLiteral("Refund amount for contribution to be reimbursed does not match original amount."));
                }
            } else if (type == QLatin1String("IEXP")) {
                // Each fact once per expenditure: missing when it has no candidate, or a candidate
                // without it.
                auto lacks = [&](const char* own, const char* items) {
                    if (!entity)
                        return r.empty(own);
                    return r.v("candidates").toLong() == 0 || r.v(items).toLong() > 0;
                };
                if (lacks("candidate_full_name", "candidates_without_Name"))
                    finding(kError, QStringLiteral("Candidate Full Name is missing"));
                if (lacks("office_sought", "candidates_without_office_sought_code"))
                    finding(kError, QStringLiteral("Candidate Office is missing"));
                // Asked only where the candidate window offers a declaration.
                if (declares_ && lacks("declare_code", "candidates_without_declare_code"))
                    finding(kError, QStringLiteral("Declaration is missing"));
            }

            if (oneOf(type, {"CCPC", "CPE", "OPER"})) {
                // From 2007 on, outside federal committees, the purpose type says whether a written
                // purpose is needed. The snapshot writes such a purpose as its type's blank and
                // description, so a purpose of blanks is no purpose.
                const auto date = r.v("trans_date").toDate();
                if (date && date->date() >= purposeTypesFrom && modGlobal::CommitteeInfo().LevelCode() != QLatin1String("F")) {
                    if (r.empty("purpose_type"))
                        finding(kWarning, QStringLiteral("Purpose type of the expenditure is missing"));
                    if (r.blank("Purpose") && purposeNeeded(r.text("purpose_type")))
                        finding(kWarning, QStringLiteral("Purpose of the expenditure is missing"));
                } else if (r.blank("Purpose")) {
                    finding(kWarning, QStringLiteral("Purpose of the expenditure is missing"));
                }
                if (type == QLatin1String("CPE") && r.empty("Coord_Party_Name"))
                    finding(kWarning, QStringLiteral("Name of the committee coordinated with is missing"));
            }
        }, refunded));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Expenditures]"));
    }
}

bool clsAudit::AuditReport_Debts()
{
    try {
        const QString columns =
            QStringLiteral("RA.type_code, RA.Description, RA.begin_balance, RA.End_balance, RA.amount_incurred, RA.amount_paid, ")
            + nameColumns({"name_type_code", "is_org", "org_name", "Last_name", "First_name", "m_address1", "m_address2",
                           "m_address3", "m_city", "m_is_us", "m_state", "m_zip", "m_country"});
        return written(auditRows(reportID_, QStringLiteral("report_debt"), columns, true, Writer(kDebt),
                         [&](const Row& r, const Finding& finding) {
            if (r.empty("rna_name_type_code"))
                finding(kError, QStringLiteral("Name type of the creditor/debtor is missing"));
            if (r.yes("rna_is_org")) {
                if (r.empty("rna_org_name"))
                    finding(kError, QStringLiteral("Name of the organization is missing"));
            } else {
                if (r.empty("rna_Last_name"))
                    finding(kError, QStringLiteral("Last Name of the individual is missing"));
                if (r.empty("rna_First_name"))
                    finding(kError, QStringLiteral("First Name of the individual is missing"));
            }
            addressRules(r, finding, r.yes("rna_m_is_us"), false);
            if (r.empty("type_code"))
                finding(kError, QStringLiteral("Expenditure type is missing"));
            else if (!r.is("type_code", "TO") && !r.is("type_code", "BY"))
                finding(kError, QStringLiteral("Expenditure type is invalid"));
            if (r.empty("Description"))
                finding(kWarning, QStringLiteral("Description of the debt is missing"));
            if (r.missing("begin_balance"))
                finding(kError, QStringLiteral("Beginning Balance of the debt is missing"));
            if (r.missing("End_balance"))
                finding(kError, QStringLiteral("End Balance of the debt is missing"));
            if (r.missing("amount_incurred"))
                finding(kError, QStringLiteral("Total amount incurred on the debt in this reporting period is missing"));
            if (r.missing("amount_paid"))
                finding(kError, QStringLiteral("Total amount paid on the debt in this reporting period is missing"));
        }));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Debts]"));
    }
}

bool clsAudit::AuditReport_Transfers()
{
    try {
        const QString columns = QStringLiteral("RA.Account_from_code, RA.account_to_code, RA.Amount, RA.trans_date");
        return written(auditRows(reportID_, QStringLiteral("report_transfer"), columns, false, Writer(kTransfer),
                         [&](const Row& r, const Finding& finding) {
            if (r.empty("Account_from_code"))
                finding(kError, QStringLiteral("Account code for the account that money is transferred from is missing"));
            if (r.empty("account_to_code"))
                finding(kError, QStringLiteral("Account code for the account that money is transferred to is missing"));
            if (r.missing("Amount"))
                finding(kError, QStringLiteral("Amount of the transfer is missing"));
            if (r.missing("trans_date"))
                finding(kError, QStringLiteral("Date the transfer occurred is missing"));
        }));
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsAudit.AuditReport_Transfers]"));
    }
}

// A place for rules of no group; a run does not take it.
bool clsAudit::AuditReport_Misc() { return true; }
