// Rebuilding a report on demand: when it runs, the goods-and-services amounts, the order of its
// parts, what a failure leaves behind and the stamp on the report.
#include "AppError.h"
#include "RebuildFixture.h"
#include "ReportRefresh.h"

using tw::Currency;
using tw::Value;

namespace {

class ReportRefresh : public twtest::RebuildFixture {
protected:
    using RebuildFixture::refresh;
    bool refresh(long committee, long reportID)
    {
        long formVersion = 0;
        return refresh(committee, reportID, formVersion);
    }
    Value header(long reportID, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM comm_report_new WHERE unique_id = ?").arg(column), {reportID});
    }
    // The report's snapshot rows, table by table, by key.
    QStringList snapshotRows(long reportID)
    {
        QStringList out;
        for (const char* t : {"report_cover", "report_officer", "report_account", "report_name"}) {
            auto rs = query(QStringLiteral("SELECT unique_id FROM %1 WHERE Report_id = ? ORDER BY unique_id").arg(t),
                            {reportID});
            for (; rs && !rs->eof(); rs->moveNext())
                out << QStringLiteral("%1 %2").arg(t, rs->text("unique_id"));
        }
        return out;
    }
    // A committee with a treasurer and a bank account, and its report rebuilt once.
    struct Rebuilt {
        long committee;
        long report;
        QStringList rows;
    };
    Rebuilt rebuiltOnce()
    {
        Rebuilt r;
        r.committee = committee();
        addOfficerRow(r.committee, "TRS", addPerson("ANNA", "BELL"));
        addAccount(r.committee, "CHK1");
        r.report = report(r.committee);
        EXPECT_TRUE(refresh(r.committee, r.report));
        r.rows = snapshotRows(r.report);
        EXPECT_EQ(r.rows.size(), 6) << r.rows.join(", ").toStdString();   // cover, officer, account, three names
        exec("UPDATE comm_report_new SET has_updated_info = 1, update_date = NULL WHERE unique_id = ?", {r.report});
        log.calls.clear();
        return r;
    }
};

TEST_F(ReportRefresh, WhenTheReportIsRebuiltAndItsFormVersion)
{
    const long mine = committee();
    const long other = committee({{"Comm_name", "OTHERS"}});
    loadCommittee(mine);

    struct Case {
        const char* what;
        bool ofOtherCommittee;
        bool flagged;
        bool submitted;
        bool force;
        bool allowSubmitted;
        Value formVersionCode;
        bool result;
        bool rebuilt;
        long formVersion;   // -7: left as it was
    };
    const std::vector<Case> cases{
        {"another committee's report", true, true, false, true, false, "2007", false, false, -7},
        {"neither flagged nor forced", false, false, false, false, false, "2007", true, false, 4},
        {"flagged", false, true, false, false, false, "2003", true, true, 3},
        {"forced", false, false, false, true, false, "1998", true, true, 2},
        {"submitted, forced", false, true, true, true, false, Value(), true, false, 2},
        {"submitted, allowed", false, true, true, false, true, "", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = report(c.ofOtherCommittee ? other : mine,
                               {{"has_updated_info", c.flagged}, {"form_version_Code", c.formVersionCode},
                                {"submit_date", c.submitted ? Value("2024-04-10") : Value()}});
        const int madeBefore = log.buildersMade;
        log.calls.clear();
        long formVersion = -7;
        EXPECT_EQ(refresh(mine, id, formVersion, c.force, c.allowSubmitted), c.result);
        EXPECT_EQ(formVersion, c.formVersion);
        EXPECT_EQ(!log.calls.isEmpty(), c.rebuilt) << log.calls.join(", ").toStdString();
        EXPECT_EQ(count("report_cover", id), c.rebuilt ? 1 : 0);
        EXPECT_EQ(header(id, "has_updated_info").toBool(), c.flagged && !c.rebuilt);
        EXPECT_EQ(header(id, "update_date").isNull(), !c.rebuilt);
        // Every rebuild gets a fresh builder, and no builder is made when nothing is due.
        EXPECT_EQ(log.buildersMade, madeBefore + (c.rebuilt ? 1 : 0));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReportRefresh, GoodsAndServicesAmountsOfTheWholeCommittee)
{
    const long mine = committee();
    const long other = committee({{"Comm_name", "OTHERS"}});
    loadCommittee(mine);
    const long event = insert("gns", {{"Committee_id", mine}, {"start_date", "2019-05-01"}});
    auto item = [&](const Value& price) { return insert("gns_items", {{"Committee_id", mine}, {"gns_id", event}, {"Amount", price}}); };
    auto receipt = [&](long committee, const char* type, const char* date, Currency amount) {
        return insert("receipts", {{"Committee_id", committee}, {"type_code", type}, {"trans_date", date}, {"Amount", amount}});
    };
    auto purchase = [&](long committee, long receiptID, long itemID, const Value& n, Currency amount) {
        return insert("receipts_gns_items", {{"Committee_id", committee}, {"receipt_id", receiptID},
                                             {"gns_item_id", itemID}, {"Count", n}, {"Amount", amount}});
    };
    const Currency stale = Currency::fromDollars(999);
    const long dinner = item(Currency::fromCents(1250));
    const long unpriced = item(Value());
    const long inPeriod = receipt(mine, "GNS", "2024-02-10", stale);
    const long longBefore = receipt(mine, "GNS", "2019-05-01", stale);   // outside the report's period
    const long noItems = receipt(mine, "GNS", "2024-02-11", stale);
    const long gift = receipt(mine, "GEN", "2024-02-12", Currency::fromDollars(40));
    const long three = purchase(mine, inPeriod, dinner, 3, stale);
    const long uncounted = purchase(mine, inPeriod, dinner, Value(), stale);
    const long noPrice = purchase(mine, inPeriod, unpriced, 2, stale);
    const long old = purchase(mine, longBefore, dinner, 2, stale);
    const long itemGone = purchase(mine, longBefore, 987654, 1, Currency::fromDollars(5));
    // Another committee's books are not touched.
    const long othersReceipt = receipt(other, "GNS", "2024-02-10", stale);
    const long othersPurchase = purchase(other, othersReceipt, dinner, 1, stale);

    ASSERT_TRUE(refresh(mine, report(mine)));

    auto amountOf = [&](const char* table, long id) {
        return scalar(QStringLiteral("SELECT Amount FROM %1 WHERE unique_id = ?").arg(table), {id}).toCurrency();
    };
    EXPECT_EQ(amountOf("receipts_gns_items", three), Currency::fromCents(3750));
    EXPECT_EQ(amountOf("receipts_gns_items", uncounted), Currency());
    EXPECT_EQ(amountOf("receipts_gns_items", noPrice), Currency());
    EXPECT_EQ(amountOf("receipts_gns_items", old), Currency::fromDollars(25));
    EXPECT_EQ(amountOf("receipts_gns_items", itemGone), Currency::fromDollars(5));   // no price to go by
    EXPECT_EQ(amountOf("receipts", inPeriod), Currency::fromCents(3750));
    EXPECT_EQ(amountOf("receipts", longBefore), Currency::fromDollars(30));          // 25 + the kept 5
    EXPECT_EQ(amountOf("receipts", noItems), Currency());
    EXPECT_EQ(amountOf("receipts", gift), Currency::fromDollars(40));
    EXPECT_EQ(amountOf("receipts", othersReceipt), stale);
    EXPECT_EQ(amountOf("receipts_gns_items", othersPurchase), stale);
    // Stored as the books store money: whole ten-thousandths.
    EXPECT_EQ(scalar("SELECT typeof(Amount) || ' ' || Amount FROM receipts WHERE unique_id = ?", {inPeriod}).text(),
              "integer 375000");
}

TEST_F(ReportRefresh, PartsRunInOrderAndTheStampTellsWhetherTheAuditPassed)
{
    // A parent-entity committee gives the builder its parent's name.
    const long pac = committee({{"comm_type_code", "PAC"}, {"pac_type_code", "PE"}});
    addOfficerRow(pac, "ORG", addName("QUARVEL MILLS"), {{"is_parent_entity", true}});
    loadCommittee(pac);
    const long passed = report(pac, {{"last_audit_date", "2025-01-01"}});
    ASSERT_TRUE(refresh(pac, passed));
    EXPECT_EQ(log.calls, (QStringList{"tables committee " + QString::number(pac), "tables date 06/15/2026",
                                      "tables report " + QString::number(passed), "tables parent QUARVEL MILLS",
                                      "tables build", QStringLiteral("audit %1/%2").arg(pac).arg(passed)}));
    // Dates stored as dates, whatever the machine's date format.
    EXPECT_EQ(header(passed, "update_date").text(), "6/15/2026");
    EXPECT_EQ(scalar("SELECT update_date || ' ' || last_audit_date FROM comm_report_new WHERE unique_id = ?", {passed}).text(),
              "2026-06-15 2026-06-15");
    EXPECT_FALSE(header(passed, "has_updated_info").toBool());

    // An audit that does not pass: stamped all the same, without an audit date (an old one goes).
    const long plain = committee({{"Comm_name", "PLAIN"}});
    const long failedAudit = report(plain, {{"last_audit_date", "2025-01-01"}});
    log.calls.clear();
    log.auditOk = false;
    ASSERT_TRUE(refresh(plain, failedAudit));
    EXPECT_FALSE(log.calls.join(",").contains("tables parent")) << log.calls.join(", ").toStdString();
    EXPECT_TRUE(header(failedAudit, "last_audit_date").isNull());
    EXPECT_EQ(header(failedAudit, "update_date").text(), "6/15/2026");
    EXPECT_FALSE(header(failedAudit, "has_updated_info").toBool());
    EXPECT_EQ(count("report_cover", failedAudit), 1);

    // The audit alone, over the snapshot there is.
    log.calls.clear();
    const ReportHeader audited = twtest::storedHeader(plain, failedAudit);
    EXPECT_FALSE(modMisc::CreateAuditSnapshot(audited));
    log.auditOk = true;
    EXPECT_TRUE(modMisc::CreateAuditSnapshot(audited));
    EXPECT_EQ(log.calls.size(), 2);
    uninstall<ReportAuditor>();
    EXPECT_FALSE(modMisc::CreateAuditSnapshot(audited));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReportRefresh, AFailedPartLeavesTheReportMarkedAndItsSnapshotWhole)
{
    const Rebuilt r = rebuiltOnce();
    auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(header(r.report, "has_updated_info").toBool());
        EXPECT_TRUE(header(r.report, "update_date").isNull());
        EXPECT_EQ(snapshotRows(r.report), r.rows);
    };

    // A part that cannot be written ends the rebuild in one box that says which and why.
    auto oneBox = [&](const char* says) {
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        const QString box = boxes->shown.front().text;
        EXPECT_TRUE(box.startsWith("Error attempting to update Report.")) << box.toStdString();
        EXPECT_TRUE(box.contains(says)) << box.toStdString();
        boxes->clear();
    };

    // The goods-and-services amounts cannot all be written: none are, and nothing else runs.
    const long item = insert("gns_items", {{"Committee_id", r.committee}, {"Amount", Currency::fromDollars(10)}});
    const long bought = insert("receipts", {{"Committee_id", r.committee}, {"type_code", "GNS"}, {"Amount", Currency()}});
    const long purchase = insert("receipts_gns_items", {{"Committee_id", r.committee}, {"receipt_id", bought},
                                                        {"gns_item_id", item}, {"Count", 2}, {"Amount", Currency()}});
    exec("CREATE TRIGGER no_receipts BEFORE UPDATE ON receipts BEGIN SELECT RAISE(ABORT, 'receipts refused'); END");
    EXPECT_FALSE(refresh(r.committee, r.report));
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();
    EXPECT_EQ(scalar("SELECT Amount FROM receipts_gns_items WHERE unique_id = ?", {purchase}).toCurrency(), Currency());
    unchanged("goods and services");
    oneBox("The goods-and-services amounts could not be written. receipts refused");
    exec("DROP TRIGGER no_receipts");

    // The print tables cannot be built: nothing after them runs, and the builder's own box (none
    // from this stand-in) is the only one.
    log.tablesOk = false;
    EXPECT_FALSE(refresh(r.committee, r.report));
    EXPECT_EQ(log.calls.last(), "tables build");
    unchanged("print tables");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    log.tablesOk = true;

    // A step's query fails (its table is gone): the old snapshot is kept, and the box tells why.
    exec("ALTER TABLE comm_account RENAME TO comm_account_away");
    log.calls.clear();
    EXPECT_FALSE(refresh(r.committee, r.report));
    EXPECT_FALSE(log.calls.join(",").contains("audit")) << log.calls.join(", ").toStdString();
    unchanged("failing query");
    oneBox("(clsDoc.CreateReport) [modMisc.CreateReportSnapshot] [modMisc.CheckForReportUpdate]");
    exec("ALTER TABLE comm_account_away RENAME TO comm_account");

    // An error raised inside a step: the error box, and the old snapshot kept.
    exec("CREATE TRIGGER no_officers BEFORE INSERT ON report_officer BEGIN SELECT RAISE(ABORT, 'officers refused'); END");
    EXPECT_FALSE(refresh(r.committee, r.report));
    unchanged("error in a step");
    ASSERT_EQ(boxes->shown.size(), 1u);
    const QString box = boxes->shown.front().text;
    EXPECT_TRUE(box.startsWith("Error attempting to update Report.")) << box.toStdString();
    EXPECT_TRUE(box.contains("(clsDoc.CreateReport_Officers) [modMisc.CreateReportSnapshot] [modMisc.CheckForReportUpdate]"))
        << box.toStdString();
    EXPECT_TRUE(box.contains("officers refused")) << box.toStdString();
    exec("DROP TRIGGER no_officers");

    // An error raised by the audit: the snapshot stands, the report is not stamped.
    boxes->clear();
    ReportAuditor::SetFactory([] {
        struct Throwing : twtest::RecordingAudit {
            using RecordingAudit::RecordingAudit;
            bool AuditReport(const ReportHeader&) override { tw::raiseError(7, "clsAudit", "Out of memory"); }
        };
        static twtest::EngineLog unused;
        return std::make_unique<Throwing>(unused);
    });
    EXPECT_FALSE(refresh(r.committee, r.report));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown.front().text.contains("clsAudit [modMisc.CreateAuditSnapshot] [modMisc.CheckForReportUpdate]"))
        << boxes->shown.front().text.toStdString();
    EXPECT_TRUE(header(r.report, "has_updated_info").toBool());
    EXPECT_EQ(snapshotRows(r.report).size(), r.rows.size());

    // The stamp cannot be written: the report stays marked.
    boxes->clear();
    ReportAuditor::SetFactory([this] { return std::make_unique<twtest::RecordingAudit>(log); });
    exec("CREATE TRIGGER no_stamp BEFORE UPDATE OF has_updated_info ON comm_report_new "
         "BEGIN SELECT RAISE(ABORT, 'stamp refused'); END");
    EXPECT_FALSE(refresh(r.committee, r.report));
    EXPECT_TRUE(header(r.report, "has_updated_info").toBool());
    EXPECT_TRUE(header(r.report, "update_date").isNull());
    oneBox("The report could not be marked as updated. stamp refused");
    exec("DROP TRIGGER no_stamp");

    // A program without a print-table builder cannot rebuild a report.
    boxes->clear();
    uninstall<ReportTablesBuilder>();
    EXPECT_FALSE(refresh(r.committee, r.report));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(header(r.report, "has_updated_info").toBool());
}

// A report whose period ends before it starts (a book from elsewhere) is refused whether due or
// not, in one box that says why, before anything of it is touched: not its mark, its snapshot, the
// goods-and-services amounts or a previous report; and its audit is not run over the snapshot it
// has. A submitted one stays as it was filed. A period of one day is built.
TEST_F(ReportRefresh, AReportWhosePeriodEndsBeforeItStartsIsRefusedWithNothingTouched)
{
    const Rebuilt r = rebuiltOnce();
    exec("UPDATE comm_report_new SET start_date = '2024-03-31', end_date = '2024-01-01' WHERE unique_id = ?", {r.report});
    const QString why = "The report's period ends on 01/01/2024, before it starts on 03/31/2024, so the report cannot be "
                        "built. Correct its dates with \"Edit Report\" in the Reports window and update the report again.";
    const struct {
        const char* what;
        bool flagged;
        bool force;
        bool submitted;
        bool allowSubmitted;
        bool refused;
    } cases[] = {
        {"flagged", true, false, false, false, true},
        {"forced", false, true, false, false, true},
        {"current and not forced, as View asks", false, false, false, false, true},
        {"submitted", true, true, true, false, false},
        {"submitted, allowed", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE comm_report_new SET has_updated_info = ?, submit_date = ? WHERE unique_id = ?",
             {c.flagged, c.submitted ? Value("2024-04-10") : Value(), r.report});
        boxes->clear();
        log.calls.clear();
        long formVersion = 0;
        EXPECT_EQ(refresh(r.committee, r.report, formVersion, c.force, c.allowSubmitted), !c.refused);
        EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();
        EXPECT_EQ(snapshotRows(r.report), r.rows);
        EXPECT_EQ(header(r.report, "has_updated_info").toBool(), c.flagged);
        EXPECT_TRUE(header(r.report, "update_date").isNull());
        if (c.refused) {
            ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(boxes->shown[0].text.startsWith("Error attempting to update Report.")) << boxes->shown[0].text.toStdString();
            EXPECT_TRUE(boxes->shown[0].text.contains(why)) << boxes->shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        }
    }
    exec("UPDATE comm_report_new SET submit_date = NULL WHERE unique_id = ?", {r.report});

    // The audit alone over the snapshot there is: refused as well, with nothing audited.
    try {
        modMisc::CreateAuditSnapshot(twtest::storedHeader(r.committee, r.report));
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().description.contains(why)) << e.info().description.toStdString();
        EXPECT_TRUE(e.info().source.endsWith(" [modMisc.CreateAuditSnapshot]")) << e.info().source.toStdString();
    }
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();

    // A period of one day is no reversed one.
    exec("UPDATE comm_report_new SET start_date = '2024-01-01', end_date = '2024-01-01' WHERE unique_id = ?", {r.report});
    boxes->clear();
    EXPECT_TRUE(refresh(r.committee, r.report));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(header(r.report, "update_date").isNull());
}

// A step that shows its own error box and goes on (a contributor whose sums to date are beyond the
// money range) leaves figures that are not the books': the report is not stamped current.
TEST_F(ReportRefresh, AStepThatShowedAnErrorLeavesTheReportMarked)
{
    const long c = committee();
    const long rich = addPerson("RICH", "DONOR", {{"name_type_code", "IND"}, {"m_state", "QV"}});
    for (const char* day : {"2024-01-10", "2024-02-10"})
        insert("receipts", {{"Committee_id", c}, {"type_code", "GEN"}, {"Name_ID", rich}, {"trans_date", day},
                            {"Amount", Currency::fromDollars(600'000'000'000'000)}, {"Date_effective", "2020-01-01"}});
    const long r = report(c);
    EXPECT_FALSE(refresh(c, r));
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown.front().text.startsWith("clsReportTables Error")) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(header(r, "has_updated_info").toBool());
    EXPECT_TRUE(header(r, "update_date").isNull());

    // Within the range again: rebuilt and stamped.
    exec("UPDATE receipts SET Amount = ? WHERE Name_ID = ?", {Currency::fromDollars(100), rich});
    boxes->clear();
    EXPECT_TRUE(refresh(c, r)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(header(r, "has_updated_info").toBool());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReportRefresh, WritesOfTheBuilderOnTheFirstConnectionAreSeenByTheSnapshot)
{
    // The builder works on the program's first connection, inside the rebuild's transaction: what
    // it writes there is there when the refresh goes on, and the rebuild leaves no transaction open.
    const long c = committee();
    const long id = report(c);
    int depthDuringBuild = 0;
    log.duringBuild = [&] {
        depthDuringBuild = modGlobal::gDBConnection1->TransactionDepth();
        tw::db::RecordsetPtr rs;
        ASSERT_TRUE(modGlobal::gDBConnection1
                        ->ExecuteSql("UPDATE comm_info SET Comm_name = 'RENAMED WHILE BUILDING' WHERE unique_id = ?",
                                     {Value(c)}, rs, true, false)
                        .isEmpty());
    };
    ASSERT_TRUE(refresh(c, id));
    EXPECT_EQ(scalar("SELECT Comm_name FROM report_cover WHERE Report_id = ?", {id}).text(), "RENAMED WHILE BUILDING");
    EXPECT_GT(depthDuringBuild, 0) << "the build runs inside the rebuild's transaction";
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
}

}

namespace {

TEST_F(ReportRefresh, TheRebuildShowsItsSectionsAndRowsUnderTheReportsNameAndNoneWhenNothingIsDue)
{
    const long c = committee();
    addOfficerRow(c, "TRS", addPerson("ANNA", "BELL"));
    for (int i = 1; i <= 3; ++i)
        receipt("GEN", "50.00", "2024-02-01", {{"Committee_id", c}, {"Name_ID", addPerson("GIVER", QString::number(i))}});
    for (int i = 1; i <= 2; ++i)
        expenditure("OPER", "20.00", "2024-03-01", {{"Committee_id", c}, {"Name_ID", addName("PRINTER")}});
    const long r = report(c);
    const long amendment = report(c, {{"amendment_sequence", 2}, {"Sub_type_desc", "FIRST QUARTER"}});

    // The print-table builder reports inside the rebuild's scope, as any engine it calls does.
    log.duringBuild = [] { tw::ui::reportProgress("Receipts table", 1, 1); };
    ASSERT_TRUE(refresh(c, r));
    EXPECT_EQ(progressLog->begun, 1);
    EXPECT_FALSE(progressLog->open());
    EXPECT_EQ(progressLog->titles, QStringList{"2024 FIRST QUARTER"});
    EXPECT_EQ(progressLog->sections(),
              (QStringList{"Goods and services", "Print tables", "Receipts table", "Cover page", "Officers", "Accounts",
                           "Summary", "Receipts", "Outstanding loans", "Expenditures", "Debts", "Transfers", "Support",
                           "Exempt sales", "Audit"}));
    const auto receipts = progressLog->last("Receipts");
    EXPECT_EQ(receipts.done, 3);
    EXPECT_EQ(receipts.total, 3);
    EXPECT_EQ(progressLog->last("Expenditures").done, 2);
    EXPECT_EQ(progressLog->last("Expenditures").total, 2);

    progressLog->clear();
    ASSERT_TRUE(refresh(c, amendment));
    EXPECT_EQ(progressLog->titles, QStringList{"2024 FIRST QUARTER Amend #2"});

    // Nothing due: no progress at all.
    progressLog->clear();
    long formVersion = 0;
    ASSERT_TRUE(refresh(c, r, formVersion, false));
    EXPECT_EQ(progressLog->begun, 0);
    EXPECT_TRUE(progressLog->steps.empty());

    // A failure's box comes once the progress has ended.
    bool openAtBox = true;
    boxes->onShow = [&](const tw::ui::BoxRecord&) { openAtBox = progressLog->open(); };
    exec("CREATE TRIGGER no_officers BEFORE INSERT ON report_officer BEGIN SELECT RAISE(ABORT, 'officers refused'); END");
    EXPECT_FALSE(refresh(c, r));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_FALSE(openAtBox);
    EXPECT_FALSE(progressLog->open());
}

}
