// The 2003 forms' report queries on a real book: the quarter of every kind of transaction built
// into the print tables of a 2003-form report, each report code's query prepared and run, filled
// and blank, and the filled sections giving the rows the build wrote for them.
#include "PrintTableBooks.h"
#include "QuarterBooks.h"
#include "clsForm2002.h"

namespace {

// Every code the report assembly gives the 2003 forms, with the print table its rows come from and
// the filter of the build's rows it prints (none for a query of one row).
struct Code {
    long code;
    const char* table;
    const char* rows;
};
const Code kCodes[] = {
    {1004, nullptr, nullptr}, {1005, nullptr, nullptr}, {1006, nullptr, nullptr}, {1007, nullptr, nullptr},
    {1008, nullptr, nullptr}, {1009, nullptr, nullptr}, {1011, nullptr, nullptr}, {1012, nullptr, nullptr},
    {1014, nullptr, nullptr}, {1015, nullptr, nullptr},
    {1020, "2002_Report_Receipt", "form_number = '1205'"}, {1021, "2002_Report_Receipt", "form_number = '1210'"},
    {1022, "2002_Report_Receipt", "form_number = '1220'"}, {1023, "2002_Report_Receipt", "form_number = '1230'"},
    {1024, "2002_Report_Receipt", "form_number = '1240'"}, {1025, "2002_Report_Receipt", "form_number like '1250%'"},
    {1026, nullptr, nullptr}, {1031, "2002_Report_Expenditure", "form_number like '1310%'"},
    {1032, "2002_Report_Expenditure", "form_number = '1320'"}, {1033, nullptr, nullptr},
    {1041, nullptr, nullptr}, {1042, "2002_Report_Expenditure", "form_number = '1420'"},
    {1043, "2002_Report_Receipt", "form_number = '1430'"}, {1044, nullptr, nullptr},
    {1051, "2002_Report_Expenditure", "form_number = '1510'"}, {1061, nullptr, nullptr},
    {1062, nullptr, nullptr}, {1071, "2002_Report_Support", "1 = 1"}, {1072, "2002_Report_Transfer", "1 = 1"},
    {1122, nullptr, nullptr}, {1123, nullptr, nullptr}, {1124, nullptr, nullptr}, {1125, nullptr, nullptr},
    {1126, nullptr, nullptr}, {1162, nullptr, nullptr}, {1163, nullptr, nullptr}, {1164, nullptr, nullptr},
    {1224, nullptr, nullptr},
};

class Forms2003Books : public twtest::PrintTableBooks {
protected:
    void SetUp() override
    {
        PrintTableBooks::SetUp();
        if (HasFatalFailure())
            return;
        twtest::QuarterBooks(b.committee).write(QDate(2024, 4, 1), b.report2003);
        preSoftware(b.report2003, "1000", "1000");
        clsReportTables tables;
        ReportHeader h = header(b.report2003);
        h.parentEntityName = "QUARVEL UNION";
        ASSERT_TRUE(tables.CreateReportTable(h));
    }
    clsForm2002 form(long code, long report, bool populate) const
    {
        clsForm2002 f(header(report));
        f.setPopulateReportWithData(populate);
        f.setFormType(code);
        return f;
    }
    // The rows a query gives, or -1 when it cannot run.
    long rowsOf(const QString& sql)
    {
        auto rs = query(sql);
        if (!rs)
            return -1;
        long n = 0;
        for (; !rs->eof(); rs->moveNext())
            ++n;
        return n;
    }
};

TEST_F(Forms2003Books, EveryReportCodesQueryRunsFilledAndBlank)
{
    for (const Code& c : kCodes)
        for (bool populate : {true, false}) {
            clsForm2002 f = form(c.code, b.report2003, populate);
            const QString sql = f.CreateSQL();
            ASSERT_FALSE(sql.isEmpty()) << c.code;
            const long n = rowsOf(sql);
            ASSERT_GE(n, 0) << c.code << (populate ? " filled: " : " blank: ") << sql.toStdString();
            if (!populate) {
                // A blank form reads no report's rows; the further accounts' blank form is three empty rows at most.
                EXPECT_EQ(n, 0) << c.code;
                continue;
            }
            if (c.table) {
                EXPECT_EQ(n, ServiceFixture::count(QString("\"%1\"").arg(c.table), "report_id = ? AND " + QString(c.rows) +
                                                (QString(c.table).contains("Receipt") || QString(c.table).contains("Expenditure")
                                                     ? " AND delete_flag = 0"
                                                     : ""),
                                   {b.report2003}))
                    << c.code;
            }
        }
}

TEST_F(Forms2003Books, MainRowsCountTheQuartersSections)
{
    auto rs = query(form(1005, b.report2003, true).CreateSQL());
    ASSERT_TRUE(rs && !rs->eof());
    ASSERT_EQ(rs->fieldCount(), 23);
    const QStringList names{"Form_1010", "Form_1100", "Form_1205", "Form_1210", "Form_1220", "Form_1230", "Form_1240",
                            "Form_1250", "Form_1260", "Form_1310", "Form_1320", "Form_1330", "Form_1410", "Form_1420",
                            "Form_1430", "Form_1440", "Form_1510", "Form_1610", "Form_1620", "Form_1710", "Form_1720"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(rs->field(i + 2).value(),
                  scalar("SELECT " + names[i] + " FROM \"2002_Report_Cover\" WHERE report_id = ?", {b.report2003}))
            << names[i].toStdString();
    // The quarter has receipts of its own and a loan: their sections are counted.
    EXPECT_GT(rs->field(3).toLong(), 0) << "Form_1205";
    EXPECT_GT(rs->field(14).toLong(), 0) << "Form_1410";
}

}
