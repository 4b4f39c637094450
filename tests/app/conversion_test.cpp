// The conversion of old reports through the main window: the database version it reads when it
// loads, and its hidden refresh command, which rebuilds the reports marked for conversion and
// records in the version store that they are converted.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "ReportTablesBuilder.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "frmCommittee.h"
#include "frmMessage.h"
#include "modGlobal.h"

#include <QComboBox>
#include <array>
#include <QPushButton>

using tw::Value;

namespace {

// The print-table builder, asked as the program asks it; it can fail for one report.
struct AskedTables {
    QStringList calls;
    long failFor = 0;
};
class RecordingTables : public ReportTablesBuilder {
public:
    explicit RecordingTables(AskedTables& asked) : asked_(asked) {}
    bool CreateReportTable(const ReportHeader& report) override
    {
        asked_.calls << QString("%1/%2 %3 build").arg(report.committeeID).arg(report.reportID).arg(report.reportDate);
        return report.reportID != asked_.failFor;
    }
    bool ClearReportTables(long committeeID, long reportID) override
    {
        asked_.calls << QString("%1/%2 clear").arg(committeeID).arg(reportID);
        return reportID != asked_.failFor;
    }
    void UpdateReportSummary(long, bool, const QString&, long, const QString&, const QString&, bool& ok) override { ok = true; }

private:
    AskedTables& asked_;
};

class Conversion : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ReportTablesBuilder::SetFactory([this] { return std::make_unique<RecordingTables>(asked); });
        frmMessage::log().clear();
        a = addCommittee({{"Comm_name", "ALDER FOR COUNCIL"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                          {"Name_ID", addName("ALDER FOR COUNCIL")}});
        b = addCommittee({{"Comm_name", "BIRCH FOR MAYOR"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                          {"Name_ID", addName("BIRCH FOR MAYOR")}});
    }
    // A report brought in from an earlier format, marked for conversion unless told otherwise.
    long oldReport(long committee, const char* start, Cols more = {})
    {
        const QDate s = QDate::fromString(start, Qt::ISODate);
        Cols cols{{"Committee_id", committee}, {"report_year", s.year()}, {"type_code", "DIS"}, {"type_Desc", "DISCLOSURE"},
                  {"Sub_type_code", "QTR1"}, {"Sub_type_desc", "FIRST QUARTER"}, {"amendment_sequence", 0},
                  {"start_date", start}, {"end_date", s.addMonths(3).addDays(-1).toString(Qt::ISODate)},
                  {"submit_date", s.addMonths(4).toString(Qt::ISODate)}, {"form_version_Code", "2003"},
                  {"is_old_report", 1}, {"convert_check", 1}};
        merge(cols, std::move(more));
        const long id = insert("comm_report_new", cols);
        exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    // The figures an older format kept for its report `oldID`: a period beginning at 1,000.00 with
    // 300.00 in and 100.00 out, a cycle beginning at 500.00 with 900.00 in and 250.00 out.
    void storedFigures(long oldID)
    {
        const auto d = [](int n) { return tw::Currency::fromDollars(n); };
        insert("comm_report_sum", {{"report_id", oldID}, {"type_code", "RP"}, {"begin_balance", d(1000)},
                                   {"rec_individual", d(300)}, {"exp_operating", d(100)}});
        insert("comm_report_sum", {{"report_id", oldID}, {"type_code", "EC"}, {"begin_balance", d(500)},
                                   {"rec_individual", d(900)}, {"exp_operating", d(250)}});
    }
    // Committee a's second quarter, brought in from the older format before the first, which it
    // follows; the first was submitted and keeps its summary in the stored figures. (first, second)
    std::pair<long, long> chainedQuarters()
    {
        const long second = oldReport(a, "2004-04-01", {{"submit_date", Value()}, {"Sub_type_code", "QTR2"},
                                                        {"Sub_type_desc", "SECOND QUARTER"}});
        const long first = oldReport(a, "2004-01-01", {{"old_report_id", 501}});
        exec("UPDATE comm_report_new SET previous_group_id = ? WHERE unique_id = ?", {first, second});
        storedFigures(501);
        return {first, second};
    }
    void setConverted(bool converted) { exec("UPDATE system_conversion SET converted_reports = ? WHERE db_version = 44", {converted}); }
    bool converted() { return scalar("SELECT converted_reports FROM system_conversion WHERE db_version = 44").toBool(); }
    Value cover(long reportID, const char* column)
    {
        return scalar(QString("SELECT %1 FROM report_cover WHERE Report_id = ?").arg(column), {reportID});
    }
    long covers() { return long(scalar("SELECT count(*) FROM report_cover").toLong()); }
    // The main window loaded and shown, then its refresh pressed.
    void openAndConvert(frmCommittee& main)
    {
        main.Load();
        drive::showActive(&main);
        pressRefresh(main);
    }
    void pressRefresh(frmCommittee& main)
    {
        QPushButton* refresh = main.findChild<QPushButton*>("cmdTWKRefresh");
        ASSERT_TRUE(refresh);
        EXPECT_FALSE(refresh->isVisible());   // no visible command: only the program's own press
        refresh->click();
    }
    QStringList waitWindows()
    {
        QStringList out;
        for (const frmMessage::Shown& s : frmMessage::log())
            out << s.caption + ": " + s.text.trimmed();
        return out;
    }

    AskedTables asked;
    long a = 0, b = 0;
};

TEST_F(Conversion, TheVersionIsTheLatestRowsOfTheStore)
{
    struct Case {
        const char* what;
        std::vector<std::array<const char*, 3>> rows;   // db_version, last_modified_date, update_date
        long version;
    };
    const Case cases[] = {
        {"the template's", {}, 44},
        {"no row", {{"-", "", ""}}, 0},
        {"a later change date", {{"-", "", ""}, {"50", "2024-02-01", "2024-01-01"}, {"51", "2024-01-01", "2024-03-01"}}, 50},
        {"the same day: the later update", {{"-", "", ""}, {"50", "2024-02-01", "2024-01-01"}, {"52", "2024-02-01", "2024-02-05"}}, 52},
        {"a version without its number", {{"-", "", ""}, {"NULL", "2024-02-01", "2024-01-01"}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (const auto& r : k.rows) {
            if (QString(r[0]) == "-") {
                exec("DELETE FROM system");
                continue;
            }
            // The store's key is the version: a version without its number lives as a table's
            // row only where the key allows it, so it is written to a copy of the table.
            if (QString(r[0]) == "NULL") {
                exec("DROP TABLE system");
                exec("CREATE TABLE system (db_version INTEGER, last_modified_date DATETIME, update_date DATETIME)");
                exec("INSERT INTO system VALUES (NULL, ?, ?)", {QString(r[1]), QString(r[2])});
                continue;
            }
            exec("INSERT INTO system VALUES (?, ?, ?)", {QString(r[0]).toLongLong(), QString(r[1]), QString(r[2])});
        }
        frmCommittee main;
        main.Load();
        EXPECT_EQ(main.DBVersion(), k.version);
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Conversion, NothingToConvertOrNothingMarked)
{
    const long marked = oldReport(a, "2004-01-01");
    frmCommittee main;
    main.Load();
    drive::showActive(&main);

    // Converted already: nothing is rebuilt, and no window or box appears.
    setConverted(true);
    pressRefresh(main);
    EXPECT_TRUE(asked.calls.isEmpty());
    EXPECT_EQ(covers(), 0);
    EXPECT_TRUE(waitWindows().isEmpty());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    // The version of a file whose version store has no row: the version 0, whose row says nothing
    // is to be converted.
    exec("DELETE FROM system");
    setConverted(false);
    main.Load();
    EXPECT_EQ(main.DBVersion(), 0);
    pressRefresh(main);
    EXPECT_EQ(covers(), 0);
    exec("INSERT INTO system_conversion (db_version, converted_reports) VALUES (0, 1)");
    pressRefresh(main);
    EXPECT_EQ(covers(), 0);

    // Not converted, but no report marked: the upgrade runs, and the treasurer hears of it.
    exec("INSERT INTO system VALUES (44, '2024-01-08', '2024-01-08')");
    main.Load();
    exec("UPDATE comm_report_new SET convert_check = 0 WHERE unique_id = ?", {marked});
    pressRefresh(main);
    EXPECT_EQ(waitWindows(), (QStringList{"Data Conversion: Saving converted reports...", "Tarnwick: Loading..."}));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Finish Conversion Error");
    EXPECT_EQ(boxes->shown[0].text, "Could not build converted reports for viewing.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(covers(), 0);
    EXPECT_FALSE(converted());
    EXPECT_TRUE(main.isEnabled());
}

// A read of the conversion that the books refuse says so in its own box: no version taken as 0, no
// conversion taken as done, no list taken as no report marked; nothing is rebuilt or recorded.
TEST_F(Conversion, AReadTheBooksRefuseSaysSoAndConvertsNothing)
{
    oldReport(a, "2004-01-01");
    struct Case {
        const char* sql;   // a part of the refused read's SQL
        QStringList boxes;
        long version;
    };
    const Case cases[] = {
        {"FROM system ORDER BY", {"Unable to get latest database version.\r\n"}, 0},
        {"FROM system_conversion WHERE", {"Unable to get information on conversion.\r\n"}, 44},
        {"WHERE CR.is_old_report <> 0", {"Error attempting to update Report.\r\n", "Could not build converted reports for viewing."}, 44},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        failReads(k.sql);
        boxes->clear();
        frmCommittee main;
        openAndConvert(main);
        twtest::RefusingConnection::failsReads() = {};
        EXPECT_EQ(main.DBVersion(), k.version);
        EXPECT_EQ(boxes->shown.size(), size_t(k.boxes.size())) << twtest::describeBoxes(*boxes).toStdString();
        for (size_t i = 0; i < boxes->shown.size() && i < size_t(k.boxes.size()); ++i)
            EXPECT_TRUE(boxes->shown[i].text.startsWith(k.boxes[qsizetype(i)])) << boxes->shown[i].text.toStdString();
        if (!boxes->shown.empty())
            EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(asked.calls.isEmpty()) << asked.calls.join(", ").toStdString();
        EXPECT_EQ(covers(), 0);
        EXPECT_FALSE(converted());
        EXPECT_TRUE(main.isEnabled());
    }
}

TEST_F(Conversion, EveryMarkedReportIsRebuiltAndTheConversionRecorded)
{
    const long first = oldReport(a, "2004-01-01");
    const long unsubmitted = oldReport(b, "2004-04-01", {{"submit_date", Value()}, {"Sub_type_code", "QTR2"},
                                                         {"Sub_type_desc", "SECOND QUARTER"}});
    const long amendment = oldReport(a, "2004-01-01", {{"amendment_sequence", 1}});
    const long notMarked = oldReport(a, "2003-10-01", {{"convert_check", 0}});
    const long current = oldReport(b, "2024-01-01", {{"is_old_report", 0}});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    drive::choose(main.findChild<QComboBox*>("cboCommittee"), "ALDER FOR COUNCIL");
    ASSERT_EQ(CurrentCommittee::ID(), a);
    pressRefresh(main);

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(converted());
    // Each report's print tables built for its committee, dated its submit date or today, each
    // committee's earliest period first and an amendment after its report.
    EXPECT_EQ(asked.calls, (QStringList{QString("%1/%2 05/01/2004 build").arg(a).arg(first),
                                        QString("%1/%2 05/01/2004 build").arg(a).arg(amendment),
                                        QString("%1/%2 06/15/2026 build").arg(b).arg(unsubmitted)}));
    EXPECT_EQ(cover(first, "Comm_name").text(), "ALDER FOR COUNCIL");
    EXPECT_EQ(cover(unsubmitted, "Comm_name").text(), "BIRCH FOR MAYOR");
    EXPECT_EQ(cover(unsubmitted, "filed_date").text(), "06/15/2026");
    EXPECT_EQ(cover(first, "filed_date").text(), "05/01/2004");
    EXPECT_EQ(cover(amendment, "is_amendment").toLong(), 1);
    EXPECT_EQ(cover(first, "is_amendment").toLong(), 0);
    for (long untouched : {notMarked, current})
        EXPECT_TRUE(cover(untouched, "Comm_name").isNull());
    // The summary carries the report's kind, as every rebuild writes it.
    EXPECT_EQ(scalar("SELECT Report_type_desc FROM report_summary WHERE Report_id = ? AND type_code = 'RP'", {unsubmitted}).text(),
              "SECOND QUARTER");
    EXPECT_EQ(waitWindows().first(), "Data Conversion: Saving converted reports...");
    // One progress window for the run, naming each report while it is rebuilt.
    EXPECT_EQ(progressLog->begun, 1);
    EXPECT_FALSE(progressLog->open());
    EXPECT_EQ(progressLog->titles, (QStringList{"Saving converted reports", "2004 FIRST QUARTER", "Saving converted reports",
                                                "2004 FIRST QUARTER Amend #1", "Saving converted reports",
                                                "2004 SECOND QUARTER", "Saving converted reports"}));
    EXPECT_TRUE(progressLog->sections().contains("Receipts"));

    // The chooser was reloaded: with two committees, none is chosen until the treasurer chooses.
    EXPECT_EQ(main.findChild<QComboBox*>("cboCommittee")->currentIndex(), -1);
    EXPECT_LT(CurrentCommittee::ID(), 1);
    EXPECT_TRUE(main.isEnabled());

    // A second press finds the reports converted.
    asked.calls.clear();
    pressRefresh(main);
    EXPECT_TRUE(asked.calls.isEmpty());
}

TEST_F(Conversion, AReportIsRebuiltAfterTheReportItFollows)
{
    const auto [first, second] = chainedQuarters();

    frmCommittee main;
    openAndConvert(main);

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(converted());
    EXPECT_EQ(asked.calls, (QStringList{QString("%1/%2 05/01/2004 build").arg(a).arg(first),
                                        QString("%1/%2 06/15/2026 build").arg(a).arg(second)}));
    auto summary = [&](long r, const char* type) {
        return scalar("SELECT begin_balance FROM report_summary WHERE Report_id = ? AND type_code = ?", {r, QString(type)})
            .toCurrency();
    };
    EXPECT_EQ(summary(first, "RP"), tw::Currency::fromDollars(1000));
    // The second quarter's period begins where the first ended.
    EXPECT_EQ(summary(second, "RP"), tw::Currency::fromDollars(1200));
}

TEST_F(Conversion, AReportThatFailsStopsTheRunAndLeavesTheConversionToDo)
{
    exec("UPDATE comm_info SET date_deleted = '2020-01-01' WHERE unique_id = ?", {b});
    const long first = oldReport(a, "2004-01-01");
    const long failing = oldReport(a, "2004-04-01", {{"Sub_type_code", "QTR2"}});
    const long last = oldReport(a, "2004-07-01", {{"Sub_type_code", "QTR3"}});
    asked.failFor = failing;

    frmCommittee main;
    openAndConvert(main);

    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "Could not build converted reports for viewing.");
    EXPECT_EQ(asked.calls.size(), 2);
    EXPECT_FALSE(cover(first, "Comm_name").isNull());
    EXPECT_TRUE(cover(failing, "Comm_name").isNull());
    EXPECT_TRUE(cover(last, "Comm_name").isNull());
    EXPECT_FALSE(converted());
    EXPECT_TRUE(main.isEnabled());
    // The one committee is chosen again.
    EXPECT_EQ(CurrentCommittee::ID(), a);
    ASSERT_TRUE(modGlobal::gCommitteeInfo);
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), a);

    // A later run converts every marked report again.
    asked.failFor = 0;
    asked.calls.clear();
    boxes->clear();
    pressRefresh(main);
    EXPECT_EQ(asked.calls.size(), 3);
    EXPECT_TRUE(converted());
}

// A report whose period ends before it starts is refused with the editor's words before any of it
// is built: the run stops on it, as on any report that fails, and the conversion stays to do.
TEST_F(Conversion, AReportWhosePeriodEndsBeforeItStartsIsRefusedUnbuilt)
{
    exec("UPDATE comm_info SET date_deleted = '2020-01-01' WHERE unique_id = ?", {b});
    const long first = oldReport(a, "2004-01-01");
    const long reversed = oldReport(a, "2004-04-01", {{"Sub_type_code", "QTR2"}, {"end_date", "2004-03-31"}});
    const long last = oldReport(a, "2004-07-01", {{"Sub_type_code", "QTR3"}});

    frmCommittee main;
    openAndConvert(main);

    ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to update Report.")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("The Report end date cannot be before the Report start date."))
        << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("frmCommittee.UpdateReports")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(boxes->shown[1].text, "Could not build converted reports for viewing.");
    EXPECT_EQ(asked.calls, (QStringList{QString("%1/%2 05/01/2004 build").arg(a).arg(first)}))
        << "no print tables for the refused report or those after it";
    EXPECT_FALSE(cover(first, "Comm_name").isNull());
    for (long r : {reversed, last}) {
        EXPECT_TRUE(cover(r, "Comm_name").isNull()) << r;
        EXPECT_EQ(scalar("SELECT count(*) FROM report_summary WHERE Report_id = ?", {r}).toLong(), 0) << r;
    }
    EXPECT_FALSE(converted());
    EXPECT_TRUE(main.isEnabled());
}

// The program's own builder: each converted report gets its print tables, for its own committee,
// the stored figures of a submitted one on its summary page.
TEST_F(Conversion, TheProgramsBuilderBuildsEachConvertedReportsPrintTables)
{
    ReportEngines::Install();
    const auto [first, second] = chainedQuarters();
    const long theirs = oldReport(b, "2004-01-01", {{"form_version_Code", "1998"}});

    frmCommittee main;
    openAndConvert(main);

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(converted());
    auto printed = [&](const char* sql, long r) {
        QStringList out;
        for (auto rs = query(sql, {r}); !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << rs->field(i).text();
            out << cells.join(u'|');
        }
        return out;
    };
    EXPECT_EQ(printed("SELECT Original_id, comm_name, filed_date FROM \"2002_Report_Cover\" WHERE report_id = ?", first),
              QStringList{QString("%1|ALDER FOR COUNCIL|5/1/2004").arg(a)});
    EXPECT_EQ(printed("SELECT Original_id, comm_name, filed_date FROM \"1998_Report_Cover\" WHERE report_id = ?", theirs),
              QStringList{QString("%1|BIRCH FOR MAYOR|5/1/2004").arg(b)});
    // The submitted report's stored figures; the one after it begins where it ended.
    EXPECT_EQ(printed("SELECT type_code, begin_balance, rec_individual, exp_operating, end_balance "
                      "FROM \"2002_Report_Summary\" WHERE report_id = ? ORDER BY unique_id", first),
              (QStringList{"RP|1000|300|100|1200", "EC|500|900|250|1150"}));
    EXPECT_EQ(printed("SELECT type_code, begin_balance FROM \"2002_Report_Summary\" WHERE report_id = ? ORDER BY unique_id",
                      second),
              (QStringList{"RP|1200", "EC|500"}));
    EXPECT_EQ(printed("SELECT type_code FROM \"1998_Report_Summary\" WHERE report_id = ? ORDER BY unique_id", theirs),
              (QStringList{"RP", "EC"}));
}

}

namespace {

// A converted report takes its own "show all receipts" as its Update would: one that shows every
// receipt lists a small gift by its contributor, one that does not lists it in aggregate.
TEST_F(Conversion, AConvertedReportShowsItsReceiptsAsItsOwnShowAllSays)
{
    ReportEngines::Install();
    const long shownAll = oldReport(a, "2004-01-01", {{"show_all_receipts", 1}});
    const long aggregated = oldReport(b, "2004-01-01");
    for (const auto& [committee, name] : {std::pair{a, "ANN"}, std::pair{b, "BEN"}})
        insert("receipts", {{"Committee_id", committee}, {"type_code", "GEN"},
                            {"Name_ID", addPerson(name, "SMALL", {{"name_type_code", "IND"}, {"m_state", "QV"}})},
                            {"Amount", tw::Currency::fromDollars(20)}, {"trans_date", "2004-02-10"},
                            {"payment_form", "CHK"}});

    frmCommittee main;
    openAndConvert(main);

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    auto listed = [&](long r) {
        return scalar("SELECT is_aggregate FROM report_receipt WHERE Report_id = ?", {r}).toBool();
    };
    EXPECT_FALSE(listed(shownAll)) << "every receipt shown, as the report says";
    EXPECT_TRUE(listed(aggregated));
    EXPECT_EQ(scalar("SELECT form_number FROM \"2002_Report_Receipt\" WHERE report_id = ?", {shownAll}).text(), "1210");
    EXPECT_EQ(scalar("SELECT form_number FROM \"2002_Report_Receipt\" WHERE report_id = ?", {aggregated}).text(), "1205");
}

}
