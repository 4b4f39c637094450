// A committee whose every name is long, as the name window takes them: the committee's own (100
// characters), its treasurer's and each person's (first, middle and last name: 130 and more), its
// banks', each organisation's. Its quarter is rebuilt by the program's own engines on the 2007,
// 2003 and 1998 forms, an independent-expenditure entity's and a 527 organisation's expenditures
// name their candidates, and a committee form of the blank forms names the treasurer and the
// candidate; each is printed to a PDF file and read with pdftotext. Every box that prints one of
// the names prints it whole: wherever a name begins on a page, the whole name follows.
#include "Currency.h"
#include "PacQuarterFixture.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "ProgramPaths.h"
#include "ServiceFixture.h"
#include "clsReport_IFace.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

using tw::Value;

namespace {

Value money(const char* text) { return Value(*tw::Currency::parse(QString::fromLatin1(text))); }

class PrintedNamesRoad : public twtest::PacQuarterFixture {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }

    // Every name of the book made long and told apart by its key: an organisation's the 60
    // characters its box takes, a person's three names of up to 50 each.
    void lengthenEveryName(long committee)
    {
        exec("UPDATE name_info SET org_name = substr('O' || unique_id || ' GREATER TALLOWMERE VALLEY REGIONAL CHAMBERS "
             "OF COMMERCE AND INDUSTRY', 1, 60) WHERE is_org = 1");
        exec("UPDATE name_info SET first_name = 'P' || unique_id || ' BARTHOLOMEW-ALEXANDER', "
             "middle_name = 'JOHNATHAN-FITZWILLIAM MONTGOMERY-ESPARZA', "
             "last_name = 'VILLANUEVA-OKONKWO FERNANDEZ-WORTHINGTON QUINCE' WHERE is_org = 0 OR is_org IS NULL");
        exec("UPDATE comm_info SET comm_name = ? WHERE unique_id = ?", {Value(committeeName()), Value(committee)});
        exec("UPDATE comm_account SET owner_name = 'B' || unique_id || ' FIRST NATIONAL BANK AND TRUST COMPANY OF THE "
             "GREATER TALLOWMERE VALLEY REGION'");
        chooseCommittee(committee);
    }
    static QString committeeName()
    {
        // Wide letters: at its least size it runs past the box a committee's name is given.
        return QStringLiteral("C0 WOMEN AND MEN OF MOUNT WARWICK FOR A WOMBWELL MOOR MEADOW MEMORIAL WORKS MOVEMENT "
                              "HOMEOWNER GROUP");
    }
    // The long names of the book as they print: the full-name rule of the print tables.
    QStringList longNames()
    {
        QStringList out = rowTexts("SELECT org_name FROM name_info WHERE is_org = 1 UNION "
                                   "SELECT first_name || ' ' || middle_name || ' ' || last_name FROM name_info "
                                   "WHERE is_org = 0 OR is_org IS NULL UNION SELECT owner_name FROM comm_account");
        out << committeeName();
        return out;
    }
    bool rebuild(long committee, long report)
    {
        long version = 0;
        const std::optional<ReportHeader> header = ReportHeader::Read(committee, report);
        return header && modMisc::CheckForReportUpdate(*header, version, true, true);
    }

    // Each name of `names` that `pages` print (as drawn, blanks and line breaks taken as one
    // blank): how often it begins (its first two words) and how often it prints whole. The names
    // printed cut are listed in `cut`.
    static std::map<QString, int> printed(const QStringList& pages, const QStringList& names, QStringList& cut)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QString text;
        for (const QString& p : pages)
            text += QString(p).replace(blanks, QStringLiteral(" ")) + u' ';
        std::map<QString, int> out;
        for (const QString& name : names) {
            const QString start = name.section(u' ', 0, 1);
            const int begins = int(text.count(start));
            const int whole = int(text.count(name));
            if (begins)
                out[name] = whole;
            if (begins != whole)
                cut << QStringLiteral("\"%1\" begins %2 times, printed whole %3").arg(name).arg(begins).arg(whole);
        }
        return out;
    }
};

class PrintedNamesOfAQuarter : public PrintedNamesRoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintedNamesOfAQuarter, EveryNamePrintsWhole)
{
    const QString version = QString::fromLatin1(GetParam());
    const PacQuarter pac = writePacQuarter(version);
    lengthenEveryName(pac.committee);
    ASSERT_TRUE(rebuild(pac.committee, pac.report)) << twtest::describeBoxes(*boxes).toStdString();
    const QString file = folder() + QStringLiteral("/names-%1.pdf").arg(version);
    twtest::printReport(*printerChooser, pac.report, file);
    const QStringList pages = twtest::pdfDrawnPageTexts(file);
    ASSERT_FALSE(pages.isEmpty());

    QStringList cut;
    const std::map<QString, int> shown = printed(pages, longNames(), cut);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    // The committee at the head of its pages and on its cover, its treasurer on the cover, and the
    // contributors, payees, lender, endorser, creditor and parent entity of the schedules.
    EXPECT_GE(shown.count(committeeName()) ? shown.at(committeeName()) : 0, 3);
    const QString treasurer = scalar("SELECT first_name || ' ' || middle_name || ' ' || last_name FROM name_info "
                                     "WHERE unique_id = (SELECT name_id FROM comm_officer WHERE committee_id = ? "
                                     "AND name_code = 'TRS')",
                                     {Value(pac.committee)})
                                  .text();
    EXPECT_TRUE(shown.count(treasurer)) << treasurer.toStdString();
    EXPECT_GE(shown.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Versions, PrintedNamesOfAQuarter, ::testing::Values("2007", "2003", "1998"));

TEST_F(PrintedNamesRoad, TheCandidatesOfAnIndependentExpenditurePrintWhole)
{
    struct Case {
        const char* type;
        const char* agencyID;
        const char* form;
    };
    for (const Case& k : {Case{"IXE", "IXE-000902-S-001", "KDF-2210C"}, Case{"527", "527-000903-S-001", "KDF-2340"}}) {
        SCOPED_TRACE(k.type);
        const long c = addCommittee({{"Comm_name", "ALDER FUND"}, {"comm_type_code", k.type}, {"comm_level_code", "S"},
                                     {"tav_id", k.agencyID}, {"election_cycle_length", 2}, {"last_election_year", 2026},
                                     {"org_date", "2020-01-01"}, {"Name_ID", addName("ALDER FUND", true)}});
        addAccount(c, "CHK1");
        const long payee = addName("MEDIA", true, {{"name_type_code", "ORG"}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
        const long e = addBookRow("expenditures", c,
                                  {{"type_code", "IEXP"}, {"Name_ID", payee}, {"Amount", money("420")},
                                   {"trans_date", "2026-02-10"}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"},
                                   {"purpose_type_codes", "P"}, {"Purpose", "ADVERTISING"},
                                   {"Communication_date", "2026-02-10"}});
        for (const char* who : {"ONE", "TWO", "THREE"})
            insert("expenditure_items", {{"Committee_id", c}, {"expenditure_id", e},
                                         {"Name_ID", addPerson(QString::fromLatin1(who), "RUNNER", {{"name_type_code", "IND"}})},
                                         {"declare_code", "S"}, {"office_name", "MAYOR"},
                                         {"Amount", money("140")}});
        const long r = addFlaggedReport(c, {{"start_date", "2026-01-01"}, {"end_date", "2026-03-31"}, {"report_year", 2026},
                                            {"schedule_code", "S"}, {"form_version_Code", "2007"}});
        lengthenEveryName(c);
        ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();
        const QString file = folder() + QStringLiteral("/names-%1.pdf").arg(QLatin1String(k.type));
        twtest::printReport(*printerChooser, r, file);
        const QStringList pages = twtest::formPages(twtest::pdfDrawnPageTexts(file), QLatin1String(k.form));
        ASSERT_FALSE(pages.isEmpty()) << k.form;

        QStringList cut;
        const std::map<QString, int> shown = printed(pages, longNames(), cut);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        // The payee and the three candidates, each once.
        for (const QString& name : rowTexts("SELECT first_name || ' ' || middle_name || ' ' || last_name FROM name_info "
                                            "WHERE unique_id IN (SELECT Name_ID FROM expenditure_items WHERE expenditure_id = ?)",
                                            {Value(e)}))
            EXPECT_EQ(shown.count(name) ? shown.at(name) : 0, 1) << name.toStdString();
    }
}

TEST_F(PrintedNamesRoad, ACommitteeFormOfTheBlankFormsPrintsItsTreasurerAndCandidateWhole)
{
    const long c = addCommittee({{"comm_name", "FRIENDS OF ANN LEE"}, {"tav_id", "CNC-000123-S-001"}, {"office_desc", "MAYOR"}});
    addOfficerRow(c, "TRS", addPerson("TERRY", "TELLER"), {{"begin_date", "2020-01-01"}});
    addOfficerRow(c, "CND", addPerson("ANN", "LEE"), {{"cand_id", "C-77"}});
    lengthenEveryName(c);
    for (long code : {1131L, 1140L}) {
        SCOPED_TRACE(code);
        clsReport_IFace f;
        f.setOrgID(c);
        f.setReportFilePath(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2002/"));
        f.setReportType(9);
        f.setPopulateReportWithData(true);
        f.setFormType(code);
        f.ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        ASSERT_EQ(f.CreateReport(), "");
        const QString file = folder() + QStringLiteral("/form-%1.pdf").arg(code);
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        f.PrintReport();
        ASSERT_TRUE(QFile::exists(file));

        QStringList cut;
        const std::map<QString, int> shown = printed(twtest::pdfDrawnPageTexts(file), longNames(), cut);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_EQ(shown.size(), code == 1140 ? 3u : 2u) << "the treasurer, the candidate (and the committee)";
    }
}

}
