// How an audit is stored: one header per report with its findings in the order they were found,
// none for a clean report; a new audit replaces the old one, or, when it fails, leaves it exactly
// as it was; the report's audit deleted; a stored audit read back.
#include "AuditFixture.h"
#include "AppError.h"
#include "RefusingConnection.h"
#include "clsAuditItem.h"
#include "modGlobal.h"

namespace {

using Value = tw::Value;

class AuditStorage : public twtest::AuditFixture {
protected:
    // A report that breaks one rule of each group, in the reverse order of the groups.
    void oneOfEach()
    {
        transfer({{"Amount", Value()}});
        debt(name(), {{"Description", Value()}});
        expenditure(name(), {{"trans_date", Value()}});
        receipt(name(), {{"Amount", Value()}});
        insert("report_account", {{"original_id", 71}, {"Report_id", report}, {"Original_Name_id", organisation("FIN")},
                                  {"Account_Code", Value()}});
        cover("QTR1", {}, {{"m_zip", ""}});
    }
    long headers() { return scalar("SELECT count(*) FROM audit_report").toLong(); }
    // Every stored finding of every audit, with its header's report, in storage order.
    QStringList allFindings()
    {
        auto rs = query("SELECT h.Report_id, h.unique_id, i.section_name, i.error_description FROM audit_items i "
                        "LEFT JOIN audit_report h ON h.unique_id = i.audit_id ORDER BY i.unique_id");
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << QString("%1/%2|%3|%4").arg(rs->field(0).text(), rs->field(1).text(), rs->field(2).text(), rs->field(3).text());
        return out;
    }
};

TEST_F(AuditStorage, FindingsAreStoredGroupByGroupRowByRowAndRuleByRule)
{
    oneOfEach();
    const long who = name({{"First_name", Value()}, {"m_city", Value()}});
    const long three = receipt(who, {{"original_id", 4711}, {"payment_form_code", Value()}});
    ASSERT_TRUE(audit());
    EXPECT_EQ(findings(), (QStringList{"Cover|E|Part of the Mailing Address is missing - Zip Code",
                                       "Account|E|Account code cannot be blank",
                                       "Receipt|W|Amount of the receipt is missing",
                                       "Receipt|E|First Name of the individual contributor is missing",
                                       "Receipt|E|Part of the Mailing Address is missing - City",
                                       "Receipt|W|Form of payment is missing",
                                       "Expenditure|W|Date the expenditure was received is missing",
                                       "Debt|W|Description of the debt is missing",
                                       "Transfer|E|Amount of the transfer is missing"}));
    EXPECT_EQ(headers(), 1);
    auto rs = query("SELECT h.Committee_id, h.audit_date, i.error_level, i.report_link_id, i.original_link_id, i.Group_id "
                    "FROM audit_items i JOIN audit_report h ON h.unique_id = i.audit_id "
                    "WHERE i.section_name = 'Receipt' ORDER BY i.unique_id");
    rs->moveNext();
    for (int i = 0; i < 3; ++i, rs->moveNext()) {
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->field(0).toLong(), committee);
        EXPECT_EQ(rs->field(1).toDate(), twtest::defaultNow());
        EXPECT_EQ(rs->field(2).text(), "1");
        EXPECT_EQ(rs->field(3).toLong(), three);
        EXPECT_EQ(rs->field(4).toLong(), 4711);
        EXPECT_TRUE(rs->field(5).isNull());
    }
}

TEST_F(AuditStorage, ACleanReportHasNoAuditAndAReauditReplacesTheOldOne)
{
    cover("QTR1");
    receipt(name());
    ASSERT_TRUE(audit());
    EXPECT_EQ(headers(), 0);

    exec("UPDATE report_name SET First_name = NULL");
    ASSERT_TRUE(audit());
    const long first = scalar("SELECT unique_id FROM audit_report").toLong();
    EXPECT_EQ(findings(), QStringList{"Receipt|E|First Name of the individual contributor is missing"});

    // A day later the contributor has no city either: a new header of today, the old findings gone.
    setToday(twtest::defaultNow().addDays(1));
    exec("UPDATE report_name SET m_city = '' WHERE original_id = (SELECT Original_Name_id FROM report_receipt)");
    ASSERT_TRUE(audit());
    auto h = query("SELECT unique_id, audit_date FROM audit_report");
    ASSERT_FALSE(h->eof());
    EXPECT_GT(h->field(0).toLong(), first);
    EXPECT_EQ(h->field(1).toDate(), twtest::defaultNow().addDays(1));
    h->moveNext();
    EXPECT_TRUE(h->eof());
    EXPECT_EQ(messages(), (QStringList{"First Name of the individual contributor is missing",
                                       "Part of the Mailing Address is missing - City"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_items").toLong(), 2);

    // Fixed: the audit is gone.
    exec("UPDATE report_name SET m_city = 'ALDER', First_name = 'ANN'");
    ASSERT_TRUE(audit());
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM audit_items").toLong(), 0);
}

TEST_F(AuditStorage, NoReportNothingRead)
{
    oneOfEach();
    QStringList seen;
    twtest::RefusingConnection::install([&](const QString& sql, const std::vector<Value>&) {
        seen << sql;
        return false;
    });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    seen.clear();
    clsAudit a;
    ReportHeader none;
    none.committeeID = committee;
    EXPECT_FALSE(a.AuditReport(none));
    EXPECT_EQ(seen, QStringList{});
    twtest::RefusingConnection::refuses() = {};
    EXPECT_EQ(headers(), 0);
}

TEST_F(AuditStorage, DeletingAReportsAudit)
{
    oneOfEach();
    const long other = newReport(committee);
    receipt(name({{"Last_name", Value()}}, other), {}, other);
    ASSERT_TRUE(audit(other));
    const QStringList othersFindings = allFindings();
    ASSERT_EQ(othersFindings.size(), 1);

    clsAudit never;
    EXPECT_FALSE(never.DeleteAuditByReport(committee, report));

    ASSERT_TRUE(audit());
    EXPECT_EQ(headers(), 2);
    // Another committee's ID finds no audit of the report.
    clsAudit wrong;
    EXPECT_FALSE(wrong.DeleteAuditByReport(committee + 1, report));
    EXPECT_EQ(headers(), 2);

    clsAudit del;
    EXPECT_TRUE(del.DeleteAuditByReport(committee, report));
    EXPECT_EQ(allFindings(), othersFindings);
    EXPECT_EQ(headers(), 1);

    // Findings or a header that cannot be deleted stay together, and the caller hears why: a
    // report deleted after it would leave its audit behind.
    ASSERT_TRUE(audit());
    const QStringList before = allFindings();
    for (const char* refused : {"DELETE FROM audit_items", "DELETE FROM audit_report"}) {
        SCOPED_TRACE(refused);
        twtest::RefusingConnection::install(
            [refused](const QString& sql, const std::vector<Value>&) { return sql.startsWith(QLatin1String(refused)); });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        try {
            del.DeleteAuditByReport(committee, report);
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            EXPECT_TRUE(tw::currentError().description.startsWith("The report's audit could not be deleted. refused for the test"))
                << tw::currentError().description.toStdString();
        }
        twtest::RefusingConnection::refuses() = {};
        EXPECT_EQ(allFindings(), before);
    }
}

// A report with more findings than one statement stores, more than the audit keeps waiting too
// (1,000 in the receipt group, stored while it runs and after): every one kept, in the order found,
// each with its own row's links, the groups after one another.
TEST_F(AuditStorage, ManyFindingsAreAllStoredInTheOrderFound)
{
    const long who = name({{"First_name", Value()}, {"m_city", Value()}});
    std::vector<long> links;
    for (int i = 0; i < 400; ++i)
        links.push_back(receipt(who, {{"original_id", 5000 + i}, {"payment_form_code", i % 2 ? Value() : Value(QString("CHK"))}}));
    expenditure(name(), {{"trans_date", Value()}});
    ASSERT_TRUE(audit());
    auto rs = query("SELECT i.section_name, i.report_link_id, i.original_link_id, i.error_description FROM audit_items i "
                    "ORDER BY i.unique_id");
    QStringList expected;
    for (size_t i = 0; i < links.size(); ++i) {
        const QString row = QString("Receipt|%1|%2|").arg(links[i]).arg(5000 + i);
        expected << row + "First Name of the individual contributor is missing"
                 << row + "Part of the Mailing Address is missing - City";
        if (i % 2)
            expected << row + "Form of payment is missing";
    }
    QStringList stored;
    for (; !rs->eof(); rs->moveNext())
        if (rs->field(0).text() == "Receipt")
            stored << QString("%1|%2|%3|%4").arg(rs->field(0).text(), rs->field(1).text(), rs->field(2).text(),
                                                  rs->field(3).text());
        else
            stored << rs->field(0).text();
    ASSERT_GE(stored.size(), expected.size());
    EXPECT_EQ(stored.mid(0, expected.size()), expected);
    EXPECT_EQ(stored.mid(expected.size()), QStringList{"Expenditure"});
    EXPECT_EQ(headers(), 1);
}

// An error in the receipt group: the run ends, the error names the group and the run, and the
// report keeps its previous audit.
TEST_F(AuditStorage, AnErrorLeavesThePreviousAuditAsItWas)
{
    oneOfEach();
    ASSERT_TRUE(audit());
    // Read back unchanged, apostrophe included.
    exec("UPDATE report_name SET employer = NULL WHERE original_id = (SELECT Original_Name_id FROM report_receipt)");
    ASSERT_TRUE(audit());
    EXPECT_TRUE(findings("Receipt").contains("Receipt|W|Individual Contributor's Employer's Name is missing"));
    const QStringList before = allFindings();

    for (const char* refused : {"INSERT INTO audit_items", "INSERT INTO audit_report"}) {
        SCOPED_TRACE(refused);
        const QString statement = refused;
        // Stored in the receipt group; the header too when the cover and accounts are clean.
        if (statement.contains("audit_report")) {
            exec("UPDATE report_name SET m_zip = '66001', org_name = 'BANK'");
            exec("UPDATE report_account SET Account_Code = 'CHK1'");
        }
        expectAuditError(
            [statement](const QString& sql, const std::vector<Value>& p) {
                return sql.startsWith(statement) && (statement.contains("audit_report") || p.at(4).text() == "Receipt");
            },
            " [clsAudit.AuditReport_Receipts] [clsAudit.AuditReport]");
        EXPECT_EQ(allFindings(), before);
    }
}

// A read the audit cannot make ends the run with an error naming where: the report's earlier audit
// looked for, a group's rows, the purpose types the expenditure group checks against. None counts
// as "none found": the previous audit stays as it was (never a second one beside it), and the next
// audit that can read replaces it.
TEST_F(AuditStorage, AReadThatFailsEndsTheRunAndLeavesThePreviousAudit)
{
    oneOfEach();
    ASSERT_TRUE(audit());
    const QStringList before = allFindings();
    ASSERT_EQ(headers(), 1);
    struct Case {
        const char* read;   // the start of the refused statement
        const char* where;  // the procedure the error names first
    };
    const Case cases[] = {
        {"SELECT unique_id, audit_date FROM audit_report", " [clsAudit.GetAudit] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.report_type_code", " [clsAudit.AuditReport_Cover] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.Account_Code", " [clsAudit.AuditReport_Accounts] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.is_aggregate", " [clsAudit.AuditReport_Receipts] [clsAudit.AuditReport]"},
        {"SELECT Code FROM lk_purpose_type", " [clsAudit.AuditReport_Expenditures] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.type_code, RA.payment_form_code",
         " [clsAudit.AuditReport_Expenditures] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.type_code, RA.Description", " [clsAudit.AuditReport_Debts] [clsAudit.AuditReport]"},
        {"SELECT RA.unique_id, RA.original_id, RA.Account_from_code", " [clsAudit.AuditReport_Transfers] [clsAudit.AuditReport]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        const QString read = c.read;
        expectAuditError([read](const QString& sql, const std::vector<Value>&) { return sql.startsWith(read); }, c.where);
        EXPECT_EQ(allFindings(), before);
        EXPECT_EQ(headers(), 1);
    }
    ASSERT_TRUE(audit());
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(findings().size(), before.size());
}

// A book left with two audits of one report (each finding listed twice in the results) has one
// again after the report's next audit; with nothing found, none. Deleting the report's audit takes
// both.
TEST_F(AuditStorage, TwoAuditsOfAReportAreMendedByTheNextAudit)
{
    oneOfEach();
    const auto ofThisReport = [&] { return scalar("SELECT count(*) FROM audit_report WHERE Report_id = ?", {report}).toLong(); };
    const auto secondAudit = [&] {
        ASSERT_TRUE(audit());
        const long first = scalar("SELECT unique_id FROM audit_report WHERE Report_id = ?", {report}).toLong();
        const long second = insert("audit_report", {{"Committee_id", committee}, {"Report_id", report},
                                                    {"audit_date", twtest::defaultNow()}});
        exec("INSERT INTO audit_items (audit_id, error_code, error_level, error_description, section_name, report_link_id, "
             "original_link_id) SELECT ?, error_code, error_level, error_description, section_name, report_link_id, "
             "original_link_id FROM audit_items WHERE audit_id = ?",
             {second, first});
        ASSERT_EQ(ofThisReport(), 2);
    };
    // Another report's audit is none of it.
    const long other = newReport(committee, 2025);
    cover("QTR1", {{"Report_id", other}}, {{"Report_id", other}, {"m_city", Value()}}, {{"Report_id", other}});
    ASSERT_TRUE(audit(other));
    const QStringList others = findings({}, other);
    ASSERT_FALSE(others.empty());

    secondAudit();
    const QStringList once = findings();
    ASSERT_TRUE(audit());
    EXPECT_EQ(ofThisReport(), 1);
    EXPECT_EQ(headers(), 2) << "this report's one audit and the other report's";
    EXPECT_EQ(findings(), once.mid(0, once.size() / 2));
    EXPECT_EQ(findings({}, other), others);

    secondAudit();
    exec("DELETE FROM report_transfer WHERE Report_id = ?", {report});
    exec("DELETE FROM report_debt WHERE Report_id = ?", {report});
    exec("DELETE FROM report_expenditure WHERE Report_id = ?", {report});
    exec("DELETE FROM report_receipt WHERE Report_id = ?", {report});
    exec("DELETE FROM report_account WHERE Report_id = ?", {report});
    exec("UPDATE report_name SET m_zip = '66001' WHERE Report_id = ?", {report});
    ASSERT_TRUE(audit());
    EXPECT_TRUE(findings().empty());
    EXPECT_EQ(ofThisReport(), 0);
    EXPECT_EQ(headers(), 1) << "the other report's";

    oneOfEach();
    secondAudit();
    clsAudit del;
    EXPECT_TRUE(del.DeleteAuditByReport(committee, report));
    EXPECT_TRUE(findings().empty());
    EXPECT_EQ(ofThisReport(), 0);
    EXPECT_EQ(findings({}, other), others);
}

TEST_F(AuditStorage, AStoredAuditReadBack)
{
    oneOfEach();
    ASSERT_TRUE(audit());
    exec("UPDATE audit_items SET Group_id = 12 WHERE section_name = 'Cover'");
    clsAudit a;
    EXPECT_FALSE(a.CheckAuditIsNew("06/15/2026")) << "before GetAudit nothing is held";
    EXPECT_EQ(a.FirstItem(), nullptr);
    ASSERT_TRUE(a.GetAudit(committee, report));
    EXPECT_TRUE(a.CheckAuditIsNew("06/15/2026"));
    EXPECT_TRUE(a.CheckAuditIsNew("6/1/2026"));
    EXPECT_FALSE(a.CheckAuditIsNew("06/16/2026"));
    EXPECT_TRUE(a.CheckAuditIsNew(""));
    EXPECT_TRUE(a.CheckAuditIsNew("NOT A DATE"));

    ASSERT_TRUE(a.GetAuditItems());
    EXPECT_EQ(a.ItemCount(), 6);
    auto item = a.FirstItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Section(), "Cover");
    EXPECT_EQ(item->ErrorCode(), "E");
    EXPECT_EQ(item->Description(), "Part of the Mailing Address is missing - Zip Code");
    EXPECT_EQ(item->LinkID(), 12);
    EXPECT_EQ(item->ItemID(), scalar("SELECT min(unique_id) FROM audit_items").toLong());
    QStringList sections{item->Section()};
    while ((item = a.NextItem()))
        sections << item->Section();
    EXPECT_EQ(sections, (QStringList{"Cover", "Account", "Receipt", "Expenditure", "Debt", "Transfer"}));
    EXPECT_EQ(a.NextItem(), nullptr);
    EXPECT_EQ(a.FirstItem()->Section(), "Cover");

    clsAudit dates;
    dates.setBeginDate("1-2-2024");
    dates.setEndDate("31/31/2024");
    EXPECT_EQ(dates.BeginDate(), "01/02/2024");
    EXPECT_EQ(dates.EndDate(), "");
}

}
