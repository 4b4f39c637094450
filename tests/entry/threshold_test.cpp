// The non-participating-candidate threshold check: what counts (by form, by day, by type), the
// cut-off of a submitted "npc" report, the levels' multipliers in exact money, and a check that
// cannot run.
#include "ServiceFixture.h"
#include "ThresholdCheck.h"

#include "Currency.h"

using namespace twtest;
using ThresholdCheck::Form;
using tw::Currency;
using tw::Value;

namespace {

Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// The check needs no window: a committee chosen as the current one and its rows written straight
// into the books.
class Threshold : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        committee = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                  {"tav_id", "PTY-000123-A-001"}, {"org_date", "2004-03-01"}});
        chooseCommittee(committee);
    }
    long addRow(const QString& table, Cols cols)
    {
        Cols all{{"Committee_id", committee}, {"Date_entered", "2020-01-01"}, {"Date_effective", "2020-01-01"}};
        merge(all, std::move(cols));
        return insert(table, all);
    }
    void receipt(const char* amount, const char* date, const char* type = "GEN", Cols more = {})
    {
        Cols cols{{"type_code", type}, {"Amount", dollars(amount)}, {"trans_date", date}};
        merge(cols, std::move(more));
        addRow("receipts", cols);
    }
    void expenditure(const char* amount, const char* date, const char* type = "OPER", Cols more = {})
    {
        Cols cols{{"type_code", type}, {"Amount", dollars(amount)}, {"trans_date", date}};
        merge(cols, std::move(more));
        addRow("expenditures", cols);
    }
    long debt(const char* type, const char* begin, const char* start)
    {
        return addRow("debts", {{"type_code", type}, {"begin_balance", dollars(begin)}, {"start_date", start}});
    }
    void incurred(long debtID, const char* amount, const char* date)
    {
        addRow("debts_incurred_items", {{"debt_id", debtID}, {"Amount", dollars(amount)}, {"trans_date", date}});
    }
    void npcReport(const char* end, const Value& submitted, const char* subType = "npc", long of = 0)
    {
        insert("comm_report_new", {{"Committee_id", of ? of : committee}, {"Sub_type_code", subType}, {"start_date", "2010-01-01"},
                                   {"end_date", end}, {"submit_date", submitted}});
    }
    std::optional<ThresholdCheck::Finding> assess(Form form, const char* level, const char* trigger,
                                                  const char* start = "01/01/2010")
    {
        return ThresholdCheck::Assess(form, committee, {level, start, dollars(trigger)}, QDate(2026, 6, 15));
    }
    void clearBooks()
    {
        for (const char* t : {"receipts", "expenditures", "debts", "debts_incurred_items", "comm_report_new"})
            exec(QString("DELETE FROM %1").arg(t));
    }
    long committee = 0;
};

TEST_F(Threshold, EachLevelComparesItsMultipleOfTheTriggerInExactMoney)
{
    struct Case {
        const char* what;
        const char* level;
        const char* trigger;
        bool submitted;   // an "npc" report ending 06/30/2010 has gone to the agency
        const char* total;
        bool met;
    };
    const Case cases[] = {
        {"S, 0.8 x 10000 is not more than 8000", "S", "10000", false, "8000.00", false},
        {"S, a cent more", "S", "10000", false, "8000.01", true},
        {"S after a submitted report: over 1000", "S", "10000", true, "1000.00", false},
        {"S after a submitted report: a cent more", "S", "10000", true, "1000.01", true},
        {"M, 1.0 x the trigger", "M", "10000", false, "10000.00", false},
        {"M, a cent more", "M", "10000", false, "10000.01", true},
        {"M after a submitted report, 1.4 x", "M", "10000", true, "14000.00", false},
        {"M after a submitted report, a cent more", "M", "10000", true, "14000.01", true},
        {"S with no trigger amount: anything", "S", "0", false, "0.01", true},
        {"a county committee is never reminded", "C", "0", false, "99999.00", false},
        {"the level's letter case", "s", "10000", false, "8000.01", true},
        {"a trigger that does not fit a double exactly", "S", "1234567890123.4567", false, "987654312098.7654", true},
        {"... nor its 0.8", "S", "1234567890123.4567", false, "987654312098.7653", false},
    };
    for (const Case& c : cases) {
        clearBooks();
        if (c.submitted)
            npcReport("2010-06-30", "2010-07-05");
        receipt(c.total, "2010-07-01");
        const auto found = assess(Form::Receipt, c.level, c.trigger);
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(found->submitted, c.submitted) << c.what;
        EXPECT_EQ(found->total, dollars(c.total)) << c.what;
        EXPECT_EQ(found->met, c.met) << c.what;
    }
}

TEST_F(Threshold, ReceiptsCountFromTheStartOrTheDayAfterTheLastSubmittedReportExceptForgivenLoans)
{
    const long other = addCommittee({{"Comm_name", "ANOTHER"}});
    receipt("100", "2009-12-31");                                        // before the start
    receipt("200", "2010-01-01");                                        // the start day
    receipt("400", "2010-06-30 18:00:00");                               // the last day of the report, late
    receipt("800", "2010-07-01");                                        // the day after it
    receipt("1600", "2010-08-01", "FRLN");                               // a forgiven loan
    receipt("3200", "2010-08-01", "frln");                               // ... in any letter case
    receipt("6400", "2010-08-02", "LOAN", {{"date_deleted", "2011-01-01"}});   // deleted rows count
    receipt("12800", "2010-08-03", "GEN", {{"date_expire", "2011-01-01"}});    // and so do expired ones
    addRow("receipts", {{"Committee_id", other}, {"type_code", "GEN"}, {"Amount", dollars("25600")}, {"trans_date", "2010-08-01"}});

    auto total = [&] {
        const auto f = assess(Form::Receipt, "S", "10000");
        return f ? f->total : Currency::fromDollars(-1);
    };
    EXPECT_EQ(total(), dollars("20600")) << "nothing submitted: from the start date on";

    // Reports that are not a submitted "npc" report of this committee change nothing.
    npcReport("2010-06-30", Value());                 // not submitted
    npcReport("2010-06-30", "");                      // nor is an empty submit date
    npcReport("2010-06-30", "2010-07-05", "pri");     // another kind of report
    npcReport("2010-06-30", "2010-07-05", "npc", other);
    EXPECT_EQ(total(), dollars("20600"));
    EXPECT_FALSE(assess(Form::Receipt, "S", "10000")->submitted);

    npcReport("2010-03-31", "2010-04-05", "NPC");     // letter case aside, an earlier one
    npcReport("2010-06-30", "2010-07-05");            // the latest ending counts
    EXPECT_EQ(total(), dollars("20000")) << "only what came after 06/30/2010";
    EXPECT_TRUE(assess(Form::Receipt, "S", "10000")->submitted);
}

TEST_F(Threshold, SpendingCountsExpendituresAndWhatEveryDebtOwedByTheCommitteeStillOwes)
{
    expenditure("100", "2010-02-01");
    expenditure("1000", "2010-02-01", "IEXP");   // independent expenditures do not count
    expenditure("2000", "2010-02-01", "DEBT");   // nor do payments of debts (the balance does)
    expenditure("5", "2009-12-31");              // before the start
    const long a = debt("BY", "300", "2009-05-01");   // started before the start: its balance counts
    incurred(a, "50", "2026-06-15 17:00:00");         // today
    incurred(a, "999", "2026-06-16");                 // tomorrow: not yet
    expenditure("30", "2026-06-15", "DEBT", {{"debt_link", a}});
    expenditure("999", "2026-06-16", "DEBT", {{"debt_link", a}});
    debt("BY", "200", "2026-06-15");                  // a second debt; no items, no payments
    debt("BY", "4000", "2026-06-16");                 // starts tomorrow
    debt("TO", "8000", "2010-01-01");                 // owed to the committee
    addRow("debts", {{"type_code", "BY"}, {"begin_balance", Value()}, {"start_date", "2010-01-01"}});   // no balance given

    // 100, plus the two debts' balances: 300 + 50 - 30, and 200.
    const auto spending = assess(Form::Expenditure, "S", "10000");
    ASSERT_TRUE(spending);
    EXPECT_EQ(spending->total, dollars("620"));
    EXPECT_FALSE(spending->met);

    // The debt window holds every committee to the state rule; the others only S and M.
    const auto debtForm = assess(Form::Debt, "C", "700");
    ASSERT_TRUE(debtForm);
    EXPECT_TRUE(debtForm->met) << "620 is over 0.8 x 700";
    EXPECT_FALSE(assess(Form::Expenditure, "C", "700")->met);
    EXPECT_FALSE(assess(Form::Receipt, "C", "700")->met);
}

TEST_F(Threshold, NoStartDateOrAQueryThatCannotRunGivesNoFinding)
{
    receipt("9000", "2010-07-01");
    EXPECT_FALSE(assess(Form::Receipt, "S", "10000", ""));
    EXPECT_FALSE(assess(Form::Receipt, "S", "10000", "13/45/2010"));
    // Amounts whose sum the books cannot hold make the query fail: no finding, no box.
    receipt("900000000000000", "2010-07-02");
    receipt("900000000000000", "2010-07-03");
    EXPECT_FALSE(assess(Form::Receipt, "S", "10000"));
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

}
