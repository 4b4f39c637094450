// The expenditure schedules (expenditures, in-kind contributions, their candidate items and extra
// slots, their page pass) and the independent-expenditure report: the two sections and the rules
// they lay the schedules out by.
#include "DateText.h"
#include "ExpendituresInAggregate.h"
#include "ReceiptSums.h"
#include "ReportTablesCommon.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesPaging.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "Rules2007.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

// ---- the rules ----

namespace {

bool sameCode(const Value& v, const char* code)
{
    return !v.isNull() && v.text().compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

bool ruleMatches(const ExpenditureFormRule& r, const Value& type, const Value& nameType)
{
    if (!sameCode(type, r.type))
        return false;
    if (r.otherNameTypes)
        return !nameType.isNull();
    if (r.nameTypes.empty())
        return true;
    for (const char* n : r.nameTypes)
        if (sameCode(nameType, n))
            return true;
    return false;
}

QString quoted(const char* text) { return QStringLiteral("'%1'").arg(QLatin1String(text)); }

QString ruleSql(const ExpenditureFormRule& r, const QString& a)
{
    QString sql = QStringLiteral("%1.type_code = '%2'").arg(a, QLatin1String(r.type));
    if (r.otherNameTypes)
        return sql + QStringLiteral(" AND %1.name_Type_code IS NOT NULL").arg(a);
    if (r.nameTypes.empty())
        return sql;
    QStringList names;
    for (const char* n : r.nameTypes)
        names << quoted(n);
    return sql + QStringLiteral(" AND %1.name_Type_code IN (%2)").arg(a, names.join(QStringLiteral(", ")));
}

}

bool IsAggregatedExpenditure(const Value& typeCode, const Value& purposeType, const Value& amount,
                             const Value& transDate, bool showAllExpenditures, const QString& committeeLevel)
{
    return ExpendituresInAggregate::Qualifies(typeCode, purposeType, amount, transDate, showAllExpenditures,
                                              committeeLevel);
}

Currency HiddenInKindLimit(long formVersion)
{
    return formVersion == FormVersionCode::Forms2007 ? kExpenditureAggregateLimit : Currency::fromDollars(100);
}

const std::vector<ExpenditureFormRule>& ExpenditureFormRules()
{
    static const std::vector<ExpenditureFormRule> rules{
        {"RFND", {}, false, "1320", "1320", "1320"},
        {"OPER", {}, false, "1310-O", "1315", "1310-O"},
        {"IEXP", {}, false, "1310-O", "1315", "1310-O"},
        {"CCPC", {}, false, "4200", "1315", "1310-C"},
        {"NMG", {}, false, "4200", "1330", "1330"},
        {"CPE", {}, false, "1310-P", "1315", "1310-P"},
        {"KND", {}, false, "1510", "1510", "1510"},
        {"DEBT", {"CNC", "PTY", "REF", "JNT", "PAC", "IXP", "LEF"}, false, "4200", "1315", "1310-C"},
        {"DEBT", {}, true, "1310-O", "1315", "1310-O"},
        {"LNRP", {}, false, "1420", "1420", "1420"},
    };
    return rules;
}

QString ExpenditureFormNumber(const Value& typeCode, const Value& nameTypeCode, bool isAggregate,
                              const QString& levelCode, const QString& committeeType)
{
    const bool federal = levelCode == u"F";
    if (!federal && committeeType == u"527")
        return QString::fromLatin1(k527ExpenditureForm);
    if (!federal && committeeType == u"IXE")
        return QString::fromLatin1(kIXEExpenditureForm);
    for (const ExpenditureFormRule& r : ExpenditureFormRules())
        if (ruleMatches(r, typeCode, nameTypeCode))
            return QString::fromLatin1(federal ? r.levelF : isAggregate ? r.aggregated : r.notAggregated);
    return QString();
}

QString ExpenditureFormNumberSql(const QString& a, const QString& levelCode, const QString& committeeType,
                                 const QString& isAggregate)
{
    const bool federal = levelCode == u"F";
    if (!federal && committeeType == u"527")
        return quoted(k527ExpenditureForm);
    if (!federal && committeeType == u"IXE")
        return quoted(kIXEExpenditureForm);
    QString sql = QStringLiteral("CASE");
    for (const ExpenditureFormRule& r : ExpenditureFormRules()) {
        QString form;
        if (federal)
            form = quoted(r.levelF);
        else if (qstrcmp(r.aggregated, r.notAggregated) == 0)
            form = quoted(r.aggregated);
        else
            form = QStringLiteral("CASE WHEN ifnull(%1, 0) <> 0 THEN %2 ELSE %3 END")
                       .arg(isAggregate.isEmpty() ? a + QStringLiteral(".is_aggregate") : isAggregate,
                            quoted(r.aggregated), quoted(r.notAggregated));
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(ruleSql(r, a), form);
    }
    return sql + QStringLiteral(" ELSE '' END");
}

const std::vector<ExpenditurePageSetting>& ExpenditurePageSettings()
{
    static const std::vector<ExpenditurePageSetting> settings{
        {"1315", 20, 1}, {"1320", 3, 1}, {"4200", 2, 5}, {"1510", 3, 3}, {"2340", 2, 3}, {"2210C", 2, 3},
    };
    return settings;
}

ExpenditurePageSetting ExpenditurePageLayout(const QString& form)
{
    if (form.isEmpty())
        return {"", 0, 0};
    for (const ExpenditurePageSetting& p : ExpenditurePageSettings())
        if (form == QLatin1String(p.form))
            return p;
    return kOtherExpenditureForms;
}

// ---- the expenditures section ----

namespace {

const QString kCaption = QStringLiteral("Print tables: expenditures");

// The day a date text names, whatever form it is in.
std::optional<QDate> dayOf(const QString& text)
{
    const auto d = tw::datetext::parse(text);
    return d ? std::optional(d->date()) : std::nullopt;
}

// The election period's first and last day ("mm/dd/yyyy") of each date the rows carry, asked of
// the current committee once a date.
class ElectionPeriods {
public:
    std::pair<QString, QString> of(const QString& day)
    {
        auto found = known_.constFind(day);
        if (found == known_.constEnd()) {
            const auto& ci = modGlobal::gCommitteeInfo;
            found = known_.insert(day, ci ? std::pair{ci->GetElectionStartDate(day, QString()), ci->GetElectionEndDate(day)}
                                          : std::pair<QString, QString>{});
        }
        return *found;
    }

private:
    QHash<QString, std::pair<QString, QString>> known_;
};

class Expenditures {
public:
    explicit Expenditures(ReportTablesState& s) : s_(s), c_(*s.mConnection) {}

    bool run()
    {
        if (IsSpecialReport(s_))
            return true;
        if (!InsertExpenditures(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate)
            || !InsertInKind(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate))
            return false;
        if (IsEntityCommittee()
            && !InsertExpenditureItems(s_, s_.h.reportID, s_.h.committeeID, s_.h.startDate, s_.h.endDate))
            return false;
        bool any = false;
        if (!sumsAndAggregation(any))
            return false;
        if (!any)
            return true;
        hideAggregatedContributors();
        if (s_.Is2002Layout()) {
            // The sums gave every row its form number with its aggregation; a row they did not
            // reach gets it here.
            if (!Execute(c_,
                         QStringLiteral("UPDATE \"2002_Report_Expenditure\" SET form_number = %1 "
                                        "WHERE report_id = ? AND form_number IS NULL")
                             .arg(ExpenditureFormNumberSql(QStringLiteral("\"2002_Report_Expenditure\""), s_.h.committeeLevel,
                                                           CommitteeType())),
                         {Value(s_.h.reportID)})
                     .isEmpty())
                return false;
            if (!pages())
                return false;
        } else if (!formNumbers1998()) {
            return false;
        }
        return UpdateExpenditures(s_);
    }

private:
    QString bareTable() const
    {
        return s_.Is1998Layout() ? QStringLiteral("1998_Report_Expenditures")
                                 : QStringLiteral("2002_Report_Expenditure");
    }
    QString table() const { return QStringLiteral("\"%1\"").arg(bareTable()); }

    // The 1998 schedules print no form lines, but the summary totals each of its lines from these
    // rows as it does from the 2002 tables: an in-kind row as the in-kind line takes it, one of
    // administrative support (which the 2002 tables keep on their support schedule) on no
    // expenditure line, every other row by the same rules.
    bool formNumbers1998()
    {
        const QString table = QStringLiteral("\"1998_Report_Expenditures\"");
        const QString inKind = ExpenditureFormNumber(Value(QStringLiteral("KND")), Value(), false, s_.h.committeeLevel, CommitteeType());
        return Execute(c_,
                       QStringLiteral("UPDATE %1 SET form_number = CASE WHEN type_desc = 'KIND' THEN "
                                      "CASE WHEN type_code = 'ADSP' THEN '1710' ELSE ?2 END ELSE %2 END "
                                      "WHERE report_id = ?1")
                           .arg(table, ExpenditureFormNumberSql(table, s_.h.committeeLevel, CommitteeType())),
                       {Value(s_.h.reportID), Value(inKind)})
            .isEmpty();
    }

    // Steps 3 and 4: every row's sums to date and whether it is reported in aggregate. A row whose
    // sums cannot be had (no payee, no window) keeps a null sum and is itemised; a sum that fails
    // ends the section after its box.
    bool sumsAndAggregation(bool& any)
    {
        const bool v1998 = s_.Is1998Layout();
        RecordsetPtr rs;
        if (!Read(c_,
                  QStringLiteral("SELECT unique_id, original_name_id, type_code, type_desc, trans_date, amount%1 "
                                 "FROM %2 WHERE report_id = ? ORDER BY name_sort, original_name_id, trans_date, amount")
                      .arg(v1998 ? QString() : QStringLiteral(", purpose_type"), table()),
                  {Value(s_.h.reportID)}, rs))
            return false;
        any = !rs->eof();
        if (!any)
            return true;

        struct Row {
            long id;
            std::optional<long> payee;
            bool receiptSide;
            QString electionStart, windowEnd;   // "" when the window cannot be had
            bool electionSums;
            bool aggregable;
        };
        std::vector<Row> rows;
        ElectionPeriods elections;
        SumsToDate sums(s_.h.committeeID, s_.h.cycleStartDate);
        const auto reportEnd = dayOf(s_.h.endDate);
        for (; !rs->eof(); rs->moveNext()) {
            Row r;
            r.id = long(rs->value(QStringLiteral("unique_id")).toLong());
            const Value payee = rs->value(QStringLiteral("original_name_id"));
            if (!payee.isNull())
                r.payee = long(payee.toLong());
            const Value type = rs->value(QStringLiteral("type_code"));
            // An in-kind row of the 1998 table keeps its receipt's own type and says "KIND".
            const bool inKind = v1998 ? rs->text(QStringLiteral("type_desc")) == u"KIND" : type.text() == u"KND";
            r.receiptSide = !type.isNull() && (type.text() == u"RFND" || inKind);
            const Value date = rs->value(QStringLiteral("trans_date"));
            const auto day = date.toDate();
            // From 2007 on a payee's sum to date is the election period's; before, the cycle's.
            r.electionSums = day && day->date() >= Rules2007::kFirstDay;
            if (day) {
                const auto [start, end] = elections.of(tw::datetext::mdy(*day));
                const auto startDay = dayOf(start);
                const auto endDay = dayOf(end);
                if (startDay && endDay && reportEnd) {
                    r.electionStart = tw::datetext::mdy(*startDay);
                    r.windowEnd = tw::datetext::mdy(*endDay > *reportEnd ? *reportEnd : *endDay);
                }
            }
            // Only the 2007 forms have a line for expenditures reported in aggregate (KDF-1315):
            // the 1998 and 2003 schedules print every row, each on its own line, so their summary
            // lines add up to their totals.
            r.aggregable = ExpendituresInAggregate::OnForms(s_.h.formVersion)
                           && IsAggregatedExpenditure(type, rs->value(QStringLiteral("purpose_type")),
                                                      rs->value(QStringLiteral("amount")), date, s_.h.showAllExpenditures,
                                                      CommitteeLevel());
            if (r.payee) {
                if (!r.windowEnd.isEmpty())
                    sums.want(r.receiptSide, *r.payee, r.electionStart, r.windowEnd, true);
                sums.want(r.receiptSide, *r.payee, s_.h.startDate, s_.h.endDate, false);
            }
            rows.push_back(r);
        }
        sums.take();
        if (sums.failed())
            EndAfterBoxShown();

        // Nothing reads these rows until the form numbers: they are written together.
        tw::db::DbConnection& c = s_.db();
        RowUpdates updates = v1998 ? RowUpdates(c, bareTable(), QStringLiteral("sum_to_date = v.column2, is_aggregate = 0"), 1)
                                   : RowUpdates(c, bareTable(),
                                                QStringLiteral("sum_to_date = v.column2, sum_to_date_report = v.column3, "
                                                               "is_aggregate = v.column4, form_number = ")
                                                    + ExpenditureFormNumberSql(QStringLiteral("t"), s_.h.committeeLevel,
                                                                               CommitteeType(), QStringLiteral("v.column4")),
                                                3);
        long done = 0;
        for (const Row& r : rows) {
            ReportProgress(kCaption, ++done, long(rows.size()));
            std::optional<SumToDate> election, period;
            if (r.payee) {
                if (!r.windowEnd.isEmpty())
                    election = sums.of(r.receiptSide, *r.payee, r.electionStart, r.windowEnd, true);
                period = sums.of(r.receiptSide, *r.payee, s_.h.startDate, s_.h.endDate, false);
            }
            std::optional<Currency> toDate;
            if (r.electionSums && election)
                toDate = election->period;
            else if (!r.electionSums && period)
                toDate = period->toDate;
            const Value sumToDate = toDate ? Value(*toDate) : Value();
            if (v1998) {
                updates.add(r.id, {sumToDate});
                continue;
            }
            const bool aggregate = r.aggregable && toDate && period;
            updates.add(r.id, {sumToDate, period ? Value(period->period) : Value(), Value(aggregate)});
        }
        if (!updates.write())
            return false;
        return true;
    }

    // Step 5: an in-kind contribution from a contributor the receipt schedule reports in
    // aggregate prints without the contributor's name and address.
    void hideAggregatedContributors()
    {
        if (s_.h.showAllReceipts)
            return;
        const bool v1998 = s_.Is1998Layout();
        QStringList emptied{"street1", "street2", "city", "state", "zip", "phone", "phone_ext"};
        if (!v1998)
            emptied << QStringList{"county_code", "county_desc", "country", "postal", "profession", "employers_name"};
        for (QString& column : emptied)
            column += QStringLiteral(" = ''");
        const QString receipts =
            v1998 ? QStringLiteral("\"1998_Report_Contributions\"") : QStringLiteral("\"2002_Report_Receipt\"");
        const QString inKind = v1998 ? QStringLiteral("type_desc = 'KIND'") : QStringLiteral("type_code = 'KND'");
        Execute(c_,
                QStringLiteral("UPDATE %1 SET name = ?2, name_sort = ?2, %2 WHERE report_id = ?1 AND %3 "
                               "AND EXISTS (SELECT 1 FROM %4 rr WHERE rr.report_id = %1.report_id "
                               "AND rr.original_id = %1.original_id AND rr.is_aggregate <> 0 AND rr.sum_to_date <= ?3)")
                    .arg(table(), emptied.join(QStringLiteral(", ")), inKind, receipts),
                {Value(s_.h.reportID), Value(QString::fromLatin1(kAggregatedContributorName)),
                 Value(HiddenInKindLimit(s_.h.formVersion))});
    }

    // Step 7: the rows in print order become entries (a payee's consecutive transactions of one
    // election period and loan, as many as an entry of the line holds, the further ones copied
    // into the first row's slots and marked deleted), the entries pages, and each page and line
    // gets its total. An independent-expenditure or 527 committee's entry is one expenditure,
    // its lines its candidate items.
    bool pages()
    {
        RecordsetPtr rs;
        if (!Read(c_,
                  QStringLiteral(
                      "SELECT e.unique_id, e.original_id, e.original_name_id, e.receipt_link, e.trans_date, e.amount, "
                      "e.account_code, e.payment_form_code, e.payment_form_desc, e.payment_number, e.description, "
                      "e.purpose, e.purpose_type, e.balance, ifnull(e.form_number, '') AS form_number, "
                      "ei.unique_id AS ei_unique_id, ei.original_id AS ei_original_id, "
                      "ei.original_name_id AS ei_original_name_id, ei.name AS ei_name, ei.name_sort AS ei_name_sort, "
                      "ei.declare_code AS ei_declare_code, ei.office_sought_code AS ei_office_sought_code, "
                      "ei.office_name AS ei_office_name, ei.county_district_name AS ei_county_district_name, "
                      "ei.amount AS ei_amount, e.original_id2, e.original_id3, e.original_id4, e.original_id5, "
                      "ei.original_id2 AS ei_original_id2, ei.original_id3 AS ei_original_id3 "
                      "FROM \"2002_Report_Expenditure\" e LEFT JOIN \"2002_Report_Expenditure_Item\" ei "
                      "ON ei.report_expenditure_id = e.unique_id "
                      "WHERE e.report_id = ? ORDER BY ifnull(e.form_number, ''), e.name_sort, e.original_name_id, "
                      "e.receipt_link, e.trans_date, e.amount, e.unique_id, ei.unique_id"),
                  {Value(s_.h.reportID)}, rs))
            return false;
        if (rs->eof())
            return true;

        // Items printed within an earlier item's entry are marked many at a time (rows, with the
        // page amounts); nothing in the pass reads the mark.
        RowUpdates itemsWithin(s_.db(), QStringLiteral("2002_Report_Expenditure_Item"), QStringLiteral("delete_flag = 1"), 0);
        // The further lines of an entry go into its first row's (or item's) slots, written at
        // the end of the pass; nothing in it reads them.
        ExtraLines rowLines(s_.db(), "2002_Report_Expenditure", 2, 5);
        ExtraLines itemLines(s_.db(), "2002_Report_Expenditure_Item", 2, 3);

        const bool entity = IsEntityCommittee();
        const long total = rs->rowCount();
        ElectionPeriods elections;
        ExpenditurePageSetting setting = ExpenditurePageLayout(QString());
        QString form;
        bool formHasRows = false;
        long page = 1, lastPage = 1, order = 1;
        Currency pageAmount, formTotal;
        int entriesOnPage = 1, linesInEntry = 1;
        long entryHead = 0, headPayee = -1, itemHead = -1, previousID = 0, previousPayee = -1, previousLink = -1;
        QString previousElection = QStringLiteral("01/01/1900");

        // Each page's amount and each line's total reach the rows when the pass ends, one row at
        // a time: a statement per page over the whole report would cost a scan of its rows per page.
        PageAmounts pageAmounts(s_, kExpenditureRows);
        const auto closePage = [&](const QString& f) { pageAmounts.add(f, page, pageAmount); };
        // A line's last page and its total. The rows without a form number (an interest
        // payment, say) are a line too: the summary counts their total.
        const auto closeForm = [&] {
            if (!formHasRows)
                return true;
            closePage(form);
            pageAmounts.total(form, lastPage, formTotal);
            return true;
        };

        for (; !rs->eof(); rs->moveNext()) {
            ReportProgress(kCaption, order, total);
            const long id = long(rs->value(QStringLiteral("unique_id")).toLong());
            const Value payeeValue = rs->value(QStringLiteral("original_name_id"));
            const long payee = payeeValue.isNull() ? -2 : long(payeeValue.toLong());
            const Value linkValue = rs->value(QStringLiteral("receipt_link"));
            const long link = linkValue.isNull() ? 0 : long(linkValue.toLong());
            const Value itemValue = rs->value(QStringLiteral("ei_unique_id"));
            const long item = itemValue.isNull() ? 0 : long(itemValue.toLong());
            rowLines.known(id, {rs->value(QStringLiteral("original_id2")), rs->value(QStringLiteral("original_id3")),
                                rs->value(QStringLiteral("original_id4")), rs->value(QStringLiteral("original_id5"))});
            if (item != 0)
                itemLines.known(item, {rs->value(QStringLiteral("ei_original_id2")),
                                       rs->value(QStringLiteral("ei_original_id3"))});
            const Value amount = rs->value(QStringLiteral("amount"));
            const QString rowForm = rs->text(QStringLiteral("form_number"));
            const auto day = rs->value(QStringLiteral("trans_date")).toDate();
            const QString election = day ? elections.of(tw::datetext::mdy(*day)).first : QString();
            bool merged = false;

            if (rowForm != form) {
                setting = ExpenditurePageLayout(rowForm);
                if (!closeForm())
                    return false;
                page = lastPage = 1;
                pageAmount = formTotal = Currency();
                entriesOnPage = linesInEntry = 1;
                headPayee = itemHead = previousPayee = previousLink = -1;
                previousElection = QStringLiteral("01/01/1900");
            }
            formHasRows = true;

            // A row without a payee never joins another's entry.
            const bool continues = payee >= 0 && payee == previousPayee && election == previousElection
                                   && setting.linesPerEntry != 1 && linesInEntry < setting.linesPerEntry
                                   && link == previousLink && (!entity || id == entryHead);
            // A row whose continuation is refused (its entry's slots are full) takes a place on the
            // current page, with no page break.
            if (continues) {
                if (headPayee != previousPayee) {
                    entryHead = previousID;
                    headPayee = previousPayee;
                }
                if (entity) {
                    if (itemLines.add(itemHead, ExtraExpenditureItemValues(
                                                    long(rs->value(QStringLiteral("ei_original_id")).toLong()),
                                                    rs->value(QStringLiteral("ei_original_name_id")),
                                                    rs->value(QStringLiteral("ei_name")),
                                                    rs->value(QStringLiteral("ei_name_sort")),
                                                    rs->value(QStringLiteral("ei_declare_code")),
                                                    rs->value(QStringLiteral("ei_office_sought_code")),
                                                    rs->value(QStringLiteral("ei_office_name")),
                                                    rs->value(QStringLiteral("ei_county_district_name")),
                                                    rs->value(QStringLiteral("ei_amount"))))) {
                        itemsWithin.add(item, {});
                        ++linesInEntry;
                        merged = true;
                    } else {
                        itemHead = item;
                    }
                } else {
                    if (rowLines.add(entryHead, ExtraExpenditureValues(
                                                    long(rs->value(QStringLiteral("original_id")).toLong()), amount,
                                                    rs->value(QStringLiteral("account_code")),
                                                    rs->value(QStringLiteral("payment_form_code")),
                                                    rs->value(QStringLiteral("payment_form_desc")),
                                                    rs->value(QStringLiteral("payment_number")),
                                                    rs->value(QStringLiteral("trans_date")),
                                                    rs->value(QStringLiteral("description")),
                                                    rs->value(QStringLiteral("purpose")),
                                                    rs->value(QStringLiteral("purpose_type")),
                                                    rs->value(QStringLiteral("balance"))))) {
                        pageAmounts.within(id, rowForm);
                        ++linesInEntry;
                        merged = true;
                    } else {
                        entryHead = id;
                    }
                }
            }
            if (!continues) {
                if (entity) {
                    // Each expenditure heads its own entry, so its further items join it and
                    // its amount counts once.
                    entryHead = id;
                    headPayee = payee;
                } else if (payee == previousPayee) {
                    entryHead = id;
                }
                if (entriesOnPage == setting.entriesPerPage + 1) {
                    closePage(rowForm);
                    lastPage = ++page;
                    entriesOnPage = 1;
                    pageAmount = Currency();
                }
            }

            if (!amount.isNull()) {
                const bool firstOfExpenditure = payee != headPayee || id != previousID;
                if (!entity || (!merged && firstOfExpenditure)) {
                    pageAmount += amount.toCurrency();
                    formTotal += amount.toCurrency();
                }
            }
            if (!merged) {
                pageAmounts.placed(id, rowForm, page, order);
                ++entriesOnPage;
                linesInEntry = 1;
                itemHead = item;
            }
            if (rowForm != form)
                entryHead = id;
            previousID = id;
            previousPayee = payee;
            previousLink = link;
            previousElection = election;
            form = rowForm;
            ++order;
        }
        // A failed statement ends the pass, and what it wrote is undone.
        if (!closeForm() || !rowLines.write() || !itemLines.write() || !pageAmounts.write() || !itemsWithin.write())
            return false;
        return true;
    }

    ReportTablesState& s_;
    tw::db::DbConnection& c_;
};

}

bool CRT_Expenditures(ReportTablesState& s) { return Expenditures(s).run(); }

// ---- the independent-expenditure report ----

bool CRT_Ind_Exp(ReportTablesState& s)
{
    if (s.h.reportCode != u"CIX" || IsEntityCommittee())
        return true;
    if (!InsertIndExp(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate))
        return false;
    // The 1998 forms have no independent-expenditure report.
    if (!s.Is2002Layout())
        return true;
    tw::db::DbConnection& c = *s.mConnection;
    if (!Execute(c,
                 QStringLiteral("UPDATE \"2002_Ind_Exp_Report\" SET form_number = CASE WHEN type_code = 'IEXP' "
                                "THEN ?2 ELSE '' END WHERE report_id = ?1"),
                 {Value(s.h.reportID), Value(QString::fromLatin1(kIndExpForm))})
             .isEmpty())
        return false;
    RecordsetPtr rs;
    if (!Read(c,
              QStringLiteral("SELECT unique_id, amount, ifnull(form_number, '') AS form_number "
                             "FROM \"2002_Ind_Exp_Report\" WHERE report_id = ? "
                             "ORDER BY ifnull(form_number, ''), name_sort, original_name_id, trans_date, amount, unique_id"),
              {Value(s.h.reportID)}, rs))
        return false;
    if (rs->eof())
        return true;
    // The notice's table is not filtered by form number: the last line's total (the "2520" rows
    // are read last) is what every row keeps.
    QString form;
    long order = 1, page = 1, lastPage = 1;
    Currency pageAmount, total;
    int rowsOnPage = 1, rowsPerPage = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const QString rowForm = rs->text(QStringLiteral("form_number"));
        if (rowForm != form) {
            if (rowForm == QLatin1String(kIndExpForm))
                rowsPerPage = kIndExpRowsPerPage;
            if (!form.isEmpty()
                && (!UpdateAmountsByType(s, kIndExpRows, form, page, pageAmount, false)
                    || !UpdateAmountsByType(s, kIndExpRows, form, lastPage, total, true)))
                return false;
            form = rowForm;
            page = lastPage = 1;
            rowsOnPage = 1;
            pageAmount = total = Currency();
        }
        if (rowsOnPage == rowsPerPage + 1) {
            if (!UpdateAmountsByType(s, kIndExpRows, form, page, pageAmount, false))
                return false;
            lastPage = ++page;
            rowsOnPage = 1;
            pageAmount = Currency();
        }
        const Value amount = rs->value(QStringLiteral("amount"));
        if (!amount.isNull()) {
            pageAmount += amount.toCurrency();
            total += amount.toCurrency();
        }
        if (!UpdatePageByType(s, kIndExpRows, long(rs->value(QStringLiteral("unique_id")).toLong()), page, order, false))
            return false;
        ++rowsOnPage;
        ++order;
    }
    return UpdateAmountsByType(s, kIndExpRows, form, page, pageAmount, false)
           && UpdateAmountsByType(s, kIndExpRows, form, lastPage, total, true);
}

}
