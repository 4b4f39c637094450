/*
 * Tests whether a committee's receipts or spending have passed its reminder threshold, and shows
 * one notice if so. Run takes the level, start date and trigger amount from the current committee
 * and hands them to Assess. Assess has the database find the cut-off day and add up the money in
 * one statement, then compares the total with the rule for the level. Nothing is kept between
 * calls, and Run lets no exception out to the save that called it.
 */
#include "ThresholdCheck.h"

#include "Clock.h"
#include "DateText.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

namespace ThresholdCheck {

namespace {

using tw::Value;

// The submitted "npc" reports, and the first day whose money counts: the day after the last such
// report ended, or the start date (?2) while none has been submitted.
const char* const kFrom =
    "WITH npc AS (SELECT count(*) AS n, max(date(end_date)) AS last_end FROM comm_report_new "
    "             WHERE committee_id = ?1 AND sub_type_code = 'npc' AND submit_date IS NOT NULL AND submit_date <> ''), "
    "from_day AS (SELECT n, CASE WHEN n > 0 THEN date(last_end, '+1 day') ELSE ?2 END AS d FROM npc) ";

// This text relies on from_day, so it must follow kFrom in the same statement. A sum over no rows
// is null, which coalesce turns into 0, so one row comes back even for a committee without
// receipts.
const char* const kReceipts =
    "SELECT (SELECT n FROM from_day) AS submitted, "
    "       (SELECT coalesce(sum(r.amount), 0) FROM receipts r, from_day f "
    "        WHERE r.committee_id = ?1 AND r.type_code <> 'FRLN' AND r.trans_date >= f.d) AS total";

// ?3 is the day after today: "up to today" takes a time of day on today in.
const char* const kSpending =
    "SELECT (SELECT n FROM from_day) AS submitted, "
    "       (SELECT coalesce(sum(e.amount), 0) FROM expenditures e, from_day f "
    "        WHERE e.committee_id = ?1 AND e.type_code NOT IN ('IEXP', 'DEBT') AND e.trans_date >= f.d) "
    "     + (SELECT coalesce(sum(coalesce(d.begin_balance, 0) "
    "               + coalesce((SELECT sum(i.amount) FROM debts_incurred_items i "
    "                           WHERE i.debt_id = d.unique_id AND i.trans_date < ?3), 0) "
    "               - coalesce((SELECT sum(p.amount) FROM expenditures p "
    "                           WHERE p.debt_link = d.unique_id AND p.trans_date < ?3), 0)), 0) "
    "        FROM debts d WHERE d.committee_id = ?1 AND d.type_code = 'BY' AND d.start_date < ?3) AS total";

// total > trigger x numerator / denominator, exactly (ten-thousandths do not fit a double).
bool over(tw::Currency total, tw::Currency trigger, int numerator, int denominator)
{
    // Cross-multiplying avoids a division and its rounding, and 128 bits keep the products from
    // overflowing. With 8 and 10 and a trigger of 3,000, a total of 2,400 gives equal products and
    // is not over.
    return static_cast<__int128>(total.raw()) * denominator > static_cast<__int128>(trigger.raw()) * numerator;
}

}

std::optional<Finding> Assess(Form form, long committeeID, const Facts& committee, const QDate& today)
{
    // Required even when a submitted report sets the cut-off: without a readable start date no
    // query runs.
    const auto start = tw::datetext::parse(committee.npcStartDate);
    if (!start)
        return std::nullopt;
    Finding f;
    try {
        const QString sql = QString::fromLatin1(kFrom) + QString::fromLatin1(form == Form::Receipt ? kReceipts : kSpending);
        std::vector<Value> params{Value(committeeID), Value(tw::datetext::make(start->date()))};
        // Only the spending statement has a ?3; the receipts statement takes two values.
        if (form != Form::Receipt)
            params.emplace_back(tw::datetext::make(today.addDays(1)));
        tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
        if (rs->eof())
            return std::nullopt;
        f.submitted = rs->field(QStringLiteral("submitted")).toLong() > 0;
        f.total = modDBCalulate::MoneyOf(rs->field(QStringLiteral("total")).value());
    } catch (...) {
        return std::nullopt;   // a check that cannot run only skips its notice
    }
    const tw::Currency trigger = committee.triggerAmount;
    const QString level = committee.levelCode.trimmed().toUpper();
    // For a level "M" committee with a trigger of 5,000 and no submitted report, a debt is tested
    // against 4,000 here, an expenditure against 5,000 below.
    if (level == u"S" || form == Form::Debt)
        f.met = f.submitted ? f.total > tw::Currency::fromDollars(1000) : over(f.total, trigger, 8, 10);
    else if (level == u"M")
        f.met = f.submitted ? over(f.total, trigger, 14, 10) : over(f.total, trigger, 1, 1);
    return f;
}

void Run(Form form, long committeeID)
{
    try {
        if (!modGlobal::gCommitteeInfo)
            return;
        const clsCommitteeInfo& ci = *modGlobal::gCommitteeInfo;
        // The facts are the current committee's while committeeID picks the rows added up, so a
        // caller must pass the current committee's ID.
        const auto found = Assess(form, committeeID, {ci.LevelCode(), ci.NPCStartDate(), ci.TriggerAmount()}, tw::clock().today());
        if (found && found->met)
            modErrorMgmt::ShowInfo(QStringLiteral("Threshold Met"),
                                   QStringLiteral("Please file a KDF-2530 Non-Participating Candidate report."));
    } catch (...) {
        // advisory only: the save it follows has succeeded
    }
}

}
