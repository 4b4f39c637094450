#pragma once
// A committee with a quarter's report on the 2007 forms, and the print-table rows its first pages
// read (the cover with its first two accounts, the further accounts, the summary of the report's
// period and of the election cycle), written straight into the tables as the print-table build
// writes them. And the build's report templates beside a test's program folder, or a copy of them.
#include "BuildPaths.h"
#include "Value.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace twtest {

struct Seeded2007 {
    long committee = 0;
    long report = 0;
};

// A fixture (the service fixture or one built on it) with the 2007 report's books and print rows.
template <class Fixture>
class WithPrintRows : public Fixture {
protected:
    // The committee FRIENDS OF O'BRIEN (agency ID CNC-001234-S-001), its three bank accounts, and
    // its first quarter 2026 report. The summary's totals: receipts 1,234.50 this period and
    // 5,678.90 in the cycle; expenditures 987.65 and 4,321.00.
    Seeded2007 seed2007Report()
    {
        Seeded2007 s;
        s.committee = this->addCommittee({{"Comm_name", "FRIENDS OF O'BRIEN"}, {"tav_id", "CNC-001234-S-001"},
                                          {"comm_type_code", "CNC"}, {"comm_level_code", "S"}});
        const char* banks[][2] = {{"FIRST BANK OF ALDER", "CHK1"}, {"SECOND SAVINGS", "SAV1"}, {"THIRD TRUST COMPANY", "EVT1"}};
        for (const auto& bank : banks)
            this->addAccount(s.committee, bank[1], {{"name_id", this->addName(bank[0])}});
        s.report = this->insert("comm_report_new",
                                {{"Committee_id", s.committee}, {"report_year", 2026}, {"type_code", "DIS"},
                                 {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"}, {"amendment_sequence", 0},
                                 {"start_date", "2026-01-01"}, {"end_date", "2026-03-31"}, {"due_date", "2026-04-15"},
                                 {"schedule_code", "S"}, {"schedule_desc", "STATE"}, {"form_version_Code", "2007"},
                                 {"has_updated_info", false}});
        this->exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {s.report});

        this->insert("2002_Report_Cover",
                     {{"report_id", s.report}, {"is_amendment", 0}, {"comm_name", "FRIENDS OF O'BRIEN"},
                      {"tav_id", "CNC-001234-S-001"}, {"comm_is_us", true}, {"comm_street1", "12 ELM STREET"},
                      {"comm_city", "ALDERTON"}, {"comm_state", "TM"}, {"comm_zip", "55501"}, {"comm_phone", "(555) 123-4567"},
                      {"report_year", 2026}, {"start_date", "2026-01-01"}, {"end_date", "2026-03-31"},
                      {"treasurer_name", "PAT TREASURER"}, {"comm_type_code", "CNC"}, {"report_level_code", "S"},
                      {"report_type_code", "QTR1"}, {"report_type_desc", "FIRST QUARTER"}, {"fin_name1", "FIRST BANK OF ALDER"},
                      {"purpose1", "CAMPAIGN"}, {"account_code1", "CHK1"}, {"begin_balance1", dollars("1000.00")},
                      {"fin_name2", "SECOND SAVINGS"}, {"purpose2", "RESERVE"}, {"account_code2", "SAV1"},
                      {"begin_balance2", dollars("250.00")}, {"Form_1010", 1}, {"Form_1100", 2}});
        this->insert("2002_Report_Cover_Extra",
                     {{"report_id", s.report}, {"fin_name1", "THIRD TRUST COMPANY"}, {"purpose1", "EVENTS"},
                      {"account_code1", "EVT1"}, {"begin_balance1", dollars("75.25")}, {"order_number", 1}});
        struct Column {
            const char* type;
            const char* begin;
            const char* receipts;
            const char* spent;
            const char* end;
        };
        for (const Column& c : {Column{"RP", "1325.25", "1234.50", "987.65", "1572.10"},
                                Column{"EC", "0.00", "5678.90", "4321.00", "1357.90"}})
            this->insert("2002_Report_Summary",
                         {{"report_id", s.report}, {"type_code", c.type}, {"is_amendment", false},
                          {"comm_name", "FRIENDS OF O'BRIEN"}, {"tav_id", "CNC-001234-S-001"},
                          {"report_type_desc", "FIRST QUARTER"}, {"cycle_start_year", "2025"},
                          {"begin_balance", dollars(c.begin)}, {"rec_individual", dollars(c.receipts)},
                          {"rec_total", dollars(c.receipts)}, {"exp_operating", dollars(c.spent)},
                          {"exp_total", dollars(c.spent)}, {"end_balance", dollars(c.end)}});
        return s;
    }

private:
    static tw::Value dollars(const char* amount) { return tw::Value(*tw::Currency::parse(QString::fromLatin1(amount))); }
};

// The test's program folder gets the build's Reports folder, as an installed program has it.
inline bool linkReports(const QString& programFolder)
{
    const QString built = twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports");
    if (!QDir(built).exists())
        return false;
    return QFile::link(built, programFolder + QStringLiteral("/Reports"));
}

// A copy of the build's Reports folder at `reports` (made), for a test that spoils a template.
inline bool copyReports(const QString& reports)
{
    const QDir built(twtest::buildPath("TW_PROGRAM_DIR") + QStringLiteral("/Reports"));
    if (!built.exists())
        return false;
    for (const QString& folder : built.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QDir().mkpath(reports + u'/' + folder))
            return false;
        for (const QString& file : QDir(built.filePath(folder)).entryList(QDir::Files))
            if (!QFile::copy(built.filePath(folder + u'/' + file), reports + u'/' + folder + u'/' + file))
                return false;
    }
    return true;
}

}
