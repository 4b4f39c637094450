// The name list as callers and the treasurer use it: searching the book, choosing a name and
// handing it back, adding, editing, viewing and deleting names through the name/address window.
#include "DateText.h"
#include "NameBookWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmNameAddress.h"
#include "frmNameList.h"
#include "DbConnection.h"
#include "modGlobal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <memory>
#include <optional>
#include <algorithm>
#include <set>


namespace {

using twtest::describeBoxes;
using tw::Value;

// Filled by the lambdas that hook() connects. nameId starts at -1, so an unanswered window cannot
// be mistaken for one that returned 0, the value NameID() has when nothing is chosen.
struct Result {
    int completes = 0;
    int cancels = 0;
    long nameId = -1;
    QString tavId;
};

// Every test starts from two committees and a book it fills itself through name(), person() and
// org(). Helpers that take a QWidget& find controls by object name, so renaming a control in the
// form breaks them.
class NameList : public twtest::TwFixture {
protected:
    // The base set-up goes first because the two committee rows are written with its insert(). The
    // window registration has to be in place before a test lets the list open another window.
    void SetUp() override
    {
        TwFixture::SetUp();
        NameBookWindows::Register();
        // The ids are kept rather than assumed. Names are noted under ours, theirs, both or
        // neither to tell a committee's own list from the whole book.
        ours = insert("comm_info", {{"comm_type_code", "PAC"}, {"Date_effective", "2020-01-01"}});
        theirs = insert("comm_info", {{"comm_type_code", "CNC"}, {"Date_effective", "2020-01-01"}});
    }

    // A current name of the book, noted by the given committees.
    long name(const std::vector<std::pair<QString, Value>>& cols, std::vector<long> committees = {})
    {
        // The caller's columns are appended after this default, not merged with it, so a caller
        // who passed Date_effective would name the column twice. Tests that need other dates
        // update the row afterwards. m_is_us is added only when the caller left it out, which lets
        // a foreign address pass 0.
        std::vector<std::pair<QString, Value>> all{{"Date_effective", "2020-01-01"}};
        all.insert(all.end(), cols.begin(), cols.end());
        if (std::none_of(cols.begin(), cols.end(), [](const auto& c) { return c.first == "m_is_us"; }))
            all.emplace_back("m_is_us", 1);
        const long id = insert("name_info", all);
        // A name starts as the head of its own group. The id is known only after the insert, hence
        // the second statement.
        exec("UPDATE name_info SET Group_id = unique_id WHERE unique_id = ?", {Value(qint64(id))});
        // One x_comm_name row is written per committee. With an empty list the name is in the book
        // but noted by nobody, so it takes "Show All" to find it.
        for (long c : committees)
            insert("x_comm_name", {{"Committee_id", qint64(c)}, {"Name_ID", qint64(id)}});
        return id;
    }
    long person(const QString& first, const QString& last, std::vector<long> committees = {})
    {
        return name({{"name_type_code", "IND"}, {"First_name", first}, {"Last_name", last}}, std::move(committees));
    }
    // The type can differ from ORG while is_org stays 1, as for the bank of type FIN in the loan
    // test.
    long org(const QString& orgName, std::vector<long> committees = {}, const QString& type = "ORG")
    {
        return name({{"name_type_code", type}, {"is_org", 1}, {"org_name", orgName}}, std::move(committees));
    }

    // A non-static member cannot be a default argument, so a negative orgId stands for ours. Tests
    // that need other setters, such as the loan or the fixed type, build the window themselves in
    // the same order: setters, Load(), then show().
    std::unique_ptr<frmNameList> open(long mode = 1, const QString& nameType = "", long orgId = -1)
    {
        auto w = std::make_unique<frmNameList>();
        w->setMode(WindowMode(mode));
        w->setNameType(nameType);
        w->setOrgID(orgId < 0 ? ours : orgId);
        w->setOrgType("PAC");
        // Connected before Load(), so a signal sent while the window loads would be counted too.
        hook(*w);
        w->Load();
        w->show();
        // Key presses and access keys depend on the active window, and processEvents() lets the
        // show and activation take effect before the test touches a control.
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        return w;
    }
    // The lambdas write to the one result of the fixture, whichever window sends the signal. A
    // test that opens a second window and counts afresh must reset result first.
    void hook(frmNameList& w)
    {
        QObject::connect(&w, &frmNameList::FormComplete, [this](long id, const QString& tav) {
            ++result.completes;
            result.nameId = id;
            result.tavId = tav;
        });
        // FormCancel is declared by the base DataWindow, whereas FormComplete, with the id and the
        // agency id, belongs to this list.
        QObject::connect(&w, &DataWindow::FormCancel, [this] { ++result.cancels; });
    }

    template <class T>
    static T* get(QWidget& w, const char* name)
    {
        return drive::child<T>(&w, QString::fromLatin1(name));
    }
    static QPushButton* button(QWidget& w, const char* name) { return get<QPushButton>(w, name); }
    static QTreeView* list(QWidget& w) { return get<QTreeView>(w, "lvNameList"); }
    static QString count(QWidget& w) { return get<QLabel>(w, "lblCount")->text(); }

    // Searches as the treasurer does: type, text and "Show All", then "Di&splay".
    static void search(QWidget& w, const QString& text, bool showAll = false, const QString& type = "All Types")
    {
        drive::choose(get<QComboBox>(w, "cboType"), type);
        drive::retype(get<QLineEdit>(w, "txtName"), text);
        QCheckBox* all = get<QCheckBox>(w, "chkIncludeAll");
        // A click flips the box, so it is clicked only when its state differs from the one wanted.
        // A search without showAll therefore also unticks the box a previous search left ticked.
        if (all->isChecked() != showAll)
            drive::click(all);
        drive::click(button(w, "cmdDisplay"));
    }
    static int rows(QWidget& w) { return drive::rowCount(list(w)); }
    // Reads the hidden UID column. A set drops repeats, so tests that care about a name listed
    // twice also check rows().
    static std::set<long> listed(QWidget& w)
    {
        std::set<long> ids;
        for (const QString& id : drive::cells(list(w), 0))
            ids.insert(id.toLong());
        return ids;
    }
    // The entry of the name; -1 when it is not listed.
    static int rowIndex(QWidget& w, long id) { return drive::rowOf(list(w), 0, QString::number(id)); }
    // The cells of the name's entry; none when it is not listed.
    static QStringList row(QWidget& w, long id)
    {
        QStringList cells;
        const int r = rowIndex(w, id);
        // The test on r sits in the loop condition, so a name that is not listed gives an empty
        // list instead of reading row -1.
        for (int c = 0; r >= 0 && c < list(w)->model()->columnCount(); ++c)
            cells << drive::cell(list(w), r, c);
        return cells;
    }
    static bool selected(QWidget& w, int row) { return list(w)->selectionModel()->isRowSelected(row, QModelIndex()); }
    // A mouse click on the name's entry.
    static void pick(QWidget& w, long id)
    {
        const int r = rowIndex(w, id);
        ASSERT_GE(r, 0) << id;
        drive::clickRow(list(w), r);
        // Proves that the click reached the entry, so a later failure points to the window and not
        // to the mouse driver.
        ASSERT_TRUE(selected(w, r));
    }

    long ours = 0;
    long theirs = 0;
    Result result;
};

TEST_F(NameList, OpensEmptyWithTheTypesOfTheBook)
{
    person("ANN", "LEE", {ours});
    auto w = open();
    EXPECT_EQ(w->objectName(), "frmNameList");
    EXPECT_EQ(w->windowTitle(), "Name List");
    EXPECT_EQ(rows(*w), 0);
    EXPECT_EQ(count(*w), "No names listed.");
    QComboBox* type = get<QComboBox>(*w, "cboType");
    EXPECT_EQ(type->currentText(), "All Types");
    // The officer code TRS is absent from the box, yet a name that carries it counts as having an
    // invalid type; the star test relies on that.
    EXPECT_GE(type->findText("INVALID NAME TYPE"), 0) << "the \"*\" entry";
    EXPECT_GE(type->findText("INDIVIDUAL"), 0);
    EXPECT_EQ(type->findText("TREASURER"), -1) << "officer roles are not name types";
    EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
    EXPECT_FALSE(button(*w, "cmdEdit")->isEnabled());
    EXPECT_FALSE(button(*w, "cmdDelete")->isEnabled());
    EXPECT_FALSE(button(*w, "cmdRefresh")->isEnabled());
    EXPECT_TRUE(button(*w, "cmdAdd")->isEnabled());
    EXPECT_EQ(drive::headers(list(*w)), (QStringList{"UID", "LinkID", "#", "Name", "Type", "Gender", "Cand", "Lobby", "Street", "City",
                                    "State", "Postal Code"}));
    EXPECT_TRUE(list(*w)->isColumnHidden(0));
    EXPECT_TRUE(list(*w)->isColumnHidden(1));

    // Enter in the name box starts no search: the window has no default button.
    QLineEdit* text = get<QLineEdit>(*w, "txtName");
    // LEE would match the person added above if a search ran, so zero rows and the unchanged
    // caption show that Enter did nothing.
    drive::type(text, "LEE");
    drive::pressEnter(w.get());
    EXPECT_EQ(rows(*w), 0);
    EXPECT_EQ(count(*w), "No names listed.");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(NameList, ErrorsReadingTheBookAreShownWithTheirProcedure)
{
    person("ANN", "LEE", {ours});
    // Checks for exactly one box and then clears the record, so the next call counts from zero. A
    // failed ASSERT leaves the lambda before the clear, and the old box would then be counted
    // again.
    auto onlyBox = [&](const char* message, const char* procedure) {
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith(message)) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains(procedure)) << boxes->shown[0].text.toStdString();
        boxes->clear();
    };
    // Copies hold on to both connections while the globals are emptied, so they can be put back
    // for the steps that follow.
    const tw::db::DbConnectionPtr first = modGlobal::gDBConnection1, second = modGlobal::gDBConnection2;
    {
        // The look-up connection gone: the type box cannot be filled.
        modGlobal::gDBConnection2.reset();
        auto w = open();
        onlyBox("Error retrieving lookup data.", "[frmNameList.GetandPopulateLookupData]");
        EXPECT_EQ(get<QComboBox>(*w, "cboType")->count(), 0);
        // Restored before the next block, whose open() reads the types through this connection
        // again.
        modGlobal::gDBConnection2 = second;
    }
    {
        // The books' connection gone: the search, and the list that fills itself at opening.
        auto w = open();
        // Taken away after open(), so the type box is already filled and the search is the one
        // thing that fails.
        modGlobal::gDBConnection1.reset();
        drive::click(button(*w, "cmdDisplay"));
        onlyBox("Error retrieving name list.", "[frmNameList.GetandPopulateNameList]");
        EXPECT_EQ(rows(*w), 0);
        EXPECT_EQ(count(*w), "No names listed.") << "a search that did not run found nothing";
        // Opening on "*" searches during Load() with no click. The types still come through the
        // second connection, so the single box expected here is the name list's.
        auto all = open(1, "*");
        onlyBox("Error retrieving name list.", "[frmNameList.GetandPopulateNameList]");
        modGlobal::gDBConnection1 = first;
    }
}

// A search the book refuses, as it begins or after its first row, is no search that found nothing:
// the list's box, no count of 0 names, and the name chosen before stays chosen. The same holds for
// the list that fills itself at opening.
TEST_F(NameList, ASearchTheBookRefusesSaysSoAndIsNoSearchThatFoundNothing)
{
    // LEE and LEEK both begin with the searched text, so the read that breaks after its first row
    // breaks in the middle of a result.
    const long lee = person("ANN", "LEE", {ours});
    person("BOB", "LEEK", {ours});
    name({{"name_type_code", "ZZZ"}, {"First_name", "ANN"}, {"Last_name", "ODD"}}, {ours});   // what "*" lists
    // Zero rows are required even when one row had been read before the fault: a partial result
    // must not stay in the list. The caption must be the one for no search, not "0 Names listed."
    auto refused = [&](QWidget& w) {
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving name list.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameList.GetandPopulateNameList]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error")) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(count(w), "No names listed.");
        EXPECT_EQ(rows(w), 0);
        boxes->clear();
    };
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        auto w = open();
        search(*w, "LEE");
        pick(*w, lee);
        ASSERT_TRUE(button(*w, "cmdOk")->isEnabled());
        // Armed after the first search and the pick, which need a working read to have a chosen
        // name that can survive the failure.
        failReads("FROM name_info NI", fault);
        // Typed and started from the keyboard, as the treasurer does: the window has no default button.
        drive::retype(get<QLineEdit>(*w, "txtName"), "LEE");
        // The S comes from the "Di&splay" caption, so moving the ampersand in the form changes the
        // key this step needs.
        drive::accessKey(w.get(), u's');
        refused(*w);
        EXPECT_EQ(w->NameID(), lee);
        EXPECT_TRUE(button(*w, "cmdOk")->isEnabled()) << "the buttons keep their states";

        auto all = open(1, "*");
        refused(*all);
        // The fault is held outside the window and outlasts it. Without this reset the second
        // round's opening search would fail before the test reached its own point.
        twtest::RefusingConnection::failsReads() = {};
    }
}

TEST_F(NameList, SearchesTheCommitteesNamesOrTheWholeBookByPrefix)
{
    const long smith = person("ANN", "SMITH", {ours});
    // Noted by both committees, so a plain join to x_comm_name would list it twice under "Show
    // All". The row count of 6 further down catches that.
    const long smithCo = org("Smith & Co", {ours, theirs});
    const long jones = person("BOB", "JONES", {ours});
    // Contains SMITH but does not begin with it, which separates a prefix match from a search
    // anywhere in the name.
    const long blacksmith = person("CAL", "BLACKSMITH", {ours});
    const long elsewhere = person("DEE", "SMITHERS", {theirs});
    const long unnoted = org("SMITH TRUST");
    // This name, FUTURE and GONE would match by text and committee; each is barred by one date
    // column alone. The expiry and the later effective date lie one day apart, which pins the
    // edges of what counts as current. The dates are set by UPDATE because name() already writes
    // Date_effective.
    person("EXPIRES", "SMITH", {ours});
    exec("UPDATE name_info SET date_expire = '2026-06-15' WHERE First_name = 'EXPIRES'");
    person("FUTURE", "SMITH", {ours});
    exec("UPDATE name_info SET Date_effective = '2026-06-16' WHERE First_name = 'FUTURE'");
    person("GONE", "SMITH", {ours});
    exec("UPDATE name_info SET date_deleted = '2026-01-01' WHERE First_name = 'GONE'");

    auto w = open();
    search(*w, "");
    EXPECT_EQ(listed(*w), (std::set<long>{smith, smithCo, jones, blacksmith}));
    EXPECT_EQ(count(*w), "4 Names listed.");
    search(*w, "", true);
    // "Show All" adds two kinds of name: SMITHERS, noted only by the other committee, and SMITH
    // TRUST, noted by none.
    EXPECT_EQ(listed(*w), (std::set<long>{smith, smithCo, jones, blacksmith, elsewhere, unnoted}));
    EXPECT_EQ(rows(*w), 6) << "each name once, however many committees note it";
    // Typed in lower case and still finds the upper-case and mixed-case names. Persons match by
    // last name and organizations by org_name.
    search(*w, "smi", true);
    EXPECT_EQ(listed(*w), (std::set<long>{smith, smithCo, elsewhere, unnoted}));
    search(*w, "SMI");
    EXPECT_EQ(listed(*w), (std::set<long>{smith, smithCo}));
    search(*w, "SMITH", false, "ORGANIZATION");
    EXPECT_EQ(listed(*w), (std::set<long>{smithCo}));
    search(*w, "MITH", true);
    EXPECT_TRUE(listed(*w).empty()) << "only beginnings match";
    // Two captions must stay apart: "0 Names listed." means a search ran and found nothing, "No
    // names listed." means no result is on show. The button pressed next goes back to the second.
    EXPECT_EQ(count(*w), "0 Names listed.");

    button(*w, "cmdRefresh")->click();
    EXPECT_EQ(count(*w), "No names listed.");
    EXPECT_EQ(rows(*w), 0);
    EXPECT_EQ(get<QLineEdit>(*w, "txtName")->text(), "MITH") << "the last search stays in the box";
    EXPECT_EQ(w->NameString(), "MITH");
}

// Each search has a neighbour that would slip in if the text were read as a pattern. With % as a
// wildcard, "100%" would also find 1000 LAKES; with _ as one, "A_" would also find AXB CO and A\B
// CO.
TEST_F(NameList, TypedQuotesAndWildcardsAreSearchedAsTyped)
{
    const long obrien = person("PAT", "O'BRIEN", {ours});
    const long pure = org("100% PURE", {ours});
    const long lakes = org("1000 LAKES", {ours});
    const long underscore = org("A_B CO", {ours});
    const long axb = org("AXB CO", {ours});
    const long slash = org("A\\B CO", {ours});
    auto w = open();
    search(*w, "o'b");
    EXPECT_EQ(listed(*w), (std::set<long>{obrien}));
    search(*w, "100%");
    EXPECT_EQ(listed(*w), (std::set<long>{pure}));
    search(*w, "100");
    EXPECT_EQ(listed(*w), (std::set<long>{pure, lakes}));
    search(*w, "A_");
    EXPECT_EQ(listed(*w), (std::set<long>{underscore}));
    search(*w, "A");
    EXPECT_EQ(listed(*w), (std::set<long>{underscore, axb, slash}));
    // In the C++ literal this is a single backslash, so the text searched is A and one backslash.
    // It has to match itself even where the backslash serves as the escape character of the
    // pattern.
    search(*w, "A\\");
    EXPECT_EQ(listed(*w), (std::set<long>{slash}));
    // The quote must stay part of the text. If it closed the SQL string, the condition would hold
    // for all rows, or the statement would fail and show a box; both are checked.
    search(*w, "' OR 1=1 --");
    EXPECT_TRUE(listed(*w).empty());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(NameList, TheStarTypeListsOnlyNamesWhoseTypeIsNotAValidType)
{
    const long valid = person("ANN", "LEE", {ours});
    // A code with a meaning elsewhere in the books but not as a name type, beside one that is no
    // known type: the star entry must list both.
    const long role = name({{"name_type_code", "TRS"}, {"Last_name", "ROLE"}}, {ours});
    const long unknown = name({{"name_type_code", "ZZZ"}, {"org_name", "ODD"}, {"is_org", 1}}, {ours});
    auto w = open();
    search(*w, "", false, "INVALID NAME TYPE");
    EXPECT_EQ(listed(*w), (std::set<long>{role, unknown}));
    search(*w, "", false, "INDIVIDUAL");
    EXPECT_EQ(listed(*w), (std::set<long>{valid}));

    // Opened on "*" (after the data checks found such names) it lists them at once.
    auto fix = open(1, "*");
    EXPECT_EQ(get<QComboBox>(*fix, "cboType")->currentText(), "INVALID NAME TYPE");
    EXPECT_EQ(listed(*fix), (std::set<long>{role, unknown}));
}

TEST_F(NameList, RowsShowNamesAndAddressesAsTheListWritesThem)
{
    // The spaces around ANN and after ELM ST show that parts are trimmed before they are joined
    // with one blank. With suffix code "*" the suffix text comes from suffix_desc, giving "ANN LEE
    // ESQ". The two zip parts become 12345-6789.
    const long p = name({{"name_type_code", "IND"}, {"First_name", " ANN "}, {"Last_name", "LEE"}, {"suffix_code", "*"},
                         {"suffix_desc", "ESQ"}, {"gender_code", "F"}, {"is_candidate", 1}, {"m_address1", "12 ELM ST "},
                         {"m_address2", "APT 4"}, {"m_city", "ANYTOWN"}, {"m_state", "QV"}, {"m_zip", "12345"},
                         {"m_zip_plus_4", "6789"}},
                        {ours});
    // m_is_us is 0 here, so the stored state QV must not appear, and the last column joins country
    // and third address line into "CANADA K1A 0B1".
    const long o = name({{"name_type_code", "ORG"}, {"is_org", 1}, {"org_name", "ACME"}, {"is_lobbyist", 1}, {"m_is_us", 0},
                         {"m_state", "QV"}, {"m_country", "CANADA"}, {"m_address3", "K1A 0B1"}},
                        {ours});
    auto w = open();
    search(*w, "");
    const QStringList a = row(*w, p);
    // The size is asserted before the cells are indexed, because an unlisted name gives an empty
    // list and a[1] would read past its end.
    ASSERT_EQ(a.size(), 12);
    EXPECT_EQ(a[1], QString::number(p));
    EXPECT_EQ(a[3], "ANN LEE ESQ");
    EXPECT_EQ(a[4], "IND");
    EXPECT_EQ(a[5], "F");
    EXPECT_EQ(a[6], "Y");
    EXPECT_EQ(a[7], "N");
    EXPECT_EQ(a[8], "12 ELM ST APT 4");
    EXPECT_EQ(a[9], "ANYTOWN");
    EXPECT_EQ(a[10], "QV");
    EXPECT_EQ(a[11], "12345-6789");
    const QStringList b = row(*w, o);
    ASSERT_EQ(b.size(), 12);
    EXPECT_EQ(b[3], "ACME");
    EXPECT_EQ(b[7], "Y");
    EXPECT_EQ(b[10], "") << "no state outside the US";
    EXPECT_EQ(b[11], "CANADA K1A 0B1");
    EXPECT_FALSE(list(*w)->selectionModel()->hasSelection()) << "no row is selected after a search";
}

TEST_F(NameList, TheNumberColumnSortsAsNumbers)
{
    // The letters run from L down to A, so the names go in against their alphabetical order.
    // Twelve entries are needed to reach two-digit numbers: sorted as text, "10" would come before
    // "2".
    for (int i = 0; i < 12; ++i)
        person("P", QString("NAME %1").arg(QChar('L' - i)), {ours});
    auto w = open();
    search(*w, "");
    QTreeView* l = list(*w);
    auto column = [&](int c) { return drive::cells(l, c); };
    drive::clickHeader(l, 2);
    EXPECT_EQ(column(2).first(), "1");
    EXPECT_LT(column(2).indexOf("2"), column(2).indexOf("10"));
    // A second click on the same header turns the order round, so 12 leads; sorted as text, 9
    // would.
    drive::clickHeader(l, 2);
    EXPECT_EQ(column(2).first(), "12");
    drive::clickHeader(l, 3);
    QStringList names = column(3);
    QStringList sorted = names;
    sorted.sort();
    // Either direction is accepted, as the point is that the names are in order, not which way the
    // first click sorts them.
    EXPECT_TRUE(names == sorted || names == QStringList(sorted.rbegin(), sorted.rend())) << names.join(",").toStdString();
}

TEST_F(NameList, OkReturnsTheChosenNameAndRefusesAnInvalidType)
{
    const long ann = person("ANN", "LEE", {ours});
    const long odd = name({{"name_type_code", "ZZZ"}, {"Last_name", "ODD"}}, {ours});
    auto w = open();
    search(*w, "");
    pick(*w, odd);
    // An invalid type can be chosen and enables OK; the refusal comes when OK is pressed. That
    // leaves the entry open to Edit, which is how its type gets corrected.
    EXPECT_EQ(w->NameID(), odd);
    EXPECT_TRUE(button(*w, "cmdOk")->isEnabled());
    button(*w, "cmdOk")->click();
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Invalid Name Type Value");
    EXPECT_EQ(boxes->shown[0].text,
              "Name Type invalid, please Edit selected entity and update the Name Type before continuing");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(result.completes, 0);
    button(*w, "cmdCancel")->click();
    EXPECT_EQ(result.cancels, 1);
    EXPECT_EQ(result.completes, 0);

    // The first window has already counted a cancel in the shared result, so the second starts
    // from a fresh one.
    result = {};
    auto again = open();
    search(*again, "");
    pick(*again, ann);
    button(*again, "cmdOk")->click();
    EXPECT_EQ(result.completes, 1);
    EXPECT_EQ(result.nameId, ann);
}

TEST_F(NameList, ArrowKeysAndDoubleClickChooseToo)
{
    const long a = person("ANN", "AARON", {ours});
    const long b = person("BOB", "BAKER", {ours});
    auto w = open();
    search(*w, "");
    QTreeView* l = list(*w);
    pick(*w, a);
    drive::arrowKey(l, Qt::Key_Down);
    // Reads whichever entry the key reached. Down has to land on another row, so AARON must not be
    // the last entry listed.
    const long below = drive::cell(l, l->currentIndex().row(), 0).toLong();
    EXPECT_NE(below, a);
    EXPECT_EQ(w->NameID(), below);
    drive::doubleClickRow(l, rowIndex(*w, b));
    EXPECT_EQ(result.completes, 1);
    // Compared with the window's own choice: the double click must choose the entry and return it
    // in one go, with no press of OK.
    EXPECT_EQ(result.nameId, w->NameID());
}

TEST_F(NameList, ANameAddedFromTheListIsChosenAndReturnedWithItsAgencyID)
{
    person("ANN", "LEE", {ours});
    QString proposed;
    long modeGiven = 0;
    // This handler plays the user in the address window that cmdAdd opens. It captures locals by
    // reference, so they must outlive the click that runs it.
    dialogs->on("frmNameAddress", [&](QDialog& d) {
        auto& f = static_cast<frmNameAddress&>(d);
        proposed = f.NameType();
        modeGiven = long(f.Mode());
        QComboBox* type = f.findChild<QComboBox*>("cboType");
        type->setCurrentIndex(type->findText("ORGANIZATION"));
        f.findChild<QLineEdit*>("txtOrgName")->setText("NEW ORG");
        // The four boxes txtTAVIDNumber_0 to txtTAVIDNumber_3 come back joined by dashes as
        // ABC-123456-C-001, the value expected in Tav_ID() and in the signal.
        const char* parts[] = {"ABC", "123456", "C", "001"};
        for (int i = 0; i < 4; ++i)
            f.findChild<QLineEdit*>(QString("txtTAVIDNumber_%1").arg(i))->setText(parts[i]);
        f.findChild<QPushButton*>("cmdOk")->click();
    });
    auto w = open();
    search(*w, "");
    button(*w, "cmdAdd")->click();
    EXPECT_EQ(proposed, "IND") << "all types propose an individual";
    EXPECT_EQ(modeGiven, 1);
    // The id is read from the book by the organization's name, so the window's NameID() is checked
    // against an independent source.
    const long added = long(scalar("SELECT unique_id FROM name_info WHERE org_name = 'NEW ORG'").toLong());
    ASSERT_GT(added, 0) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(w->NameID(), added);
    EXPECT_EQ(w->Tav_ID(), "ABC-123456-C-001");
    const int at = rowIndex(*w, added);
    ASSERT_GE(at, 0) << "the list is searched again";
    EXPECT_EQ(list(*w)->currentIndex().row(), at);
    EXPECT_TRUE(selected(*w, at));
    // The new entry is already current and selected, and NameID() already holds it, yet OK stays
    // disabled until a click. The pick below is therefore needed.
    EXPECT_FALSE(button(*w, "cmdOk")->isEnabled()) << "the buttons wait for the entry to be chosen";
    pick(*w, added);
    ASSERT_TRUE(button(*w, "cmdOk")->isEnabled());
    button(*w, "cmdOk")->click();
    EXPECT_EQ(result.completes, 1);
    EXPECT_EQ(result.nameId, added);
    EXPECT_EQ(result.tavId, "ABC-123456-C-001");
}

TEST_F(NameList, EditAndViewHandTheChosenNameOn)
{
    const long ann = person("ANN", "LEE", {ours});
    std::vector<std::pair<long, long>> opened;   // mode, Name_ID
    // The handler records mode and id but presses nothing, so the address window ends as cancelled
    // and the list must stay as it was.
    dialogs->on("frmNameAddress", [&](QDialog& d) {
        auto& f = static_cast<frmNameAddress&>(d);
        opened.emplace_back(long(f.Mode()), f.Name_ID());
    });
    // Opening with ORG sets that type in the box, so the search has to go back to "All Types" to
    // find ANN, who is an individual.
    auto w = open(2, "ORG");
    search(*w, "", false, "All Types");
    pick(*w, ann);
    button(*w, "cmdEdit")->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<long, long>{2, ann}));
    EXPECT_EQ(rows(*w), 1) << "a cancelled edit leaves the list alone";

    // In mode 3 the Add button becomes View, and cmdAdd rather than cmdEdit opens the chosen name.
    // The id passed is 0 until an entry is picked.
    auto browse = open(3);
    EXPECT_TRUE(button(*browse, "cmdEdit")->isHidden());
    EXPECT_TRUE(button(*browse, "cmdDelete")->isHidden());
    EXPECT_TRUE(button(*browse, "cmdOk")->isHidden());
    EXPECT_EQ(button(*browse, "cmdAdd")->text(), "&View");
    EXPECT_EQ(button(*browse, "cmdCancel")->text(), "&Close");
    button(*browse, "cmdAdd")->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], (std::pair<long, long>{3, 0})) << "nothing chosen: an empty record, read-only";
    search(*browse, "");
    pick(*browse, ann);
    button(*browse, "cmdAdd")->click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], (std::pair<long, long>{3, ann}));
}

TEST_F(NameList, TheMainWindowsListHasNoOk)
{
    auto w = std::make_unique<frmNameList>();
    // Set before Load(), like the mode. open() has no parameter for it, so the window is built by
    // hand.
    w->setLoadFromMain(true);
    w->setMode(WindowMode::Add);
    w->Load();
    // isHidden() reads the button's own flag. isVisible() would be false for every child here,
    // because the window has not been shown yet.
    EXPECT_TRUE(button(*w, "cmdOk")->isHidden());
    EXPECT_EQ(button(*w, "cmdCancel")->text(), "&Close");
    hook(*w);
    drive::showActive(w.get());
    drive::pressEscape(w.get());
    EXPECT_FALSE(w->isVisible()) << "Esc presses Cancel";
    EXPECT_EQ(result.cancels, 1);
}

TEST_F(NameList, AFixedTypeCannotBeChanged)
{
    auto w = std::make_unique<frmNameList>();
    w->setMode(WindowMode::Add);
    w->setNameType("PTY");
    // With the flag set, the box shows the entry for code PTY and is disabled, so the caller's
    // type cannot be swapped for another.
    w->setNameType_Fixed(true);
    w->Load();
    EXPECT_EQ(get<QComboBox>(*w, "cboType")->currentText(), "PARTY COMMITTEE");
    EXPECT_FALSE(get<QComboBox>(*w, "cboType")->isEnabled());
}

TEST_F(NameList, AForgivenLoanListsItsContributorAndEndorsersOnly)
{
    const long bank = org("FIRST BANK", {ours}, "FIN");
    const long guarantor = person("ANN", "LEE", {ours});
    // A name of the same committee with no part in the loan; it must stay out of the list.
    person("BOB", "RAY", {ours});
    // The contributor is the Name_ID of this receipt, and the endorsers are the receipts_endorsers
    // rows that carry its id. The bank is entered as both.
    const long receipt = insert("receipts", {{"Committee_id", qint64(ours)}, {"Name_ID", qint64(bank)}, {"type_code", "FRLN"}});
    insert("receipts_endorsers", {{"Committee_id", qint64(ours)}, {"Name_ID", qint64(guarantor)}, {"receipt_id", qint64(receipt)}});
    insert("receipts_endorsers", {{"Committee_id", qint64(ours)}, {"Name_ID", qint64(bank)}, {"receipt_id", qint64(receipt)}});
    auto w = std::make_unique<frmNameList>();
    w->setMode(WindowMode::Add);
    w->setNameType("ORG");
    w->setTransUID(receipt);
    w->setTransType("FRLN");
    w->setOrgID(ours);
    hook(*w);
    w->Load();
    w->show();
    EXPECT_EQ(listed(*w), (std::set<long>{bank, guarantor}));
    // One contributor and two endorsers make three rows for two different names, so the set above
    // holds two ids.
    EXPECT_EQ(rows(*w), 3) << "the contributor who also endorses is listed twice";
    // The list was filled by Load() with no search, and the controls that could search again or
    // change names are off. Choosing an entry and pressing OK still works.
    for (const char* c : {"grpSort", "cmdDisplay", "cmdAdd", "cmdEdit", "cmdDelete", "cmdRefresh"})
        EXPECT_FALSE(get<QWidget>(*w, c)->isEnabled()) << c;
    pick(*w, guarantor);
    EXPECT_TRUE(button(*w, "cmdOk")->isEnabled());
    button(*w, "cmdOk")->click();
    EXPECT_EQ(result.nameId, guarantor);
}

TEST_F(NameList, ANameInUseAnywhereCannotBeDeleted)
{
    // Every column of the books that holds a name; banks and officers are also listed by the
    // name's Group_id, so a row holding that keeps the name too.
    struct Use {
        const char* table;
        const char* column;
        bool byGroup;
    };
    const Use uses[] = {
        {"comm_info", "Name_ID", false},          {"comm_account", "name_id", false},
        {"comm_officer", "name_id", false},       {"receipts", "Name_ID", false},
        {"receipts", "lender_id", false},         {"receipts", "reimbursee_id", false},
        {"receipts_endorsers", "Name_ID", false}, {"gns", "Name_ID", false},
        {"expenditures", "Name_ID", false},       {"expenditures", "coord_party_id", false},
        {"expenditure_items", "Name_ID", false},  {"debts", "Name_ID", false},
        {"debts_incurred_items", "Name_ID", false}, {"comm_account", "name_id", true},
        {"comm_officer", "name_id", true},
    };
    for (const Use& u : uses) {
        SCOPED_TRACE(std::string(u.table) + "." + u.column + (u.byGroup ? " by Group_id" : ""));
        boxes->clear();
        const long id = person("ANN", "USED", {ours});
        long held = id;
        if (u.byGroup) {
            // The shift keeps Group_id apart from the name's own id. The row in the books then
            // holds a number that matches through Group_id alone, so a check by unique_id would
            // miss it.
            held = id + 1000;
            exec("UPDATE name_info SET Group_id = ? WHERE unique_id = ?", {qint64(held), qint64(id)});
        }
        // comm_info is the table of committees itself and gets no committee_id. The other rows
        // belong to theirs, although the name is noted by ours, so a use by another committee must
        // also block the delete.
        if (QString(u.table) == "comm_info")
            insert(u.table, {{u.column, qint64(held)}});
        else
            insert(u.table, {{u.column, qint64(held)}, {"committee_id", qint64(theirs)}});
        auto w = open();
        search(*w, "USED");
        pick(*w, id);
        button(*w, "cmdDelete")->click();
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Cannot delete name.  There are transactions associated with it.");
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
        EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE unique_id = ?", {qint64(id)}).toLong(), 1);
        // The note is counted as well as the name, since a refused delete must not have removed
        // the notes first.
        EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name WHERE Name_ID = ?", {qint64(id)}).toLong(), 1);
        // Empties the table for the next round. In the first round that is comm_info, which
        // removes the two committees too; later rounds work with their ids alone.
        exec(QString("DELETE FROM %1").arg(u.table));
        exec("DELETE FROM x_comm_name");
        exec("DELETE FROM name_info");
    }
}

TEST_F(NameList, DeletingANameTakesEveryCommitteesNotesAndForgetsTheChoice)
{
    // Noted by two committees, so the delete has to remove both notes and not just the one of the
    // committee whose list is open.
    const long gone = person("ANN", "LEE", {ours, theirs});
    const long stays = person("BOB", "LEE", {ours});
    auto w = open();
    search(*w, "LEE");
    pick(*w, gone);
    button(*w, "cmdDelete")->click();
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE unique_id = ?", {qint64(gone)}).toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name WHERE Name_ID = ?", {qint64(gone)}).toLong(), 0);
    EXPECT_EQ(listed(*w), (std::set<long>{stays}));
    // The choice goes back to 0 and the buttons go off, so OK cannot return the id of a deleted
    // name.
    EXPECT_EQ(w->NameID(), 0);
    EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
    EXPECT_FALSE(button(*w, "cmdDelete")->isEnabled());
    button(*w, "cmdCancel")->click();
    EXPECT_EQ(result.cancels, 1);
}

TEST_F(NameList, AFailedDeleteKeepsTheCommitteesNotesToo)
{
    const long id = person("ANN", "LEE", {ours, theirs});
    // SQLite runs this trigger before a row leaves name_info and aborts that statement. The notes
    // in x_comm_name have no such trigger, so they survive only if both deletes share a
    // transaction that is rolled back.
    exec("CREATE TRIGGER keep_names BEFORE DELETE ON name_info BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // An empty optional means that no box appeared, which a plain bool starting at false could not
    // tell from a box shown after the rollback.
    std::optional<bool> lockedWhileBoxShown;
    boxes->onShow = [&](const tw::ui::BoxRecord&) { lockedWhileBoxShown = modGlobal::gDBConnection1->InTransaction(); };
    auto w = open();
    search(*w, "LEE");
    pick(*w, id);
    button(*w, "cmdDelete")->click();
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameList.DeleteNames]"));
    EXPECT_EQ(lockedWhileBoxShown, std::optional<bool>(false)) << "the delete is undone before the box waits";
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 1);
    // Both notes are back, one for ours and one for theirs.
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name").toLong(), 2);
    EXPECT_EQ(w->NameID(), id);
}


TEST_F(NameList, ANameWhoseTypeIsCorrectedThroughEditCanBeChosen)
{
    const long odd = name({{"name_type_code", "ZZZ"}, {"First_name", "ANN"}, {"Last_name", "ODD"}}, {ours});
    // Corrects the type and presses OK in the address window, which stores IND under the same id.
    dialogs->on("frmNameAddress", [](QDialog& d) {
        QComboBox* type = d.findChild<QComboBox*>("cboType");
        type->setCurrentIndex(type->findText("INDIVIDUAL"));
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    auto w = open();
    search(*w, "ODD");
    pick(*w, odd);
    button(*w, "cmdOk")->click();
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Invalid Name Type Value");
    button(*w, "cmdEdit")->click();
    EXPECT_EQ(scalar("SELECT name_type_code FROM name_info WHERE unique_id = ?", {qint64(odd)}).text(), "IND");
    // The entry is picked again after the edit, so the OK that follows acts on a fresh choice
    // carrying the new type.
    pick(*w, odd);
    button(*w, "cmdOk")->click();
    // The record was not cleared, so a count of one is still the first refusal: the second OK
    // showed no box.
    EXPECT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(result.completes, 1);
    EXPECT_EQ(result.nameId, odd);
}

TEST_F(NameList, ANameAddedAndThenCancelledStaysInTheBookButIsNotReturned)
{
    // No type is chosen, as the list proposes an individual and the first and last name are then
    // enough to save.
    dialogs->on("frmNameAddress", [](QDialog& d) {
        d.findChild<QLineEdit*>("txtFirstName")->setText("NEW");
        d.findChild<QLineEdit*>("txtLastName")->setText("PERSON");
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    auto w = open();
    button(*w, "cmdAdd")->click();
    const long added = long(scalar("SELECT unique_id FROM name_info WHERE Last_name = 'PERSON'").toLong());
    ASSERT_GT(added, 0) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(w->NameID(), added);
    // Closing the window counts as a cancel. The address window has already saved the name, so
    // cancelling the list does not take it back.
    w->close();
    EXPECT_EQ(result.cancels, 1);
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE unique_id = ?", {qint64(added)}).toLong(), 1);
}

TEST_F(NameList, TheWindowKeepsItsDesignSizeAndGrowsTheList)
{
    auto w = open();
    // Asks for less than the design size, and the window must stop at 530 by 357 or more.
    w->resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(w->width(), 530);
    EXPECT_GE(w->height(), 357);
    // Measured after the events have run, so that the sizes are those of the settled layout.
    const QSize before = list(*w)->size();
    const QSize frame = get<QGroupBox>(*w, "grpSort")->size();
    const QSize add = button(*w, "cmdAdd")->size();
    w->resize(w->width() + 200, w->height() + 150);
    QCoreApplication::processEvents();
    // The list takes the whole 200 by 150 added to the window, while the search frame keeps its
    // height and the button its size.
    EXPECT_EQ(list(*w)->width(), before.width() + 200);
    EXPECT_EQ(list(*w)->height(), before.height() + 150);
    EXPECT_EQ(get<QGroupBox>(*w, "grpSort")->height(), frame.height());
    EXPECT_EQ(button(*w, "cmdAdd")->size(), add);
}


// A type box the books refuse to read says so in its box, never a name list that opened as usual
// without one: nothing is listed.
TEST_F(NameList, ATypeBoxTheBooksRefuseSaysSo)
{
    person("ANN", "LEE", {ours});
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // Armed before open(), because the types are read during Load(). It matches the lower-case
        // "from" of the types' statement and leaves other reads alone.
        failReads("from lk_name_type", fault);
        // The record carries over from the previous round, and the check below wants exactly one
        // box per round.
        boxes->clear();
        auto w = open(1, "*");
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameList.GetandPopulateLookupData]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        // Holds for the fault after the first row too: a type already read must not remain as the
        // one entry of a partly filled box.
        EXPECT_EQ(get<QComboBox>(*w, "cboType")->count(), 0);
        EXPECT_EQ(rows(*w), 0);
        twtest::RefusingConnection::failsReads() = {};
    }
}

}
