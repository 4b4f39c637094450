// A candidate's public-finance qualifying reports and quarters as the treasurer signs and files
// them, rebuilt by the program's engines, printed to PDF (read with pdftotext) and filed: the
// cover's count and total are its list's, of every kind of receipt the cover counts; a receipt
// refunded in the period counts at what is left of it, on the cover, on the list and in the file,
// whether the refund recorded the original amount or not, and a loan's repayment is no refund of
// it; an in-kind gift prints the form of
// payment the receipt window shows; a name longer than its box prints whole, as the file carries
// it. Every report is held together by the paper-and-file checks (PaperAndFile.h), the cover with
// its list among them (QualifyingList.h).
#include "EnginesFixture.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "QualifyingList.h"
#include "ReportHeader.h"
#include "ReportRefresh.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsComment.h"

#include <QComboBox>
#include <QRegularExpression>

using tw::Currency;
using tw::Value;

namespace {

Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

class QualifyingPaper : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
        c = addCommittee({{"Comm_name", "FRIENDS OF IRIS"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                          {"tav_id", "CNC-000779-S-001"}, {"election_cycle_length", 2}, {"last_election_year", 2024},
                          {"org_date", "2000-01-01"}, {"Name_ID", addName("FRIENDS OF IRIS", true)},
                          {"is_public_finance", true}});
        addAccount(c, "CHK1");
        chooseCommittee(c);
        insert("comm_public_finance", {{"committee_id", c}, {"election_year", "2025"}, {"Seat_name", "SEAT 4"}});
    }

    long person(const char* first, const char* last)
    {
        return addPerson(QString::fromLatin1(first), QString::fromLatin1(last),
                         {{"name_type_code", "IND"}, {"m_state", "QV"}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
    }
    long org(const QString& name, const char* type)
    {
        return addName(name, true, {{"name_type_code", type}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
    }
    long receipt(const char* type, long name, const char* amount, const char* date, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"type_code", type}, {"Name_ID", name}, {"Amount", money(amount)},
                  {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}};
        merge(cols, std::move(more));
        return insert("receipts", cols);
    }
    // A refund paid on the receipt, with the original amount it recorded (none: null); or what
    // else of `type` names it (a loan's repayment).
    void refund(long receiptID, long name, const char* amount, const char* date, const char* original,
                const char* type = "RFND")
    {
        insert("expenditures", {{"Committee_id", c}, {"type_code", type}, {"Name_ID", name}, {"Amount", money(amount)},
                                {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"},
                                {"purpose_type_codes", "L"}, {"receipt_link", receiptID},
                                {"original_amount", original ? money(original) : Value()}});
    }
    // A report of the first quarter of 2025 of `kind` ("QTR1", or a qualifying kind).
    long report(const char* kind, const char* version)
    {
        return addFlaggedReport(c, {{"report_year", 2025}, {"Sub_type_code", kind}, {"Sub_type_desc", kind},
                                    {"start_date", "2025-01-01"}, {"end_date", "2025-03-31"},
                                    {"form_version_Code", version}, {"schedule_code", "S"}, {"Fundraiser_count", 0},
                                    {"show_all_receipts", 1}});
    }
    // The report rebuilt, printed and filed, and the paper and the file held together.
    using Filed = twtest::PrintedAndFiled;
    Filed rebuiltPrintedAndFiled(long r, const QString& name)
    {
        long version = 0;
        const std::optional<ReportHeader> header = ReportHeader::Read(c, r);
        EXPECT_TRUE(header && modMisc::CheckForReportUpdate(*header, version, true, true))
            << twtest::describeBoxes(*boxes).toStdString();
        return twtest::printAndFile(*printerChooser, c, r, folder(), name);
    }
    // The printed list's amount of each contributor ("name|amount"), sorted.
    static QStringList listed(const QStringList& paper)
    {
        QStringList out;
        for (const twtest::ListedContribution& l : twtest::listedContributions(paper))
            out << l.name + u'|' + l.amount;
        out.sort();
        return out;
    }

    long c = 0;
};

// Gifts from a person, a party, a committee, a club, a non-profit and the bank's interest: the cover
// counts and totals every one (7 contributors of 10.00 to 500.00, 5 of 10.00 to 200.00, 2 of 5.00
// to 20.00; 1,227.50 in all), and KDF-2510 lists every one, the club's gift (1250-O), the
// non-profit's (1250-C) and the interest (1250-I) among them, so that its contributors and its
// total of this schedule are the cover's, printed and filed.
TEST_F(QualifyingPaper, TheListShowsEveryReceiptTheCoverCounts)
{
    receipt("GEN", person("ANN", "VOTER"), "100", "2025-02-10");
    receipt("GEN", person("BOB", "VOTER"), "450", "2025-02-11");
    receipt("GEN", org("TALLOWMERE PARTY", "PTY"), "200", "2025-02-12");
    receipt("GEN", org("QUARVEL PAC", "PAC"), "300", "2025-02-13");
    receipt("GEN", org("QUARVEL ROTARY CLUB", "ORG"), "150", "2025-02-14");
    receipt("GEN", org("QUARVEL FOOD BANK", "NFP"), "15", "2025-02-15");
    receipt("INT", org("FIRST QUARVEL BANK", "FIN"), "12.50", "2025-03-31");
    const QStringList everyone{"ANN VOTER|100.00",         "BOB VOTER|450.00",          "FIRST QUARVEL BANK|12.50",
                               "QUARVEL FOOD BANK|15.00",  "QUARVEL PAC|300.00",        "QUARVEL ROTARY CLUB|150.00",
                               "TALLOWMERE PARTY|200.00"};
    for (const auto& [kind, version, contributors] :
         {std::tuple{"JQY", "2003", "7"}, {"VEQ", "2007", "5"}, {"MVEQ", "2007", "2"}}) {
        SCOPED_TRACE(kind);
        const long r = report(kind, version);
        const Filed f = rebuiltPrintedAndFiled(r, QStringLiteral("every") + QLatin1String(kind));
        const QStringList covers = twtest::qualifyingCovers(f.paper);
        EXPECT_EQ(twtest::fieldsBelow(covers, "Qualifying contributions").value(0), contributors);
        EXPECT_EQ(twtest::fieldsBelow(covers, "Qualifying total").value(0).section(u' ', 0, 0), "1,227.50");
        EXPECT_EQ(listed(f.paper), everyone);
        EXPECT_EQ(twtest::fieldsBelow(twtest::formPages(f.paper, "KDF-2510"), "Total of this schedule").value(0), "1,227.50");
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A receipt refunded within the period counts at what is left of it, the gift less its refunds,
// whether the refund recorded the original amount or not: in the count of contributors, in the
// cover's total, on KDF-2510 and in the file alike. One refunded whole is on none of them; a
// refund paid after the period takes nothing off. A loan's repayment, which names the loan as a
// refund names its gift, is no refund: the 250.00 loan counts whole, not at the 150.00 left.
TEST_F(QualifyingPaper, ARefundedReceiptCountsAtTheGiftLessItsRefundsEverywhere)
{
    struct Case {
        const char* who;
        const char* gift;
        const char* refunded;
        const char* on;
        const char* original;   // the original amount the refund recorded; nullptr: none
        const char* left;       // on the list and in the file; nullptr: neither
        const char* as = "GEN";   // the receipt; a "LOAN" is paid back by a repayment
    };
    const Case cases[] = {
        {"ORIGINAL RECORDED", "300", "150", "2025-03-01", "300", "150.00"},
        {"NO ORIGINAL", "100", "40", "2025-03-01", nullptr, "60.00"},
        {"TWO REFUNDS NO ORIGINAL", "90", "20", "2025-03-01", nullptr, "50.00"},
        {"REFUNDED WHOLE", "50", "50", "2025-03-01", nullptr, nullptr},
        {"REFUNDED AFTER", "80", "30", "2025-04-05", nullptr, "80.00"},
        {"LOAN REPAID", "250", "100", "2025-03-01", nullptr, "250.00", "LOAN"},
    };
    QStringList expected, filedExpected;
    for (const Case& k : cases) {
        const long who = person(k.who, "GIVER");
        const bool loan = QLatin1String(k.as) == QLatin1String("LOAN");
        const long gift = receipt(k.as, who, k.gift, "2025-02-01");
        refund(gift, who, k.refunded, k.on, k.original, loan ? "LNRP" : "RFND");
        if (QLatin1String(k.who) == QLatin1String("TWO REFUNDS NO ORIGINAL"))
            refund(gift, who, "20", "2025-03-15", nullptr);
        if (k.left) {
            expected << QStringLiteral("%1 GIVER|%2").arg(QLatin1String(k.who), QLatin1String(k.left));
            filedExpected << QString::fromLatin1(k.left).remove(u',') + QStringLiteral("00");
        }
    }
    expected.sort();
    filedExpected.sort();
    const long r = report("VEQ", "2007");
    const Filed f = rebuiltPrintedAndFiled(r, "refunded");
    // 150.00, 60.00, 50.00 and 80.00 lie within 10.00 to 200.00; the loan's 250.00 does not.
    const QStringList covers = twtest::formPages(f.paper, "KDF-2501");
    EXPECT_EQ(twtest::fieldsBelow(covers, "Qualifying contributions").value(0), "4");
    EXPECT_EQ(twtest::fieldsBelow(covers, "Qualifying total").value(0).section(u' ', 0, 0), "590.00");
    EXPECT_EQ(listed(f.paper), expected);
    QStringList filed;
    for (const QStringList& rec : f.file.records("REC"))
        filed << rec.value(14);
    filed.sort();
    EXPECT_EQ(filed, filedExpected);
    for (const QStringList& sum : f.file.records("SUM"))
        if (sum.value(4) == u"RP") {
            EXPECT_EQ(sum.value(40), "4");
            EXPECT_EQ(sum.value(11), "590.0000");
        }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A gift in kind: the receipt window shows its form of payment as "In-Kind", and so do the
// receipt lines that print it, on a quarter's KDF-1210 and on a qualifying report's KDF-2510, on
// both versions of the forms; a gift by check still prints the agency's word for it.
TEST_F(QualifyingPaper, AnInKindGiftPrintsTheFormOfPaymentTheReceiptWindowShows)
{
    const long ann = person("ANN", "VOTER");
    const long catering = receipt("GEN", ann, "75", "2025-02-10",
                                  {{"payment_form", "KND"}, {"Description", "CATERING"}, {"Date_effective", "2020-01-01"}});
    receipt("GEN", person("BOB", "VOTER"), "60", "2025-02-11");

    QString shown;
    {
        modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
        std::unique_ptr<QObject> w = tw::windows().create(
            "frmReceipt", {{"ReceiptID", qlonglong(catering)}, {"Mode", 3}, {"CommitteeID", qlonglong(c)}}, nullptr);
        ASSERT_TRUE(w);
        bool loaded = false;
        QMetaObject::invokeMethod(w.get(), "Load", Q_RETURN_ARG(bool, loaded));
        drive::showActive(static_cast<QWidget*>(w.get()));
        shown = w->findChild<QComboBox*>("cboFormOfPayment")->currentText();
    }
    ASSERT_EQ(shown, "In-Kind") << twtest::describeBoxes(*boxes).toStdString();

    struct Case {
        const char* kind;
        const char* version;
        const char* form;
    };
    for (const Case& k : {Case{"QTR1", "2007", "KDF-1210"}, {"QTR1", "2003", "KDF-1210"}, {"VEQ", "2007", "KDF-2510"},
                          {"JQY", "2003", "KDF-2510"}}) {
        SCOPED_TRACE(std::string(k.kind) + " " + k.version);
        const long r = report(k.kind, k.version);
        const Filed f = rebuiltPrintedAndFiled(r, QStringLiteral("inkind%1%2").arg(k.kind, k.version));
        QStringList forms = twtest::fieldsBelow(twtest::formPages(f.paper, QLatin1String(k.form)), "Form of payment");
        forms.removeAll(QString());
        forms.sort();
        EXPECT_EQ(forms, (QStringList{"CHECK", shown}));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A contributor whose name (84 characters) is longer than its printed box: KDF-1250 of a quarter
// (both versions of the forms) and KDF-2510 print it whole, every word in its order, as the file
// carries it; no name is cut with an ellipsis.
TEST_F(QualifyingPaper, AContributorsLongNamePrintsWholeAsTheFileCarriesIt)
{
    const QString name = QStringLiteral("THE GREATER TALLOWMERE VALLEY REGIONAL CHAMBERS OF COMMERCE AND ECONOMIC DEVELOPMENT");
    ASSERT_EQ(name.size(), 84);
    receipt("GEN", org(name, "ORG"), "150", "2025-02-14");
    for (const auto& [kind, version, form] : {std::tuple{"QTR1", "2007", "KDF-1250"}, {"QTR1", "2003", "KDF-1250"},
                                              {"VEQ", "2007", "KDF-2510"}}) {
        SCOPED_TRACE(std::string(kind) + " " + version);
        const long r = report(kind, version);
        const Filed f = rebuiltPrintedAndFiled(r, QStringLiteral("long%1%2").arg(kind, version));
        const QString page = twtest::formPages(f.paper, QLatin1String(form)).join(u'\f');
        ASSERT_FALSE(page.isEmpty()) << form;
        EXPECT_FALSE(page.contains(QChar(0x2026))) << page.toStdString();
        // Its words in their order, on one line or over the lines of its box (the rest of a line
        // holding the fields beside it).
        QStringList words = name.split(u' ');
        for (QString& w : words)
            w = QRegularExpression::escape(w);
        EXPECT_TRUE(page.contains(QRegularExpression(words.join(QStringLiteral("(?: +| +[^\\n]*\\n *|\\n *)")))))
            << page.toStdString();
        bool filed = false;
        for (const QStringList& rec : f.file.records("NAM"))
            filed = filed || rec.contains(name);
        EXPECT_TRUE(filed) << "the file carries the name whole";
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
