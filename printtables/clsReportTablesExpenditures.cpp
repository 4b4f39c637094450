// The expenditure schedules (expenditures, in-kind contributions, their candidate items and extra
// slots, their page pass) and the independent-expenditure report: the two sections and the rules
// they lay the schedules out by.
#include "DateText.h"
#include "ExpendituresInAggregate.h"
#include "ReceiptSums.h"
#include "ReceiptsInAggregate.h"
#include "ReportTablesCommon.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesSections.h"
#include "ReportTablesState.h"
#include "Rules2007.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using tw::Currency;
using tw::Value;

namespace ReportTables {

// ---- the rules ----

namespace {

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

QString ExpenditureFormNumberSql(const QString& a, const QString& levelCode, const QString& committeeType)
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
                       .arg(a + QStringLiteral(".is_aggregate"), quoted(r.aggregated), quoted(r.notAggregated));
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(ruleSql(r, a), form);
    }
    return sql + QStringLiteral(" ELSE '' END");
}

const std::vector<ExpenditurePageSetting>& ExpenditurePageSettings()
{
    static const std::vector<ExpenditurePageSetting> settings{
        {"1315", 20, 1}, {"1320", 3, 1}, {"4200", 2, 5}, {"1510", 3, 3}, {"2340", 2, 3, true}, {"2210C", 2, 3, true},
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

// ---- the print order ----

int StoredOrder(const Value& a, const Value& b)
{
    const auto kind = [](const Value& v) {
        switch (v.type()) {
        case Value::Type::Null: return 0;
        case Value::Type::Bool:
        case Value::Type::Int:
        case Value::Type::Double:
        case Value::Type::Currency: return 1;
        case Value::Type::Date:
        case Value::Type::Text: return 2;
        case Value::Type::Bytes: return 3;
        }
        return 3;
    };
    const int ka = kind(a), kb = kind(b);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    if (ka == 0)
        return 0;
    if (ka == 1) {
        if (a.type() == Value::Type::Int && b.type() == Value::Type::Int) {
            const int64_t x = a.toLong(), y = b.toLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ka == 3) {
        const QByteArray &x = *a.asBytes(), &y = *b.asBytes();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // UTF-8 bytes compare as the code points they encode; UTF-16 units do too once a surrogate is
    // put above the units that follow it.
    const QString x = a.text(), y = b.text();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = x[i].unicode(), w = y[i].unicode();
        if (u == w)
            continue;
        const auto order = [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF ? c + 0x2000 : c >= 0xE000 ? c - 0x800 : c; };
        return order(u) < order(w) ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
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
    const std::pair<QString, QString>& of(const QDateTime& date)
    {
        auto found = known_.constFind(date.date());
        if (found == known_.constEnd()) {
            const QString day = tw::datetext::mdy(date);
            const auto& ci = modGlobal::gCommitteeInfo;
            found = known_.insert(date.date(), ci ? std::pair{ci->GetElectionStartDate(day, QString()), ci->GetElectionEndDate(day)}
                                                  : std::pair<QString, QString>{});
        }
        return *found;
    }

private:
    QHash<QDate, std::pair<QString, QString>> known_;
};

// The rows in print order: by form line, payee name, payee, (loan,) date and amount, ties in the
// order the rows are written.
template <class Rows, class Extra>
std::vector<size_t> printOrder(const Rows& rows, Extra&& extraKey)
{
    using Row = typename Rows::value_type;
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const Row& a = rows[i];
        const Row& b = rows[j];
        if (const int c = QString::compare(a.formNumber, b.formNumber, Qt::CaseSensitive))
            return c < 0;
        if (const int c = a.nameKey.compare(b.nameKey))
            return c < 0;
        if (const int c = StoredOrder(a.payee, b.payee))
            return c < 0;
        if (const int c = StoredOrder(extraKey(a), extraKey(b)))
            return c < 0;
        if (const int c = StoredOrder(a.dateKey, b.dateKey))
            return c < 0;
        if (const int c = StoredOrder(a.amountKey, b.amountKey))
            return c < 0;
        return i < j;
    });
    return order;
}

class Expenditures {
public:
    explicit Expenditures(ReportTablesState& s) : s_(s) {}

    bool run()
    {
        if (IsSpecialReport(s_))
            return true;
        const ReportHeader& h = s_.h;
        if (!ReadExpenditures(s_, h.reportID, h.committeeID, h.startDate, h.endDate, rows_)
            || !ReadInKind(s_, h.reportID, h.committeeID, h.startDate, h.endDate, rows_))
            return false;
        if (rows_.empty())
            return true;
        const bool entity = IsEntityCommittee();
        if (entity && !ReadExpenditureItems(s_, h.committeeID, rows_, items_))
            return false;
        if (!loanBalances())
            return false;
        hideAggregatedContributors();
        sumsAndAggregation();
        if (s_.Is2002Layout())
            pages(entity);
        else
            formNumbers1998();
        // Every value is known: each row is written once.
        return InsertExpenditures(s_, h.reportID, rows_) && InsertInKind(s_, h.reportID, rows_)
               && (!entity || InsertExpenditureItems(s_, h.reportID, items_));
    }

private:
    // Each loan repayment gets the balance of its loan as of its own date (a row without a loan or
    // a date keeps null), all in one statement.
    bool loanBalances()
    {
        return Run(s_, QStringLiteral("InsertExpenditures"), [&] {
            std::vector<size_t> repayments;
            std::vector<std::pair<long, QDateTime>> loans;
            for (size_t i = 0; i < rows_.size(); ++i) {
                const ExpenditureRow& r = rows_[i];
                const auto date = r.transDate.toDate();
                if (r.inKind || !sameCode(r.typeCode, "LNRP") || r.receiptLink.isNull() || !date)
                    continue;
                repayments.push_back(i);
                loans.emplace_back(long(r.receiptLink.toLong()), *date);
            }
            if (repayments.empty())
                return true;
            const std::vector<Currency> balances = LoanBalances(loans);
            for (size_t k = 0; k < repayments.size(); ++k)
                rows_[repayments[k]].balance = Value(balances[k]);
            return true;
        });
    }

    // An in-kind contribution from a contributor the receipt schedule reports in aggregate
    // prints without the contributor's name and address. A report that lists every receipt has
    // none in aggregate.
    void hideAggregatedContributors()
    {
        if (ReceiptsInAggregate::ShowsEveryReceipt(s_.h))
            return;
        const bool v1998 = s_.Is1998Layout();
        std::unordered_set<long> aggregated;
        ResultColumns at{"original_id"};
        ReadEach(s_.db(),
                 QStringLiteral("SELECT original_id FROM %1 WHERE report_id = ? AND original_id IS NOT NULL "
                                "AND is_aggregate <> 0 AND sum_to_date <= ?")
                     .arg(v1998 ? QStringLiteral("\"1998_Report_Contributions\"") : QStringLiteral("\"2002_Report_Receipt\"")),
                 {Value(s_.h.reportID), Value(HiddenInKindLimit(s_.h.formVersion))},
                 [&](tw::db::Recordset& rs) { aggregated.insert(long(at(rs, 0).toLong())); });
        if (aggregated.empty())
            return;
        const QByteArray hidden = NoCaseKey(QString::fromLatin1(kAggregatedContributorName));
        for (ExpenditureRow& r : rows_) {
            const bool inKind = v1998 ? sameCode(r.typeDesc, "KIND") : sameCode(r.typeCode, "KND");
            if (inKind && aggregated.count(r.bookID)) {
                r.hidden = true;
                r.nameKey = hidden;
            }
        }
    }

    // Every row's sums to date and whether it is reported in aggregate, and with them its form
    // line. A row whose sums cannot be had (no payee, no window) keeps a null sum and is
    // itemised; a sum that fails ends the section after its box. The window of each day and the
    // sums of each payee over a window are worked out once.
    void sumsAndAggregation()
    {
        const bool v1998 = s_.Is1998Layout();
        const auto reportEnd = dayOf(s_.h.endDate);
        // The election period of a day, from its first day to its last or the report's end,
        // whichever comes first: its place in `windows`, -1 when it cannot be had.
        std::vector<std::pair<QString, QString>> windows;
        QHash<std::pair<QString, QString>, int> windowAt;
        QHash<QDate, int> windowOfDay;
        const auto windowOf = [&](const QDateTime& day) {
            const auto known = windowOfDay.constFind(day.date());
            if (known != windowOfDay.constEnd())
                return *known;
            int w = -1;
            const auto& [start, end] = elections_.of(day);
            const auto startDay = dayOf(start);
            const auto endDay = dayOf(end);
            if (startDay && endDay && reportEnd) {
                const std::pair window{tw::datetext::mdy(*startDay),
                                       tw::datetext::mdy(*endDay > *reportEnd ? *reportEnd : *endDay)};
                w = windowAt.value(window, int(windows.size()));
                if (w == int(windows.size())) {
                    windowAt.insert(window, w);
                    windows.push_back(window);
                }
            }
            windowOfDay.insert(day.date(), w);
            return w;
        };
        // A payee's sums on one side over an election window, or (window -1) over the report's
        // period.
        struct SumKey {
            bool receiptSide;
            long payee;
            int window;
            bool operator==(const SumKey&) const = default;
        };
        struct SumKeyHash {
            size_t operator()(const SumKey& k) const
            {
                return std::hash<long long>()((static_cast<long long>(k.payee) << 20) ^ (k.window << 1) ^ k.receiptSide);
            }
        };
        std::unordered_map<SumKey, std::optional<SumToDate>, SumKeyHash> figures;

        struct RowSums {
            bool receiptSide = false;
            bool electionSums = false;
            int window = -1;
            bool aggregable = false;
        };
        std::vector<RowSums> perRow(rows_.size());
        const QString level = CommitteeLevel();
        for (size_t i = 0; i < rows_.size(); ++i) {
            const ExpenditureRow& r = rows_[i];
            RowSums& w = perRow[i];
            const Value& type = r.typeCode;
            // An in-kind row of the 1998 table keeps its receipt's own type and says "KIND".
            const bool inKind = v1998 ? r.typeDesc.text() == u"KIND" : type.text() == u"KND";
            w.receiptSide = !type.isNull() && (type.text() == u"RFND" || inKind);
            const auto day = r.transDate.toDate();
            // From 2007 on a payee's sum to date is the election period's; before, the cycle's.
            w.electionSums = day && day->date() >= Rules2007::kFirstDay;
            if (day)
                w.window = windowOf(*day);
            // Only the 2007 forms have a line for expenditures reported in aggregate (KDF-1315):
            // the 1998 and 2003 schedules print every row, each on its own line, so their summary
            // lines add up to their totals.
            w.aggregable = ExpendituresInAggregate::OnForms(s_.h.formVersion)
                           && IsAggregatedExpenditure(type, r.purposeType, r.amount, r.transDate,
                                                      s_.h.showAllExpenditures, level);
            if (!r.payee.isNull()) {
                const long payee = long(r.payee.toLong());
                if (w.window >= 0)
                    figures.try_emplace(SumKey{w.receiptSide, payee, w.window});
                figures.try_emplace(SumKey{w.receiptSide, payee, -1});
            }
        }
        SumsToDate sums(s_.h.committeeID, s_.h.cycleStartDate);
        const auto asked = [&](const SumKey& k, const auto& ask) {
            if (k.window >= 0)
                return ask(k.receiptSide, k.payee, windows[size_t(k.window)].first, windows[size_t(k.window)].second, true);
            return ask(k.receiptSide, k.payee, s_.h.startDate, s_.h.endDate, false);
        };
        for (const auto& [key, figure] : figures)
            asked(key, [&](bool side, long payee, const QString& start, const QString& end, bool pre) {
                sums.want(side, payee, start, end, pre);
                return true;
            });
        sums.take();
        if (sums.failed())
            EndAfterBoxShown();
        for (auto& [key, figure] : figures)
            figure = asked(key, [&](bool side, long payee, const QString& start, const QString& end, bool pre) {
                return sums.of(side, payee, start, end, pre);
            });

        const QString committeeType = CommitteeType();
        for (size_t i = 0; i < rows_.size(); ++i) {
            ReportProgress(kCaption, long(i) + 1, long(rows_.size()));
            ExpenditureRow& r = rows_[i];
            const RowSums& w = perRow[i];
            std::optional<SumToDate> election, period;
            if (!r.payee.isNull()) {
                const long payee = long(r.payee.toLong());
                if (w.window >= 0)
                    election = figures.at(SumKey{w.receiptSide, payee, w.window});
                period = figures.at(SumKey{w.receiptSide, payee, -1});
            }
            std::optional<Currency> toDate;
            if (w.electionSums && election)
                toDate = election->period;
            else if (!w.electionSums && period)
                toDate = period->toDate;
            r.sumToDate = toDate ? Value(*toDate) : Value();
            if (v1998)
                continue;
            r.sumToDateReport = period ? Value(period->period) : Value();
            r.aggregate = w.aggregable && toDate && period;
            r.formNumber = ExpenditureFormNumber(r.typeCode, r.nameTypeCode, r.aggregate, s_.h.committeeLevel, committeeType);
        }
    }

    // The 1998 schedules print no form lines, but the summary totals each of its lines from these
    // rows as it does from the 2002 tables: an in-kind row as the in-kind line takes it, one of
    // administrative support (which the 2002 tables keep on their support schedule) on no
    // expenditure line, every other row by the same rules.
    void formNumbers1998()
    {
        const QString committeeType = CommitteeType();
        const QString inKind =
            ExpenditureFormNumber(Value(QStringLiteral("KND")), Value(), false, s_.h.committeeLevel, committeeType);
        for (ExpenditureRow& r : rows_)
            r.formNumber = sameCode(r.typeDesc, "KIND")
                               ? (sameCode(r.typeCode, "ADSP") ? QStringLiteral("1710") : inKind)
                               : ExpenditureFormNumber(r.typeCode, r.nameTypeCode, false, s_.h.committeeLevel, committeeType);
    }

    // The rows in print order become entries (a payee's consecutive transactions of one election
    // period and loan, as many as an entry of the line holds, the further ones copied into the
    // first row's slots and marked as printed within it), the entries pages, and each page and
    // line gets its total. An independent-expenditure or 527 committee's entry is one
    // expenditure, its lines its candidate items. Rows and items are told apart by their place
    // in the order they are written, from 1 (0: none).
    void pages(bool entity)
    {
        const std::vector<size_t> order = printOrder(rows_, [](const ExpenditureRow& r) -> const Value& { return r.receiptLink; });
        // Each expenditure row's items, in the order they are written; the items belong to the
        // expenditure rows (never to an in-kind row, whose Original_id is a receipt's).
        std::vector<std::vector<size_t>> itemsOf(rows_.size());
        if (entity && !items_.empty()) {
            std::unordered_map<long, size_t> expenditureRows;
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].typeCode.text() != u"KND")
                    expenditureRows.emplace(rows_[i].bookID, i);
            for (size_t k = 0; k < items_.size(); ++k)
                if (const auto found = expenditureRows.find(items_[k].expenditureID); found != expenditureRows.end())
                    itemsOf[found->second].push_back(k);
        }
        // The pass's lines: an expenditure with each of its items. One without items (an empty
        // item row under an IXE or 527 committee) is one line: its item row never takes or gives a
        // further line.
        struct Line {
            size_t row;
            long item;
        };
        std::vector<Line> lines;
        lines.reserve(rows_.size() + items_.size());
        for (const size_t r : order) {
            if (itemsOf[r].empty())
                lines.push_back({r, 0});
            for (const size_t k : itemsOf[r])
                lines.push_back({r, long(k) + 1});
        }

        // A further line goes into the first free slot of an entry's first row (or item): a line
        // the pass has met, as every head is.
        const auto rowLine = [&](long head, SlotValues values) {
            if (head < 1 || rows_[size_t(head) - 1].furtherLines.size() >= size_t(kExtraExpenditureSlots))
                return false;
            rows_[size_t(head) - 1].furtherLines.push_back(std::move(values));
            return true;
        };
        const auto itemLine = [&](long head, SlotValues values) {
            if (head < 1 || items_[size_t(head) - 1].furtherLines.size() >= size_t(kExtraExpenditureItemSlots))
                return false;
            items_[size_t(head) - 1].furtherLines.push_back(std::move(values));
            return true;
        };

        // First the entries: which lines join the entry before them (copied into the slots of its
        // first row or item) and which open one, and whose amount counts. An independent
        // expenditure's amount counts once, on its first line.
        struct Step {
            bool merged = false;
            bool opens = false;    // a new entry, which may break the page
            bool counts = false;   // its amount adds to its page and line
        };
        std::vector<Step> steps(lines.size());
        // How many entries each expenditure row makes (its candidate lines, for an independent
        // expenditure).
        std::vector<int> entriesOf(rows_.size(), 0);
        {
            ExpenditurePageSetting setting = ExpenditurePageLayout(QString());
            QString form;
            int linesInEntry = 1;
            long entryHead = 0, headPayee = -1, itemHead = -1, previousID = 0, previousPayee = -1, previousLink = -1;
            QString previousElection = QStringLiteral("01/01/1900");
            for (size_t n = 0; n < lines.size(); ++n) {
                const Line& line = lines[n];
                const ExpenditureRow& r = rows_[line.row];
                const long id = long(line.row) + 1;
                const long payee = r.payee.isNull() ? -2 : long(r.payee.toLong());
                const long link = r.receiptLink.isNull() ? 0 : long(r.receiptLink.toLong());
                const long item = line.item;
                const QString& rowForm = r.formNumber;
                const auto day = r.transDate.toDate();
                const QString election = day ? elections_.of(*day).first : QString();
                bool merged = false;

                if (rowForm != form) {
                    setting = ExpenditurePageLayout(rowForm);
                    linesInEntry = 1;
                    headPayee = itemHead = previousPayee = previousLink = -1;
                    previousElection = QStringLiteral("01/01/1900");
                }

                // A row without a payee never joins another's entry.
                const bool continues = payee >= 0 && payee == previousPayee && election == previousElection
                                       && setting.linesPerEntry != 1 && linesInEntry < setting.linesPerEntry
                                       && link == previousLink && (!entity || id == entryHead);
                // A row whose continuation is refused (its entry's slots are full) takes a place on
                // the current page, with no page break.
                if (continues) {
                    if (headPayee != previousPayee) {
                        entryHead = previousID;
                        headPayee = previousPayee;
                    }
                    if (entity) {
                        // An expenditure continues only into its own next item: a row of two lines or
                        // more, each an item.
                        ExpenditureItemRow& i = items_[size_t(item) - 1];
                        if (itemLine(itemHead, ExtraExpenditureItemValues(i.itemID, i.nameID, i.name, i.nameSort,
                                                                          i.declareCode, i.officeSoughtCode, i.officeName,
                                                                          i.countyDistrictName, i.amount))) {
                            i.withinEntry = true;
                            ++linesInEntry;
                            merged = true;
                        } else {
                            itemHead = item;
                        }
                    } else {
                        if (rowLine(entryHead, ExtraExpenditureValues(r.bookID, r.amount, Value(r.accountCode),
                                                                      Value(r.paymentFormCode), Value(r.paymentFormDesc),
                                                                      Value(r.paymentNumber), r.transDate,
                                                                      Value(r.description), Value(r.purpose),
                                                                      r.purposeType, r.balance))) {
                            rows_[line.row].withinEntry = true;
                            ++linesInEntry;
                            merged = true;
                        } else {
                            entryHead = id;
                        }
                    }
                } else if (entity) {
                    // Each expenditure heads its own entry, so its further items join it and its
                    // amount counts once.
                    entryHead = id;
                    headPayee = payee;
                } else if (payee == previousPayee) {
                    entryHead = id;
                }

                const bool firstOfExpenditure = payee != headPayee || id != previousID;
                steps[n] = {merged, !continues, !entity || (!merged && firstOfExpenditure)};
                if (!merged) {
                    ++entriesOf[line.row];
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
            }
        }

        // Then the pages. On a line whose entries are an expenditure's candidate lines, the
        // expenditure prints whole under its own page: it begins a page when its lines do not fit
        // in the room left, and one that runs over a page keeps the pages it runs onto to itself.
        // So each page's amount is the expenditures that begin on it.
        ExpenditurePageSetting setting = ExpenditurePageLayout(QString());
        QString form;
        bool formHasRows = false;
        long page = 1, lastPage = 1, orderNumber = 1;
        Currency pageAmount, formTotal;
        int entriesOnPage = 1;
        bool runOn = false;   // the page holds the rest of an expenditure begun on an earlier one

        // Where each row was placed (its page and place, on its own form line); each page's amount
        // and each line's last page and total.
        struct Place {
            long page = 0, order = 0;
        };
        std::vector<std::optional<Place>> placed(rows_.size());
        std::map<std::pair<QString, long>, Currency> pageAmounts;
        std::map<QString, std::pair<long, Currency>> totals;
        const auto closePage = [&](const QString& f) { pageAmounts[{f, page}] = pageAmount; };
        // A line's last page and its total. The rows without a form number (an interest
        // payment, say) are a line too: the summary counts their total.
        const auto closeForm = [&] {
            if (!formHasRows)
                return;
            closePage(form);
            totals[form] = {lastPage, formTotal};
        };

        const long total = long(lines.size());
        for (size_t n = 0; n < lines.size(); ++n) {
            ReportProgress(kCaption, orderNumber, total);
            const Line& line = lines[n];
            const Step& step = steps[n];
            const ExpenditureRow& r = rows_[line.row];
            const QString& rowForm = r.formNumber;

            if (rowForm != form) {
                setting = ExpenditurePageLayout(rowForm);
                closeForm();
                page = lastPage = 1;
                pageAmount = formTotal = Currency();
                entriesOnPage = 1;
                runOn = false;
            }
            formHasRows = true;

            const bool wholeExpenditures = entity && setting.candidateLines;
            const bool firstOfRow = n == 0 || lines[n - 1].row != line.row;
            if (step.opens) {
                bool breaks = entriesOnPage == setting.entriesPerPage + 1;
                if (wholeExpenditures && firstOfRow && entriesOnPage > 1)
                    breaks = breaks || runOn || entriesOnPage - 1 + entriesOf[line.row] > setting.entriesPerPage;
                if (breaks) {
                    closePage(rowForm);
                    lastPage = ++page;
                    entriesOnPage = 1;
                    pageAmount = Currency();
                    runOn = wholeExpenditures && !firstOfRow;
                }
            }

            if (step.counts && !r.amount.isNull()) {
                pageAmount += r.amount.toCurrency();
                formTotal += r.amount.toCurrency();
            }
            if (!step.merged) {
                // An expenditure whose candidate lines run over pages is on the page it begins on.
                if (!wholeExpenditures || firstOfRow)
                    placed[line.row] = Place{page, orderNumber};
                ++entriesOnPage;
            }
            form = rowForm;
            ++orderNumber;
        }
        closeForm();

        // A row placed on a page takes its page's amount, and every row its line's last page and
        // total.
        for (size_t i = 0; i < rows_.size(); ++i) {
            ExpenditureRow& r = rows_[i];
            if (placed[i]) {
                r.page = Value(placed[i]->page);
                r.orderNumber = Value(placed[i]->order);
                const auto amount = pageAmounts.find({r.formNumber, placed[i]->page});
                if (amount != pageAmounts.end())
                    r.amountPage = Value(amount->second);
            }
            if (placed[i] || r.withinEntry) {
                if (const auto t = totals.find(r.formNumber); t != totals.end()) {
                    r.pageMax = Value(t->second.first);
                    r.amountMax = Value(t->second.second);
                }
            }
        }
    }

    ReportTablesState& s_;
    ExpenditureRows rows_;
    std::vector<ExpenditureItemRow> items_;
    ElectionPeriods elections_;
};

}

bool CRT_Expenditures(ReportTablesState& s) { return Expenditures(s).run(); }

// ---- the independent-expenditure report ----

bool CRT_Ind_Exp(ReportTablesState& s)
{
    if (s.h.reportCode != u"CIX" || IsEntityCommittee())
        return true;
    IndependentExpenditureRows rows;
    if (!ReadIndExp(s, s.h.reportID, s.h.committeeID, s.h.startDate, s.h.endDate, rows))
        return false;
    // The 1998 forms have no independent-expenditure report.
    if (!s.Is2002Layout() || rows.empty())
        return true;
    for (IndependentExpenditureRow& r : rows)
        r.formNumber = sameCode(r.typeCode, "IEXP") ? QString::fromLatin1(kIndExpForm) : QString();

    // The pass gives each page's amount to every row placed on that page so far, whatever its
    // form number, and each line's total to every row of the report: the notice's table is not
    // filtered by form number, and the last line's total (the "2520" rows are read last) is what
    // every row keeps.
    std::map<long, std::vector<size_t>> onPage;
    const auto pageAmount = [&](long page, Currency amount) {
        for (const size_t i : onPage[page])
            rows[i].amountPage = Value(amount);
    };
    const auto lineTotal = [&](long lastPage, Currency amount) {
        for (IndependentExpenditureRow& r : rows) {
            r.pageMax = Value(lastPage);
            r.amountMax = Value(amount);
        }
    };
    QString form;
    long order = 1, page = 1, lastPage = 1;
    Currency amountOnPage, total;
    int rowsOnPage = 1, rowsPerPage = 0;
    for (const size_t i : printOrder(rows, [](const IndependentExpenditureRow&) { return Value(); })) {
        IndependentExpenditureRow& r = rows[i];
        if (r.formNumber != form) {
            if (r.formNumber == QLatin1String(kIndExpForm))
                rowsPerPage = kIndExpRowsPerPage;
            if (!form.isEmpty()) {
                pageAmount(page, amountOnPage);
                lineTotal(lastPage, total);
            }
            form = r.formNumber;
            page = lastPage = 1;
            rowsOnPage = 1;
            amountOnPage = total = Currency();
        }
        if (rowsOnPage == rowsPerPage + 1) {
            pageAmount(page, amountOnPage);
            lastPage = ++page;
            rowsOnPage = 1;
            amountOnPage = Currency();
        }
        if (!r.amount.isNull()) {
            amountOnPage += r.amount.toCurrency();
            total += r.amount.toCurrency();
        }
        r.page = Value(page);
        r.orderNumber = Value(order);
        onPage[page].push_back(i);
        ++rowsOnPage;
        ++order;
    }
    pageAmount(page, amountOnPage);
    lineTotal(lastPage, total);
    return InsertIndExp(s, s.h.reportID, rows);
}

}
