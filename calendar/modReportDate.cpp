#include "modReportDate.h"

#include "AppError.h"
#include "Clock.h"
#include "Currency.h"
#include "DateText.h"
#include "HolidayCalendar.h"
#include "Recordset.h"
#include "ReportVersions.h"
#include "Weekdays.h"
#include "clsCommitteeInfo.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <algorithm>
#include <optional>
#include <vector>

using tw::Value;

namespace modReportDate {

namespace {

using Day = std::optional<QDate>;

const HolidayCalendar& calendar() { return HolidayCalendar::reporting(); }

// ---------------------------------------------------------------------------------------------
// The kind table: where each kind's start, end and due date count from.

enum class From {
    None,
    Jan1,
    Jul1,
    Jun30,
    Dec31,
    Primary,                   // P
    General,                   // G
    ThirtyFiveDay,             // X: the election a thirty-five-day report counts back from
    PreElection,               // Z
    PrePrimary,                // W
    Referendum,
    Organize,
    OrganizeEnd,               // the organisation date while it lies ahead, else the earlier of +10 days and today
    Today,
    Threshold,                 // the day the independent expenditures reach the threshold
    LastFridayOfJuly,
    LastFridayOfNextJanuary,
    End,
    Due,
};

struct DayRule {
    From from = From::None;
    int days = 0;              // days added; with `business`, the business days after
    bool rolled = false;       // a weekend day or holiday moves to the next business day
    bool business = false;
};

constexpr DayRule on(From f, int days = 0) { return {f, days, false, false}; }
constexpr DayRule rolledOn(From f, int days = 0) { return {f, days, true, false}; }
constexpr DayRule businessDaysAfter(From f, int n) { return {f, n, false, true}; }

enum class Start {
    PreviousOr,                // the previous end + 1, else `startFrom`
    RuleA,                     // counted from `startFrom`, moved by the earlier reports
    RuleB,
    Organize,
    PreviousEnd,               // the previous end itself
    PreviousIfDate,            // the previous end + 1 when it is a date
    PreviousOrSameYear,        // the previous end + 1, else the same-year end + 1, each when a date
};

enum class Needs { Nothing, PrePrimarySchedule, RunoffSchedule };

struct KindRule {
    const char* codes[3];
    Start start;
    DayRule startFrom;
    DayRule end;
    DayRule due;
    int quarter = 0;           // 1 to 4: calendar quarters for "LEF" committees
    Needs needs = Needs::Nothing;
};

// A date counted from an absent day (no referendum date, no organisation date, no threshold
// reached) is absent too, so FIN, PRER and ORG get no dates without theirs, and a kind without an
// end gets no due date.
const KindRule kKinds[] = {
    {{"ORG"}, Start::Organize, {}, on(From::OrganizeEnd), rolledOn(From::Organize, 10)},
    {{"QTR1"}, Start::PreviousOr, on(From::Jan1), on(From::Primary, -17), businessDaysAfter(From::End, 7), 1},
    {{"QTR2"}, Start::RuleA, on(From::Primary, -16), on(From::Jun30), businessDaysAfter(From::End, 7), 2},
    {{"QTR3"}, Start::RuleB, {}, on(From::General, -17), businessDaysAfter(From::End, 7), 3},
    {{"QTR4"}, Start::RuleA, on(From::General, -16), on(From::Dec31), businessDaysAfter(From::End, 7), 4},
    {{"MYSA", "MDYR"}, Start::PreviousOr, on(From::Jan1), on(From::Jun30), on(From::LastFridayOfJuly)},
    {{"YESA", "YRND"}, Start::PreviousOr, on(From::Jul1), on(From::Dec31), on(From::LastFridayOfNextJanuary)},
    {{"ANN"}, Start::PreviousOr, on(From::Jan1), on(From::Dec31), rolledOn(From::End, 7)},
    {{"FIN"}, Start::PreviousOr, {}, on(From::Referendum, 3), rolledOn(From::End, 7)},
    {{"PRER"}, Start::PreviousOr, on(From::Jan1), rolledOn(From::Referendum, -17), on(From::End, 7)},
    {{"SFIN"}, Start::PreviousOr, on(From::Referendum, 4), on(From::Dec31), rolledOn(From::End, 7)},
    {{"35D"}, Start::PreviousOr, on(From::Jan1), rolledOn(From::ThirtyFiveDay, -42), on(From::End, 7)},
    {{"PREE"}, Start::PreviousOr, on(From::Jan1), rolledOn(From::PreElection, -17), on(From::End, 7)},
    {{"PREP"}, Start::PreviousOr, on(From::Jan1), on(From::Due, -7), rolledOn(From::PrePrimary, -10), 0,
     Needs::PrePrimarySchedule},
    {{"PREO"}, Start::PreviousOr, on(From::Jan1), rolledOn(From::General, -17), on(From::End, 7), 0,
     Needs::RunoffSchedule},
    {{"JQY", "VEQ", "MVEQ"}, Start::PreviousEnd, {}, on(From::Today), {}},
    {{"CIX"}, Start::PreviousIfDate, {}, on(From::Threshold), rolledOn(From::End, 1)},
    {{"NPC"}, Start::PreviousOrSameYear, {}, on(From::Today), rolledOn(From::End, 1)},
};

// Dates the agency set for single years in place of the computed ones (calendar quarters of "LEF"
// committees replace them too). A start here is the fixed start of rule A.
struct FixedDates {
    const char* kind;
    int year;
    const char* start;
    const char* end;
    const char* due;
};

const FixedDates kFixedDates[] = {
    {"QTR1", 2016, nullptr, "02/29/2016", "03/07/2016"},
    {"QTR1", 2022, nullptr, "04/30/2022", "05/10/2022"},
    {"QTR2", 2016, "03/01/2016", nullptr, nullptr},
    {"QTR2", 2022, "05/01/2022", nullptr, nullptr},
};

const KindRule* kindRule(const QString& upperKind)
{
    for (const KindRule& k : kKinds)
        for (const char* c : k.codes)
            if (c && upperKind == QLatin1String(c))
                return &k;
    return nullptr;
}

const FixedDates* fixedDates(const QString& upperKind, int year)
{
    for (const FixedDates& f : kFixedDates)
        if (f.year == year && upperKind == QLatin1String(f.kind))
            return &f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// One call's working values and the days the table counts from.

struct Working {
    int year = 0;
    QString scheduleCode;
    bool hasExtraMunicipalElection = false;
    QString organizeDate;
    QString referendumDate;
    QString previousEnd;       // date text, or empty
    QString sameYearEnd;
    bool afterSubmittedCix = false;
    Day threshold;
};

// A day of the election calendar: the weekday rule's date text read back as a date.
QDate weekdayOf(int month, int year, int weekday, int n)
{
    return HolidayCalendar::requireDate(NthWeekdayOfMonth(month, year, weekday, n));
}

QDate primaryDay(int y) { return weekdayOf(y < 2020 ? 5 : 3, y, 2, 1).addDays(1); }
QDate generalDay(int y) { return weekdayOf(11, y, 2, 1).addDays(1); }
QDate earlyMunicipalDay(int y) { return generalDay(y).addDays(-28); }
QDate septemberPrimaryDay(int y) { return weekdayOf(9, y, 2, 1).addDays(8); }

// A date text that is set must be a date: "set" means not empty.
Day setDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return HolidayCalendar::requireDate(text);
}

Day nextDay(const Day& d) { return d ? Day(d->addDays(1)) : std::nullopt; }

class KindDates {
public:
    KindDates(const KindRule& rule, const Working& w) : rule_(rule), w_(w) {}

    Day end()
    {
        if (!endDone_) {
            end_ = apply(rule_.end);
            endDone_ = true;
        }
        return end_;
    }

    Day due()
    {
        if (!dueDone_) {
            due_ = apply(rule_.due);
            dueDone_ = true;
        }
        return due_;
    }

    Day start(const QString& upperKind)
    {
        switch (rule_.start) {
        case Start::PreviousOr:
            if (!w_.previousEnd.isEmpty())
                return nextDay(setDate(w_.previousEnd));
            return apply(rule_.startFrom);
        case Start::RuleA: return ruleA(upperKind);
        case Start::RuleB: return ruleB();
        case Start::Organize: return HolidayCalendar::dateOf(w_.organizeDate);
        case Start::PreviousEnd: return HolidayCalendar::dateOf(w_.previousEnd);
        case Start::PreviousIfDate: return nextDay(HolidayCalendar::dateOf(w_.previousEnd));
        case Start::PreviousOrSameYear:
            if (const Day p = HolidayCalendar::dateOf(w_.previousEnd))
                return nextDay(p);
            return nextDay(HolidayCalendar::dateOf(w_.sameYearEnd));
        }
        return std::nullopt;
    }

private:
    Day apply(const DayRule& r)
    {
        const Day b = base(r.from);
        if (!b)
            return std::nullopt;
        if (r.business)
            return calendar().nextBusinessDay(*b, r.days);
        const QDate d = b->addDays(r.days);
        return r.rolled ? calendar().rolled(d) : d;
    }

    Day base(From f)
    {
        const int y = w_.year;
        const QString& s = w_.scheduleCode;
        const bool extra = w_.hasExtraMunicipalElection;
        switch (f) {
        case From::None: return std::nullopt;
        case From::Jan1: return QDate(y, 1, 1);
        case From::Jul1: return QDate(y, 7, 1);
        case From::Jun30: return QDate(y, 6, 30);
        case From::Dec31: return QDate(y, 12, 31);
        case From::Primary: return primaryDay(y);
        case From::General: return generalDay(y);
        case From::ThirtyFiveDay:
            if (s == u"M_2")
                return septemberPrimaryDay(y);
            if (s == u"M_4" || (s == u"M_3" && extra))
                return earlyMunicipalDay(y);
            return generalDay(y);
        case From::PreElection:
            if (s == u"M_4" || (s == u"M_2" && extra))
                return earlyMunicipalDay(y);
            return generalDay(y);
        case From::PrePrimary: return s == u"M_2" ? septemberPrimaryDay(y) : earlyMunicipalDay(y);
        case From::Referendum: return HolidayCalendar::dateOf(w_.referendumDate);
        case From::Organize: return HolidayCalendar::dateOf(w_.organizeDate);
        case From::OrganizeEnd: {
            const Day org = HolidayCalendar::dateOf(w_.organizeDate);
            if (!org)
                return std::nullopt;
            const QDate today = tw::clock().today();
            if (*org > today)
                return org;
            return std::min(org->addDays(10), today);
        }
        case From::Today: return tw::clock().today();
        case From::Threshold: return w_.threshold;
        case From::LastFridayOfJuly: return weekdayOf(7, y, 6, -1);
        case From::LastFridayOfNextJanuary: return weekdayOf(1, y + 1, 6, -1);
        case From::End: return end();
        case From::Due: return due();
        }
        return std::nullopt;
    }

    // Counted from the anchor; an earlier same-year report ending before it moves it to the day
    // after; then the fixed start of the year; then the day after the previous end, unless the
    // same-year report is the one the start already follows.
    Day ruleA(const QString& upperKind)
    {
        Day start = apply(rule_.startFrom);
        if (const Day same = HolidayCalendar::dateOf(w_.sameYearEnd); same && start && *same < *start)
            start = same->addDays(1);
        if (const FixedDates* f = fixedDates(upperKind, w_.year); f && f->start)
            start = HolidayCalendar::dateOf(QString::fromLatin1(f->start));
        if (!w_.previousEnd.isEmpty()) {
            const Day same = setDate(w_.sameYearEnd);
            if (!(same && nextDay(same) == start))
                start = nextDay(setDate(w_.previousEnd));
        }
        return start;
    }

    Day ruleB()
    {
        const QDate jul1(w_.year, 7, 1);
        if (!w_.previousEnd.isEmpty())
            return nextDay(setDate(w_.previousEnd));
        if (const Day same = setDate(w_.sameYearEnd))
            return *same < jul1 ? same->addDays(1) : jul1;
        return jul1;
    }

    const KindRule& rule_;
    const Working& w_;
    Day end_, due_;
    bool endDone_ = false, dueDone_ = false;
};

bool scheduleAllows(Needs needs, const Working& w)
{
    switch (needs) {
    case Needs::Nothing: return true;
    case Needs::PrePrimarySchedule:
        return w.scheduleCode == u"M_2" || (w.scheduleCode == u"M_3" && w.hasExtraMunicipalElection);
    case Needs::RunoffSchedule: return w.scheduleCode == u"M_4";
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The look-ups.

// Holds a look-up's recordset and closes it on every way out.
struct Lookup {
    tw::db::RecordsetPtr rs;
    ~Lookup()
    {
        if (rs && rs->isOpen())
            rs->close();
    }
    bool hasRow() const { return rs && rs->isOpen() && !rs->eof(); }
};

Value yearStart(int year) { return Value(tw::datetext::make(year, 1, 1)); }

// The date text of a look-up row as read, less one day when the row is the one that marks the start
// of the year's activity ("0" rows): the day before that activity.
QString rowDate(tw::db::Recordset& rs, bool lessOneDay)
{
    const QString text = rs.text(QStringLiteral("the_date"));
    if (!lessOneDay)
        return text;
    const Day d = HolidayCalendar::dateOf(text);
    return d ? HolidayCalendar::text(d->addDays(-1)) : text;
}

// The earlier reports this one follows. False when the look-up failed.
bool readPreviousEnds(long committeeID, const QString& scheduleCode, int year, const QString& reportType,
                      long previousReportID, Working& w)
{
    Lookup q;
    if (previousReportID >= 1) {
        // The report the link names, in its latest version: a link chosen before the report was
        // amended still follows the amendment.
        if (!modGlobal::GetData(QStringLiteral("select v.end_date as the_date from comm_report_new p "
                                               "join comm_report_new v on %1 where p.unique_id = ? "
                                               "order by ifnull(v.amendment_sequence, 0) desc, v.unique_id = p.unique_id desc, "
                                               "v.unique_id desc limit 1")
                                    .arg(ReportVersions::Same(QStringLiteral("v"), QStringLiteral("p"))),
                                {Value(previousReportID)}, q.rs))
            return false;
        if (q.hasRow())
            w.previousEnd = q.rs->text(QStringLiteral("the_date"));
        return true;
    }

    const bool publicFinance = reportType == u"JQY" || reportType == u"VEQ" || reportType == u"MVEQ";
    const bool filed = reportType == u"CIX" || reportType == u"NPC";
    bool ran = false;
    if (publicFinance) {
        const int electionYear = modGlobal::CommitteeInfo().GetNextElectionYear(year);
        ran = modGlobal::GetData(QStringLiteral("select 1 as n, intent_date as the_date from comm_public_finance "
                                                "where committee_id = ? and election_year = ? order by unique_id "),
                                 {Value(committeeID), Value(QString::number(electionYear))}, q.rs);
    } else if (filed) {
        // One row per submitted report of the kind, newest end first, counting the kind's reports
        // that end by then; then the row that marks the year's start of activity.
        std::vector<Value> params{Value(reportType), Value(committeeID), Value(reportType)};
        QString zeroRow;
        if (reportType == u"CIX") {
            zeroRow = QStringLiteral("(select min(trans_date) from expenditures where Committee_id = ? "
                                     "and type_code = ? and trans_date >= ? and trans_date < ?)");
            for (Value v : {Value(committeeID), Value("IEXP"), yearStart(year), yearStart(year + 1)})
                params.push_back(std::move(v));
        } else {
            zeroRow = QStringLiteral("?");
            params.push_back(Value(modGlobal::CommitteeInfo().NPCStartDate()));
        }
        ran = modGlobal::GetData(
            QStringLiteral("select 1 as section, (select count(*) from comm_report_new c "
                           "where c.Committee_id = r.Committee_id and c.Sub_type_code = ? and c.end_date <= r.end_date) as n, "
                           "r.end_date as the_date from comm_report_new r "
                           "where r.Committee_id = ? and r.Sub_type_code = ? and r.submit_date is not null "
                           "union all select 2, 0, %1 "
                           "order by section, the_date desc ")
                .arg(zeroRow),
            params, q.rs);
    } else {
        const QString letter = scheduleCode.left(1);
        ran = modGlobal::GetData(
            QStringLiteral("select 1 as n, max(end_date) as the_date from comm_report_new "
                           "where Committee_id = ? and schedule_code = ? and report_year < ? "
                           "union all select 2, max(end_date) from comm_report_new "
                           "where Committee_id = ? and schedule_code = ? and report_year = ? "
                           "order by n "),
            {Value(committeeID), Value(letter), Value(year), Value(committeeID), Value(letter), Value(year)}, q.rs);
    }
    if (!ran)
        return false;
    if (!q.hasRow())
        return true;

    // A first value of 1 or more is a report this one follows: the previous end is its end and the
    // next row's date the same-year end. A 0 row gives the day before the year's activity began.
    const long first = long(q.rs->value(QStringLiteral("n")).toLong());
    if (first >= 1) {
        if (reportType == u"CIX")
            w.afterSubmittedCix = true;
        w.previousEnd = rowDate(*q.rs, false);
        q.rs->moveNext();
        if (!q.rs->eof())
            w.sameYearEnd = rowDate(*q.rs, q.rs->value(QStringLiteral("n")).toLong() == 0);
    } else if (first == 0) {
        w.sameYearEnd = rowDate(*q.rs, true);
    }
    return true;
}

// The first day on which the year's independent expenditures (after the previous end, once a CIX
// report was submitted) reach the threshold. False when the look-up failed.
bool readThreshold(long committeeID, Working& w)
{
    const Day previous = setDate(w.previousEnd);
    const Day same = setDate(w.sameYearEnd);
    Day later = previous;
    if (same && (!later || *same > *later))
        later = same;
    w.previousEnd = later ? HolidayCalendar::text(*later) : QString();

    const bool afterPrevious = w.afterSubmittedCix && later;
    const tw::Currency threshold = tw::Currency::fromDollars(w.afterSubmittedCix ? 1000 : 3000);
    std::vector<Value> params{Value(committeeID), Value("IEXP"), yearStart(w.year), yearStart(w.year + 1)};
    if (afterPrevious)
        params.emplace_back(tw::datetext::make(*later));
    params.emplace_back(threshold);
    Lookup q;
    if (!modGlobal::GetData(
            QStringLiteral("select trans_date from (select trans_date, sum(Amount) over (order by trans_date) as running "
                           "from expenditures where Committee_id = ? and type_code = ? "
                           "and trans_date >= ? and trans_date < ? %1) "
                           "where running >= ? order by trans_date limit 1 ")
                .arg(afterPrevious ? QStringLiteral("and trans_date > ?") : QString()),
            params, q.rs))
        return false;
    if (q.hasRow())
        w.threshold = HolidayCalendar::dateOf(q.rs->text(QStringLiteral("trans_date")));
    return true;
}

QString textOf(const Day& d) { return d ? HolidayCalendar::text(*d) : QString(); }

struct Dates {
    QString start, end, due;
};

Dates kindDates(const QString& reportType, const Working& w)
{
    const QString kind = reportType.toUpper();
    const KindRule* rule = kindRule(kind);
    if (!rule || !scheduleAllows(rule->needs, w))
        return {};
    KindDates k(*rule, w);
    Dates d;
    // The due date first: a pre-primary report's end counts back from it.
    d.due = textOf(k.due());
    d.end = textOf(k.end());
    d.start = textOf(k.start(kind));
    if (const FixedDates* f = fixedDates(kind, w.year); f && f->end) {
        d.end = QString::fromLatin1(f->end);
        d.due = QString::fromLatin1(f->due);
    }
    if (rule->quarter > 0 && modGlobal::CommitteeInfo().CommTypeCode() == u"LEF") {
        static constexpr int kFirstMonth[] = {1, 4, 7, 10};
        const int q = rule->quarter - 1;
        const QDate end = QDate(w.year, kFirstMonth[q] + 2, 1).addMonths(1).addDays(-1);
        d.start = w.previousEnd.isEmpty() ? textOf(QDate(w.year, kFirstMonth[q], 1))
                                          : textOf(nextDay(setDate(w.previousEnd)));
        d.end = textOf(end);
        d.due = textOf(calendar().nextBusinessDay(end, 10));
    }
    return d;
}

}

bool GetReportDate(long committeeID, const QString& organizeDate, const QString& scheduleCode, int reportYear,
                   const QString& reportType, long previousReportID, QString& startDate, QString& endDate,
                   QString& dueDate, bool hasExtraMunicipalElection, const QString& referendumDate)
{
    startDate.clear();
    endDate.clear();
    dueDate.clear();
    try {
        Working w;
        w.year = reportYear;
        w.scheduleCode = scheduleCode;
        w.hasExtraMunicipalElection = hasExtraMunicipalElection;
        w.organizeDate = organizeDate;
        w.referendumDate = referendumDate;
        if (!readPreviousEnds(committeeID, scheduleCode, reportYear, reportType, previousReportID, w))
            return false;
        if (reportType == u"CIX" && !readThreshold(committeeID, w))
            return false;
        const Dates d = kindDates(reportType, w);
        startDate = d.start;
        endDate = d.end;
        dueDate = d.due;
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("modReportDate.GetReportDate"));
        throw;
    }
}

bool IsHoliday(const QDateTime& day)
{
    if (!day.isValid() || day.time() != QTime(0, 0))
        return false;
    return calendar().isHoliday(day.date());
}

bool IsWeekend(const QString& dateText)
{
    const auto d = HolidayCalendar::dateOf(dateText);
    return d && HolidayCalendar::isWeekend(*d);
}

QString NextBusinessDay(const QString& dateText, int n)
{
    const auto d = HolidayCalendar::dateOf(dateText);
    if (!d || n < 1)
        return dateText;
    return HolidayCalendar::text(calendar().nextBusinessDay(*d, n));
}

QString NthWeekdayOfMonth(int month, int year, int weekday, int n)
{
    return HolidayCalendar::text(calendar().nthWeekday(month, year, weekday, n));
}

bool IsLeapYear(int year) { return tw::weekdays::isLeapYear(year); }

}
