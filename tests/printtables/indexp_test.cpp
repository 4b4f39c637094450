// The independent-expenditure report ("CIX"): the period's expenditures copied, the independent
// ones on form 2520 four a page with their page and report totals; nothing for other reports,
// for committees that file on their own forms, or on the 1998 layout.
#include "ExpenditureBooks.h"

namespace {

class IndependentExpenditures : public twtest::ExpenditureBooks {
protected:
    long notice(const char* version = "2007")
    {
        return reportOver("2024-01-01", "2024-03-31", version, {{"Sub_type_code", "CIX"}, {"Sub_type_desc", "NOTICE"}});
    }
};

TEST_F(IndependentExpenditures, FiveMakeTwoPagesAfterTheOtherExpenditures)
{
    const long ads = vendor("ADS INC");
    for (const char* amount : {"100", "200", "300", "400", "500.5"})
        expenditure("IEXP", amount, "2024-02-01", ads);
    const long rent = expenditure("OPER", "75", "2024-02-02", vendor("LANDLORD"));
    const long cix = notice();
    ASSERT_TRUE(build(cix));
    // The other expenditures come first, with no form; their paging is read by nothing.
    EXPECT_EQ(rows("2002_Ind_Exp_Report", cix, "order_number, form_number, type_code, name", "order_number"),
              (QStringList{"1||OPER|LANDLORD", "2|2520|IEXP|ADS INC", "3|2520|IEXP|ADS INC", "4|2520|IEXP|ADS INC",
                           "5|2520|IEXP|ADS INC", "6|2520|IEXP|ADS INC"}));
    QStringList notice2520;
    for (auto rs = query("SELECT amount, page_current, amount_page, page_max, amount_max FROM \"2002_Ind_Exp_Report\" "
                         "WHERE report_id = ? AND form_number = '2520' ORDER BY order_number",
                         {cix});
         !rs->eof(); rs->moveNext())
        notice2520 << cells(*rs);
    EXPECT_EQ(notice2520, (QStringList{"100|1|1000|2|1500.5", "200|1|1000|2|1500.5", "300|1|1000|2|1500.5",
                                       "400|1|1000|2|1500.5", "500.5|2|500.5|2|1500.5"}));
    EXPECT_EQ(expRow(cix, rent, "type_code, form_number", "2002_Ind_Exp_Report"), "OPER|");
    // The notice has no ordinary schedules.
    EXPECT_EQ(count("2002_Report_Expenditure", cix), 0);
}

TEST_F(IndependentExpenditures, ANoticeWithoutIndependentExpendituresHasRowsOfNoFormOnly)
{
    expenditure("OPER", "75", "2024-02-02", vendor("LANDLORD"));
    const long cix = notice();
    ASSERT_TRUE(build(cix));
    EXPECT_EQ(rows("2002_Ind_Exp_Report", cix, "form_number, type_code"), QStringList{"|OPER"});
}

TEST_F(IndependentExpenditures, OtherReportsAndEntityCommitteesAndThe1998FormsWriteNothing)
{
    expenditure("IEXP", "100", "2024-02-01", vendor("ADS INC"));
    ASSERT_TRUE(build(b.report2007));
    EXPECT_EQ(count("2002_Ind_Exp_Report", b.report2007), 0);
    const long old = notice("1998");
    ASSERT_TRUE(build(old));
    EXPECT_EQ(count("2002_Ind_Exp_Report", old), 0);
    for (const char* type : {"IXE", "527"}) {
        committeeIs(type, "S");
        const long cix = notice();
        ASSERT_TRUE(build(cix)) << type;
        EXPECT_EQ(count("2002_Ind_Exp_Report", cix), 0) << type;
    }
}

}
