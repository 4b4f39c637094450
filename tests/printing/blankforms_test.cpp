// The blank agency forms: the facade's set-up of one form (its texts, parameters and pages), the
// 2003 builders of the statements, notices, committee and loan forms, the tables they read, and
// the templates of the 2002 folder against their queries.
#include "PrintingFixture.h"

#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"
#include "clsForm2002.h"

#include <QDir>
#include <QFile>

using namespace twtest;
using tw::report::ReportEngine;

namespace {

// The forms only the blank forms reach, with the columns their templates take, which the filled
// and the blank query both give.
struct Built {
    long code;
    int columns;
};
const Built kBuilt[] = {
    {1101, 56}, {1102, 71}, {1103, 47}, {1104, 58}, {1105, 48}, {1110, 18}, {1111, 14}, {1112, 27},
    {1120, 77}, {1121, 61}, {1131, 10}, {1132, 10}, {1133, 10}, {1134, 10}, {1135, 3},  {1138, 10},
    {1139, 10}, {1140, 12}, {1160, 56}, {1161, 18}, {1181, 10}, {1182, 6},  {1183, 6},
};

class BlankForms : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        committee = addCommittee({{"comm_name", "FRIENDS OF ANN LEE"}, {"tav_id", "CNC-000123-S-001"},
                                  {"office_desc", "MAYOR"}});
    }

    QString reports2002() const { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2002/"); }

    // A facade as the forms window sets it for one blank form.
    std::unique_ptr<clsReport_IFace> blank(long formType, long orgID = -1)
    {
        auto f = std::make_unique<clsReport_IFace>();
        f->setOrgID(orgID < 0 ? committee : orgID);
        f->setReportFilePath(reports2002());
        f->setReportType(9);
        f->setPopulateReportWithData(false);
        f->setFormType(formType);
        f->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        return f;
    }
    // Of report reportID (none: 0).
    clsForm2002 form(long code, bool populate, long orgID = -1, long itemID = 0, long section = 1, long reportID = 0)
    {
        clsForm2002 f(disclosure(reportID));
        f.setFormType(code);
        f.setOrgID(orgID < 0 ? committee : orgID);
        f.setEffectiveDate(defaultNow());
        f.setPopulateReportWithData(populate);
        f.setItemID(itemID);
        f.setItemSectionType(section);
        return f;
    }
    static QStringList attached(const clsReport_IFace& f)
    {
        QStringList out;
        for (const auto& s : f.CurrentEngine()->Subreports())
            out << s->ReportFile();
        return out;
    }

    long committee = 0;
};

TEST_F(BlankForms, SetUpTexts)
{
    // A code the forms list does not map leaves the form type unset.
    EXPECT_EQ(blank(0)->CreateReport(), "Invalid form type.");
    for (long code : {1013L, 1124L, 1136L, 1137L, 1170L, 1184L, 1004L, 2005L}) {
        auto f = blank(1101);
        ASSERT_EQ(f->CreateReport(), "");
        f->setFormType(code);
        EXPECT_EQ(f->CreateReport(), "Invalid form type.") << code;
        // The engine was replaced: the new one holds no report.
        EXPECT_EQ(f->ReportObject(), nullptr) << code;
        EXPECT_EQ(f->CurrentEngine()->ReportFile(), "") << code;
    }
    // A filled form needs the committee, and is refused before anything else happens.
    for (long org : {0L, -5L}) {
        auto f = blank(1101);
        ASSERT_EQ(f->CreateReport(), "");
        f->setPopulateReportWithData(true);
        f->setOrgID(org);
        EXPECT_EQ(f->CreateReport(), "Invalid Data input.") << org;
        EXPECT_NE(f->ReportObject(), nullptr) << "the engine is still the one that made the report";
    }
    // A guard that leaves the form without SQL: nothing to read.
    EXPECT_EQ(blank(1131, 0)->CreateReport(), "No data was returned when trying to read the DB.");
    // A form without a template.
    QDir().mkpath(folder() + "/empty");
    auto f = blank(1101);
    f->setReportFilePath(folder() + "/empty/");
    EXPECT_EQ(f->CreateReport(), "Unable to open crystal report.");
    EXPECT_EQ(clsReport_IFace::StatusText(2, true), "Generic error failure.");
}

TEST_F(BlankForms, ParametersAndSettingsByCode)
{
    using P = std::vector<std::pair<QString, QString>>;
    const P five{{"CommitteeName", ""}, {"IDNumber", ""}, {"IsAmendment", ""}, {"CertDate", ""}, {"SignedName", ""}};
    const P three{{"CommitteeName", ""}, {"IDNumber", ""}, {"IsAmendment", ""}};
    const std::vector<std::pair<long, P>> cases{{1012, five}, {1020, three}, {1072, three}, {1161, three}, {1164, three},
                                                {1011, {}},   {1101, {}},    {1135, {}},    {1181, {}}};
    for (const auto& [code, params] : cases) {
        auto f = blank(code);
        f->CreateReport();
        EXPECT_EQ(f->CurrentEngine()->Parameters(), params) << code;
        EXPECT_EQ(f->CurrentEngine()->ReportTitle(), "Form") << code;
        EXPECT_EQ(f->CurrentEngine()->ReportFolder(), reports2002()) << code;
    }
    // The loan forms are set to item 0 of the receipts: their blank query is there.
    for (long code : {1181L, 1182L, 1183L}) {
        auto f = blank(code);
        EXPECT_EQ(f->CreateReport(), "") << code;
        EXPECT_EQ(f->CurrentEngine()->ReportSQL(), form(code, false, committee, 0, 1).CreateSQL()) << code;
        EXPECT_FALSE(f->CurrentEngine()->ReportSQL().isEmpty()) << code;
    }
}

TEST_F(BlankForms, AccountsStatementAttachesItsTwoPagesInOrder)
{
    auto f = blank(1135);
    ASSERT_EQ(f->CreateReport(), "") << f->CurrentEngine()->ErrorDetail().toStdString();
    EXPECT_EQ(attached(*f), (QStringList{"kdf-3500-main.rpt", "kdf-3500-add.rpt"}));
    auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages().pages.size(), 2u) << "the main page and the further accounts";

    // Without the main page's template the statement stops there: the second is never tried.
    const QString copy = folder() + "/copy/";
    QDir().mkpath(copy);
    for (const QString& name : QDir(reports2002()).entryList({"*.twt"}))
        if (name != "kdf-3500-main.twt") {
            ASSERT_TRUE(QFile::copy(reports2002() + name, copy + name));
        }
    auto g = blank(1135);
    g->setReportFilePath(copy);
    EXPECT_EQ(g->CreateReport(), "Could not add subreport.");
    EXPECT_TRUE(attached(*g).isEmpty());
    EXPECT_EQ(g->ReportObject(), nullptr);
}

// ---- the builders ----

TEST_F(BlankForms, StatementsAndNoticesSelectNoRowWhenBlank)
{
    // A statement row of the committee, which a blank form must not print.
    insert("2002_SoO_Cover", {{"org_id", committee}, {"CommitteeName", "FRIENDS OF ANN LEE"}});
    struct Case {
        long code;
        const char* from;
        const char* key;
    } cases[] = {
        {1101, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},        {1102, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},
        {1103, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},        {1104, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},
        {1105, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},        {1110, "FROM \"2002_SoO_Cover_Extra\" ", "WHERE org_id = 0 "},
        {1111, "FROM \"2002_SoO_Fund\" ", "WHERE org_id = 0 "},         {1112, "FROM \"2002_SoO_Cover_Candidate\" ", "WHERE org_id = 0 "},
        {1160, "FROM \"2002_SoO_Cover\" ", "WHERE org_id = 0 "},        {1161, "FROM \"2002_SoO_Cover_Extra\" ", "WHERE org_id = 0 "},
        {1120, "FROM \"2002_Ind_Exp_Report\"  ", "WHERE report_id = 0 "}, {1121, "FROM \"2002_48_Hour_Notice\"  ", "WHERE report_id = 0 "},
    };
    for (const Case& c : cases) {
        const QString sql = form(c.code, false).CreateSQL();
        EXPECT_TRUE(sql.endsWith(QString(c.from) + c.key)) << c.code << ": " << sql.toStdString();
        const auto rs = query(sql);
        ASSERT_TRUE(rs) << c.code;
        EXPECT_TRUE(rs->eof()) << c.code;
    }
    // Filled: the committee's own statement, keyed on it; without a committee, nothing.
    EXPECT_TRUE(form(1101, true).CreateSQL().endsWith(QString("WHERE org_id = %1 ").arg(committee)));
    EXPECT_EQ(rowTexts(form(1101, true).CreateSQL()).size(), 1);
    EXPECT_EQ(form(1101, true, 0).CreateSQL(), "");
    EXPECT_TRUE(form(1120, true).CreateSQL().isEmpty()) << "a filled notice needs its report";
    clsForm2002 notice = form(1121, true, -1, 0, 1, 7);
    EXPECT_TRUE(notice.CreateSQL().endsWith("WHERE report_id = 7 AND delete_flag = false ORDER BY order_number "));
    EXPECT_TRUE(form(1110, false).CreateSQL().contains("Null as cert_date "));
    EXPECT_TRUE(form(1161, false).CreateSQL().contains("null as cert_date "));
    EXPECT_TRUE(form(1102, false).CreateSQL().startsWith("SELECT null AS IsAmendment, null AS IDNumber, "));
}

TEST_F(BlankForms, CommitteeForms)
{
    // KDF-3100 to 3700 print the same columns whatever the form.
    for (bool filled : {false, true}) {
        const QString sql = form(1131, filled).CreateSQL();
        for (long code : {1132L, 1133L, 1134L, 1138L, 1139L})
            EXPECT_EQ(form(code, filled).CreateSQL(), sql) << code;
    }
    // Blank: one row of ten nulls for the committee, and nothing without one.
    const auto rs = query(form(1131, false).CreateSQL());
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->fieldCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(rs->field(i).isNull()) << i;
    for (long code : {1131L, 1135L, 1140L})
        for (bool filled : {false, true})
            EXPECT_EQ(form(code, filled, 0).CreateSQL(), "") << code;
    EXPECT_EQ(rowTexts(form(1135, false).CreateSQL()), QStringList{"NULL|1|1"});

    // Filled: the treasurer and candidate current on 06/15/2026 (the effective date, 10:30).
    const long orgTreasurer = addName("LEE FAMILY TRUST", true, {{"m_address1", "1 MAIN ST"}, {"m_city", "ALDERTON"},
                                                                {"m_state", "TM"}, {"m_zip", "55501"}, {"m_zip_plus_4", "1234"},
                                                                {"w_area_code", "555"}, {"w_phone_number", "2013300"}});
    const long gone = addPerson("OLD", "TREASURER");
    const long candidate = addPerson("ANN", "LEE");
    addOfficerRow(committee, "TRS", gone, {{"begin_date", "2020-01-01"}, {"end_date", "2026-06-15"}});
    addOfficerRow(committee, "TRS", orgTreasurer, {{"begin_date", "2026-06-15"}});
    addOfficerRow(committee, "CND", candidate, {{"cand_id", "C-77"}});
    EXPECT_EQ(rowTexts(form(1131, true).CreateSQL()),
              QStringList{QString("%1|ANN LEE|LEE FAMILY TRUST|1 MAIN ST|NULL|ALDERTON|TM|55501-1234|(555) 201-3300|NULL").arg(committee)});
    EXPECT_EQ(rowTexts(form(1140, true).CreateSQL()),
              QStringList{QString("%1|ANN LEE|1 MAIN ST|NULL|ALDERTON|TM|55501-1234|MAYOR|LEE FAMILY TRUST|FRIENDS OF ANN LEE|C-77|NULL")
                              .arg(committee)});
    // The day before, the old treasurer is the current one: a person without a middle name.
    clsForm2002 before = form(1131, true);
    before.setEffectiveDate(tw::datetext::make(QDate(2026, 6, 14), QTime(23, 0)));
    const QStringList earlier = rowTexts(before.CreateSQL());
    ASSERT_EQ(earlier.size(), 1);
    EXPECT_EQ(earlier[0].section('|', 2, 2), "OLD TREASURER");

    // The accounts open on the day.
    addAccount(committee, "CHK1");
    addAccount(committee, "SAV1", {{"close_date", "2025-12-31"}});
    addAccount(committee, "EVT1", {{"open_date", "2026-07-01"}});
    EXPECT_EQ(rowTexts(form(1135, true).CreateSQL()), QStringList{QString("%1|1|1").arg(committee)});
}

TEST_F(BlankForms, AccountsStatementPages)
{
    EXPECT_EQ(form(1136, true).CreateSQL(), "");
    EXPECT_EQ(form(1137, true).CreateSQL(), "");
    const QString main = form(1136, false).CreateSQL();
    EXPECT_TRUE(main.endsWith("FROM \"2002_Report_Cover\" WHERE report_id = 0 "));
    const QString add = form(1137, false).CreateSQL();
    const QStringList selects = add.split("UNION ALL ");
    ASSERT_EQ(selects.size(), 15);
    for (const QString& s : selects)
        EXPECT_EQ(s, selects[0]);
    const auto rs = query(add);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->fieldCount(), 11);
}

TEST_F(BlankForms, LoanForms)
{
    for (long code : {1181L, 1182L, 1183L}) {
        for (long section : {0L, 8L, -1L})
            for (bool filled : {false, true})
                EXPECT_EQ(form(code, filled, committee, 5, section).CreateSQL(), "") << code << " " << section;
        EXPECT_EQ(form(code, true, committee, 0, 1).CreateSQL(), "") << code;
        EXPECT_EQ(form(code, true, 0, 5, 1).CreateSQL(), "") << code;
        EXPECT_TRUE(form(code, false, 0, 0, 7).CreateSQL().endsWith("FROM \"2002_Report_Cover\" WHERE report_id = 0 ")) << code;
    }
    const long lender = addPerson("PAT", "BANKER", {{"middle_name", "Q"}});
    const long loan = addBookRow("Receipts", committee,
                                 {{"Name_ID", lender}, {"type_code", "LOAN"}, {"Amount", 50000000}, {"trans_date", "2026-02-01"},
                                  {"lender_name", "FIRST BANK"}, {"loan_number", "L-9"}, {"Rate", 4.5}, {"Purpose", "CAMPAIGN"}});
    EXPECT_EQ(rowTexts(form(1181, true, committee, loan).CreateSQL()),
              QStringList{QString("%1|FRIENDS OF ANN LEE|PAT Q BANKER|2/1/2026|FIRST BANK [Acct #: L-9]|5000|NULL|"
                                  "02/01/2026 - ???|4.5|CAMPAIGN").arg(loan)});
}

// ---- the tables and the templates ----

// The organisation-statement and notice tables have every column the forms read.
TEST_F(BlankForms, StatementTablesHoldTheColumnsRead)
{
    for (long code : {1101L, 1102L, 1103L, 1104L, 1105L, 1110L, 1111L, 1112L, 1160L, 1161L}) {
        const QString sql = form(code, true).CreateSQL();
        EXPECT_TRUE(query(sql)) << code;
    }
    EXPECT_TRUE(query("SELECT report_id, delete_flag, order_number FROM \"2002_48_Hour_Notice\""));
    EXPECT_TRUE(query("SELECT PrecentageShare1, PrecentageShare2 FROM \"2002_SoO_Cover\""));
    // The phone columns hold a phone number as the forms print it.
    for (const char* t : {"2002_SoO_Cover", "2002_SoO_Cover_Extra"}) {
        const QStringList types = rowTexts(QString("SELECT type FROM pragma_table_info('%1') WHERE name LIKE '%phone'").arg(t));
        ASSERT_FALSE(types.isEmpty()) << t;
        for (const QString& type : types)
            EXPECT_EQ(type, "TEXT(16)") << t;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM \"2002_SoO_Cover\"").toLong(), 0);
}

// Each form of the blank forms only exists, parses, takes the parameters its code is given and
// reads as many columns as its queries give, filled and blank.
TEST_F(BlankForms, TemplatesMatchTheirQueries)
{
    const long loan = addBookRow("Receipts", committee, {{"type_code", "LOAN"}});
    clsForm2002 pages;
    for (const Built& b : kBuilt) {
        for (bool filled : {true, false}) {
            clsForm2002 f = form(b.code, filled, committee, filled ? loan : 0, 1, filled ? 1 : 0);
            QString error;
            const auto t = tw::report::ReportTemplate::load(
                tw::report::ReportTemplate::fileFor(reports2002(), f.GetFormFileName()), &error);
            ASSERT_TRUE(t) << b.code << ": " << error.toStdString();
            QStringList declared;
            for (const auto& p : t->parameters)
                declared << p.name;
            EXPECT_EQ(declared, (b.code == 1161 ? QStringList{"CommitteeName", "IDNumber", "IsAmendment"} : QStringList{}))
                << b.code;
            EXPECT_EQ(t->columns.size(), b.columns) << b.code;
            const auto rs = query(f.CreateSQL());
            ASSERT_TRUE(rs) << b.code << (filled ? " filled" : " blank");
            EXPECT_EQ(rs->fieldCount(), b.columns) << b.code << (filled ? " filled" : " blank");
        }
    }
    // KDF-3500's two pages, blank only.
    for (const auto& [code, columns] : std::vector<std::pair<long, int>>{{1136, 29}, {1137, 11}}) {
        clsForm2002 f = form(code, false);
        QString error;
        const auto t = tw::report::ReportTemplate::load(tw::report::ReportTemplate::fileFor(reports2002(), f.GetFormFileName()), &error);
        ASSERT_TRUE(t) << code << ": " << error.toStdString();
        EXPECT_EQ(t->columns.size(), columns) << code;
        EXPECT_EQ(query(f.CreateSQL())->fieldCount(), columns) << code;
    }
}

}
