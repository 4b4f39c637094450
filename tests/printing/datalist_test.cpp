// The forms window's data lists, driven as a treasurer drives them: the filters (dates, name type,
// committee), the three lists and their cells, sorting, printing through the list template, and the
// CSV export with its refusals, compared byte for byte; and the CSV file's own rules.
#include "PrintingFixture.h"

#include "CsvCells.h"
#include "FileBytes.h"
#include "DataListFile.h"
#include "DataListQuery.h"
#include "DateText.h"
#include "PrintingWindows.h"
#include "RefusingConnection.h"
#include "ReportTemplate.h"
#include "ReportViewer.h"
#include "WindowDriver.h"
#include "frmFormList.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

using namespace twtest;

namespace {

using twtest::fileBytes;

// ---- the file's own rules ----------------------------------------------------------------------

TEST(DataListFileTest, CellsAreQuotedAndTheAmountIsWrittenBare)
{
    // `amount` is the index of the cell written as a bare number, or -1 when the line has none.
    // With index 2, "$-1,250.00" loses its quotes, dollar sign and comma and becomes -1250.00,
    // while the cells beside it stay quoted.
    struct Case {
        QStringList cells;
        int amount;
        QByteArray line;
    };
    // The heading line passes -1, so the word "Amount" is quoted like other text. An empty amount
    // leaves nothing after its comma, while an empty text cell is written as two quotes.
    // Characters go out as single Windows-1252 bytes, the euro sign as 0x80, and one without a
    // byte there becomes "?". The literal is split after \x80 because the 5 that follows would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {{"Name", "Amount"}, -1, "\"Name\",\"Amount\"\r\n"},
        {{"ANN LEE", "06/30/2007", "$-1,250.00"}, 2, "\"ANN LEE\",\"06/30/2007\",-1250.00\r\n"},
        {{"ZERO", "$.00"}, 1, "\"ZERO\",.00\r\n"},
        {{"HUGE", ""}, 1, "\"HUGE\",\r\n"},
        {{"SAY \"HI\" INC", ""}, -1, "\"SAY \"\"HI\"\" INC\",\"\"\r\n"},
        {{QString::fromUtf8("CAF\u00C9 \u20AC \u4E2D")}, -1, "\"CAF\xC9 \x80 ?\"\r\n"},
        // Quotes at either end and alone; curly quotes at their bytes; a character beyond the basic
        // plane is one "?", and so is a half of one standing alone.
        {{"\"Q\"", "\"", QString::fromUtf8("\u201CSO\u201D")}, -1, "\"\"\"Q\"\"\",\"\"\"\",\"\x93SO\x94\"\r\n"},
        {{QString::fromUtf8("A\U0001F600B"), QString(QChar(0xD83D)) + "X", "Y" + QString(QChar(0xDE00))}, -1,
         "\"A?B\",\"?X\",\"Y?\"\r\n"},
        {{"$1,000.00", QString::fromUtf8("$\u20AC5")}, 0, "1000.00,\"$\x80" "5\"\r\n"},
        // A cell a spreadsheet would run as a formula is kept text by an apostrophe; the amount stays bare.
        {{"=HYPERLINK(\"http://x.example\",\"X\")", "$-25.00"}, 1, "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"X\"\")\",-25.00\r\n"},
        {{"+1 PLUSSER", "-2+3 LLC", "@RISK", "\tTAB", "\rRETURN"}, -1,
         "\"'+1 PLUSSER\",\"'-2+3 LLC\",\"'@RISK\",\"'\tTAB\",\"'\rRETURN\"\r\n"},
        {{"A=B CO", " =SPACED", "06/30/2007", "'QUOTED"}, -1, "\"A=B CO\",\" =SPACED\",\"06/30/2007\",\"'QUOTED\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join('|').toStdString());
        EXPECT_EQ(DataListFile::Line(c.cells, c.amount), c.line);
    }
}

// These checks look at real folders and files on disk, so they need the fixture's folder() but no
// window.
class DataListFileChecks : public ServiceFixture {};

TEST_F(DataListFileChecks, RefusalsInTheirOrder)
{
    const QString dir = folder() + "/out/";
    QDir().mkpath(dir);
    const QString readOnlyDir = folder() + "/locked/";
    QDir().mkpath(readOnlyDir);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it. This works only for an account that is bound by the permission bits.
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::ExeOwner);
    // A plain file stands where a folder is expected. The path exists, so the answer expected
    // below is the read-only refusal and not the one for a missing folder.
    ASSERT_TRUE(twtest::putFileBytes(folder() + "/plain", "x"));
    ASSERT_TRUE(twtest::putFileBytes(dir + "locked.csv", "old"));
    QFile::setPermissions(dir + "locked.csv", QFile::ReadOwner);
    QDir().mkpath(dir + "adir.csv");
    // The link itself is new, but it points to the read-only locked.csv, and the refusal expected
    // for it names the link's path and not its target's.
    QFile::link(dir + "locked.csv", dir + "link.csv");
    ASSERT_TRUE(twtest::putFileBytes(dir + "old.csv", "old"));

    struct Case {
        QString folder, file, text, title;
    };
    // The rows go from the path as a whole to the folder and then to the file. An empty path is
    // refused even though its folder is good, and a directory bearing the file's name is refused
    // like a locked file. The last two rows pass: a writable file that already exists may be
    // replaced, and one that does not exist yet may be created.
    const Case cases[] = {
        {dir, "", "The filepath was not set.", "Missing Filepath"},
        {folder() + "/none/", folder() + "/none/a.csv", "Folder '" + folder() + "/none/' does not exist.", "Folder Does Not Exist"},
        {readOnlyDir, readOnlyDir + "a.csv", "Folder '" + readOnlyDir + "' is read-only.", "Folder Read-Only"},
        {folder() + "/plain", folder() + "/plain/a.csv", "Folder '" + folder() + "/plain' is read-only.", "Folder Read-Only"},
        {dir, dir + "locked.csv", "File '" + dir + "locked.csv' cannot be altered.", "File Cannont Be Altered"},
        {dir, dir + "adir.csv", "File '" + dir + "adir.csv' cannot be altered.", "File Cannont Be Altered"},
        {dir, dir + "link.csv", "File '" + dir + "link.csv' cannot be altered.", "File Cannont Be Altered"},
        {dir, dir + "old.csv", "", ""},
        {dir, dir + "new.csv", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // No refusal is compared as two empty strings, so the rows that pass and the rows that
        // fail go through the same two expectations.
        const auto refusal = DataListFile::Check(c.folder, c.file);
        EXPECT_EQ(refusal ? refusal->text : QString(), c.text);
        EXPECT_EQ(refusal ? refusal->title : QString(), c.title);
    }
    // The write permission goes back so that the test leaves nothing locked behind it. The loop
    // above uses EXPECT and not ASSERT, so a failing row still gets as far as this.
    QFile::setPermissions(readOnlyDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(dir + "locked.csv", QFile::ReadOwner | QFile::WriteOwner);
}

// ---- the window -------------------------------------------------------------------------------

class DataList : public PrintingFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since adding and choosing the committee need what it sets
        // up. The committee's id is kept because open() hands it to the window and the row helpers
        // use it as their default.
        PrintingFixture::SetUp();
        committee = addCommittee({{"comm_name", "FRIENDS OF ANN LEE"}, {"tav_id", "CNC-000123-S-001"}});
        chooseCommittee(committee);
        PrintingWindows::Register();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. As a member it would otherwise
        // live until the test object is destroyed, which is after TearDown has run.
        window.reset();
        PrintingFixture::TearDown();
    }

    // Opens the window in the given mode: "DataList" gives the data lists with their filters, an
    // empty mode the list of forms. The properties are set before Load so that loading can use
    // them. The ASSERT leaves only this helper, so after a failed load the calling test still runs
    // on.
    void open(const QString& mode = "DataList")
    {
        window = std::make_unique<frmFormList>();
        tw::WindowRegistry::setProperties(*window, {{"FormType", mode}, {"OrgID", qlonglong(committee)}});
        ASSERT_TRUE(window->Load());
        drive::showActive(window.get());
    }
    template <class T>
    T* control(const char* name) const
    {
        return drive::child<T>(window.get(), name);
    }
    QTreeView* list() const { return control<QTreeView>("lvForms"); }
    QPushButton* print() const { return control<QPushButton>("cmdView"); }
    QComboBox* committees() const { return control<QComboBox>("cboCommittee"); }
    void apply() { drive::click(control<QPushButton>("cmdApply")); }
    // Goes the whole way to a new list: option, name type, then Apply. The option's click alone
    // does not change the rows. The dates and the committee stay as they were, so a test that sets
    // them first gets them applied here.
    void listOf(const char* option, const QString& nameType = "Both")
    {
        drive::click(control<QRadioButton>(option));
        drive::choose(control<QComboBox>("cboNameFilter"), nameType);
        apply();
    }
    // A date is checked when its field is left, so the end date's field is left explicitly before
    // the caller goes on. Nothing is reloaded here; the new dates count from the next Apply.
    void dates(const QString& start, const QString& end)
    {
        drive::retype(control<QLineEdit>("txtStartDate"), start);
        drive::retype(control<QLineEdit>("txtEndDate"), end);
        drive::leave(control<QLineEdit>("txtEndDate"));
    }
    // Every row's shown cells from the name on, joined by "|".
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < drive::rowCount(list()); ++r) {
            QStringList cells;
            // Column 0 is the sequence number and is passed over. An empty cell still takes its
            // place between the bars, as in "ACME CO|||||40601-1234|01/01/2026|$5.00", where
            // street 1, street 2, city and state are empty.
            for (int c = 1; c < list()->model()->columnCount(); ++c)
                cells << drive::cell(list(), r, c);
            out << cells.join('|');
        }
        return out;
    }
    QStringList names() const { return drive::cells(list(), 1); }

    long person(const QString& first, const QString& last, Cols more = {})
    {
        Cols cols{{"m_address1", "1 MAIN ST"}, {"m_city", "FRANKFORT"}, {"m_state", "KY"}, {"m_zip", "40601"},
                  {"m_is_us", true}};
        // What the caller passes wins over the defaults above, and a null value takes a default
        // away: a null m_zip leaves the entry without its 40601.
        merge(cols, std::move(more));
        return addPerson(first, last, cols);
    }
    // A `comm` of 0 stands for the fixture's own committee. The amount is given as text and parsed
    // to Currency, so cents such as 2.675 do not pass through a binary fraction; the parse result
    // is dereferenced unchecked, so the text has to be a valid amount.
    long receipt(long name, const char* amount, const char* date, long comm = 0)
    {
        return addBookRow("receipts", comm ? comm : committee,
                          {{"name_id", name}, {"type_code", "CON"}, {"Amount", *tw::Currency::parse(QString::fromLatin1(amount))}, {"trans_date", date}});
    }
    long expenditure(long name, const char* amount, const char* date, long comm = 0)
    {
        return addBookRow("expenditures", comm ? comm : committee,
                          {{"name_id", name}, {"type_code", "EXP"}, {"Amount", *tw::Currency::parse(QString::fromLatin1(amount))}, {"trans_date", date}});
    }
    // Exports the list to `file` through the save dialog.
    void exportTo(const QString& file)
    {
        // The answer is queued before the click, because the save dialog is asked for while the
        // click is still being handled.
        fileDialogs->expect(file);
        drive::click(control<QPushButton>("cmdExport"));
    }
    QString printToPdf(const QString& name)
    {
        // Prints the list to a PDF in the test folder and returns its path. The printer choice is
        // set first, as the viewer's Print button asks for it. The path comes back whether or not
        // anything was printed, so a caller that needs the file has to check for it.
        const QString file = folder() + "/" + name;
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        // The click on the window's print button does not return while the viewer is open, so the
        // steps inside the viewer are handed over as a callback. Its reject() closes the viewer
        // and lets the click finish.
        drive::nested(*dialogs, "frmViewer", [&](QDialog& v) {
            auto* bar = v.findChild<QToolBar*>("tbViewer");
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(v.findChild<QAction*>("Print"))));
            v.reject();
        }, [&] { drive::click(print()); });
        return file;
    }

    long committee = 0;
    std::unique_ptr<frmFormList> window;
};

TEST_F(DataList, OpensOnTheFiltersWithAnEmptyEmploymentList)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Data List");
    EXPECT_EQ(print()->text(), "&Print");
    EXPECT_TRUE(control<QGroupBox>("fraFilters")->isVisible());
    EXPECT_EQ(drive::rowCount(list()), 0);
    // The headings are those of the employment list, the option checked at opening, and they stand
    // there before there is any row. The tests below count columns by these places, with the
    // sequence at 0 and the name at 1.
    EXPECT_EQ(drive::headers(list()), (QStringList{"Sequence", "Name", "Street 1", "Street 2", "City", "State", "Zip",
                                                   "Occupation", "Employer", "Email", "Phone"}));
    EXPECT_EQ(drive::items(control<QComboBox>("cboNameFilter")), (QStringList{"Both", "Individuals", "Organizations"}));
    EXPECT_EQ(control<QComboBox>("cboNameFilter")->currentText(), "Both");
    EXPECT_TRUE(control<QRadioButton>("optEmpList")->isChecked());
    // One committee: no "<All Committees>".
    EXPECT_EQ(drive::items(committees()), QStringList{"FRIENDS OF ANN LEE"});
    // Export and Print do nothing on the empty list.
    drive::click(control<QPushButton>("cmdExport"));
    drive::click(print());
    EXPECT_TRUE(fileDialogs->asked.empty());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(DataList, DatesDefaultToTheYear1900UntilTodayAndAreCheckedWhenLeft)
{
    // Today is 06/15/2026.
    const long ann = person("ANN", "LEE");
    // One receipt lies on either side of both default limits. With no dates typed the list runs
    // from 01/01/1900 to today, both days included, so the 2.00 and the 3.00 are listed and the
    // 1.00 and the 4.00 are not.
    receipt(ann, "1.00", "1899-12-31");
    receipt(ann, "2.00", "1900-01-01");
    receipt(ann, "3.00", "2026-06-15");
    receipt(ann, "4.00", "2026-06-16");
    open();
    listOf("optContList");
    // Column 7 is the date in the contribution list. The rows all belong to one name, so they come
    // with the latest day first.
    EXPECT_EQ(drive::cells(list(), 7), (QStringList{"06/15/2026", "01/01/1900"}));
    EXPECT_TRUE(print()->isEnabled());

    // An end date after today replaces the default end and brings in the receipt of 06/16/2026.
    // The empty start still means 1900, so the one of 12/31/1899 stays out.
    dates("", "07/31/2026");
    apply();
    EXPECT_EQ(drive::cells(list(), 7), (QStringList{"06/16/2026", "06/15/2026", "01/01/1900"}));

    // The same day at both ends gives that day's receipt, which holds only if both limits are
    // inclusive.
    dates("06/15/2026", "06/15/2026");
    apply();
    EXPECT_EQ(drive::cells(list(), 7), QStringList{"06/15/2026"});

    // A start after the end: nothing, and Print disabled.
    dates("07/01/2026", "06/01/2026");
    apply();
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_FALSE(print()->isEnabled());

    // No date: emptied when left, and then the default.
    dates("13/45/2007", "");
    EXPECT_EQ(control<QLineEdit>("txtStartDate")->text(), "");
    apply();
    // The start was emptied and the end was never filled, so both defaults apply again and the two
    // rows of the first list are back. Print, disabled by the empty list before, is enabled with
    // them.
    EXPECT_EQ(drive::rowCount(list()), 2);
    EXPECT_TRUE(print()->isEnabled());
}

TEST_F(DataList, TheCommitteeChooser)
{
    // Three committees join the fixture's own: a named one, one with a null name, which is offered
    // under its tav_id, and a deleted one, which is not offered at all.
    const long other = addCommittee({{"comm_name", "ALLIES OF BO"}, {"tav_id", "CNC-000200-S-001"}});
    addCommittee({{"comm_name", tw::Value()}, {"tav_id", "CNC-000300-S-001"}});
    addCommittee({{"comm_name", "GONE"}, {"tav_id", "CNC-000400-S-001"}, {"date_deleted", "2025-01-01"}});
    const long ann = person("ANN", "LEE");
    const long bo = person("BO", "DIAZ");
    receipt(ann, "10.00", "2026-01-01");
    receipt(bo, "20.00", "2026-01-02", other);
    open();
    EXPECT_EQ(drive::items(committees()), (QStringList{"<All Committees>", "(unknown committee name) id: CNC-000300-S-001",
                                                       "ALLIES OF BO", "FRIENDS OF ANN LEE"}));
    // With several committees to choose from the window starts on all of them, although open()
    // passed the fixture's committee as OrgID.
    EXPECT_EQ(committees()->currentIndex(), 0);
    listOf("optContList");
    // BO DIAZ comes before ANN LEE because the names are sorted by surname, not by the full name
    // as it is shown.
    EXPECT_EQ(names(), (QStringList{"BO DIAZ", "ANN LEE"}));
    drive::choose(committees(), "ALLIES OF BO");
    apply();
    EXPECT_EQ(names(), QStringList{"BO DIAZ"});
    drive::choose(committees(), "FRIENDS OF ANN LEE");
    apply();
    EXPECT_EQ(names(), QStringList{"ANN LEE"});
}

TEST_F(DataList, OnlyCurrentNamesAndTransactionsAreListed)
{
    const long ann = person("ANN", "LEE");
    const long expired = person("EX", "PIRED", {{"date_expire", "2026-01-01"}});
    const long deleted = person("DE", "LETED", {{"date_deleted", "2026-01-01"}});
    const long acme = addName("ACME CO", true, {{"m_zip", "40601"}, {"m_zip_plus_4", "1234"}});
    receipt(ann, "1.00", "2026-01-01");
    receipt(expired, "2.00", "2026-01-01");
    receipt(deleted, "3.00", "2026-01-01");
    // No name entry has this id, so the receipt has nobody to be listed under and drops out.
    receipt(99999, "4.00", "2026-01-01");
    receipt(acme, "5.00", "2026-01-01");
    const long gone = receipt(ann, "6.00", "2026-01-02");
    // The receipt is entered as a current one and marked deleted afterwards. Its name is still
    // current, so it is the receipt's own mark that keeps it out; the replaced one below tests
    // date_expire in the same way.
    exec("UPDATE receipts SET date_deleted = '2026-02-01' WHERE unique_id = ?", {gone});
    const long replaced = receipt(ann, "7.00", "2026-01-03");
    exec("UPDATE receipts SET date_expire = '2026-02-01' WHERE unique_id = ?", {replaced});
    open();
    listOf("optContList");
    // Of the seven receipts two are left. The others fall out through an expired name, a deleted
    // name, a name that does not exist, a deleted receipt and an expired receipt.
    EXPECT_EQ(rows(), (QStringList{"ACME CO|||||40601-1234|01/01/2026|$5.00",
                                   "ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|01/01/2026|$1.00"}));
    listOf("optContList", "Individuals");
    EXPECT_EQ(names(), QStringList{"ANN LEE"});
    listOf("optContList", "Organizations");
    EXPECT_EQ(names(), QStringList{"ACME CO"});
}

TEST_F(DataList, TheEmploymentListOfContributorsAndPayees)
{
    Cols job{{"occupation", "TEACHER"}, {"employer", "FRANKFORT SCHOOLS"}, {"email1", "ann@example.com"},
             {"h_area_code", "555"}, {"h_phone_number", "1234567"}, {"h_extension", "9"}};
    const long ann = person("ANN", "LEE", job);
    // The same details once more under another entry: one row for both.
    const long annAgain = person("ANN", "LEE", job);
    Cols otherPhone = job;
    // The home number is taken away and a work number given, but the home extension 9 stays in the
    // entry. The expected row shows "(502) 555-0000" without it, so an extension is shown only
    // with its own number. The different phone also keeps this entry from being merged with the
    // two before it.
    merge(otherPhone, {{"h_area_code", tw::Value()}, {"h_phone_number", tw::Value()}, {"w_area_code", "502"},
                       {"w_phone_number", "5550000"}});
    const long annWork = person("ANN", "LEE", otherPhone);
    // An entry outside the US has its phone parts run together without punctuation: 41, 445551234
    // and 7 give 414455512347.
    const long abroad = person("HANS", "MEIER", {{"m_is_us", false}, {"m_zip", tw::Value()}, {"m_zip_plus_4", "8001"},
                                                 {"c_area_code", "41"}, {"c_phone_number", "445551234"}, {"c_extension", "7"}});
    const long nameless = person("JO", "SMITH", {{"middle_name", tw::Value()}, {"suffix_code", "JR"}});
    receipt(ann, "10.00", "2026-01-01");
    // The names are spread over receipts and expenditures because this list draws on both. The two
    // equal entries of ANN LEE come one from each table and must still give a single row.
    expenditure(annAgain, "20.00", "2026-01-02");
    expenditure(annWork, "30.00", "2026-01-03");
    receipt(abroad, "40.00", "2026-01-04");
    receipt(nameless, "50.00", "2026-01-05");
    open();
    listOf("optEmpList");
    QStringList listed = rows();
    // The two rows of ANN LEE share their name: their order is the list's own.
    std::sort(listed.begin(), listed.begin() + std::min<qsizetype>(2, listed.size()));
    EXPECT_EQ(listed, (QStringList{
                          "ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|TEACHER|FRANKFORT SCHOOLS|ann@example.com|(502) 555-0000",
                          "ANN LEE|1 MAIN ST||FRANKFORT|KY|40601|TEACHER|FRANKFORT SCHOOLS|ann@example.com|(555) 123-4567 ext. 9",
                          "HANS MEIER|1 MAIN ST||FRANKFORT|KY|-8001||||414455512347",
                          "JO SMITH JR|1 MAIN ST||FRANKFORT|KY|40601||||"}))
        << rows().join('\n').toStdString();
    // The amount lists show no ZIP at all for a name without one.
    listOf("optContList");
    EXPECT_EQ(drive::cell(list(), drive::rowOf(list(), 1, "HANS MEIER"), 6), "");
}

TEST_F(DataList, AmountsAndTheirSorting)
{
    const long ann = person("ANN", "LEE");
    const long bo = person("BO", "DIAZ");
    receipt(ann, "-1250.00", "2026-02-01");
    receipt(ann, "0.00", "2025-12-31");
    receipt(bo, "999.99", "2026-01-15");
    receipt(bo, "10000.00", "2026-01-10");
    // An amount of 1e20 is written straight into the table, since receipt() would have to pass it
    // through Currency. The list shows an empty cell for it and keeps the row.
    const long huge = receipt(bo, "1.00", "2026-01-01");
    exec("UPDATE receipts SET amount = 1e20 WHERE unique_id = ?", {huge});
    open();
    listOf("optContList");
    const int date = 7, amount = 8;
    // The names come first, DIAZ before LEE, and within a name the latest day. BO DIAZ therefore
    // gives the rows of 01/15, 01/10 and 01/01, then ANN LEE those of 02/01 and 12/31.
    EXPECT_EQ(drive::cells(list(), amount), (QStringList{"$999.99", "$10,000.00", "", "$-1,250.00", "$.00"}));
    drive::clickHeader(list(), date);
    EXPECT_EQ(drive::cells(list(), date), (QStringList{"12/31/2025", "01/01/2026", "01/10/2026", "01/15/2026", "02/01/2026"}));
    // The second click sorts the other way, as numbers: an empty amount counts as none.
    drive::clickHeader(list(), amount);
    // Sorted as text and descending, "$999.99" would stand above "$10,000.00"; the numbers put it
    // below.
    const QStringList amounts = drive::cells(list(), amount);
    ASSERT_EQ(amounts.size(), 5);
    EXPECT_EQ(amounts.mid(0, 2), (QStringList{"$10,000.00", "$999.99"}));
    // The empty amount counts as zero and ties with "$.00". The order of the two is left open, so
    // they are compared as a set.
    EXPECT_EQ(QSet<QString>(amounts.begin() + 2, amounts.begin() + 4), (QSet<QString>{"", "$.00"}));
    EXPECT_EQ(amounts[4], "$-1,250.00");
}

TEST_F(DataList, ContributionsExportByteForByte)
{
    const long ann = person("ANN", "LEE");
    const long quote = addName("SAY \"HI\" INC", true, {{"m_city", "LEXINGTON"}});
    receipt(ann, "-1250.00", "2026-02-01");
    receipt(ann, "0.00", "2025-12-31");
    receipt(quote, "12.50", "2026-03-04");
    open();
    listOf("optContList");
    const QString dir = folder() + "/export/";
    QDir().mkpath(dir);
    // This answers the dialog with the very name it suggests, so the same name serves for the
    // first suggestion and for the path remembered afterwards.
    exportTo(dir + "Contribution Information.csv");
    ASSERT_EQ(fileDialogs->asked.size(), 1u);
    const tw::ui::FileDialogRequest& asked = fileDialogs->asked[0];
    EXPECT_EQ(asked.kind, tw::ui::FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.filters, (QStringList{"All Files (*)", "Comma Separated Values (*.csv)"}));
    EXPECT_EQ(asked.selectedFilter, 1);
    EXPECT_EQ(asked.defaultSuffix, "csv");
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(asked.folder, "");
    EXPECT_EQ(asked.fileName, "Contribution Information.csv");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    const QByteArray bytes = fileBytes(dir + "Contribution Information.csv");
    // The sequence column is not exported. The heading "Amount" is quoted while the amounts under
    // it are bare, and a zero is written as .00, without a leading digit, just as the list shows
    // it.
    EXPECT_EQ(bytes, QByteArray("\"Name\",\"Street 1\",\"Street 2\",\"City\",\"State\",\"Zip\",\"Date\",\"Amount\"\r\n"
                                "\"ANN LEE\",\"1 MAIN ST\",\"\",\"FRANKFORT\",\"KY\",\"40601\",\"02/01/2026\",-1250.00\r\n"
                                "\"ANN LEE\",\"1 MAIN ST\",\"\",\"FRANKFORT\",\"KY\",\"40601\",\"12/31/2025\",.00\r\n"
                                "\"SAY \"\"HI\"\" INC\",\"\",\"\",\"LEXINGTON\",\"\",\"\",\"03/04/2026\",12.50\r\n"));
    // The file is read back as a check on the doubled quotes: the fourth line, the heading being
    // the first, has to give the name as it was entered.
    const auto cells = csvCells(bytes);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[3][0], "SAY \"HI\" INC");

    // The next dialog opens on the same folder and path.
    exportTo(dir + "again.csv");
    ASSERT_EQ(fileDialogs->asked.size(), 2u);
    EXPECT_EQ(fileDialogs->asked[1].folder, dir);
    EXPECT_EQ(fileDialogs->asked[1].fileName, dir + "Contribution Information.csv");
    // An option's click suggests its own name again.
    drive::click(control<QRadioButton>("optExpList"));
    // The option was clicked without Apply, so the suggested name follows the option and not the
    // list on the screen. The folder of the last export is kept.
    exportTo(dir + "third.csv");
    EXPECT_EQ(fileDialogs->asked[2].fileName, "Expenditure Information.csv");
    EXPECT_EQ(fileDialogs->asked[2].folder, dir);
}

// Every amount is written as the list shows it, rounded to the cent and bare, and every day as the
// list shows it, whatever the amount's size or sign and however the day was stored.
TEST_F(DataList, ContributionsExportEveryAmountAndDayAsTheListShowsThem)
{
    const long ann = person("ANN", "LEE");
    // The rows run from the latest day to the earliest, the order in which the list shows one
    // name's receipts, so the expected lines can be built in the same loop. Halves round away from
    // zero: -0.005 gives -.01 and 999.995 carries over to 1,000.00. A value that rounds to zero
    // loses its sign, so -0.004 gives .00.
    const struct {
        const char* amount;
        const char* day;
        const char* shown;
        const char* written;
    } cases[] = {
        {"0.5", "2026-06-15", "$.50", ".50"},
        {"-0.004", "2026-05-31 00:00:00", "$.00", ".00"},
        {"-0.005", "2026-04-09", "$-.01", "-.01"},
        {"2.675", "2026-03-15 13:05:09", "$2.68", "2.68"},
        {"999.995", "2026-02-28", "$1,000.00", "1000.00"},
        {"-1234567.891", "2025-01-01", "$-1,234,567.89", "-1234567.89"},
        {"922337203685477.5807", "1900-01-02", "$922,337,203,685,477.58", "922337203685477.58"},
    };
    QByteArray expected("\"Name\",\"Street 1\",\"Street 2\",\"City\",\"State\",\"Zip\",\"Date\",\"Amount\"\r\n");
    QStringList shown;
    for (const auto& c : cases) {
        receipt(ann, c.amount, c.day);
        // The stored text is parsed and written again as month, day and year, which drops a time
        // of day: "2026-03-15 13:05:09" is expected as 03/15/2026.
        const QString day = tw::datetext::mdy(*tw::datetext::parse(QString::fromLatin1(c.day)));
        shown << day + '|' + c.shown;
        expected += "\"ANN LEE\",\"1 MAIN ST\",\"\",\"FRANKFORT\",\"KY\",\"40601\",\"" + day.toLatin1() + "\","
                    + QByteArray(c.written) + "\r\n";
    }
    open();
    listOf("optContList");
    QStringList listed;
    // Section 6 counts from 0 past the name, two streets, city, state and ZIP, and runs to the end
    // of the row, which leaves the date and the amount, as in "06/15/2026|$.50".
    for (const QString& row : rows())
        listed << row.section('|', 6);
    EXPECT_EQ(listed, shown);
    const QString file = folder() + "/amounts.csv";
    exportTo(file);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(fileBytes(file), expected);
}

// A list whose query fails says so in the error box: an empty list would read as "nothing found".
// Nothing of it is shown, so nothing can be printed or exported.
TEST_F(DataList, AListThatCannotBeReadSaysSo)
{
    receipt(person("ANN", "LEE"), "12.50", "2026-03-04");
    open();
    listOf("optContList");
    ASSERT_EQ(drive::rowCount(list()), 1);
    // The condition picks out the list's own query by its join with the names, so other statements
    // still go through. It is installed after one good load, so that there is a row on the screen
    // which the failing Apply has to clear.
    twtest::RefusingConnection::install(
        [](const QString& sql, const std::vector<tw::Value>&) { return sql.contains("LEFT OUTER JOIN name_info NI"); });
    // The connection is set up again so that the window's next query goes through the refusing
    // one.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    boxes->clear();
    apply();
    EXPECT_EQ(drive::rowCount(list()), 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving the data list.\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmFormList.LoadDataList]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test"));
    drive::click(control<QPushButton>("cmdExport"));
    EXPECT_TRUE(fileDialogs->asked.empty());
}

// What an export killed halfway left beside the file (its hidden ".part") goes with the next export
// of the same name.
TEST_F(DataList, AnExportTakesAwayWhatAKilledExportLeft)
{
    receipt(person("ANN", "LEE"), "12.50", "2026-03-04");
    open();
    listOf("optContList");
    const QString dir = folder() + "/export";
    QDir().mkpath(dir);
    // The leftover has the form of a part file for list.csv: a leading dot, the file's name, a few
    // characters of its own and ".part". Its content stops in the middle of a heading, as after a
    // broken write.
    ASSERT_TRUE(twtest::putFileBytes(dir + "/.list.csv.k1lled00.part", "\"Name\",\"Str"));
    exportTo(dir + "/list.csv");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    // The leading dot makes the part file hidden, so the listing has to ask for hidden files or a
    // leftover would go unnoticed.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"list.csv"});
    EXPECT_TRUE(fileBytes(dir + "/list.csv").endsWith("\"03/04/2026\",12.50\r\n"));
}

// Names come from donors' and payees' paper: one that a spreadsheet would run as a formula is
// written with a leading apostrophe, and every other cell, the dates and the bare amounts as before.
TEST_F(DataList, NamesASpreadsheetWouldRunAreExportedAsText)
{
    const struct {
        const char* name;
        const char* amount;
    } donors[] = {{"=HYPERLINK(\"http://x.example\",\"X\")", "3.00"}, {"+1 PLUSSER", "1.00"}, {"-2+3 LLC", "2.00"},
                  {"@RISK", "-25.00"}, {"A=B CO", "4.00"}};
    // The donors are entered out of order and with different amounts, so the expected file also
    // shows that each amount stays with its name. The days are all the same and the names alone
    // decide the order.
    for (const auto& d : donors)
        receipt(addName(d.name, true, {{"m_city", "FRANKFORT"}}), d.amount, "2026-01-02");
    open();
    listOf("optContList");
    EXPECT_EQ(names(), (QStringList{"+1 PLUSSER", "-2+3 LLC", "=HYPERLINK(\"http://x.example\",\"X\")", "@RISK", "A=B CO"}))
        << "the list shows the names as typed";
    exportTo(folder() + "/names.csv");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    // The apostrophe goes before the first character only where that character would start a
    // formula. "A=B CO" has its sign further in and is left as it is, and the amount -25.00 stays
    // a bare number in spite of its minus.
    EXPECT_EQ(fileBytes(folder() + "/names.csv"),
              QByteArray("\"Name\",\"Street 1\",\"Street 2\",\"City\",\"State\",\"Zip\",\"Date\",\"Amount\"\r\n"
                         "\"'+1 PLUSSER\",\"\",\"\",\"FRANKFORT\",\"\",\"\",\"01/02/2026\",1.00\r\n"
                         "\"'-2+3 LLC\",\"\",\"\",\"FRANKFORT\",\"\",\"\",\"01/02/2026\",2.00\r\n"
                         "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"X\"\")\",\"\",\"\",\"FRANKFORT\",\"\",\"\",\"01/02/2026\",3.00\r\n"
                         "\"'@RISK\",\"\",\"\",\"FRANKFORT\",\"\",\"\",\"01/02/2026\",-25.00\r\n"
                         "\"A=B CO\",\"\",\"\",\"FRANKFORT\",\"\",\"\",\"01/02/2026\",4.00\r\n"));
}

TEST_F(DataList, EmploymentAndFormsListsExportTheirHeaders)
{
    receipt(person("ANN", "LEE", {{"occupation", "TEACHER"}}), "1.00", "2026-01-01");
    open();
    listOf("optEmpList");
    exportTo(folder() + "/emp.csv");
    EXPECT_EQ(fileDialogs->asked.back().fileName, "Employment Information.csv");
    EXPECT_EQ(fileBytes(folder() + "/emp.csv"),
              QByteArray("\"Name\",\"Street 1\",\"Street 2\",\"City\",\"State\",\"Zip\",\"Occupation\",\"Employer\",\"Email\",\"Phone\"\r\n"
                         "\"ANN LEE\",\"1 MAIN ST\",\"\",\"FRANKFORT\",\"KY\",\"40601\",\"TEACHER\",\"\",\"\",\"\"\r\n"));

    // The first window is closed before the forms table is changed, and the one opened next, in
    // the forms mode, reads the single row put in here.
    window.reset();
    exec("DELETE FROM lk_form");
    exec("INSERT INTO lk_form (code, \"desc\", sequence, effective_date, file_name) VALUES "
         "('2100A', 'STATEMENT OF ORGANIZATION', 1, '1990-01-01', 'kdf-2100A.rpt')");
    open("");
    ASSERT_TRUE(control<QPushButton>("cmdExport")->isEnabled());
    exportTo(folder() + "/forms.csv");
    EXPECT_EQ(fileDialogs->asked.back().fileName, "") << "the forms list suggests no name";
    EXPECT_EQ(fileBytes(folder() + "/forms.csv"),
              QByteArray("\"Code\",\"Form Name\",\"File Name\"\r\n\"2100A\",\"STATEMENT OF ORGANIZATION\",\"kdf-2100A.rpt\"\r\n"));
}

TEST_F(DataList, RefusalsAndACancelLeaveEveryFileAlone)
{
    receipt(person("ANN", "LEE"), "1.00", "2026-01-01");
    open();
    listOf("optContList");
    const QString dir = folder() + "/out/";
    QDir().mkpath(dir);
    ASSERT_TRUE(twtest::putFileBytes(dir + "locked.csv", "old"));
    QFile::setPermissions(dir + "locked.csv", QFile::ReadOwner);

    // Cancel: nothing written, the next dialog asks as the first did.
    drive::click(control<QPushButton>("cmdExport"));
    ASSERT_EQ(fileDialogs->asked.size(), 1u);
    // The folder "missing" does not exist, so this export is refused after the dialog was
    // answered. The request recorded for it still has the empty folder and the suggested name,
    // which shows that the cancel before it stored nothing.
    exportTo(dir + "missing/x.csv");
    ASSERT_EQ(fileDialogs->asked.size(), 2u);
    EXPECT_EQ(fileDialogs->asked[1].folder, "");
    EXPECT_EQ(fileDialogs->asked[1].fileName, "Contribution Information.csv");
    exportTo(dir + "locked.csv");
    // Two boxes for three attempts: the cancel shows none.
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Folder Does Not Exist");
    EXPECT_EQ(boxes->shown[0].text, "Folder '" + dir + "missing/' does not exist.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Exclamation);
    EXPECT_EQ(boxes->shown[1].title, "File Cannont Be Altered");
    EXPECT_EQ(boxes->shown[1].text, "File '" + dir + "locked.csv' cannot be altered.");
    EXPECT_EQ(fileBytes(dir + "locked.csv"), "old");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"locked.csv"});
    QFile::setPermissions(dir + "locked.csv", QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DataList, AnExportThatFailsWhileWritingKeepsTheOldFile)
{
    const long ann = person("ANN", "LEE");
    // The export has to be longer than the limit set below. The heading line takes 67 bytes and
    // each of these rows 69, so 200 bytes hold the heading and one row and end inside the second;
    // the whole file would take 3,517.
    for (int i = 0; i < 50; ++i)
        receipt(ann, "1.00", "2026-01-01");
    open();
    listOf("optContList");
    const QString file = folder() + "/old.csv";
    ASSERT_TRUE(twtest::putFileBytes(file, "the old list\r\n"));
    // Files may grow to 200 bytes: the export's first lines fit, the rest do not.
    ASSERT_TRUE(twtest::withFileSizeLimit(200, [&] { exportTo(file); }));
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "ExportList");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Critical);
    // The old text is still complete, so a failed export may not touch the target before the new
    // file is fully written.
    EXPECT_EQ(fileBytes(file), "the old list\r\n");
    EXPECT_EQ(QDir(folder()).entryList({"old.csv*"}, QDir::Files | QDir::Hidden), QStringList{"old.csv"});
}

TEST_F(DataList, PrintShowsTheListOfTheLastApplyInLandscape)
{
    const long ann = person("ANN", "LEE", {{"occupation", "TEACHER"}});
    const long acme = addName("ACME CO", true);
    receipt(ann, "-1250.00", "2026-02-01");
    receipt(acme, "300.00", "2026-03-04");
    open();
    listOf("optEmpList");
    // Another option, without Apply: still the employment list.
    drive::click(control<QRadioButton>("optContList"));
    QString file = printToPdf("emp.pdf");
    ASSERT_TRUE(QFile::exists(file)) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(pdfLandscape(file));
    QString text = pdfPages(file).join("\n");
    for (const char* words : {"Contributor Employment Information", "ANN LEE", "ACME CO", "TEACHER", "Occupation", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();
    // The employment list has no amount column. Finding the word here would mean that the option
    // clicked without Apply had already changed what is printed.
    EXPECT_FALSE(text.contains("Amount"));

    // Now the option clicked earlier takes effect, and the next print shows the contributions.
    apply();
    file = printToPdf("cont.pdf");
    text = pdfPages(file).join("\n");
    EXPECT_TRUE(pdfLandscape(file));
    for (const char* words : {"Contribution Amount Information", "ANN LEE", "ACME CO", "02/01/2026", "03/04/2026", "300.00",
                              "1,250.00"})
        EXPECT_TRUE(text.contains(words)) << words << "\n" << text.toStdString();

    listOf("optExpList");
    EXPECT_FALSE(print()->isEnabled()) << "no expenditures";
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

// A street stored with a line break in it (typed in or imported so) prints on its row's one line,
// the break as a blank, and the rows below it keep their own lines.
TEST_F(DataList, ALineBreakInACellPrintsAsABlank)
{
    receipt(person("ANN", "LEE", {{"m_address1", "7 OAK ST\nAPT 2"}}), "25.00", "2026-02-01");
    receipt(person("BEN", "MOORE", {{"m_address1", "9 ELM RD\r\nREAR"}}), "30.00", "2026-02-02");
    receipt(person("CAL", "NASH"), "35.00", "2026-02-03");
    open();
    listOf("optContList");
    const QStringList lines = pdfPages(printToPdf("streets.pdf")).join("\n").split(u'\n');
    // Returns the first printed line with the name on it, or an empty string, so a name that was
    // not printed fails the expectation that follows and does not stop the test.
    auto lineOf = [&](const QString& name) {
        for (const QString& l : lines)
            if (l.contains(name))
                return l;
        return QString();
    };
    EXPECT_TRUE(lineOf("ANN LEE").contains("7 OAK ST APT 2")) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lineOf("BEN MOORE").contains("9 ELM RD REAR")) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lineOf("CAL NASH").contains("1 MAIN ST")) << lines.join(u'\n').toStdString();
    // Each second half of a street may stand on one line in the whole print. Together with the
    // checks above, that line is the one with its name.
    for (const char* alone : {"APT 2", "REAR"})
        EXPECT_EQ(lines.filter(alone).size(), 1) << alone << " printed apart from its street";
}

// Both queries run and give every column the template declares, those a list has no value for
// after the columns the window reads by their place.
TEST_F(DataList, TheListTemplateReadsBothQueries)
{
    QString error;
    const auto t = tw::report::ReportTemplate::load(tw::ProgramPaths::programFolder() + "/Reports/misc/contlist.twt", &error);
    ASSERT_TRUE(t) << error.toStdString();
    EXPECT_EQ(t->kind, tw::report::TemplateKind::List);
    for (int type : {DataListQuery::Employment, DataListQuery::Contributions, DataListQuery::Expenditures}) {
        SCOPED_TRACE(type);
        const QString sql = DataListQuery::Build(type, "06/15/2026", {});
        tw::db::RecordsetPtr rs = query(sql);
        ASSERT_TRUE(rs);
        QStringList names;
        // The names are put in lower case because the comparison is about which columns there are
        // and in what order, not about how the SQL spells them.
        for (int i = 0; i < rs->fieldCount(); ++i)
            names << rs->column(i).name.toLower();
        // The order matters to the window, which reads its columns by place. The columns kept for
        // the template alone therefore come at the end: trans_date and amount in the employment
        // list, email and phone in the other two.
        const QStringList expected = type == DataListQuery::Employment
            ? QStringList{"full_name", "m_address1", "m_address2", "m_city", "m_state", "m_full_zip", "occupation",
                          "employer", "email", "phone", "name_sort", "trans_date", "amount"}
            : QStringList{"full_name", "m_address1", "m_address2", "m_city", "m_state", "m_full_zip", "occupation",
                          "employer", "trans_date", "amount", "name_sort", "unique_id", "email", "phone"};
        EXPECT_EQ(names, expected);
        // The two queries and the template agree by place in the first six columns, name to ZIP.
        // From the ninth column on the queries differ from each other, so those cannot all match
        // one template by place.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t->columns[i], expected[i]);
    }
    // A date that is no date never reaches the SQL.
    DataListQuery::Filter f;
    // There is no month 13, so the text is no date and the start falls back to 1900-01-01, the
    // same default that an empty field gets in the window.
    f.startDate = "13/45/2007";
    EXPECT_TRUE(DataListQuery::Build(DataListQuery::Contributions, "06/15/2026", f).contains("'1900-01-01'"));
    f.startDate = "x'; DROP TABLE receipts; --";
    EXPECT_FALSE(DataListQuery::Build(DataListQuery::Contributions, "06/15/2026", f).contains("DROP"));
}

}
