// The report exporter: its defaults and the settings it refuses, the small report written byte for
// byte (whatever the caller-only properties, the locale and the time zone), the report of every
// kind likewise, with its records in the kinds' order and linked by value, and the ways an export
// fails: a query that cannot run, a value that cannot be converted, a writer that tells problems or
// cannot write.
#include "BuildPaths.h"
#include "AppError.h"
#include "DateText.h"
#include "ExportConversions.h"
#include "ExportKindBooks.h"
#include "LockedFolder.h"
#include "modGlobal.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>
#include <cstdio>

using tw::Value;

namespace {

// Tests run clsReportExport from end to end over books that the fixture's helpers fill, and judge
// it in one of two ways. Some compare the written file with a stored .twd fixture; others call
// record() first and then inspect the records, the end calls and the document count in the library
// object. Message boxes are collected in boxes->shown, so an empty list proves a silent run. The
// books, the output folder and the library are shared by all steps of one test, so a test that
// exports repeatedly clears rows, records or files in between. The last test needs none of this
// and calls the conversion functions directly.
class ReportExport : public twtest::ExportKindBooks {};

TEST_F(ReportExport, ANewExporterHasItsDefaultsAndRefusesUnusableSettingsWithoutAQuery)
{
    clsReportExport e;
    EXPECT_EQ(e.CommitteeID(), 0);
    EXPECT_EQ(e.ReportID(), 0);
    EXPECT_EQ(e.FieldSeparator(), ",");
    EXPECT_EQ(e.RowIndicator(), "~");
    EXPECT_EQ(e.StringSeparator(), "\"");
    EXPECT_EQ(e.Source(), "Tarnwick");
    EXPECT_EQ(e.Version(), "4.4.33");
    EXPECT_FALSE(e.IncludeHeader());
    EXPECT_FALSE(e.IsOldReport());
    EXPECT_TRUE(e.FileName().isEmpty());
    EXPECT_TRUE(e.Path().isEmpty());

    // The books hold a complete report before the refusals are tried, so each refusal can come
    // only from the spoiled setting and not from missing data.
    smallReport();
    record();
    struct Case {
        const char* what;
        // The callback gets both objects because the settings are split: file name and folder
        // belong to the exporter, the committee and report identifiers to the header.
        std::function<void(clsReportExport&, ReportHeader&)> spoil;
    };
    const Case cases[] = {
        {"no file name", [](clsReportExport& x, ReportHeader&) { x.setFileName(""); }},
        {"no folder", [](clsReportExport& x, ReportHeader&) { x.setPath(""); }},
        {"committee 0", [](clsReportExport&, ReportHeader& h) { h.committeeID = 0; }},
        {"committee -1", [](clsReportExport&, ReportHeader& h) { h.committeeID = -1; }},
        {"report 0", [](clsReportExport&, ReportHeader& h) { h.reportID = 0; }},
        {"report -3", [](clsReportExport&, ReportHeader& h) { h.reportID = -3; }},
    };
    for (const Case& c : cases) {
        // A fresh exporter and header for each case keep one spoiled setting from causing the
        // refusal of the next.
        auto x = exporter();
        ReportHeader h = reportHeader();
        c.spoil(*x, h);
        EXPECT_FALSE(x->CreateExport(h)) << c.what;
    }
    // Nothing of the library was made, so no query ran; no file, no box.
    EXPECT_EQ(library->documents, 0);
    // No end was announced either: a refused export stops before there is anything to finish or
    // abandon.
    EXPECT_TRUE(library->ended.empty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(ReportExport, TheSmallReportIsWrittenByteForByteWhateverTheCallerOnlyPropertiesHold)
{
    smallReport();
    const QByteArray expected = fixture("small_report.twd");
    // total_changes() is SQLite's running count of rows inserted, updated or deleted on the
    // connection, so an equal value after the export shows that no row was touched, even by a
    // change that was later put back.
    const Value changesBefore = scalar("select total_changes()");
    ASSERT_TRUE(exportReport());
    EXPECT_EQ(written(), expected);
    EXPECT_TRUE(boxes->shown.empty());
    // Nothing was written to the books, and only the file is in the folder.
    EXPECT_EQ(scalar("select total_changes()"), changesBefore);
    // Hidden files are listed as well, so a leftover working file with a leading dot would fail
    // the comparison.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.twd"});

    // Each property the caller may set gets a value that would show in the file if it were used,
    // such as ";" for the "," between fields. The bytes must still equal the same fixture.
    auto e = exporter();
    e->setFieldSeparator(";");
    e->setRowIndicator("#");
    e->setStringSeparator("'");
    e->setVersion("9.9.9");
    e->setSource("Other");
    e->setIncludeHeader(true);
    ReportHeader old = reportHeader();
    old.isOldReport = true;
    ASSERT_TRUE(e->CreateExport(old));
    EXPECT_EQ(written(), expected);
}

// Run in a child process by the test below, under another locale and time zone.
TEST_F(ReportExport, DISABLED_ChildExportsTheSmallReportAndTheReportOfEveryKind)
{
    // The parent test passes the folder in this variable. The DISABLED_ prefix keeps the test out
    // of ordinary runs, and without the variable it stops here before touching any books.
    const QString to = qEnvironmentVariable("TW_EXPORT_TO");
    ASSERT_FALSE(to.isEmpty());
    smallReport();
    auto e = exporter();
    e->setPath(to + "/");
    ASSERT_TRUE(e->CreateExport(reportHeader()));
    // Then the report of every kind, in a folder of its own.
    for (const char* t : {"report_cover", "report_name", "report_account"})
        exec(QString("delete from %1").arg(t));
    // The rows of the small report were deleted first; left in place they would join those of
    // allKinds() and the file would no longer match its fixture.
    allKinds();
    ASSERT_TRUE(QDir(to).mkpath("all"));
    auto all = exporter();
    // Both exports use the same file name, so the second needs its own subfolder or it would
    // overwrite the first, which the parent still has to compare.
    all->setPath(to + "/all/");
    ASSERT_TRUE(all->CreateExport(reportHeader()));
    // What the child ran under: C's decimal point (QCoreApplication took the locale from the
    // environment), Qt's locale and the time zone.
    char c[16];
    // snprintf follows the C locale, so this gives "1.5" under the plain C locale and "1,5" under
    // the German one.
    std::snprintf(c, sizeof c, "%.1f", 1.5);
    QFile f(to + "/environment.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three parts joined by "|": decimal sample, Qt locale name, time zone. The parent splits on
    // the same sign and relies on this order.
    f.write(QByteArray(c) + "|" + QLocale::system().name().toUtf8() + "|" + QTimeZone::systemTimeZoneId());
}

TEST_F(ReportExport, TheSameBooksGiveTheSameFileUnderAGermanLocaleAndAnotherTimeZone)
{
    // LOCPATH may point into this folder, so it has to exist until the child has ended. Declared
    // first, it is removed last.
    QTemporaryDir locales;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The German locale, made by the build (or else for this test) where the machine has its
    // sources; without them the child still runs with Qt's German locale and C falls back to its own.
    bool cLocale = QFile::exists(twtest::buildPath("TW_TEST_LOCALES") + QStringLiteral("/de_DE.UTF-8/LC_NUMERIC"));
    if (cLocale)
        env.insert("LOCPATH", twtest::buildPath("TW_TEST_LOCALES"));
    // The name stays empty when the build already supplied the locale, and findExecutable also
    // returns an empty string when the tool is absent; both cases skip the block below.
    const QString localedef = cLocale ? QString() : QStandardPaths::findExecutable("localedef");
    if (!localedef.isEmpty()) {
        QProcess make;
        make.start(localedef, {"-c", "-i", "de_DE", "-f", "UTF-8", locales.path() + "/de_DE.UTF-8"});
        make.waitForFinished(120000);
        // Success is judged by the LC_NUMERIC file and not by the exit code, because -c lets
        // localedef write its output despite warnings.
        cLocale = QFile::exists(locales.path() + "/de_DE.UTF-8/LC_NUMERIC");
        if (cLocale)
            env.insert("LOCPATH", locales.path());
    }
    // LC_ALL outranks LANG and the single LC_ variables, so whatever the machine has set cannot
    // weaken the German locale.
    env.insert("LC_ALL", "de_DE.UTF-8");
    env.insert("LANG", "de_DE.UTF-8");
    // Chatham lies 12:45 ahead of UTC, or 13:45 in summer time, so a time converted by mistake
    // would move by an odd quarter hour and could change the date.
    env.insert("TZ", "Pacific/Chatham");
    env.insert("TW_EXPORT_TO", out.path());
    QProcess child;
    child.setProcessEnvironment(env);
    // The test program starts itself with a filter for the one disabled test. The filter repeats
    // that test's full name, so the two must be renamed together.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=ReportExport.DISABLED_ChildExportsTheSmallReportAndTheReportOfEveryKind"});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    // The child was given this test's own output folder, so written() reads the file the child
    // made.
    EXPECT_EQ(written(), fixture("small_report.twd"));
    QFile all(out.path() + "/all/" + fileName);
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    EXPECT_EQ(all.readAll(), fixture("all_kinds.twd"));

    QFile f(out.path() + "/environment.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> ran = f.readAll().split('|');
    // These checks prove that the child really ran under the foreign settings; without them, equal
    // files could merely mean that the environment was never applied.
    ASSERT_EQ(ran.size(), 3);
    EXPECT_EQ(ran[1], "de_DE");
    EXPECT_EQ(ran[2], "Pacific/Chatham");
    if (cLocale)
        EXPECT_EQ(ran[0], "1,5") << "the child did not run under the German C locale";
    else
        std::printf("note: no German C locale could be made here; Qt's locale and the time zone were checked\n");
}

TEST_F(ReportExport, RecordsFollowTheKindOrderAndEachKindItsIdentifiers)
{
    // Rows are stored out of order on purpose: account 70 goes in before 65, and the accounts
    // before the names.
    cover();
    account({{"unique_id", 70}, {"Account_Code", "B2"}});
    account({{"unique_id", 65}});
    person({{"original_id", 8}});
    committeeName();
    record();
    ASSERT_TRUE(exportReport());
    QStringList order;
    for (const ExportRecord& r : library->records)
        order << QString(r.Tag()) + ":" + QString::fromUtf8(r.Field(1));
    // Accounts come out by identifier, 65 before 70, while name 8 stays ahead of the smaller 3.
    // The officer's identifier is the cover's 57 made negative, which keeps it apart from the
    // cover's own.
    EXPECT_EQ(order, (QStringList{"CVR:\"57\"", "NAM:\"8\"", "NAM:\"3\"", "OFF:\"-57\"", "ACT:\"65\"", "ACT:\"70\""}));
    EXPECT_TRUE(library->finished);
    // The library must be told of the end exactly once, with the success flag set and error number
    // 0.
    ASSERT_EQ(library->ended.size(), 1u);
    EXPECT_TRUE(library->ended[0].first);
    EXPECT_EQ(library->ended[0].second.number, 0);
}

TEST_F(ReportExport, TheReportOfEveryKindIsWrittenByteForByteAndTheSameAgain)
{
    allKinds();
    ASSERT_TRUE(exportReport());
    const QByteArray first = written();
    EXPECT_EQ(first, fixture("all_kinds.twd"));
    // The same books, exported again by another object, give the same bytes.
    ASSERT_TRUE(QFile::remove(file()));
    // The first file was removed, so the bytes read next can only come from this second export.
    ASSERT_TRUE(exportReport());
    EXPECT_EQ(written(), first);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(ReportExport, TheKindsComeInTheirOrderAndEachChildNamesItsParent)
{
    allKinds();
    record();
    ASSERT_TRUE(exportReport());
    // Only neighbouring equal tags are merged. A kind that came back later, as in ACT, SUM, ACT,
    // would be listed twice and fail, so the list proves both order and grouping.
    QStringList kinds;
    for (const ExportRecord& r : library->records)
        if (kinds.isEmpty() || kinds.last() != r.Tag())
            kinds << r.Tag();
    EXPECT_EQ(kinds, (QStringList{"CVR", "NAM", "OFF", "ACT", "SUM", "GNS", "GNI", "REC", "LEN", "EXP", "DBT", "DBI",
                                  "TRN", "SUP", "EXS", "ESI", "EPI"}));
    // One record per snapshot row of each kind.
    const std::pair<const char*, const char*> tables[] = {
        {"SUM", "report_summary"},   {"GNS", "report_gns"},  {"GNI", "report_gns_item"},
        {"REC", "report_receipt"},   {"LEN", "report_receipt_endorser"}, {"EXP", "report_expenditure"},
        {"DBT", "report_debt"},      {"DBI", "report_debt_item"}, {"TRN", "report_transfer"},
        {"SUP", "report_support"},   {"EXS", "report_exempt_sale"}, {"ESI", "report_exempt_sale_item"},
        {"EPI", "report_expenditure_item"}};
    // Counting the rows in SQL keeps the expectation independent of the exporter. CVR, NAM, OFF
    // and ACT are not in this table list; their presence is checked by the kind order above.
    for (const auto& [tag, table] : tables)
        EXPECT_EQ(long(library->of(tag).size()), scalar(QString("select count(*) from %1").arg(table)).toLong()) << tag;

    // Each child names exactly one parent of the file by the parent's field 1.
    struct Link {
        const char* child;
        // Number of the child's field that holds the parent's identifier, compared as written,
        // quotes included.
        int position;
        const char* parent;
    };
    for (const Link& l : {Link{"GNI", 3, "GNS"}, Link{"LEN", 3, "REC"}, Link{"DBI", 3, "DBT"}, Link{"ESI", 3, "EXS"},
                          Link{"EPI", 3, "EXP"}}) {
        for (const ExportRecord* c : library->of(l.child)) {
            // Zero matches would mean an orphan, two or more an identifier shared by several
            // parents; only one is accepted.
            int parents = 0;
            for (const ExportRecord* p : library->of(l.parent))
                parents += p->Field(1) == c->Field(l.position) ? 1 : 0;
            EXPECT_EQ(parents, 1) << l.child << " " << c->Field(1).toStdString();
        }
    }
    // The event's receipt names the event; the others none.
    int ofTheEvent = 0;
    for (const ExportRecord* r : library->of("REC"))
        ofTheEvent += r->Field(6) == library->of("GNS")[0]->Field(1) ? 1 : 0;
    EXPECT_EQ(ofTheEvent, 1);
}

TEST_F(ReportExport, AReportWithoutACoverStillExportsWithCoverZero)
{
    committeeName();
    account();
    // A cover of another report first, on the same object: the next export does not carry it.
    cover({{"unique_id", 90}, {"Report_id", 13}});
    record();
    auto e = exporter();
    ASSERT_TRUE(e->CreateExport(reportHeader(13)));
    // Drops the records of report 13, so everything checked below belongs to the second export.
    // Its cover 90 must not reappear as the parent in field 2, where "0" is expected.
    library->records.clear();
    ASSERT_TRUE(e->CreateExport(reportHeader()));
    EXPECT_TRUE(library->of("CVR").empty());
    EXPECT_TRUE(library->of("OFF").empty());   // no committee row without a cover
    ASSERT_EQ(library->of("NAM").size(), 1u);
    EXPECT_EQ(library->of("NAM")[0]->Field(2), "\"0\"");
    EXPECT_EQ(library->of("ACT")[0]->Field(2), "\"0\"");
}

TEST_F(ReportExport, AWriterThatTellsProblemsShowsABoxForEachAndTheExportStillSucceeds)
{
    smallReport();
    // One message per expected box, in the same order; the loop below pairs them by index.
    library->dllErrors = {"The disk is nearly full.", "Second thoughts."};
    record();
    EXPECT_TRUE(exportReport());
    ASSERT_EQ(boxes->shown.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes->shown[i].title, "Tarnwick Message");
        EXPECT_EQ(boxes->shown[i].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[i].text, "General Message :\r\n" + library->dllErrors[i]);
    }
    EXPECT_EQ(written(), fixture("small_report.twd"));
}

TEST_F(ReportExport, AFolderThatCannotBeWrittenShowsWhyFailsAndLeavesTheOldFile)
{
    smallReport();
    {
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("OLD");
    }
    // Starts as true so that the later EXPECT_FALSE can be met only by the export's own result.
    bool ok = true;
    {
        // The lock lasts only for this block; the folder is released before the old file is read
        // back and the temporary folder is removed.
        twtest::LockedFolder lock(out.path());
        if (!lock.locked())
            GTEST_SKIP() << "no folder can be made unwritable here";
        ok = exportReport();
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    const QString lead = "General Message :\r\nCould not write the file " + file() + ": ";
    EXPECT_TRUE(boxes->shown[0].text.startsWith(lead)) << boxes->shown[0].text.toStdString();
    // The reason after the lead comes from the system and its wording varies, so only its presence
    // is checked.
    EXPECT_GT(boxes->shown[0].text.size(), lead.size());
    EXPECT_EQ(written(), "OLD");
}

TEST_F(ReportExport, AKindThatCannotBeReadFailsTheExportAndWritesNoFile)
{
    allKinds();
    struct Case {
        const char* table;
        const char* routine;
    };
    const Case cases[] = {{"report_cover", "CreateExport_Cover"}, {"report_name", "CreateExport_AddNames"},
                          {"report_officer", "CreateExport_Officers"}, {"report_account", "CreateExport_Accounts"},
                          {"report_summary", "CreateExport_Summary"}, {"report_gns", "CreateExport_GnS"},
                          {"report_gns_item", "CreateExport_GnSItems"}, {"report_receipt", "CreateExport_Receipts"},
                          {"report_receipt_endorser", "CreateExport_LoanEndorsers"},
                          {"report_expenditure", "CreateExport_Expenditures"}, {"report_debt", "CreateExport_Debts"},
                          {"report_debt_item", "CreateExport_DebtItems"}, {"report_transfer", "CreateExport_Transfers"},
                          {"report_support", "CreateExport_Support"}, {"report_exempt_sale", "CreateExport_ExemptSales"},
                          {"report_exempt_sale_item", "CreateExport_ExemptSaleItems"},
                          {"report_expenditure_item", "CreateExport_ExpenditureItems"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Renaming makes just this kind's query fail while its rows survive, and the rename at the
        // end of the round restores the books for the next case.
        exec(QString("alter table %1 rename to gone").arg(c.table));
        auto e = exporter();
        EXPECT_FALSE(e->CreateExport(reportHeader()));
        EXPECT_FALSE(QFile::exists(file()));
        // The source must end with the routine that failed, which shows that the export got as far
        // as this kind and that no outer routine took its place.
        EXPECT_TRUE(e->LastError().source.endsWith(QString("(clsReportExport.%1)").arg(c.routine)))
            << e->LastError().source.toStdString();
        EXPECT_TRUE(e->LastError().description.contains("no such table")) << e->LastError().description.toStdString();
        exec(QString("alter table gone rename to %1").arg(c.table));
    }
    // A failed read is reported through LastError() alone, with no box.
    EXPECT_TRUE(boxes->shown.empty());
    // Every table back: the report is written.
    EXPECT_TRUE(exportReport());
}

TEST_F(ReportExport, AValueThatCannotBeConvertedFailsItsKindWithTheRoutineInTheSource)
{
    struct Case {
        const char* what;
        std::function<void(ReportExport&)> books;
        long number;
        const char* routine;
    };
    // A Null report year gives 13, the number Integer16 gives for an empty text, while the other
    // Nulls give 94. The Null officer name sits in the cover row, yet the cover passes and the
    // officers' routine fails.
    const Case cases[] = {
        {"Null report year", [](ReportExport& t) { t.cover({{"report_year", Value()}}); }, 13, "CreateExport_Cover"},
        {"report year beyond 16 bits", [](ReportExport& t) { t.cover({{"report_year", 40000}}); }, 6, "CreateExport_Cover"},
        {"Null amendment", [](ReportExport& t) { t.cover({{"is_amendment", Value()}}); }, 94, "CreateExport_Cover"},
        {"qualifying count beyond 16 bits", [](ReportExport& t) { t.cover({{"Qualifying_Count", 32768}}); }, 6,
         "CreateExport_Cover"},
        {"Null name identifier", [](ReportExport& t) { t.cover(); t.person({{"original_id", Value()}}); }, 94,
         "CreateExport_AddNames"},
        {"Null account bank", [](ReportExport& t) { t.cover(); t.account({{"Original_Name_id", Value()}}); }, 94,
         "CreateExport_Accounts"},
        {"Null officer name", [](ReportExport& t) { t.cover({{"Original_Name_id", Value()}}); }, 94,
         "CreateExport_Officers"},
    };
    record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.books(*this);
        expectExportFails(c.number, c.routine);
        // Removes the spoiled rows, or the next case would fail on them instead of on its own
        // value.
        for (const char* t : {"report_cover", "report_name", "report_account"})
            exec(QString("delete from %1").arg(t));
    }
    // At the edge of 16 bits the value is written.
    cover({{"Qualifying_Count", 32767}, {"report_year", "2007"}});
    // Discards records left by the failing cases, so index 0 is the cover of this export.
    library->records.clear();
    ASSERT_TRUE(exportReport());
    EXPECT_EQ(library->of("CVR")[0]->Field(15), "32767");
    EXPECT_EQ(library->of("CVR")[0]->Field(7), "2007");
}

TEST(ExportConversion, EachConversionGivesItsOneFormOrItsError)
{
    using namespace ExportConversions;
    // Turns a thrown AppError into its number and returns 0 when nothing is thrown. Other
    // exception types pass through and fail the test.
    auto error = [](const std::function<void()>& f) -> long {
        try {
            f();
        } catch (const tw::AppError& e) {
            return e.number();
        }
        return 0;
    };
    const QDateTime midnight = tw::datetext::make(2007, 4, 1);
    const QDateTime afternoon = tw::datetext::make(QDate(2007, 4, 1), QTime(14, 5, 9));
    EXPECT_EQ(Text(Value()), "");
    // A time of exactly midnight is left out of the text; any other time is added in 24-hour form.
    EXPECT_EQ(Text(Value(midnight)), "04/01/2007");
    EXPECT_EQ(Text(Value(afternoon)), "04/01/2007 14:05:09");
    EXPECT_EQ(Text(Value("6/30/2007")), "6/30/2007");   // a stored text stays as it is
    EXPECT_EQ(Text(Value(12.5)), "12.5");
    EXPECT_EQ(Text(Value(tw::Currency::fromCents(1250))), "12.5");
    EXPECT_EQ(Text(Value(-57)), "-57");
    // ExactText differs from Text only for Null here: Text gives an empty string, ExactText an
    // error. An empty string itself is accepted.
    EXPECT_EQ(error([] { ExactText(Value()); }), 94);
    EXPECT_EQ(ExactText(Value("")), "");

    EXPECT_EQ(Amount(Value()).raw(), 0);
    // raw() counts ten-thousandths, so 123456789 stands for 12345.6789 and 1250 becomes 12500000.
    EXPECT_EQ(Amount(Value(tw::Currency::fromRaw(123456789))).raw(), 123456789);
    // 12.34565 is 123456.5 ten-thousandths, halfway between 123456 and 123457, and the even one is
    // taken.
    EXPECT_EQ(Amount(Value(12.34565)).raw(), 123456);   // rounded to four decimals, half to even
    EXPECT_EQ(Amount(Value(1250)).raw(), 12500000);
    EXPECT_EQ(Amount(Value("12.5")).raw(), 125000);
    EXPECT_EQ(error([] { Amount(Value("twelve")); }), 13);
    EXPECT_EQ(error([] { ExactAmount(Value()); }), 94);

    EXPECT_EQ(Integer16(Value("2007")), 2007);
    EXPECT_EQ(Integer16(Value(" 12 ")), 12);
    // Halves go to the even neighbour: 2.5 falls to 2 and 3.5 rises to 4.
    EXPECT_EQ(Integer16(Value(2.5)), 2);
    EXPECT_EQ(Integer16(Value(3.5)), 4);
    EXPECT_EQ(Integer16(Value(true)), -1);
    EXPECT_EQ(Integer16(Value(-32768)), -32768);
    EXPECT_EQ(error([] { Integer16(Value(32768)); }), 6);
    // The range is checked after rounding: 32767.5 goes to the even 32768, one past the largest
    // 16-bit value.
    EXPECT_EQ(error([] { Integer16(Value(32767.5)); }), 6);
    EXPECT_EQ(error([] { Integer16(Value("")); }), 13);
    EXPECT_EQ(error([] { Integer16(Value("12abc")); }), 13);
    EXPECT_EQ(error([] { Integer16(Value()); }), 94);
    EXPECT_EQ(Integer32(Value(2147483647)), 2147483647);
    EXPECT_EQ(error([] { Integer32(Value(2147483648LL)); }), 6);
    // Null counts as zero here and in Amount, whereas Integer16 and ExactAmount refuse it with 94.
    EXPECT_EQ(Double(Value()), 0.0);
    EXPECT_EQ(Double(Value("50")), 50.0);
    EXPECT_EQ(error([] { Double(Value("half")); }), 13);
}

}
