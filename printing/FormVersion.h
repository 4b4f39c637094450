#pragma once
// What the three form version classes (the 1998, 2003 and 2007 forms) share: their properties, the
// guard and key of every section query, the pieces a section query is made of, the cover columns,
// the parameter query of the 2003 and 2007 reports and the three criteria lists. A version turns a
// FormType into the template's file name and the SQL that fills it; it runs no query itself.
#include "ReportHeader.h"
#include "Value.h"
#include "clsCodeArray.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The kinds of transaction a form version's ItemID may name: its ItemSectionType.
namespace ItemSection {
enum Code : long {
    Receipts = 1,
    Expenditures = 2,
    Debts = 3,
    DebtIncurredItems = 4,
    GnSEvents = 5,
    GnSItems = 6,
    Transfers = 7,
};
inline bool IsKnown(long code) { return code >= Receipts && code <= Transfers; }
}

class FormVersion {
public:
    virtual ~FormVersion() = default;

    long FormType() const { return formType_; }
    void setFormType(long v) { formType_ = v; }
    // True: the form is filled with the report's data; false: it prints blank.
    bool PopulateReportWithData() const { return populate_; }
    void setPopulateReportWithData(bool v) { populate_ = v; }
    // The report the version prints (its print tables' report_id; 0 for none), as its header
    // gave it when the version was made.
    long ReportID() const { return reportID_; }
    long OrgID() const { return orgID_; }
    void setOrgID(long v) { orgID_ = v; }
    QDateTime EffectiveDate() const { return effectiveDate_; }
    void setEffectiveDate(const QDateTime& v) { effectiveDate_ = v; }
    long ItemID() const { return itemID_; }
    void setItemID(long v) { itemID_ = v; }
    // The kind of transaction ItemID names (ItemSection).
    long ItemSectionType() const { return itemSectionType_; }
    void setItemSectionType(long v) { itemSectionType_ = v; }

    // The template's file name alone ("kdf-1000.rpt"); "" for a code without one.
    virtual QString GetFormFileName() const = 0;
    // The SQL that fills the template; "" for a code without a builder, or when the builder declines.
    virtual QString CreateSQL() = 0;
    // The one-row query of a disclosure report's parameters, read by position.
    virtual QString GetParameterFieldsSQL() = 0;
    // The values bound to the ?-placeholders of the last CreateSQL, in order (none for most forms).
    virtual const std::vector<tw::Value>& SqlParameters() const;

    // Trimmed; added once, and not at all when blank (a year only when it is a number). Nothing
    // reads the lists.
    void AddCriteria_CommitteeType(const QString& value);
    void AddCriteria_Status(const QString& value);
    void AddCriteria_Year(const QString& value);
    const clsCodeArray& CommitteeTypeCriteria() const { return committeeTypes_; }
    const clsCodeArray& StatusCriteria() const { return statuses_; }
    const clsCodeArray& YearCriteria() const { return years_; }
    // A list's codes as "?" marks joined by "," ("" for an empty list), each code appended to
    // `values` for its mark: a code is bound to the query, never written into it.
    static QString CriteriaText(const clsCodeArray& list, std::vector<tw::Value>& values);

    // ---- the pieces of a section query, each ending in one blank ----
    // Whether a builder keyed on `key` makes nothing: a filled form needs a key of 1 or more.
    bool Declines(long key) const { return populate_ && key < 1; }
    // The key as the SQL has it: the key, or 0 for a blank form (no row has key 0), and one blank.
    QString Key(long key) const;
    // "SELECT columns FROM from WHERE keyColumn = key " with the section's filter, then, for a filled
    // form only, "AND delete_flag = false " (and the section's further filters) and the order.
    QString SectionSQL(const QString& columns, const QString& from, long key, const QString& keyColumn,
                       const QString& sectionFilter, const QString& filledFilters, const QString& order) const;
    // The cover's amendment column (the stored flag when filled, else null) named `name`, with its comma.
    QString AmendmentColumn(const QString& column, const QString& name) const;
    // The certification date: now when filled, else null.
    QString CertDateColumn() const;
    // The signer: always empty.
    static QString SignerColumn() { return QStringLiteral("'' as signer, "); }

    // ---- column blocks and the pieces of a schedule's query ----
    // "a, b, c" with each name taken from `alias` ("X.a, X.b, X.c"); no alias leaves them as they are.
    static QString List(const QString& alias, const QString& names);
    // The address block every detail line prints.
    static QString Address(const QString& alias);
    // The page columns and the amendment code every schedule line starts with.
    static QString Lead(const QString& alias);
    static QString PageAmounts(const QString& alias);
    // `count` numbered groups of `names`: without a suffix, then with 2, 3, ...
    static QString Slots(const QString& alias, const QString& names, int count);
    // A debt line's item slots from I: the digit appended, after an underscore on the two street
    // columns; each named as the forms read it, the slot's digit last ("I.street1_2 AS
    // item_street12", the date as item_date1, item_date2, ...).
    static QString DebtSlots(const QString& names, int count);
    // A debt schedule (KDF-1610, KDF-1620): a row for each printed line, that is each item row of
    // the form's debts still printed, in the order the lines print (the debt's place, then the
    // item's day and row), on the page the print tables give the rows of `pagesOf` ("D": the 2003
    // forms print each debt's rows on its page; "i": the 2007 forms each item row on its own), with
    // the item slots `itemColumns`. The form lays `perSheet` lines a sheet, a page over as many
    // sheets as its lines fill. A debt's outstanding balance prints on its last line alone, and each
    // line carries its sheet's total, the balances printed on that sheet (0 where none is): each
    // sheet's total is what it shows, and the sheets add up to the schedule's total.
    QString DebtScheduleSQL(const QString& form, const QString& pagesOf, int perSheet, const QString& itemColumns) const;
    // `columns` ("a, b, c"), each as `prefix` and its own name: "A.a AS e_a, A.b AS e_b, ...".
    static QString Renamed(const QString& alias, const QString& columns, const QString& prefix);
    // One null for each of `names` ("a, b, c"), named as they are: a blank form's row.
    static QString NullsNamed(const QString& names);
    static QString DeleteFilter(const QString& alias);
    static QString OrderByLine(const QString& alias);
    // The quoted print tables of the receipt and expenditure lines, each with one blank.
    static QString Receipts() { return QStringLiteral("\"2002_Report_Receipt\" "); }
    static QString Expenditures() { return QStringLiteral("\"2002_Report_Expenditure\" "); }
    // The joins to the agency's codes of a line's committee type (LCT) and level (LCL).
    static QString CommitteeJoins(const QString& alias);
    // Their agency codes, named as the forms read them, between commas: ", LCT.KD_code AS
    // comm_type_kd, LCL.KD_code AS comm_level_kd, ".
    static QString CommitteeCodes();
    // "SELECT true AS flag, columns FROM from WHERE keyColumn = key " (the report's) and the
    // section's filter; the filled form's filters and order only when the form is filled.
    QString SectionQuery(const QString& columns, const QString& from, const QString& keyColumn,
                         const QString& filter, const QString& filled, const QString& order) const;
    // A main report's row: the cover's key, 1 for the first form, the `kept` columns, then the
    // counts of the later sections the print-table build stored in the cover, or a 0 for each on
    // the cover-only report, named as the count it stands for.
    QString MainRow(const QString& first, const QStringList& kept, const QStringList& counts, bool coverOnly) const;

protected:
    FormVersion() = default;
    // The class named in the source of a builder's error ("clsForm2007"), and the report it prints
    // (none for a blank form of no report).
    FormVersion(const char* className, const ReportHeader& report) : className_(className), reportID_(report.reportID) {}

    // The parameter query of the 2003 and 2007 forms; "" when the guard declines.
    QString ParameterFieldsSQL() const;

    // A builder's text; an error leaving it gets "<class>.<builder>" added to its source.
    template <class F>
    QString Build(const char* builder, F&& build) const
    {
        try {
            return build();
        } catch (...) {
            Reraise(builder);
            throw;
        }
    }
    // A builder keyed on `key`: nothing when the filled form has no key.
    template <class F>
    QString BuildKeyed(const char* builder, long key, F&& build) const
    {
        return Build(builder, [&]() -> QString { return Declines(key) ? QString() : build(); });
    }

    // ---- the sections the 2003 and the 2007 forms print alike, keyed on ReportID ----
    // KDF-1205 to 1250, 1260, 1330, 1410, 1420, 1430, 1510, 1720, 2510 and 4200 by their number;
    // 1010 the further accounts, 4100 the federal cover, 4110 its further accounts.
    QString SharedSection(int form) const;
    // The builder of such a section.
    QString Shared(const char* builder, int form) const
    {
        return BuildKeyed(builder, ReportID(), [&] { return SharedSection(form); });
    }
    // The state report's cover (KDF-1000): with the number of fund-raisers after the fund type
    // (the 2007 forms) or not; without the report's level and type it is the informational
    // report's cover (KDF-2530 of the 2003 forms).
    QString StateCoverSQL(bool withFundraisers, bool withReportType) const;
    // The page columns of a section that prints several form numbers (the sub-schedules of KDF-1250
    // and 1310, the forms KDF-2510 lists): the print tables number each form number's pages from 1
    // and total each apart, the form prints them as one: a line's page is its form number's page
    // after the pages of the form numbers before it (those of `order` first, in that order, then
    // the others by number), and the section's pages and total are those of all of them. Blank, the
    // stored columns as they are. `filter` is the section's filter with %1 for the table's alias
    // and its dot.
    struct PageSequence {
        QString page, pages, total;   // the columns, each as page_current, page_max and amount_max
        QString join;                 // to add to the section's FROM
    };
    PageSequence SequencedPages(const QString& table, const QString& alias, const QString& filter,
                                const QStringList& order) const;
    // KDF-1310, operating expenditures, two transactions a line of the `slot` columns.
    QString OperatingSQL(const QString& slot) const;
    // KDF-1320, contributions to committees, a line ending in the transaction's `tail` columns.
    QString CommitteeExpendituresSQL(const QString& tail) const;
    // KDF-1710, the parent entity's support, the `amounts` listed; ordered by description on the
    // blank form too, and no line left out as deleted.
    QString SupportSQL(const QString& amounts) const;
    // The independent expenditure report's columns, the entry's running number among them, from
    // its entries (i), the report's cover (c), summary (s) and the declaration (d).
    QString IndependentExpenditureColumns(const QString& runningNumber) const;
    // The qualifying report's page (KDF-2500 of the 2003 forms, 2501 and 2502 of the 2007 ones).
    QString QualifyingCoverSQL() const;
    // A summary page: the report period's amounts (S1), and the election cycle's beside them (S2);
    // then the `extras` of each row in the same way, amounts that the page prints on lines of its
    // own because its totals count them.
    QString SummarySQL(const char* const* amounts, int count, bool withCycle,
                       const std::vector<const char*>& extras = {}) const;

private:
    static void AddCriteria(clsCodeArray& list, const QString& value, bool numbersOnly);
    [[noreturn]] void Reraise(const char* builder) const;

    const char* className_ = "FormVersion";

    long formType_ = 0;
    bool populate_ = false;
    long reportID_ = 0;
    long orgID_ = 0;
    QDateTime effectiveDate_;
    long itemID_ = 0;
    long itemSectionType_ = 0;
    clsCodeArray committeeTypes_, statuses_, years_;
};
