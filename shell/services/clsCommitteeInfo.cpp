#include "clsCommitteeInfo.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "Recordset.h"
#include "Rules2007.h"
#include "Weekdays.h"
#include "modCommitteeSQL.h"
#include "modGlobal.h"

#include <QStringList>
#include <cmath>
#include <limits>

using modCommitteeSQL::SqlValue;
using tw::Value;

namespace {

const QString kSource = QStringLiteral("Tarnwick");

[[noreturn]] void typeMismatch()
{
    tw::raiseError(tw::err::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
}

[[noreturn]] void overflow()
{
    tw::raiseError(tw::err::Overflow, kSource, QStringLiteral("Overflow"));
}

// How a read of the committee's facts takes a statement the book cannot run as written (a table
// or column it does not have).
enum class AsWritten { Raises, GivesNothing };

// The rows of a read of the committee's facts. One that fails while the book is read (locked, an
// I/O error, a damaged page) raises with the database's reason: facts taken for none would leave
// the committee current without its name, type, cycle or public-finance dates, and every report
// made from it wrong. Nothing (a null pointer) only for a statement refused as written, where the
// caller lets that through.
tw::db::RecordsetPtr factRows(const QString& sql, const std::vector<Value>& params, AsWritten asWritten = AsWritten::Raises)
{
    tw::db::RecordsetPtr rs;
    if (modGlobal::GetData(sql, params, rs) && rs)
        return rs;
    if (asWritten == AsWritten::GivesNothing && modGlobal::LastDataErrorWasStatement())
        return nullptr;
    const QString why = modGlobal::LastDataError();
    tw::raiseError(tw::err::DbGeneric, kSource, why.isEmpty() ? QStringLiteral("The committee's facts could not be read.") : why);
}

// The committee's years and cycle length are 16-bit whole numbers: a value outside that range is
// an overflow, as the books were always read.
int checkedInteger(int64_t v)
{
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        overflow();
    return int(v);
}

// A column read as a whole number: empty gives 0, text that is no number is a type mismatch.
int64_t wholeNumberOf(const Value& v)
{
    auto rounded = [](double x) -> int64_t {
        if (!std::isfinite(x) || std::fabs(x) > 9.0e18)
            overflow();
        return int64_t(std::nearbyint(x));   // halves to even
    };
    switch (v.type()) {
    case Value::Type::Null: return 0;
    case Value::Type::Bool: return v.toBool() ? -1 : 0;
    case Value::Type::Int: return v.toLong();
    case Value::Type::Double:
    case Value::Type::Currency: return rounded(v.toDouble());
    case Value::Type::Date:
    case Value::Type::Bytes: typeMismatch();
    case Value::Type::Text: {
        const QString s = v.text().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const double x = s.toDouble(&ok);
        if (!ok)
            typeMismatch();
        return rounded(x);
    }
    }
    return 0;
}

int integerOf(const Value& v)
{
    return checkedInteger(wholeNumberOf(v));
}

long longOf(const Value& v)
{
    const int64_t n = wholeNumberOf(v);
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        overflow();
    return long(n);
}

// A multiplier of the trigger amount: the column's numeric value, 0 when empty.
double numberOf(const Value& v)
{
    if (v.isNull())
        return 0;
    return v.toDouble();
}

// Date text to a date value, as the conversions the rules make: empty or unreadable text raises.
QDateTime dateOf(const QString& text)
{
    auto d = tw::datetext::parse(text);
    if (!d)
        typeMismatch();
    return *d;
}

QString yearStart(int year) { return QStringLiteral("1/1/") + QString::number(year); }
QString yearEnd(int year) { return QStringLiteral("12/31/") + QString::number(year); }

// "mm/dd/yyyy" of a date; years before 1753 are no date to this program.
QString formatDate(const QDate& d)
{
    if (!d.isValid() || d.year() < 1753)
        return {};
    return tw::datetext::mdy(d);
}

// The state primary: the Tuesday after the first Monday in May.
QDate primaryElectionDate(int year)
{
    // The calendar gives these days as date text, which is no date before 1753.
    auto day = [year](int weekday, int n) {
        const QDate d = tw::weekdays::nthWeekdayOfMonth(5, year, weekday, n);
        if (!d.isValid() || d.year() < 1753)
            typeMismatch();
        return d;
    };
    const QDate firstMonday = day(2, 1);
    return day(3, firstMonday.day() < 7 ? 1 : 2);
}

const QDateTime& ruleSetChange2007()
{
    static const QDateTime d = tw::datetext::make(Rules2007::kFirstDay);
    return d;
}

// The committee's nearest election before the date (earlier) or on or after it (not earlier):
// among every election, or only among its primaries (a first primary, or a candidate committee's
// second one). Nothing when it has none, or when the book cannot run the lookup as written (its
// elections kept otherwise), so that the rule takes its default. A lookup that fails while the
// book is read (locked, an I/O error, a damaged page) raises: taken for no election it would set
// the period of every sum to date a rebuild takes.
std::optional<QDateTime> nearestElection(long committeeId, const QString& date, bool earlier, bool primariesOnly)
{
    // The day bound as it is stored, so that the statement is prepared once for every day asked.
    const auto day = tw::datetext::parse(date);
    const QString sql =
        QStringLiteral("select election_date from comm_election where committee_id = ? and election_date %1 ? ")
            .arg(earlier ? QStringLiteral("<") : QStringLiteral(">="))
        + (primariesOnly ? QStringLiteral("and ((comm_type_code = 'CNC' and election_type_code in ('PR1', 'PR2')) "
                                          "or election_type_code in ('PR1')) ")
                         : QString())
        + QStringLiteral("order by election_date %1 limit 1 ").arg(earlier ? QStringLiteral("desc") : QStringLiteral("asc"));
    tw::db::RecordsetPtr rs;
    if (!modGlobal::GetData(sql, {Value(committeeId), day ? Value(tw::datetext::storage(*day)) : Value()}, rs)) {
        if (modGlobal::LastDataErrorWasStatement())
            return std::nullopt;
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), modGlobal::LastDataError());
    }
    if (!rs || rs->eof())
        return std::nullopt;
    auto d = rs->field(QStringLiteral("election_date")).toDate();
    if (!d)
        typeMismatch();
    return d;
}

}

// ---------------------------------------------------------------------------------------------
// Properties

void clsCommitteeInfo::setID(long id)
{
    if (id == id_)
        return;
    id_ = id;
    loaded_ = false;
}

QString clsCommitteeInfo::OrgTypeCode() const
{
    return orgTypeCode_.trimmed().isEmpty() ? QStringLiteral("C") : orgTypeCode_;
}

bool clsCommitteeInfo::IsParentEntityPAC() const
{
    return commTypeCode_ == u"PAC" && parentEntityId_ > 0;
}

void clsCommitteeInfo::Clear()
{
    *this = clsCommitteeInfo();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool clsCommitteeInfo::GetCommitteeInfo()
{
    if (id_ < 1)
        return false;
    const long id = id_;
    Clear();
    id_ = id;

    const tw::db::RecordsetPtr rs = factRows(QStringLiteral("select * from comm_info where unique_id = ? "), {Value(id_)});
    if (rs->eof())
        return false;

    termLength_ = integerOf(rs->value(QStringLiteral("election_cycle_length")));
    lastElectionYear_ = integerOf(rs->value(QStringLiteral("last_election_year")));
    nameId_ = longOf(rs->value(QStringLiteral("Name_ID")));
    levelCode_ = rs->text(QStringLiteral("comm_level_code"));
    levelSubCode_ = rs->text(QStringLiteral("comm_level_name_code"));
    committeeName_ = rs->text(QStringLiteral("Comm_name"));
    commTypeCode_ = rs->text(QStringLiteral("comm_type_code"));
    orgTypeCode_ = rs->text(QStringLiteral("org_type_code"));
    pacTypeCode_ = rs->text(QStringLiteral("pac_type_code"));
    partyGroupTypeCode_ = rs->text(QStringLiteral("party_group_code"));
    tavId_ = rs->text(QStringLiteral("Tav_ID"));
    oldTavId_ = rs->text(QStringLiteral("old_stavid"));
    organizeDate_ = rs->text(QStringLiteral("org_date"));
    referendumDate_ = rs->text(QStringLiteral("ref_date"));
    lastModifiedDate_ = rs->text(QStringLiteral("date_last_modified"));
    if (const Value v = rs->value(QStringLiteral("is_public_finance")); !v.isNull())
        isPublicFinance_ = v.toBool();
    if (const Value v = rs->value(QStringLiteral("no_participating_opponent")); !v.isNull())
        noParticipatingOpponent_ = v.toBool();

    const QDate today = tw::clock().today();
    if (levelCode_ == u"F") {
        // Federal committees run on the two-year federal cycle, whatever was stored.
        termLength_ = 2;
        lastElectionYear_ = today.year() % 2 != 0 ? today.year() - 1 : today.year();
    }

    if (commTypeCode_ == u"PAC" && pacTypeCode_ == u"PE") {
        const tw::db::RecordsetPtr pe = factRows(QStringLiteral("select CO.name_id, NI.org_name "
                                                                "from comm_officer CO left outer join name_info NI "
                                                                "on CO.name_id = NI.unique_id "
                                                                "where CO.committee_id = ? "
                                                                "and CO.name_code = 'ORG' "
                                                                "and CO.is_parent_entity = true "),
                                                 {Value(id_)});
        if (!pe->eof()) {
            parentEntityId_ = longOf(pe->value(QStringLiteral("name_id")));
            parentEntityName_ = pe->text(QStringLiteral("org_name"));
        }
    }

    if (!loadPublicFinance())
        return false;

    countsDay_ = today;
    loaded_ = true;
    return true;
}

bool clsCommitteeInfo::loadPublicFinance()
{
    if (!isPublicFinance_ || noParticipatingOpponent_)
        return true;

    const int electionYear = GetNextElectionYear(tw::clock().today().year());
    const tw::db::RecordsetPtr rs = factRows(QStringLiteral("select cpf.intent_date, cpf.opp_cert_date, lo.* "
                                                            "from comm_public_finance cpf "
                                                            "left outer join lk_office lo on cpf.office_code = lo.code "
                                                            "where cpf.committee_id = ? "
                                                            "and cpf.election_year = ? "),
                                             {Value(id_), Value(QString::number(electionYear))});
    if (rs->eof())
        return true;

    intentDate_ = rs->text(QStringLiteral("intent_date"));
    oppCertDate_ = rs->text(QStringLiteral("opp_cert_date"));
    const auto certified = tw::datetext::parse(oppCertDate_);
    if (!certified)
        return true;

    npcStartDate_ = GetReportingPeriodStartDate(oppCertDate_);

    const tw::Currency filingFee = rs->value(QStringLiteral("filing_fee")).toCurrency();
    const double primaryMultiplier = numberOf(rs->value(QStringLiteral("primary_trigger_multiplier")));
    if (levelCode_ == u"S") {
        const int year = GetNextElectionYear(certified->date().year());
        const QDateTime primary = tw::datetext::make(primaryElectionDate(year));
        // The primary multiplier holds up to the primary's midnight; on the day itself the general one.
        if (primary >= tw::clock().now())
            triggerAmount_ = filingFee.times(primaryMultiplier);
        else
            triggerAmount_ = filingFee.times(numberOf(rs->value(QStringLiteral("general_trigger_multiplier"))));
    } else if (levelCode_ == u"M") {
        const Value count = rs->value(QStringLiteral("qualifying_contribution_count"));
        triggerAmount_ = tw::Currency::fromDollars(count.isNull() ? 0 : count.toLong()).times(primaryMultiplier);
    }
    return true;
}

long clsCommitteeInfo::count(CountOf what) const
{
    if (!loaded_)
        return 0;
    std::optional<long>& kept = counts_[size_t(what)];
    if (kept)
        return *kept;
    struct Section {
        const char* table;
        const char* filter;
    };
    static const Section sections[kCounts] = {
        {"comm_account", ""},
        {"receipts", ""},
        {"expenditures", ""},
        {"transfers", ""},
        {"debts", ""},
        {"gns", ""},
        {"comm_officer", "and name_code not in ('ORG','CND') "},
        {"comm_officer", "and name_code not in ('TRS','CND','AST','CST') "},
    };
    const Section& s = sections[what];
    // A row counts while it has no deletion date, whatever its expiry date.
    const QString sql = QStringLiteral("select count(*) From %1 where committee_id = ? %2"
                                       "and date_effective < %3 "
                                       "and (date_deleted is null or date_expire > %4) ")
                            .arg(QLatin1String(s.table), QLatin1String(s.filter),
                                 SqlValue(tw::datetext::mdy(countsDay_.addDays(1))), SqlValue(tw::datetext::mdy(countsDay_)));
    // A count a book cannot run as written (a table it does not have) stays 0, as the counts only
    // decide which menus are offered.
    const tw::db::RecordsetPtr rs = factRows(sql, {Value(id_)}, AsWritten::GivesNothing);
    kept = rs && !rs->eof() ? longOf(rs->field(0).value()) : 0;
    return *kept;
}

// ---------------------------------------------------------------------------------------------
// Election cycle and reporting period

int clsCommitteeInfo::GetNextElectionYear(int year) const
{
    if (termLength_ < 1)
        return 0;
    const int64_t t = termLength_;
    const int64_t n = int64_t(year) + ((int64_t(lastElectionYear_) - year) % t + t) % t;
    return checkedInteger(n);
}

bool clsCommitteeInfo::organizedAfter(const QString& date) const
{
    return !organizeDate_.isEmpty() && dateOf(organizeDate_) > dateOf(date);
}

QString clsCommitteeInfo::cycleStart(const QString& date, bool calendarYearFund) const
{
    const auto d = tw::datetext::parse(date);
    if (!d || !loaded_)
        return {};
    const int y = d->date().year();
    if (calendarYearFund && commTypeCode_ == u"LEF")
        return yearStart(y);
    if (organizedAfter(date))
        return organizeDate_;
    if (commTypeCode_ == u"REF")
        return tw::datetext::mdy(dateOf(referendumDate_).date().addYears(-100));
    int n = GetNextElectionYear(y);
    if (n == 0)
        n = y;
    // Without a cycle length the cycle is the calendar year, as its end is.
    int p = termLength_ < 1 ? y - 1 : n - termLength_;
    if (p < 1)
        p = y - 1;
    const QString s = yearStart(checkedInteger(int64_t(p) + 1));
    if (!organizeDate_.isEmpty() && dateOf(s) < dateOf(organizeDate_))
        return organizeDate_;
    return s;
}

QString clsCommitteeInfo::cycleEnd(const QString& date, bool calendarYearFund) const
{
    const auto d = tw::datetext::parse(date);
    if (!d || !loaded_)
        return {};
    const int y = d->date().year();
    if (calendarYearFund && commTypeCode_ == u"LEF")
        return yearEnd(y);
    if (commTypeCode_ == u"REF")
        return tw::datetext::mdy(dateOf(referendumDate_).date().addYears(100));
    int n = GetNextElectionYear(y);
    if (n < 1)
        n = y;
    return yearEnd(n);
}

QString clsCommitteeInfo::GetCycleStartDate(const QString& date) const
{
    try {
        return cycleStart(date, true);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetCycleStartDate]"));
    }
}

QString clsCommitteeInfo::GetCycleEndDate(const QString& date) const
{
    try {
        return cycleEnd(date, true);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetCycleEndDate]"));
    }
}

QString clsCommitteeInfo::electionStartBefore2007(const QString& date) const
{
    if (date.trimmed().isEmpty() || !loaded_)
        return {};
    if (!organizeDate_.isEmpty()) {
        if (organizedAfter(date))
            return organizeDate_;
    } else if (!tw::datetext::isDate(date)) {
        return {};
    }
    const int y = dateOf(date).date().year();
    // Without a cycle length the period is the calendar year.
    int n = termLength_ < 1 ? y - 1 : GetNextElectionYear(y) - termLength_;
    if (n < 1)
        n = y;
    const QString c = yearStart(checkedInteger(int64_t(n) + 1));
    if (!organizeDate_.isEmpty() && dateOf(c) <= dateOf(organizeDate_))
        return organizeDate_;
    return c;
}

QString clsCommitteeInfo::electionEndBefore2007(const QString& date) const
{
    if (!loaded_)
        return {};
    // A date before the committee was organised lies in no election period of its own.
    if (!organizeDate_.isEmpty()) {
        if (organizedAfter(date))
            return {};
    } else if (!tw::datetext::isDate(date)) {
        return {};
    }
    const int y = dateOf(date).date().year();
    int n = GetNextElectionYear(y);
    if (n < 1)
        n = y;
    return yearEnd(n);
}

QString clsCommitteeInfo::GetElectionStartDate(const QString& date, const QString& ruleDate) const
{
    try {
        const QString rule = ruleDate.isEmpty() ? date : ruleDate;
        const QString cs = GetCycleStartDate(rule);
        if (dateOf(rule) < ruleSetChange2007())
            return electionStartBefore2007(date);

        const QDateTime d = dateOf(date);
        if (d.date().year() >= 2014) {
            // The day after the latest primary before the date, but never before the cycle start.
            const auto last = nearestElection(id_, date, true, true);
            if (!last)
                return cs;
            const QDateTime dayAfter = last->addDays(1);
            if (!cs.isEmpty() && dateOf(cs) > dayAfter)
                return cs;
            return tw::datetext::vbText(dayAfter);
        }
        const auto last = nearestElection(id_, date, true, false);
        return last ? tw::datetext::vbText(*last) : QStringLiteral("01/01/1900");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetElectionStartDate]"));
    }
}

QString clsCommitteeInfo::GetElectionEndDate(const QString& date) const
{
    try {
        const QString ce = GetCycleEndDate(date);
        const QDateTime d = dateOf(date);
        if (d < ruleSetChange2007())
            return electionEndBefore2007(date);

        if (d.date().year() >= 2014) {
            // The next primary on or after the date, but never after the cycle end.
            const auto next = nearestElection(id_, date, false, true);
            if (!next)
                return ce;
            if (!ce.isEmpty() && dateOf(ce) < *next)
                return ce;
            return tw::datetext::vbText(*next);
        }
        const auto next = nearestElection(id_, date, false, false);
        return next ? tw::datetext::vbText(*next) : QStringLiteral("01/01/3000");
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetElectionEndDate]"));
    }
}

QString clsCommitteeInfo::GetReportingPeriodStartDate(const QString& date) const
{
    try {
        if (date.trimmed().isEmpty())
            return {};
        if (!organizeDate_.isEmpty()) {
            if (organizedAfter(date))
                return {};
        } else if (!tw::datetext::isDate(date)) {
            return {};
        }
        const QDateTime d = dateOf(date);
        const int n = GetNextElectionYear(d.date().year());
        if (n < 1)
            typeMismatch();   // no cycle length, so no election year
        const QString yearStartText = formatDate(QDate(n, 1, 1));
        const QString q = formatDate(primaryElectionDate(n).addDays(-16));
        if (!q.isEmpty() && dateOf(q) < d)
            return q;
        if (!yearStartText.isEmpty() && dateOf(yearStartText) < d)
            return yearStartText;
        return {};
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetReportingPeriodStartDate]"));
    }
}

bool clsCommitteeInfo::HasExtraMunicipalElection(const QString& scheduleTypeCode, int year) const
{
    try {
        // A book that fails while its elections are read is never "no extra election": the report
        // dates proposed from it would be wrong. One that cannot run the look-up as written keeps
        // the default, as the other election look-ups do.
        const tw::db::RecordsetPtr rs = factRows(
            QStringLiteral("select count(*) "
                           "from ((comm_info ci "
                           "left outer join comm_election ce on ci.unique_id = ce.committee_id) "
                           "left outer join lk_municipality lm on ci.comm_level_name_code = lm.code) "
                           "where ci.unique_id = ? "
                           "and ci.comm_level_name_code = ce.org_municipality_code "
                           "and lm.schedule_type_code = ? "
                           "and CAST(strftime('%Y', ce.election_date) AS INTEGER) = ? "
                           "and ((ce.election_type_code = 'PR2' and lm.schedule_type_code = 'M_2') "
                           "or (ce.election_type_code = 'PR1' and lm.schedule_type_code = 'M_3')) "),
            {Value(id_), Value(scheduleTypeCode), Value(year)}, AsWritten::GivesNothing);
        return rs && !rs->eof() && rs->field(0).toLong() > 0;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.HasExtraMunicipalElection]"));
    }
}

int clsCommitteeInfo::GetLastElectionYear(int year) const
{
    try {
        const int n = GetNextElectionYear(year);
        const int previous = n - termLength_;
        return previous > 0 ? previous : n;
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetLastElectionYear]"));
    }
}

QString clsCommitteeInfo::GetCycleDate(const QString& date, bool isStart) const
{
    try {
        // A referendum committee's cycle ends a hundred years after its referendum, as GetCycleEndDate says.
        return isStart ? cycleStart(date, false) : cycleEnd(date, false);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetCycleDate]"));
    }
}

QString clsCommitteeInfo::GetElectionDate(const QString& date, bool isStart) const
{
    try {
        return isStart ? electionStartBefore2007(date) : electionEndBefore2007(date);
    } catch (...) {
        tw::rethrowAppendingSource(QStringLiteral(" [clsCommitteeInfo.GetElectionDate]"));
    }
}

QString clsCommitteeInfo::GetReportingPeriodEndDate(const QString& /*date*/) const
{
    return {};
}
