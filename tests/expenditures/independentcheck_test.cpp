// The independent-expenditure threshold: the money that counts (after the end of the last
// submitted "cix" report, else from the committee's first independent expenditure, its own
// independent expenditures only), the threshold chosen by the reports waiting to be submitted and
// by the expenditure's day, and a check that cannot run.
#include "EntryFixture.h"
#include "IndependentExpenditureCheck.h"

using namespace twtest;

namespace {

class IndependentCheck : public EntryFixture {
protected:
    void spent(const char* amount, const char* date, const char* type = "IEXP", long of = 0)
    {
        insert("expenditures", {{"Committee_id", of ? of : committee}, {"type_code", type}, {"Amount", dollars(amount)},
                                {"trans_date", date}});
    }
    void cix(const char* end, const Value& submitted, const char* subType = "cix")
    {
        insert("comm_report_new", {{"Committee_id", committee}, {"Sub_type_code", subType}, {"start_date", "2007-01-01"},
                                   {"end_date", end}, {"submit_date", submitted}});
    }
};

TEST_F(IndependentCheck, TheMoneyAfterTheLastSubmittedReportIsMeasuredByTheWaitingReportsAndTheDay)
{
    struct Case {
        const char* what;
        std::function<void()> reports;
        QDate day;
        const char* total;
        const char* threshold;
        bool met;
    };
    const long other = addCommittee({{"Comm_name", "OTHER"}});
    spent("900", "2007-03-01");
    spent("700", "2007-08-01");
    spent("5000", "2007-09-01", "OPER");        // not independent
    spent("9000", "2007-09-01", "IEXP", other); // another committee's
    spent("50", "2007-09-02", "iexp");          // the type's letter case does not matter
    const Case cases[] = {
        {"no report: every independent expenditure, against 1000", [] {}, QDate(2007, 9, 5), "1650", "1000", true},
        {"a submitted report ending 06/30/2007 leaves out what came before", [this] { cix("2007-06-30", "2007-07-10"); },
         QDate(2007, 9, 5), "750", "1000", false},
        {"a waiting report, dated 01/01/2007: 3000", [this] { cix("2007-12-31", Value(), "CIX"); }, QDate(2007, 1, 1), "1650",
         "3000", false},
        {"a waiting report, dated later: 5000", [this] { cix("2007-12-31", Value()); }, QDate(2007, 1, 2), "1650", "5000", false},
        {"another kind of report is none", [this] { cix("2007-06-30", "2007-07-10", "npc"); }, QDate(2007, 9, 5), "1650", "1000",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM comm_report_new");
        c.reports();
        const auto f = IndependentExpenditureCheck::Assess(committee, c.day);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->total, dollars(c.total));
        EXPECT_EQ(f->threshold, dollars(c.threshold));
        EXPECT_EQ(f->met, c.met);
    }
    // Books that cannot be read: no finding, and Run shows nothing.
    exec("ALTER TABLE comm_report_new RENAME TO gone");
    EXPECT_FALSE(IndependentExpenditureCheck::Assess(committee, QDate(2007, 9, 5)));
    IndependentExpenditureCheck::Run(committee, QDate(2007, 9, 5));
    EXPECT_TRUE(boxes->shown.empty());
}

}
