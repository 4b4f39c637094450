// The name/address window as a person uses it: opened by the protocol, typed into, laid out by
// type, address and level, checked, saved, and closed with its result.
#include "DateText.h"
#include "FullDisk.h"
#include "NameBookWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmNameAddress.h"
#include "DbConnection.h"
#include "modGlobal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <optional>


namespace {

using twtest::describeBoxes;

// What the window under test reported: the handlers connected in open() count FormComplete and
// FormCancel and keep the id and agency ID of the latest completion. nameId starts at -1, which no
// stored row is expected to have. The counts add up over all windows a test opens, so a test that
// wants the outcome of one window alone sets result = {} before opening it.
struct Result {
    int completes = 0;
    int cancels = 0;
    long nameId = -1;
    QString tavId;
};

// Drives a real frmNameAddress by the object names of its controls and then looks at three things:
// the message boxes recorded in boxes, the signals gathered in result, and the rows in name_info
// and x_comm_name. A name is one name_info row; its tie to a committee is an x_comm_name row
// carrying both ids, so most save tests check the two tables together.
class NameAddress : public twtest::TwFixture {
protected:
    // The base set-up has to come first, because insert() below writes into the books it prepares.
    // The committee stored here is the organisation that open() hands to a window unless a test
    // names another.
    void SetUp() override
    {
        TwFixture::SetUp();
        NameBookWindows::Register();
        committee = insert("comm_info", {{"comm_type_code", "PAC"}, {"Comm_name", "FRIENDS OF THE PARK"},
                                         {"Date_effective", "2020-01-01"}});
    }

    // Opens the window as a caller does and shows it (not modal, so the test can work in it).
    std::unique_ptr<frmNameAddress> open(long mode, long nameId, const QString& nameType, long orgId = -1,
                                         const QString& orgType = "PAC")
    {
        // The order matters: mode, name, type and organisation are set before Load(), which reads
        // them to fill and lay out the window, and the signals are connected before anything could
        // raise them. Showing comes last, so a test finds the window loaded.
        auto w = std::make_unique<frmNameAddress>();
        w->setMode(WindowMode(mode));
        w->setShowAdd(false);
        // A stored name is opened by its id alone, and the nameType argument is then dropped. Thus
        // open(2, id, "ORG") does not tell the window ORG, and the type it shows comes from the
        // record. With an id of 0 the type is passed on, whatever the mode.
        if (nameId > 0)
            w->setName_ID(nameId);
        else
            w->setNameType(nameType);
        // A negative orgId stands for the fixture's committee. Zero is passed through unchanged,
        // which is how a test opens the window without a current committee.
        w->setOrgID(orgId < 0 ? committee : orgId);
        w->setOrgType(orgType);
        // The handlers write into the fixture through this, so a window must not outlive the test
        // body. The unique_ptr that open() returns sees to that, since it is held in a local
        // variable.
        QObject::connect(w.get(), &frmNameAddress::FormComplete, [this](long id, const QString& tav) {
            ++result.completes;
            result.nameId = id;
            result.tavId = tav;
        });
        QObject::connect(w.get(), &DataWindow::FormCancel, [this] { ++result.cancels; });
        w->Load();
        w->show();
        // Typing goes to QApplication::focusWidget(), which gives a control only while a window of
        // the application is active. Activating the window and letting the pending events run
        // makes the focus settled before the test sends its first key.
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        return w;
    }

    template <class T>
    static T* get(QWidget& w, const char* name)
    {
        return drive::child<T>(&w, QString::fromLatin1(name));
    }
    static QLineEdit* box(QWidget& w, const char* name) { return get<QLineEdit>(w, name); }
    static QComboBox* combo(QWidget& w, const char* name) { return get<QComboBox>(w, name); }
    static QCheckBox* check(QWidget& w, const char* name) { return get<QCheckBox>(w, name); }
    static QLabel* label(QWidget& w, const char* name) { return get<QLabel>(w, name); }
    static QPushButton* button(QWidget& w, const char* name) { return get<QPushButton>(w, name); }
    static QTabWidget* tabs(QWidget& w) { return get<QTabWidget>(w, "SSTabNameInfo"); }
    // Asks isHidden() and not isVisible(), because a box on a tab that is not in front is
    // invisible without having been hidden by the layout. The reverse also holds: a box inside a
    // hidden frame still counts as shown here, so tests on a frame must ask for the frame itself,
    // such as grpProfession.
    static bool shown(QWidget* c) { return !c->isHidden(); }
    // The required mark is a dynamic property of the control. One that was never set reads as an
    // invalid variant and so as false, which means a control without the property counts as
    // unmarked.
    static bool marked(QWidget* c) { return c->property("twRequired").toBool(); }

    // Typing as the keyboard does, into the box that has the focus.
    static void type(QWidget* target, const QString& text)
    {
        // The control with the focus wins over target, because the window may move the focus on by
        // itself while keys arrive. Passing nullptr is therefore right only when some control
        // already has the focus, as in the phone test.
        drive::type(QApplication::focusWidget() ? QApplication::focusWidget() : target, text);
    }
    // Enters a box (focus in), types, and leaves it for another control (focus out).
    static void enter(QWidget* b) { drive::leaveTo(b); }
    // Unlike setText(), which tests use when only the content counts, this goes through focus and
    // key events. That matters wherever the window filters keys, turns them to upper case, or
    // rewrites a box when it is left. The box typed into keeps the focus, so a test that needs the
    // effect of leaving it must enter another control.
    static void typeInto(QLineEdit* b, const QString& text)
    {
        enter(b);
        type(b, text);
    }
    // Leaves the focused box for the type list.
    static void leave(QWidget& w) { enter(w.findChild<QComboBox*>("cboType")); }

    static void choose(QComboBox* c, const QString& text) { drive::choose(c, text); }

    // Stores a name as a finished record, dated 2020 and heading its own group. The group number
    // equals the row's own key, which is known only after the insert, hence the second statement.
    // Columns given by the caller are appended to the two dates, so they must not name those dates
    // again.
    long storedName(const std::vector<std::pair<QString, tw::Value>>& cols)
    {
        std::vector<std::pair<QString, tw::Value>> all{{"Date_effective", "2020-01-01"}, {"date_last_modified", "2020-01-01"}};
        all.insert(all.end(), cols.begin(), cols.end());
        const long id = insert("name_info", all);
        exec("UPDATE name_info SET Group_id = unique_id WHERE unique_id = ?", {tw::Value(qint64(id))});
        return id;
    }

    // Key of the comm_info row from SetUp(), used to check which committee an x_comm_name row
    // belongs to.
    long committee = 0;
    Result result;
};

TEST_F(NameAddress, OpensAndCloses)
{
    auto w = open(1, 0, "IND");
    EXPECT_EQ(w->objectName(), "frmNameAddress");
    EXPECT_EQ(w->windowTitle(), "Name/Address Screen");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(combo(*w, "cboType")->currentText(), "INDIVIDUAL");
    button(*w, "cmdCancel")->click();
    EXPECT_EQ(result.cancels, 1);
    EXPECT_EQ(result.completes, 0);
}


// The clock of these tests stands at 2026-06-15, so the three cases are a past deletion, a past
// expiry and an expiry half a year ahead. The last one shows that the window goes by the presence
// of an expiry date and does not compare it with today.
TEST_F(NameAddress, WithdrawnOrExpiredNamesOpenViewOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"date_deleted", "2026-01-01"}, {"date_expire", "2025-12-31"}, {"date_expire", "2026-12-31"}};
    for (const auto& [column, value] : cases) {
        SCOPED_TRACE(std::string(column) + " " + value);
        result = {};
        const long id = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"}, {column, value}});
        auto w = open(2, id, "");
        // Edit mode (2) was asked for, and the window itself turned it into view only (3) after
        // reading the record.
        EXPECT_EQ(long(w->Mode()), 3);
        EXPECT_EQ(box(*w, "txtLastName")->text(), "LEE");
        // Kept as a lambda because it runs twice, after loading and again after Activate(). Being
        // activated must not bring back controls or buttons that view only took away.
        auto checkViewOnly = [&] {
            for (const char* f : {"txtFirstName", "txtLastName", "cboType", "cboGender", "optProfession_0",
                                  "txtMailingStreet1", "chkMailingNotInUS", "txtEmail1", "txtPhoneArea_0", "txtNotes",
                                  "txtPreRecAmount"})
                EXPECT_FALSE(get<QWidget>(*w, f)->isEnabled()) << f;
            QStringList buttons;
            // The names of the buttons not hidden are compared as a whole list, so a button added
            // to the window later fails here until it too is hidden in view only. Buttons on tabs
            // behind the front one are included, as isHidden() does not depend on the tab.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (!b->isHidden())
                    buttons << b->objectName();
            EXPECT_EQ(buttons, QStringList{"cmdCancel"});
            EXPECT_EQ(button(*w, "cmdCancel")->text(), "&Close");
            EXPECT_TRUE(button(*w, "cmdCancel")->isEnabled());
        };
        checkViewOnly();
        // The tab control has to stay enabled: disabling it would disable its pages with it, and
        // the reader could no longer turn to the other tabs. The boxes are therefore disabled
        // below it.
        QTabWidget* t = tabs(*w);
        EXPECT_TRUE(t->isEnabled());
        t->setCurrentIndex(1);
        EXPECT_EQ(t->currentIndex(), 1);
        EXPECT_FALSE(box(*w, "txtMailingCity")->isEnabled());
        w->Activate();   // as after another window closed over it
        checkViewOnly();
        button(*w, "cmdCancel")->click();
        EXPECT_EQ(result.cancels, 1);
        EXPECT_EQ(result.completes, 0);
    }
}

// No name is stored in this test, so id 9999 leads nowhere. View only hides OK, while edit mode is
// checked for a disabled OK. The empty name_info at the end shows that the window did not fall
// back to storing a new name.
TEST_F(NameAddress, AWindowThatCannotReadItsNameSavesNothing)
{
    auto viewOnly = open(3, 9999, "");
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving name data.")) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("frmNameAddress.GetNameData"));
    EXPECT_TRUE(button(*viewOnly, "cmdOk")->isHidden());
    EXPECT_EQ(button(*viewOnly, "cmdCancel")->text(), "&Close");
    EXPECT_FALSE(box(*viewOnly, "txtLastName")->isEnabled());

    boxes->clear();
    auto edit = open(2, 9999, "");
    EXPECT_FALSE(button(*edit, "cmdOk")->isEnabled());
    // click() on a disabled button does nothing in Qt, so this stands for a person trying OK
    // anyway.
    button(*edit, "cmdOk")->click();
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 0);
}

TEST_F(NameAddress, ListsThatCannotBeReadAreSaidSoAndNothingCanBeSaved)
{
    // The look-up connection gone.
    const tw::db::DbConnectionPtr second = modGlobal::gDBConnection2;
    // The local copy keeps the connection alive while the global one is empty. It is put back
    // straight after open(), so just the loading of the window runs without it and the rest of the
    // test and its tear-down find the connection in place.
    modGlobal::gDBConnection2.reset();
    auto w = open(1, 0, "IND");
    modGlobal::gDBConnection2 = second;
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameAddress.GetandPopulateLookupData]"));
    EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
}

// Goes from person to organisation and back. Running the same personForm check at both ends shows
// that the way back undoes the whole change and does not merely show the name boxes again.
TEST_F(NameAddress, TypeDecidesPersonOrOrganisationForm)
{
    auto w = open(1, 0, "IND");
    // One label serves two boxes: it reads Title before txtTitle and Org Name before txtOrgName.
    // Its buddy, the box a label's access key leads to, must change along with the text, or it
    // would still point at the hidden box.
    QLabel* title = label(*w, "lblName_0");
    auto personForm = [&] {
        EXPECT_EQ(title->text(), "Title");
        EXPECT_FALSE(marked(title));
        EXPECT_FALSE(shown(box(*w, "txtOrgName")));
        for (const char* f : {"txtTitle", "txtFirstName", "txtMiddleName", "txtLastName", "cboSuffix", "txtNickName",
                              "cboGender", "txtDOB", "txtVoterRegNumber", "grpProfession", "grpSpecificField", "lblName_1",
                              "lblName_10"})
            EXPECT_TRUE(shown(get<QWidget>(*w, f))) << f;
        EXPECT_TRUE(marked(box(*w, "txtFirstName")));
        EXPECT_TRUE(marked(box(*w, "txtLastName")));
        // Tab 5 holds the organisation's details. It is hidden as a tab and not removed, so the
        // indexes of the tabs after it, such as 6 for the notes and amounts, are the same for both
        // forms.
        EXPECT_FALSE(tabs(*w)->isTabVisible(5));
        EXPECT_EQ(title->buddy(), box(*w, "txtTitle"));
    };
    personForm();

    choose(combo(*w, "cboType"), "ORGANIZATION");
    EXPECT_EQ(w->NameType(), "ORG");
    EXPECT_EQ(title->text(), "Org Name");
    EXPECT_TRUE(marked(title));
    EXPECT_TRUE(shown(box(*w, "txtOrgName")));
    EXPECT_TRUE(marked(box(*w, "txtOrgName")));
    EXPECT_EQ(title->buddy(), box(*w, "txtOrgName"));
    for (const char* f : {"txtTitle", "txtFirstName", "txtMiddleName", "txtLastName", "cboSuffix", "txtNickName",
                          "cboGender", "txtDOB", "txtVoterRegNumber", "grpProfession", "grpSpecificField", "lblName_1",
                          "lblName_3", "lblName_10"})
        EXPECT_FALSE(shown(get<QWidget>(*w, f))) << f;
    EXPECT_TRUE(marked(box(*w, "txtFirstName"))) << "a hidden box keeps its mark";
    EXPECT_TRUE(tabs(*w)->isTabVisible(5));
    EXPECT_EQ(tabs(*w)->tabText(5), "Org &Info");

    choose(combo(*w, "cboType"), "INDIVIDUAL");
    personForm();
}

TEST_F(NameAddress, ForeignAddressSwitchesItsFrameAndOnlyTheMailingOneThePhones)
{
    auto w = open(1, 0, "IND");
    // One check for both faces of the frame: controls for a home address must be shown exactly
    // when us is true, those for a foreign one exactly when it is false. Abroad, txtMailingStreet3
    // takes the place of the state list and holds the postal code, which is why lblAddress_8
    // changes its text.
    auto mailingInUS = [&](bool us) {
        EXPECT_EQ(shown(combo(*w, "cboMailingState")), us);
        EXPECT_EQ(shown(box(*w, "txtMailingStreet3")), !us);
        EXPECT_EQ(label(*w, "lblAddress_8")->text(), us ? "State" : "Postal Code");
        for (const char* f : {"txtMailingZip", "txtMailingZipPlus4", "lblDashSymbol_7", "lblAddress_9", "lblAddress_12"})
            EXPECT_EQ(shown(get<QWidget>(*w, f)), us) << f;
        EXPECT_EQ(shown(combo(*w, "cboMailingCounty")), us);
        EXPECT_EQ(shown(box(*w, "txtMailingCountry")), !us);
        EXPECT_TRUE(shown(label(*w, "lblAddress_4")));
        EXPECT_EQ(label(*w, "lblAddress_4")->text(), us ? "County" : "Country");
    };
    // Each of the three phones has four part boxes at home and a single box abroad. The label
    // checked for phone i is number i * 2 + 1, so phones 0, 1 and 2 use lblPhone_1, lblPhone_3 and
    // lblPhone_5.
    auto phonesInUS = [&](bool us) {
        for (int i = 0; i < 3; ++i) {
            for (const QString f : {"txtPhoneArea_%1", "txtPhoneFirst3_%1", "txtPhoneLast4_%1", "txtExtension_%1"})
                EXPECT_EQ(shown(get<QWidget>(*w, f.arg(i).toLatin1().constData())), us) << f.arg(i).toStdString();
            EXPECT_EQ(shown(get<QWidget>(*w, QString("txtPhoneInternational_%1").arg(i).toLatin1().constData())), !us);
            EXPECT_EQ(shown(get<QWidget>(*w, QString("lblPhone_%1").arg(i * 2 + 1).toLatin1().constData())), us);
        }
    };
    // QV is the home state of these books, preselected for a new name. The county list depends on
    // it, as the end of this test shows.
    EXPECT_EQ(combo(*w, "cboMailingState")->currentText(), "QV");
    mailingInUS(true);
    phonesInUS(true);

    tabs(*w)->setCurrentIndex(1);
    check(*w, "chkMailingNotInUS")->click();
    mailingInUS(false);
    phonesInUS(false);
    check(*w, "chkMailingNotInUS")->click();
    mailingInUS(true);
    phonesInUS(true);

    // The physical address has its own switch and frame. The two lambdas are called again
    // afterwards to show that neither the mailing frame nor the phones followed it.
    tabs(*w)->setCurrentIndex(2);
    check(*w, "chkPhysicalNotInUS")->click();
    EXPECT_FALSE(shown(combo(*w, "cboPhysicalState")));
    EXPECT_TRUE(shown(box(*w, "txtPhysicalStreet3")));
    EXPECT_EQ(label(*w, "lblAddress_10")->text(), "Postal Code");
    EXPECT_TRUE(shown(box(*w, "txtPhysicalCountry")));
    mailingInUS(true);
    phonesInUS(true);

    // Outside the home state there is no county.
    tabs(*w)->setCurrentIndex(1);
    // BIRCH is chosen so that there is something to lose. Leaving QV hides the list and also
    // clears the choice, and coming back shows the list with nothing selected. A county kept
    // silently behind a hidden list could otherwise be stored for an address in another state.
    QComboBox* county = combo(*w, "cboMailingCounty");
    choose(county, "BIRCH");
    choose(combo(*w, "cboMailingState"), "CA");
    EXPECT_FALSE(shown(county));
    EXPECT_FALSE(shown(label(*w, "lblAddress_4")));
    EXPECT_EQ(county->currentIndex(), -1);
    choose(combo(*w, "cboMailingState"), "QV");
    EXPECT_TRUE(shown(county));
    EXPECT_TRUE(shown(label(*w, "lblAddress_4")));
    EXPECT_EQ(county->currentIndex(), -1);
}

TEST_F(NameAddress, SameAddressStopsOfferingThePhysicalTab)
{
    auto w = open(1, 0, "IND");
    // The mailing city is filled first so that copying it to the physical address would be
    // noticed. The tick merely hides tab 2.
    box(*w, "txtMailingCity")->setText("ANYTOWN");
    EXPECT_TRUE(tabs(*w)->isTabVisible(2));
    tabs(*w)->setCurrentIndex(1);
    check(*w, "chkSameAddress")->click();
    EXPECT_FALSE(tabs(*w)->isTabVisible(2));
    EXPECT_EQ(box(*w, "txtPhysicalCity")->text(), "") << "nothing is copied";
    check(*w, "chkSameAddress")->click();
    EXPECT_TRUE(tabs(*w)->isTabVisible(2));
}

// Without a type the window shows the organisation form, so the missing name is reported as an org
// name and not as a first or last name. Two boxes follow one press of OK: the first lists the
// problems, each on its own line, and the second says that nothing was saved.
TEST_F(NameAddress, OneValidationBoxListsEveryProblem)
{
    auto w = open(1, 0, "");
    EXPECT_EQ(combo(*w, "cboType")->currentIndex(), -1);
    EXPECT_TRUE(shown(box(*w, "txtOrgName")));
    button(*w, "cmdOk")->click();
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Name Information Validation");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].text, "The name information screen contains invalid data.\r\n"
                                    "\r\nA valid name type must be selected."
                                    "\r\nA valid org name must be entered.");
    EXPECT_EQ(boxes->shown[1].title, "Name/Address Save Function");
    EXPECT_EQ(boxes->shown[1].text, "Unable to complete save.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 0);
}

TEST_F(NameAddress, ProfessionAndEmployerRefuseSixDigitsInARow)
{
    // One attempt to save. employerChosen presses the option that brings up the employer box; a
    // null refusal means the save must go through without a box.
    struct Case {
        const char* profession;
        bool employerChosen;
        const char* employer;
        const char* refusal;   // nullptr: saved
    };
    // The rule looks at the longest run and not at the number of digits: 123456 is refused, 12345
    // passes, and 123-456 passes because the hyphen breaks six digits into two runs of three.
    const Case cases[] = {
        {"ENGINEER 123456", false, "", "Profession/Job TItle: Contains more than 5 consecutive numbers."},
        {"ENGINEER 12345", false, "", nullptr},
        {"123-456", false, "", nullptr},
        {"CLERK", false, "ACME 1234567", nullptr},   // the employer box is hidden: not examined
        {"CLERK", true, "ACME 1234567", "Employer's Name: Contains more than 5 consecutive numbers."},
        {"CLERK", true, "ACME 12345", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profession) + " / " + c.employer);
        boxes->clear();
        result = {};
        auto w = open(1, 0, "IND");
        box(*w, "txtFirstName")->setText("ANN");
        box(*w, "txtLastName")->setText("LEE");
        box(*w, "txtProfession")->setText(c.profession);
        // This option swaps the specific field list for the employer box. Without the click the
        // text set on the next line lies in a hidden box.
        if (c.employerChosen)
            get<QRadioButton>(*w, "optSpecificField_1")->click();
        box(*w, "txtEmployersName")->setText(c.employer);
        button(*w, "cmdOk")->click();
        if (c.refusal) {
            ASSERT_FALSE(boxes->shown.empty());
            // The blank line stands only between the opening sentence and the first problem. A
            // text ending in a blank line and this refusal therefore has the refusal as its single
            // problem.
            EXPECT_TRUE(boxes->shown[0].text.endsWith(QString("\r\n\r\n") + c.refusal)) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(result.completes, 0);
            EXPECT_EQ(box(*w, "txtProfession")->text(), c.profession) << "the box is not changed";
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(result.completes, 1);
        }
    }
}

// What the layout hides is not examined, whether the box itself is hidden or a frame around it (the
// profession and employer frames of an individual go when the type becomes an organisation's); a box
// on a tab that is not in front is examined all the same.
TEST_F(NameAddress, DigitsInABoxTheLayoutHidesDoNotStopTheSave)
{
    // Here the boxes are typed while the individual's form shows them, and the layout changes
    // afterwards. A null type leaves the person form as it is, and tabInFront is the tab open when
    // OK is pressed.
    struct Case {
        const char* what;
        bool employerChosen;
        const char* type;      // chosen after the boxes were typed
        int tabInFront;
        const char* refusal;   // nullptr: saved
    };
    const Case cases[] = {
        {"an individual turned organisation", false, "ORGANIZATION", 0, nullptr},
        {"the same with the employer chosen", true, "ORGANIZATION", 0, nullptr},
        {"an individual, the address tab in front", false, nullptr, 1,
         "Profession/Job TItle: Contains more than 5 consecutive numbers."},
        {"an individual with the employer chosen, the notes in front", true, nullptr, 6,
         "Profession/Job TItle: Contains more than 5 consecutive numbers.\r\n"
         "Employer's Name: Contains more than 5 consecutive numbers."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->clear();
        result = {};
        auto w = open(1, 0, "IND");
        box(*w, "txtFirstName")->setText("ANN");
        box(*w, "txtLastName")->setText("LEE");
        typeInto(box(*w, "txtProfession"), "ENGINEER 123456");
        if (c.employerChosen) {
            get<QRadioButton>(*w, "optSpecificField_1")->click();
            typeInto(box(*w, "txtEmployersName"), "ACME 1234567");
        }
        // Leaves the last box before the type changes, so its text is final while the box is still
        // on the screen. What is tested is then the hiding alone and not an unfinished entry.
        leave(*w);
        if (c.type) {
            choose(combo(*w, "cboType"), c.type);
            typeInto(box(*w, "txtOrgName"), "ACME WIDGETS");
            leave(*w);
        }
        // With tab 1 or 6 in front the profession box is invisible though not hidden. A check by
        // isVisible() would skip it and let six digits through, which the last two cases would
        // catch.
        tabs(*w)->setCurrentIndex(c.tabInFront);
        drive::click(button(*w, "cmdOk"));
        if (c.refusal) {
            ASSERT_FALSE(boxes->shown.empty());
            EXPECT_TRUE(boxes->shown[0].text.endsWith(QString("\r\n\r\n") + c.refusal)) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(result.completes, 0);
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
            EXPECT_EQ(result.completes, 1);
            // The digits left in the hidden person boxes did not stop the save, and the record is
            // the organisation that was on the screen.
            EXPECT_EQ(scalar("SELECT org_name FROM name_info WHERE unique_id = ?", {tw::Value(qint64(result.nameId))}).text(),
                      "ACME WIDGETS");
        }
    }
}

TEST_F(NameAddress, ANewIndividualIsStoredWithItsOwnGroupAndTheCommitteesRow)
{
    auto w = open(1, 0, "IND");
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << "OK saves quietly";
    EXPECT_FALSE(w->isVisible());
    // Appending '' makes the database give a date as the text it stores, so the checks below
    // compare the exact written form, time of day included. A null date stays null.
    auto rs = query("SELECT unique_id, Group_id, name_type_code, is_org, First_name, Last_name, org_name, m_is_us, "
                    "m_country, m_state, m_address3, phone_reported, is_profession, is_specific_field, "
                    "Date_entered || '' AS entered, Date_effective || '' AS effective, date_last_modified || '' AS modified, "
                    "date_expire, date_deleted FROM name_info");
    ASSERT_EQ(rs->recordCount(), 1);
    const long id = long(rs->field("unique_id").toLong());
    EXPECT_EQ(result.nameId, id);
    EXPECT_EQ(w->Name_ID(), id);
    // A new name heads its own group. The value is the row's own key, so the save can set it only
    // once the key is known.
    EXPECT_EQ(rs->field("Group_id").toLong(), id);
    EXPECT_EQ(rs->text("name_type_code"), "IND");
    EXPECT_FALSE(rs->field("is_org").toBool());
    EXPECT_EQ(rs->text("First_name"), "ANN");
    EXPECT_TRUE(rs->field("org_name").isNull());
    EXPECT_TRUE(rs->field("m_is_us").toBool());
    EXPECT_EQ(rs->text("m_country"), "United States");
    EXPECT_EQ(rs->text("m_state"), "QV");
    EXPECT_TRUE(rs->field("m_address3").isNull());
    EXPECT_EQ(rs->text("phone_reported"), "W");
    // Both flags are true because the first option of each pair is preselected for an individual.
    // The stored 0 in AStoredNameIsShownAndResetShowsItAgain selects the second option.
    EXPECT_TRUE(rs->field("is_profession").toBool());
    EXPECT_TRUE(rs->field("is_specific_field").toBool());
    EXPECT_EQ(rs->text("entered"), "2026-06-15 10:30:00");
    EXPECT_EQ(rs->text("effective"), "2026-06-15 10:30:00");
    EXPECT_EQ(rs->text("modified"), "2026-06-15 10:30:00");
    EXPECT_TRUE(rs->field("date_expire").isNull());
    EXPECT_TRUE(rs->field("date_deleted").isNull());
    // The tie to the committee is written by the same press of OK and carries the same moment as
    // the name.
    auto x = query("SELECT Committee_id, Name_ID, Date_entered || '' AS entered FROM x_comm_name");
    ASSERT_EQ(x->recordCount(), 1);
    EXPECT_EQ(x->field("Committee_id").toLong(), committee);
    EXPECT_EQ(x->field("Name_ID").toLong(), id);
    EXPECT_EQ(x->text("entered"), "2026-06-15 10:30:00");

    // A later save changes the name and its modification time only.
    setToday(tw::datetext::make(QDate(2026, 6, 20), QTime(9, 0, 0)));
    // Forgets the first completion, so that the count of 1 below belongs to the second window. The
    // clock has moved by five days, which makes a date written anew differ from one that was kept.
    result = {};
    auto again = open(2, id, "");
    box(*again, "txtMiddleName")->setText("Q");
    button(*again, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(result.nameId, id);
    rs = query("SELECT unique_id, Group_id, Middle_name, Date_entered || '' AS entered, Date_effective || '' AS effective, "
               "date_last_modified || '' AS modified FROM name_info");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("Group_id").toLong(), id);
    EXPECT_EQ(rs->text("Middle_name"), "Q");
    EXPECT_EQ(rs->text("entered"), "2026-06-15 10:30:00");
    EXPECT_EQ(rs->text("effective"), "2026-06-15 10:30:00");
    EXPECT_EQ(rs->text("modified"), "2026-06-20 09:00:00");
    // The committee row is updated in place: still one row, its entry date kept and its
    // modification time moved on like that of the name.
    x = query("SELECT Date_entered || '' AS entered, date_last_modified || '' AS modified FROM x_comm_name");
    ASSERT_EQ(x->recordCount(), 1);
    EXPECT_EQ(x->text("entered"), "2026-06-15 10:30:00");
    EXPECT_EQ(x->text("modified"), "2026-06-20 09:00:00");
}

TEST_F(NameAddress, AFailedSaveStoresNeitherRowAndTheRetryStoresEachOnce)
{
    // The trigger refuses just the committee row, so the failure comes when part of the save may
    // already be written. That name_info is empty afterwards shows that both rows belong to one
    // transaction.
    exec("CREATE TRIGGER refuse_comm BEFORE INSERT ON x_comm_name BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto w = open(1, 0, "IND");
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving Name data."));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameAddress.SaveNameData]"));
    EXPECT_EQ(boxes->shown[1].text, "Unable to complete save.");
    EXPECT_EQ(result.completes, 0);
    EXPECT_TRUE(w->isVisible());
    // The id is back at 0, because the key handed out for the new name went away with its row. Had
    // the window kept it, the retry would try to update a row that does not exist.
    EXPECT_EQ(w->Name_ID(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name").toLong(), 0);
    EXPECT_EQ(box(*w, "txtLastName")->text(), "LEE") << "the entries stay";

    // The same window is used again with its entries untouched. The counts of one show that the
    // failed attempt left nothing behind for the second to duplicate.
    exec("DROP TRIGGER refuse_comm");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE Group_id = unique_id AND unique_id = ?", {qint64(result.nameId)}).toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name WHERE Name_ID = ?", {qint64(result.nameId)}).toLong(), 1);
}

// The books on a disk that can fill up.
class NameAddressOnAFullDisk : public twtest::FullDisk::On<NameAddress> {};

// The same promise as in the trigger test, but with the storage itself refusing writes, so the
// failure may strike at whatever point the database first needs room.
TEST_F(NameAddressOnAFullDisk, ANameRefusedByAFullDiskIsStoredOnceWhenThereIsRoomAgain)
{
    auto w = open(1, 0, "IND");
    typeInto(box(*w, "txtFirstName"), "ann");
    typeInto(box(*w, "txtLastName"), "lee");
    // Filled only after the window is open and typed into, so that opening it is not what fails.
    twtest::FullDisk::Fill(true);
    // The second attempt shows that the first one ended cleanly: the window still accepts OK and
    // gives the same two boxes, not a complaint about a transaction left open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        boxes->clear();
        drive::click(button(*w, "cmdOk"));
        ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving Name data.")) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[1].text, "Unable to complete save.");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(box(*w, "txtLastName")->text(), "LEE") << "the entries stay";
    }
    // Guards the test itself. Without a refused write the saves would have failed for some other
    // reason, and the checks above would prove nothing about a full disk.
    EXPECT_GT(twtest::FullDisk::RefusedWrites(), 0) << "the disk refused the writes";
    twtest::FullDisk::Fill(false);
    boxes->clear();
    drive::click(button(*w, "cmdOk"));
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE unique_id = ? AND Group_id = unique_id AND Last_name = 'LEE'",
                     {qint64(result.nameId)}).toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name WHERE Name_ID = ? AND Committee_id = ?",
                     {qint64(result.nameId), qint64(committee)}).toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name").toLong(), 1);
}

// Passing 0 as the organisation is different from leaving it out, which would give the fixture's
// committee. The name is stored on its own.
TEST_F(NameAddress, WithoutACurrentCommitteeNoCommitteeRowIsWritten)
{
    auto w = open(1, 0, "IND", 0);
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name").toLong(), 0);
}

TEST_F(NameAddress, AgencyIDIsJoinedOnlyWhenEveryPartIsGiven)
{
    const std::array<const char*, 4> full{"ABC", "123456", "C", "001"};
    // Round -1 leaves no part blank and gives ABC-123456-C-001; rounds 0 to 3 each empty one of
    // the four boxes and must give no agency ID at all, neither in the signal nor in the record. A
    // half-filled ID does not stop the save.
    for (int blank = -1; blank < 4; ++blank) {
        SCOPED_TRACE(blank);
        // The check at the end of the round reads Tav_ID without naming a row, so name_info may
        // hold just the name saved in this round.
        exec("DELETE FROM name_info");
        result = {};
        auto w = open(1, 0, "ORG");
        box(*w, "txtOrgName")->setText("ACME");
        for (int i = 0; i < 4; ++i)
            box(*w, QString("txtTAVIDNumber_%1").arg(i).toLatin1().constData())->setText(i == blank ? "" : full[size_t(i)]);
        button(*w, "cmdOk")->click();
        ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
        const QString expected = blank < 0 ? "ABC-123456-C-001" : "";
        EXPECT_EQ(result.tavId, expected);
        EXPECT_EQ(scalar("SELECT ifnull(Tav_ID, '') FROM name_info").text(), expected);
    }
}

TEST_F(NameAddress, TypingIsUpperCaseExceptOnTheEmailTab)
{
    auto w = open(1, 0, "IND");
    // The upper case comes from the handling of keys, so these boxes are typed into and not filled
    // with setText().
    typeInto(box(*w, "txtLastName"), "smith");
    EXPECT_EQ(box(*w, "txtLastName")->text(), "SMITH");
    // A double quote is dropped as it is typed, leaving AB. On the e-mail tab the same character
    // stays, together with the small letters.
    typeInto(box(*w, "txtFirstName"), "a\"b");
    EXPECT_EQ(box(*w, "txtFirstName")->text(), "AB");

    tabs(*w)->setCurrentIndex(3);
    typeInto(box(*w, "txtEmail1"), "Ann.Lee@example.org\"");
    EXPECT_EQ(box(*w, "txtEmail1")->text(), "Ann.Lee@example.org\"");

    tabs(*w)->setCurrentIndex(1);
    typeInto(box(*w, "txtMailingCity"), "springfield");
    EXPECT_EQ(box(*w, "txtMailingCity")->text(), "SPRINGFIELD");
}

// The keys are sent without naming a box, since the point is where they land. The parts take 3, 3
// and 4 digits, and filling one passes the focus to the next. The extension is the last part and
// keeps it, here with four of its six places used.
TEST_F(NameAddress, PhonePartsMoveOnWhenFullAndDigitBoxesRefuseOtherKeys)
{
    auto w = open(1, 0, "IND");
    tabs(*w)->setCurrentIndex(4);
    enter(box(*w, "txtPhoneArea_1"));
    type(nullptr, "555");
    EXPECT_EQ(QApplication::focusWidget(), box(*w, "txtPhoneFirst3_1"));
    type(nullptr, "123");
    EXPECT_EQ(QApplication::focusWidget(), box(*w, "txtPhoneLast4_1"));
    type(nullptr, "4567");
    EXPECT_EQ(QApplication::focusWidget(), box(*w, "txtExtension_1"));
    type(nullptr, "8901");
    EXPECT_EQ(QApplication::focusWidget(), box(*w, "txtExtension_1"));
    EXPECT_EQ(box(*w, "txtPhoneArea_1")->text(), "555");
    EXPECT_EQ(box(*w, "txtPhoneFirst3_1")->text(), "123");
    EXPECT_EQ(box(*w, "txtPhoneLast4_1")->text(), "4567");
    EXPECT_EQ(box(*w, "txtExtension_1")->text(), "8901");

    // Hyphen and point are refused along with letters, so of a-.7 just the 7 remains. A pasted or
    // programmatically set text does not pass through these key events.
    typeInto(box(*w, "txtPhoneArea_0"), "a-.7");
    EXPECT_EQ(box(*w, "txtPhoneArea_0")->text(), "7");
    tabs(*w)->setCurrentIndex(1);
    typeInto(box(*w, "txtMailingZip"), "12a3-4");
    EXPECT_EQ(box(*w, "txtMailingZip")->text(), "1234");
    typeInto(box(*w, "txtMailingZipPlus4"), "x9");
    EXPECT_EQ(box(*w, "txtMailingZipPlus4")->text(), "9");
}

// Phone 0 is written to the h_ columns and phone 1 to the w_ columns. A number is stored as the
// first three and last four digits joined, 123 and 4567 giving 1234567. If the middle part is
// missing the number is null, since four digits alone would be misread later, while the area code
// is still kept.
TEST_F(NameAddress, PhonesAreStoredAsTheirPartsOrAsOneForeignText)
{
    auto w = open(1, 0, "IND");
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    box(*w, "txtPhoneArea_0")->setText("555");
    box(*w, "txtPhoneFirst3_0")->setText("123");
    box(*w, "txtPhoneLast4_0")->setText("4567");
    box(*w, "txtExtension_0")->setText("12");
    box(*w, "txtPhoneArea_1")->setText("555");
    box(*w, "txtPhoneLast4_1")->setText("9999");   // no first three: no number
    choose(combo(*w, "cboPhoneReported"), "Cell Phone Number");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM name_info");
    EXPECT_EQ(rs->text("h_area_code"), "555");
    EXPECT_EQ(rs->text("h_phone_number"), "1234567");
    EXPECT_EQ(rs->text("h_extension"), "12");
    EXPECT_EQ(rs->text("w_area_code"), "555");
    EXPECT_TRUE(rs->field("w_phone_number").isNull());
    EXPECT_EQ(rs->text("phone_reported"), "C");

    // The first name is deleted so that the second query finds one row. The new window starts with
    // an address at home and is switched abroad before its foreign boxes are filled.
    result = {};
    exec("DELETE FROM name_info");
    auto f = open(1, 0, "IND");
    box(*f, "txtFirstName")->setText("ANN");
    box(*f, "txtLastName")->setText("LEE");
    tabs(*f)->setCurrentIndex(1);
    check(*f, "chkMailingNotInUS")->click();
    box(*f, "txtMailingStreet3")->setText("SW1A 1AA");
    box(*f, "txtMailingCountry")->setText("UNITED KINGDOM");
    box(*f, "txtPhoneInternational_0")->setText("4420794601234");
    button(*f, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    rs = query("SELECT * FROM name_info");
    EXPECT_FALSE(rs->field("m_is_us").toBool());
    EXPECT_EQ(rs->text("m_address3"), "SW1A 1AA");
    EXPECT_EQ(rs->text("m_country"), "UNITED KINGDOM");
    EXPECT_TRUE(rs->field("m_state").isNull());
    EXPECT_TRUE(rs->field("m_zip").isNull());
    // A foreign number has no columns of its own and is cut by position into 3, 7 and the rest:
    // 4420794601234 becomes 442, 0794601 and 234. Joining the three columns again gives back the
    // number as typed.
    EXPECT_EQ(rs->text("h_area_code"), "442");
    EXPECT_EQ(rs->text("h_phone_number"), "0794601");
    EXPECT_EQ(rs->text("h_extension"), "234");
}

TEST_F(NameAddress, AStoredNameIsShownAndResetShowsItAgain)
{
    // The record is chosen for its odd values: a date of birth without leading zeros, a work
    // number of five digits, an unknown phone_reported code and an agency ID of two parts. Each
    // has to be shown in some sensible way without an error box.
    const long id = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"},
                                {"suffix_code", "JR"}, {"dob", "1/2/1980"}, {"is_profession", 0}, {"occupation", "CLERK"},
                                {"is_specific_field", 0}, {"employer", "ACME"}, {"m_is_us", 1}, {"m_state", "QV"},
                                {"m_county_code", "003"}, {"P_Same_mail_address", 1}, {"p_is_us", 1},
                                {"h_area_code", "555"}, {"h_phone_number", "1234567"}, {"h_extension", "12"},
                                {"w_phone_number", "12345"}, {"phone_reported", "X"}, {"Tav_ID", "ABC-123"}});
    // Amounts are whole numbers of ten-thousandths, so -200000 is -20 and is shown as $-20.00.
    insert("x_comm_name", {{"Committee_id", qint64(committee)}, {"Name_ID", qint64(id)},
                           {"pre_software_rec_amount", qint64(-200000)}, {"last_effective_date", "2006-06-30"}});
    auto w = open(2, id, "ORG");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(w->NameType(), "IND");
    EXPECT_EQ(combo(*w, "cboType")->currentText(), "INDIVIDUAL");
    EXPECT_EQ(box(*w, "txtDOB")->text(), "01/02/1980");
    EXPECT_EQ(combo(*w, "cboSuffix")->currentText(), "JR");
    EXPECT_EQ(combo(*w, "cboGender")->currentIndex(), -1) << "no gender: nothing selected";
    EXPECT_TRUE(get<QRadioButton>(*w, "optProfession_1")->isChecked());
    EXPECT_TRUE(get<QRadioButton>(*w, "optSpecificField_1")->isChecked());
    EXPECT_TRUE(shown(box(*w, "txtEmployersName")));
    EXPECT_FALSE(shown(combo(*w, "cboSpecificField")));
    EXPECT_EQ(combo(*w, "cboMailingCounty")->currentText(), "BIRCH");
    EXPECT_FALSE(tabs(*w)->isTabVisible(2));
    EXPECT_EQ(box(*w, "txtPhoneArea_0")->text(), "555");
    EXPECT_EQ(box(*w, "txtPhoneFirst3_0")->text(), "123");
    EXPECT_EQ(box(*w, "txtPhoneLast4_0")->text(), "4567");
    EXPECT_EQ(box(*w, "txtExtension_0")->text(), "12");
    // The box for foreign numbers is filled as well, with area, number and extension run together:
    // 555, 1234567 and 12 give 555123456712. It is hidden for an address at home.
    EXPECT_EQ(box(*w, "txtPhoneInternational_0")->text(), "555123456712");
    // The first box takes three digits from the left and the second four from the right. With five
    // digits they overlap: 12345 gives 123 and 2345.
    EXPECT_EQ(box(*w, "txtPhoneFirst3_1")->text(), "123");
    EXPECT_EQ(box(*w, "txtPhoneLast4_1")->text(), "2345");
    // The stored code X is not in the list, and the window then falls back to the work phone, the
    // same choice a new name gets.
    EXPECT_EQ(combo(*w, "cboPhoneReported")->currentText(), "Work Phone Number");
    // ABC-123 does not split into four parts, so the boxes stay empty, but the window still holds
    // the stored text. A save that judged by the boxes alone would lose it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box(*w, QString("txtTAVIDNumber_%1").arg(i).toLatin1().constData())->text(), "");
    EXPECT_EQ(w->Tav_ID(), "ABC-123");
    EXPECT_EQ(box(*w, "txtPreRecAmount")->text(), "$-20.00");
    EXPECT_EQ(box(*w, "txtLastDate")->text(), "06/30/2006");

    // Changes three kinds of state before the reset: a text, a tick that altered the layout, and
    // the tab in front. Reset has to bring back the layout too, not just the values.
    box(*w, "txtLastName")->setText("CHANGED");
    tabs(*w)->setCurrentIndex(1);
    check(*w, "chkMailingNotInUS")->click();
    EXPECT_TRUE(check(*w, "chkMailingNotInUS")->isChecked());
    button(*w, "cmdReset")->click();
    EXPECT_EQ(box(*w, "txtLastName")->text(), "LEE");
    EXPECT_FALSE(check(*w, "chkMailingNotInUS")->isChecked());
    EXPECT_TRUE(shown(combo(*w, "cboMailingState")));
    EXPECT_EQ(tabs(*w)->currentIndex(), 0);
    // The frame of the tab in front is enabled and the one behind it is not, so the window must
    // switch the frames whenever the tab changes, including the change made by Reset.
    EXPECT_TRUE(get<QGroupBox>(*w, "grpName")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>(*w, "grpMailingAddress")->isEnabled());
}

TEST_F(NameAddress, BoxesAreAsLongAsTheirColumns)
{
    auto w = open(1, 0, "IND");
    // The length of txtPreRecAmount is that of the box at rest, where it shows a money sign and
    // commas. While it is being edited the limit is 13, as the amounts test shows.
    const std::pair<const char*, int> lengths[] = {
        {"txtOrgName", 60},       {"txtLastName", 50},         {"txtEmail1", 100},   {"txtMailingZip", 5},
        {"txtMailingZipPlus4", 4}, {"txtPhoneArea_0", 3},       {"txtPhoneFirst3_0", 3}, {"txtPhoneLast4_2", 4},
        {"txtExtension_1", 6},    {"txtPhoneInternational_0", 16}, {"txtTAVIDNumber_0", 3}, {"txtTAVIDNumber_1", 6},
        {"txtTAVIDNumber_2", 1},  {"txtTAVIDNumber_3", 3},     {"txtLastDate", 10},  {"txtPreRecAmount", 20},
    };
    for (const auto& [name, length] : lengths)
        EXPECT_EQ(box(*w, name)->maxLength(), length) << name;
}

TEST_F(NameAddress, ListsTakeTheLookupRowsInForceToday)
{
    // The rows test both edges of the period with today at 2026-06-15. The start day counts: L
    // starts today and is listed, T starts tomorrow and is not. The end day does not count: E
    // expires today and is gone, L expires tomorrow and is still there.
    insert("lk_gender", {{"Code", "X"}, {"Sequence", 3}, {"effective_date", "1990-01-01"}});
    insert("lk_gender", {{"Code", "T"}, {"Desc", "tomorrow"}, {"Sequence", 4}, {"effective_date", "2026-06-16"}});
    insert("lk_gender", {{"Code", "E"}, {"Desc", "expired"}, {"Sequence", 5}, {"effective_date", "1990-01-01"},
                         {"expire_date", "2026-06-15"}});
    insert("lk_gender", {{"Code", "L"}, {"Desc", "later"}, {"Sequence", 6}, {"effective_date", "2026-06-15"},
                         {"expire_date", "2026-06-16"}});
    auto w = open(1, 0, "IND");
    QStringList genders;
    for (int i = 0; i < combo(*w, "cboGender")->count(); ++i)
        genders << combo(*w, "cboGender")->itemText(i);
    // The order follows the Sequence column. X has no description, so its place shows the code
    // instead of an empty line that nobody could recognise.
    EXPECT_EQ(genders, (QStringList{"FEMALE", "MALE", "(unknown description) ref code: X", "LATER"}));
    EXPECT_EQ(combo(*w, "cboMailingCounty")->findText("STATEWIDE"), -1);
    EXPECT_EQ(combo(*w, "cboMailingCounty")->itemText(0), "") << "a blank first county";
    EXPECT_GE(combo(*w, "cboMailingState")->findText("CA"), 0) << "states show their codes";
    EXPECT_EQ(combo(*w, "cboPhoneReported")->count(), 4);
    EXPECT_EQ(combo(*w, "cboType")->findText("CANDIDATE"), -1) << "roles are not name types";
}

// Uses no open(), because the own-record switch has to be set before Load(). The second window has
// the same organisation type without the switch and offers more types, so the switch makes the
// difference and not the type IXE.
TEST_F(NameAddress, AnEntitysOwnRecordOffersOnlyPersonAndOrganisationTypes)
{
    auto w = std::make_unique<frmNameAddress>();
    w->setMode(WindowMode::Add);
    w->setNameType("");
    w->setOrgType("IXE");
    w->setIsOrgSetup(true);
    w->Load();
    QStringList types;
    for (int i = 0; i < combo(*w, "cboType")->count(); ++i)
        types << combo(*w, "cboType")->itemText(i);
    EXPECT_EQ(types, (QStringList{"INDIVIDUAL", "ORGANIZATION", "NOT-FOR-PROFIT ORGANIZATION"}));
    auto other = open(1, 0, "IND", committee, "IXE");
    EXPECT_GT(combo(*other, "cboType")->count(), 3);
}

TEST_F(NameAddress, AmountsAreTypedPlainAndShownAsMoney)
{
    auto w = open(1, 0, "IND");
    tabs(*w)->setCurrentIndex(6);
    QLineEdit* amount = box(*w, "txtPreRecAmount");
    // A box shows an amount in two forms: formatted while it is left, plain while it has the
    // focus. Entering and leaving it in turn checks both directions of the change.
    typeInto(amount, "-20");
    enter(box(*w, "txtLastDate"));
    EXPECT_EQ(amount->text(), "$-20.00");
    EXPECT_EQ(amount->maxLength(), 20);
    enter(amount);
    EXPECT_EQ(amount->text(), "-20");
    // The limit shrinks with the plain form, as a number typed without sign and commas needs fewer
    // places. It has to grow to 20 again before the formatted text is put in, or that text could
    // be cut.
    EXPECT_EQ(amount->maxLength(), 13);
    // Nothing is cleared before these keys, and the result is 1,234.50. Entering the box must
    // therefore have selected the old text; otherwise the keys would have been added to -20.
    type(nullptr, "1234.5");
    enter(box(*w, "txtLastDate"));
    EXPECT_EQ(amount->text(), "$1,234.50");
    enter(amount);
    EXPECT_EQ(amount->text(), "1234.5");
    enter(box(*w, "txtPreExpAmount"));

    // An amount needs the date up to which it counts.
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    // The name is complete, so the missing date is the one problem left. That is what the blank
    // line in the expected ending checks.
    button(*w, "cmdOk")->click();
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.endsWith("\r\n\r\nA valid last effective date must be entered."))
        << describeBoxes(*boxes).toStdString();
    boxes->clear();
    // Seven digits without separators are read as a month of one digit, a day of two and a year of
    // four: 6, 30 and 2006. The rewriting happens when the box is left, hence the step to the
    // amount box.
    typeInto(box(*w, "txtLastDate"), "6302006");
    enter(amount);
    EXPECT_EQ(box(*w, "txtLastDate")->text(), "06/30/2006");
    enter(box(*w, "txtLastDate"));
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto x = query("SELECT pre_software_rec_amount, last_effective_date || '' AS d FROM x_comm_name");
    // 1234.5 typed is 123450 cents, so the money form shown in between did not change the value.
    EXPECT_EQ(x->field("pre_software_rec_amount").toCurrency(), tw::Currency::fromCents(123450));
    EXPECT_EQ(x->text("d"), "2006-06-30");
}

TEST_F(NameAddress, OkByItsAccessKeyStoresWhatLeavingTheLastBoxMakesOfIt)
{
    // The box typed last still has the focus when Alt+O presses OK: it is left first, as a click
    // would leave it.
    auto savedByAltO = [&](const char* type, const std::function<void(frmNameAddress&)>& fill) {
        // Opens a window of the wanted type, lets the test fill it, and presses Alt+O while the
        // box typed last still has the focus. It returns the new key as qint64, ready to be bound
        // in the queries that follow. Each call opens a fresh window and stores a further name.
        result = {};
        auto w = open(1, 0, type);
        fill(*w);
        drive::accessKey(w.get(), 'O');
        EXPECT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
        return qint64(result.nameId);
    };
    // Fills the two boxes an individual must have, so that the entry under test is the last one
    // typed in each case.
    auto person = [](frmNameAddress& w, const char* last) {
        typeInto(box(w, "txtFirstName"), "ann");
        typeInto(box(w, "txtLastName"), last);
    };
    // The date of birth is the last box. Stored as typed it would be 1/2/80; the column holds
    // 01/02/1980, which is what leaving the box makes of it.
    qint64 id = savedByAltO("IND", [&](frmNameAddress& w) {
        person(w, "lee");
        typeInto(box(w, "txtDOB"), "1/2/80");
    });
    EXPECT_EQ(scalar("SELECT dob FROM name_info WHERE unique_id = ?", {id}).text(), "01/02/1980");

    // Five digits are read as month 6, day 30 and year 06, giving 30 June 2006. The amount before
    // it is what makes the date required.
    id = savedByAltO("IND", [&](frmNameAddress& w) {
        person(w, "ray");
        tabs(w)->setCurrentIndex(6);
        typeInto(box(w, "txtPreRecAmount"), "5");
        typeInto(box(w, "txtLastDate"), "63006");
    });
    EXPECT_EQ(scalar("SELECT last_effective_date || '' FROM x_comm_name WHERE Name_ID = ?", {id}).text(), "2006-06-30");

    // An amount is left as money: whole cents.
    id = savedByAltO("IND", [&](frmNameAddress& w) {
        person(w, "dee");
        tabs(w)->setCurrentIndex(6);
        typeInto(box(w, "txtLastDate"), "63006");
        typeInto(box(w, "txtPreExpAmount"), "12.345");
    });
    // 12.345 has half a cent too much and is rounded to 12.35 when the box is left, so 1235 cents
    // are stored. Without the leaving step the third decimal would reach the database, which has
    // room for it.
    EXPECT_EQ(scalar("SELECT pre_software_exp_amount FROM x_comm_name WHERE Name_ID = ?", {id}).toCurrency(),
              tw::Currency::fromCents(1235));

    // Here leaving the box changes other controls as well. STA in the first part of the agency ID
    // turns the level from COUNTY to STATE, and with that the county BIRCH no longer applies. The
    // stored level is S and the county is null, so the level was read after the box was left.
    id = savedByAltO("PAC", [&](frmNameAddress& w) {
        typeInto(box(w, "txtOrgName"), "park pac");
        tabs(w)->setCurrentIndex(5);
        choose(combo(w, "cboCommLevel"), "COUNTY");
        choose(combo(w, "cboCommLevelName"), "BIRCH");
        typeInto(box(w, "txtTAVIDNumber_0"), "sta");
    });
    auto rs = query("SELECT comm_level_code, reg_county_code FROM name_info WHERE unique_id = ?", {id});
    EXPECT_EQ(rs->text("comm_level_code"), "S");
    EXPECT_TRUE(rs->field("reg_county_code").isNull());
}

// The texts typed for the person stay in their hidden boxes, so a change of mind loses nothing,
// but the save leaves their columns null. The two flags take fixed values for an organisation:
// is_specific_field is false although its first option was never changed.
TEST_F(NameAddress, AnOrganisationKeepsNoPersonColumns)
{
    auto w = open(1, 0, "IND");
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtProfession")->setText("CLERK");
    choose(combo(*w, "cboType"), "ORGANIZATION");
    EXPECT_EQ(box(*w, "txtFirstName")->text(), "ANN") << "choosing a type clears nothing";
    box(*w, "txtOrgName")->setText("ACME");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM name_info");
    EXPECT_TRUE(rs->field("is_org").toBool());
    EXPECT_EQ(rs->text("org_name"), "ACME");
    EXPECT_TRUE(rs->field("First_name").isNull());
    EXPECT_TRUE(rs->field("occupation").isNull());
    EXPECT_TRUE(rs->field("is_profession").toBool());
    EXPECT_FALSE(rs->field("is_specific_field").toBool());
    EXPECT_EQ(rs->text("name_type_code"), "ORG");
}

TEST_F(NameAddress, AnEntityFollowsItsIsOrgBoxAndIsStoredAsShown)
{
    auto w = open(1, 0, "IXE");
    QCheckBox* isOrg = check(*w, "chkIsOrg");
    EXPECT_TRUE(shown(isOrg));
    EXPECT_TRUE(shown(box(*w, "txtOrgName"))) << "a type other than IND shows the organisation form";
    EXPECT_FALSE(shown(combo(*w, "cboCommLevel")));
    // On opening, the form goes by the type; from the first click on it goes by this box. Two
    // clicks bring the tick back to where it started, yet the form is now that of a person, so the
    // tick at opening cannot be used to tell which form is shown.
    isOrg->click();
    EXPECT_TRUE(shown(box(*w, "txtOrgName")));
    EXPECT_TRUE(marked(box(*w, "txtOrgName")));
    isOrg->click();
    EXPECT_FALSE(shown(box(*w, "txtOrgName")));
    EXPECT_TRUE(shown(box(*w, "txtFirstName")));
    EXPECT_FALSE(marked(label(*w, "lblName_0")));
    EXPECT_TRUE(marked(box(*w, "txtLastName")));
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT * FROM name_info");
    // The record has to follow the form on the screen. Taken from the type alone, IXE would have
    // been stored as an organisation without a name and LEE would have been lost.
    EXPECT_FALSE(rs->field("is_org").toBool()) << "the person typed is not stored as a nameless organisation";
    EXPECT_EQ(rs->text("Last_name"), "LEE");
    EXPECT_TRUE(rs->field("org_name").isNull());
    EXPECT_EQ(rs->text("name_type_code"), "IXE");
}

// Level and first part of the agency ID are tied in both directions: STA sets the level to STATE,
// and choosing FEDERAL writes FED. The second list belongs to the level, offering counties or
// municipalities, and is hidden where neither applies.
TEST_F(NameAddress, TheAgencyIDAndTheCommitteeLevelKeepInStep)
{
    auto w = open(1, 0, "PAC");
    QComboBox* level = combo(*w, "cboCommLevel");
    QComboBox* chooser = combo(*w, "cboCommLevelName");
    QLineEdit* id0 = box(*w, "txtTAVIDNumber_0");
    EXPECT_TRUE(shown(level));
    EXPECT_TRUE(marked(level));
    EXPECT_FALSE(shown(chooser));
    tabs(*w)->setCurrentIndex(5);

    choose(level, "COUNTY");
    EXPECT_TRUE(shown(chooser));
    EXPECT_EQ(label(*w, "lblID_7")->text(), "County");
    EXPECT_GE(chooser->findText("BIRCH"), 0);
    choose(chooser, "BIRCH");
    typeInto(id0, "sta");
    // The level follows when the box is left and not at each key, so the test has to step out
    // before it looks.
    leave(*w);
    EXPECT_EQ(level->currentText(), "STATE");
    EXPECT_FALSE(shown(chooser));
    EXPECT_EQ(id0->text(), "STA");

    choose(level, "FEDERAL");
    EXPECT_EQ(id0->text(), "FED");
    EXPECT_FALSE(shown(chooser));
    // With FEDERAL chosen the first part is not free. 123 is accepted while typing and replaced by
    // FED on leaving.
    typeInto(id0, "123");
    leave(*w);
    EXPECT_EQ(id0->text(), "FED");

    // A county left over from an earlier level is not saved under a municipal one.
    choose(level, "COUNTY");
    // A county level has no fixed first part, so the FED left from the federal level is taken out
    // again.
    EXPECT_EQ(id0->text(), "");
    choose(chooser, "BIRCH");
    choose(level, "MUNICIPAL");
    EXPECT_EQ(label(*w, "lblID_7")->text(), "Municipality");
    EXPECT_GE(chooser->findText("ASHFORD"), 0);
    // The list was filled anew with municipalities. Nothing may be selected in it, because the
    // position BIRCH had among the counties would now mean some other place.
    EXPECT_EQ(chooser->currentIndex(), -1);
    box(*w, "txtOrgName")->setText("PARK PAC");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT comm_level_code, reg_county_code, reg_municipality_code FROM name_info");
    // The level is stored without a municipality, as none was chosen, and that does not stop the
    // save.
    EXPECT_EQ(rs->text("comm_level_code"), "M");
    EXPECT_TRUE(rs->field("reg_county_code").isNull());
    EXPECT_TRUE(rs->field("reg_municipality_code").isNull());
}

TEST_F(NameAddress, ACommitteesOwnRecordTakesTheCommitteesLevel)
{
    auto w = std::make_unique<frmNameAddress>();
    w->setMode(WindowMode::Add);
    // The type, the own-record switch and the committee's level are given by the caller, who has
    // nothing to choose for a record of the committee itself. Level C with code 005 must come up
    // as COUNTY and CEDAR, so the second list has to be filled for the level before the code is
    // looked up in it.
    w->setNameType("PAC");
    w->setIsOrgSetup(true);
    w->setOrgLevel("C");
    w->setOrgLevelName("005");
    w->Load();
    EXPECT_EQ(combo(*w, "cboCommLevel")->currentText(), "COUNTY");
    EXPECT_TRUE(shown(combo(*w, "cboCommLevelName")));
    EXPECT_EQ(combo(*w, "cboCommLevelName")->currentText(), "CEDAR");
}

// The candidates are the comm_officer rows of the committee with the code CND, shown under the
// names they point to. The treasurer row for BOB is there to show that other officers are left
// out, hence a count of two and not three.
TEST_F(NameAddress, AJointCommitteeRelatesANameToOneOfItsCandidates)
{
    const long jnt = insert("comm_info", {{"comm_type_code", "JNT"}, {"Date_effective", "2020-01-01"}});
    const long ann = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"}, {"suffix_code", "JR"}});
    const long bob = storedName({{"name_type_code", "IND"}, {"First_name", "BOB"}, {"Last_name", "RAY"}});
    insert("comm_officer", {{"committee_id", qint64(jnt)}, {"name_code", "CND"}, {"name_id", qint64(ann)},
                            {"office_desc", "GOVERNOR"}, {"district_desc", "DIST 1"}, {"party_desc", "BLUE"}});
    const long bobOfficer = insert("comm_officer", {{"committee_id", qint64(jnt)}, {"name_code", "CND"}, {"name_id", qint64(bob)},
                                                    {"party_desc", "GREEN"}});
    insert("comm_officer", {{"committee_id", qint64(jnt)}, {"name_code", "TRS"}, {"name_id", qint64(bob)}});
    auto w = open(1, 0, "IND", jnt, "JNT");
    QComboBox* candidates = combo(*w, "cboCandidateList");
    ASSERT_EQ(candidates->count(), 2);
    EXPECT_EQ(candidates->itemText(0), "ANN LEE JR [GOVERNOR DIST 1 - BLUE]");
    // The brackets keep their shape when office and district are missing, which leaves a blank
    // before the hyphen.
    EXPECT_EQ(candidates->itemText(1), "BOB RAY [ - GREEN]");
    EXPECT_TRUE(shown(candidates));
    EXPECT_TRUE(shown(combo(*w, "cboFamily")));

    box(*w, "txtFirstName")->setText("CAL");
    box(*w, "txtLastName")->setText("LEE");
    // Choosing a relation is what makes the candidate necessary: a spouse has to be the spouse of
    // someone. The first OK is refused for this reason alone.
    choose(combo(*w, "cboFamily"), "SPOUSE");
    button(*w, "cmdOk")->click();
    ASSERT_FALSE(boxes->shown.empty());
    EXPECT_TRUE(boxes->shown[0].text.endsWith("\r\n\r\nA valid candidate must be selected."));
    boxes->clear();
    candidates->setCurrentIndex(1);
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto x = query("SELECT candidate_id, family_relation_code FROM x_comm_name WHERE Committee_id = ?", {qint64(jnt)});
    // candidate_id holds the key of the comm_officer row, not that of the candidate's name. The
    // two are easily mixed up, since both belong to BOB.
    EXPECT_EQ(x->field("candidate_id").toLong(), bobOfficer);
    EXPECT_EQ(x->text("family_relation_code"), "SPO");

    // Shown again, the stored candidate is selected; a candidate committee has no candidate list.
    auto again = open(2, result.nameId, "", jnt, "JNT");
    EXPECT_EQ(combo(*again, "cboCandidateList")->currentIndex(), 1);
    // The committee is the same in the windows that follow; just the organisation type differs.
    // With CNC the relation is still offered but no list of candidates, and with PAC neither is.
    auto cnc = open(1, 0, "IND", jnt, "CNC");
    EXPECT_TRUE(shown(combo(*cnc, "cboFamily")));
    EXPECT_FALSE(shown(combo(*cnc, "cboCandidateList")));
    EXPECT_EQ(combo(*cnc, "cboCandidateList")->count(), 0);
    auto pac = open(1, 0, "IND", jnt, "PAC");
    EXPECT_FALSE(shown(combo(*pac, "cboFamily")));
    EXPECT_FALSE(shown(label(*pac, "lblName_8")));
}

// A joint committee's candidates that cannot be read are no committee without candidates: the box
// says so, and the window saves nothing, which would store the name's candidate as none. A joint
// committee that has none opens as usual.
TEST_F(NameAddress, CandidatesThatCannotBeReadAreSaidSoAndTheNameIsNotSavedWithoutOne)
{
    const long jnt = insert("comm_info", {{"comm_type_code", "JNT"}, {"Date_effective", "2020-01-01"}});
    const long ann = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"}});
    const long officer = insert("comm_officer", {{"committee_id", qint64(jnt)}, {"name_code", "CND"}, {"name_id", qint64(ann)}});
    const long cal = storedName({{"name_type_code", "IND"}, {"First_name", "CAL"}, {"Last_name", "LEE"}});
    insert("x_comm_name", {{"Committee_id", qint64(jnt)}, {"Name_ID", qint64(cal)}, {"candidate_id", qint64(officer)},
                           {"family_relation_code", "SPO"}});
    // The second fault strikes after one row was read. A list cut short looks like a complete one,
    // so the window must treat it exactly like a read that failed at once.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        // The fault is tied to a piece of the statement's text, so the other reads of the window
        // work. If the wording of that query changes, this text has to change with it.
        failReads("FROM Comm_officer CO", fault);
        auto w = open(2, cal, "", jnt, "JNT");
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving candidate list.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameAddress.PopulateCandidateList]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
        EXPECT_FALSE(button(*w, "cmdSave")->isEnabled());
        boxes->clear();
        // Lifts the fault again; left in place it would also hit the window opened at the end,
        // which has to load without a box.
        twtest::RefusingConnection::failsReads() = {};
    }
    // CAL is still the spouse of the same candidate, so neither window touched the row.
    EXPECT_EQ(rowTexts("SELECT candidate_id, family_relation_code FROM x_comm_name WHERE Name_ID = ?", {qint64(cal)}),
              QStringList{QString::number(officer) + "|SPO"});

    // A committee with no officers at all gives the same empty list, but here nothing failed, so
    // OK stays enabled. This is what tells an empty answer from a missing one.
    const long none = insert("comm_info", {{"comm_type_code", "JNT"}, {"Date_effective", "2020-01-01"}});
    auto w = open(1, 0, "IND", none, "JNT");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(combo(*w, "cboCandidateList")->count(), 0);
    EXPECT_TRUE(button(*w, "cmdOk")->isEnabled());
}

TEST_F(NameAddress, ResultEventsFollowTheProtocol)
{
    // Shown modal as callers show it: the close box after a refused OK gives FormCancel.
    auto w = std::make_unique<frmNameAddress>();
    w->setMode(WindowMode::Add);
    w->setNameType("IND");
    w->setOrgID(committee);
    QObject::connect(w.get(), &frmNameAddress::FormComplete, [this](long, const QString&) { ++result.completes; });
    QObject::connect(w.get(), &DataWindow::FormCancel, [this] { ++result.cancels; });
    // The handler is registered first because ShowModal() returns only when the window is gone. OK
    // is refused here, since no name was typed, so the caller hears of one cancel and no
    // completion.
    dialogs->on("frmNameAddress", [](QDialog& d) { d.findChild<QPushButton*>("cmdOk")->click(); });
    w->ShowModal();
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(result.cancels, 1);

    // Esc presses nothing.
    result = {};
    auto e = open(1, 0, "IND");
    // A QDialog closes on Esc by default. This window must not, or a stray key would throw away
    // what was typed.
    drive::pressEscape(e.get());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(result.cancels, 0);
    e->close();
    EXPECT_EQ(result.cancels, 1);
}


TEST_F(NameAddress, ViewOnlyWritesNothingNotEvenAKey)
{
    const long id = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"}});
    // sqlite_sequence holds the highest key handed out for each table with running keys. Comparing
    // it finds an insert even if the row was deleted again, which counting rows would not.
    const tw::Value before = scalar("SELECT group_concat(name || '=' || seq) FROM sqlite_sequence");
    // A view without a name is opened too, as this is where a window might create an empty record
    // to show. It still gets the lengths of its boxes.
    auto empty = open(3, 0, "IND");
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(box(*empty, "txtLastName")->maxLength(), 50);
    EXPECT_EQ(button(*empty, "cmdCancel")->text(), "&Close");
    auto stored = open(3, id, "");
    EXPECT_EQ(box(*stored, "txtLastName")->text(), "LEE");
    empty->close();
    stored->close();
    EXPECT_EQ(scalar("SELECT group_concat(name || '=' || seq) FROM sqlite_sequence"), before);
    // Both windows report into the same result, so two closings give two cancels.
    EXPECT_EQ(result.cancels, 2);
}


TEST_F(NameAddress, AFailedSaveOfAStoredNameChangesNeitherRowAndTheRetryUpdatesThem)
{
    const long id = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"}});
    insert("x_comm_name", {{"Committee_id", qint64(committee)}, {"Name_ID", qint64(id)}});
    // The committee row exists already, so this save updates it and the trigger has to sit on
    // UPDATE. In the test for a new name it sits on INSERT.
    exec("CREATE TRIGGER refuse_comm BEFORE UPDATE ON x_comm_name BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Empty until the error box appears. Comparing it with an optional holding false therefore
    // also fails if the box never came, which a plain bool could not tell from a good result.
    std::optional<bool> lockedWhileBoxShown;
    // Looks at the connection at the very moment the box is up. A box waits for a person, and a
    // transaction still open behind it would keep the books locked for others all that time.
    boxes->onShow = [&](const tw::ui::BoxRecord& b) {
        if (b.title == "Tarnwick Error Notification")
            lockedWhileBoxShown = modGlobal::gDBConnection1->InTransaction();
    };
    auto w = open(2, id, "");
    box(*w, "txtLastName")->setText("CHANGED");
    get<QPlainTextEdit>(*w, "txtNotes")->setPlainText("CALLED");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(boxes->shown.size(), 2u) << describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error saving Name data."));
    EXPECT_EQ(lockedWhileBoxShown, std::optional<bool>(false)) << "the save is undone before the box waits";
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(w->Name_ID(), id);
    auto rs = query("SELECT Last_name, Comment FROM name_info");
    EXPECT_EQ(rs->text("Last_name"), "LEE") << "the name's row went back with the committee's";
    EXPECT_TRUE(rs->field("Comment").isNull());
    EXPECT_EQ(box(*w, "txtLastName")->text(), "CHANGED") << "the entries stay";

    exec("DROP TRIGGER refuse_comm");
    boxes->clear();
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(result.nameId, id);
    rs = query("SELECT Last_name, Comment FROM name_info");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("Last_name"), "CHANGED");
    EXPECT_EQ(rs->text("Comment"), "CALLED");
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name").toLong(), 1);
}

TEST_F(NameAddress, AnUnchangedNameKeepsItsNoteAndAgencyIDAsStored)
{
    // The agency ID has parts of 4, 7, 2 and 4 characters for boxes of 3, 6, 1 and 3. A QLineEdit
    // cuts a text longer than its limit, so the window has to make room before it shows such a
    // part.
    const long id = storedName({{"name_type_code", "ORG"}, {"is_org", 1}, {"org_name", "ACME"},
                                {"Comment", "A\r\nB"}, {"Tav_ID", "ABCD-1234567-XY-7890"}});
    auto w = open(2, id, "");
    // The editor knows just LF as a line end, so the text it gives back is no longer the one
    // stored. An unchanged note must therefore not be written back from the editor.
    EXPECT_EQ(get<QPlainTextEdit>(*w, "txtNotes")->toPlainText(), "A\nB");
    EXPECT_EQ(box(*w, "txtTAVIDNumber_0")->text(), "ABCD") << "a part longer than its box is shown whole";
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(result.tavId, "ABCD-1234567-XY-7890");
    auto rs = query("SELECT hex(Comment) AS note, Tav_ID FROM name_info");
    // 41 0D 0A 42 is A, CR, LF, B. The hex form is used because a lost CR would be hard to see in
    // a comparison of texts.
    EXPECT_EQ(rs->text("note"), "410D0A42") << "byte for byte";
    EXPECT_EQ(rs->text("Tav_ID"), "ABCD-1234567-XY-7890");

    // A note typed anew is stored with CR LF line ends.
    result = {};
    auto again = open(2, id, "");
    QPlainTextEdit* notes = get<QPlainTextEdit>(*again, "txtNotes");
    tabs(*again)->setCurrentIndex(6);
    notes->selectAll();
    // Selecting everything first makes the keys replace the old note. It is typed in small
    // letters, so the result also shows that notes are turned to upper case.
    drive::type(notes, "one\ntwo");
    button(*again, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT Comment FROM name_info").text(), "ONE\r\nTWO");
}

TEST_F(NameAddress, AStoredNameWithoutItsGroupGetsItAtTheNextSave)
{
    // Inserted directly, because storedName() would fill in the group that has to be missing here.
    const long id = insert("name_info", {{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"},
                                         {"Date_effective", "2020-01-01"}});
    auto w = open(2, id, "");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT Group_id, Date_entered FROM name_info");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("Group_id").toLong(), id);
    EXPECT_TRUE(rs->field("Date_entered").isNull()) << "a stored name is not entered anew";
}

// The mode stays at edit, so the save cannot go by the mode to tell a new name from a stored one;
// it has to go by the missing id. The row gets its group, its entry date and its committee row as
// if it had been opened for adding.
TEST_F(NameAddress, NoNameIDInEditModeOpensANewName)
{
    auto w = open(2, 0, "IND");
    EXPECT_EQ(long(w->Mode()), 2);
    EXPECT_EQ(combo(*w, "cboType")->currentText(), "INDIVIDUAL");
    box(*w, "txtFirstName")->setText("ANN");
    box(*w, "txtLastName")->setText("LEE");
    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE Group_id = unique_id AND Date_entered IS NOT NULL").toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM x_comm_name WHERE Name_ID = ?", {qint64(result.nameId)}).toLong(), 1);
}

TEST_F(NameAddress, AStoredNameWithoutATypeIsShownByWhatItHolds)
{
    // The columns are a record without name_type_code; proposed is the type the caller suggests,
    // shown the type the window must settle on.
    struct Case {
        std::vector<std::pair<QString, tw::Value>> columns;
        const char* proposed;
        const char* shown;
        const char* typeText;
    };
    // An org name decides first, even beside a last name and against a proposed IND. A last name
    // alone makes it an individual, against a proposed ORG. With neither, the caller's type
    // stands, here FIN.
    const Case cases[] = {
        {{{"org_name", "ACME"}, {"Last_name", "LEE"}}, "IND", "ORG", "ORGANIZATION"},
        {{{"Last_name", "LEE"}}, "ORG", "IND", "INDIVIDUAL"},
        {{{"Title", "DR"}}, "FIN", "FIN", "FINANCIAL INSTITUTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto w = std::make_unique<frmNameAddress>();
        w->setMode(WindowMode::Edit);
        w->setName_ID(storedName(c.columns));
        // Set together with the id, which open() never does, because the proposal is what two of
        // the cases have to overrule.
        w->setNameType(c.proposed);
        w->setOrgID(committee);
        w->Load();
        EXPECT_EQ(w->NameType(), c.shown);
        EXPECT_EQ(combo(*w, "cboType")->currentText(), c.typeText);
    }
}

TEST_F(NameAddress, ALevelIsStoredOnlyWhileItsListIsShownAndItsCountyAlways)
{
    const long id = storedName({{"name_type_code", "PAC"}, {"is_org", 1}, {"org_name", "PARK PAC"},
                                {"comm_level_code", "C"}, {"reg_county_code", "005"}});
    // The record is loaded with the level list in use: code C selects COUNTY and fills the second
    // list, and 005 then selects CEDAR in it.
    auto w = open(2, id, "");
    EXPECT_EQ(combo(*w, "cboCommLevel")->currentText(), "COUNTY");
    EXPECT_TRUE(shown(combo(*w, "cboCommLevelName")));
    EXPECT_EQ(label(*w, "lblID_7")->text(), "County");
    EXPECT_EQ(combo(*w, "cboCommLevelName")->currentText(), "CEDAR");

    // Without the level list STA stays as typed.
    choose(combo(*w, "cboType"), "ORGANIZATION");
    EXPECT_FALSE(shown(combo(*w, "cboCommLevel")));
    tabs(*w)->setCurrentIndex(5);
    typeInto(box(*w, "txtTAVIDNumber_0"), "STA");
    leave(*w);
    // For a PAC the same entry would have changed the level to STATE. With the list hidden the tie
    // is off, so the level still reads COUNTY behind the scenes.
    EXPECT_EQ(box(*w, "txtTAVIDNumber_0")->text(), "STA");
    EXPECT_EQ(combo(*w, "cboCommLevel")->currentText(), "COUNTY");

    button(*w, "cmdOk")->click();
    ASSERT_EQ(result.completes, 1) << describeBoxes(*boxes).toStdString();
    auto rs = query("SELECT comm_level_code, reg_county_code, reg_municipality_code FROM name_info");
    // The level goes to null because its list is hidden, although the list still holds COUNTY. The
    // county is kept, so a later change back to a committee type finds it.
    EXPECT_TRUE(rs->field("comm_level_code").isNull());
    EXPECT_EQ(rs->text("reg_county_code"), "005");
    EXPECT_TRUE(rs->field("reg_municipality_code").isNull());
}

TEST_F(NameAddress, ARecordThatCannotBeShownWholeCannotBeSaved)
{
    const long id = storedName({{"name_type_code", "IND"}, {"First_name", "ANN"}, {"Last_name", "LEE"},
                                {"Comment", "KEEP"}});
    // The row is found, but a column the window wants is missing, so showing it fails part of the
    // way through. The box names Reset and not GetNameData, which reported the id that could not
    // be found.
    exec("ALTER TABLE name_info DROP COLUMN Old_Tav_ID");
    for (long mode : {2L, 3L}) {
        SCOPED_TRACE(mode);
        boxes->clear();
        result = {};
        auto w = open(mode, id, "");
        ASSERT_FALSE(boxes->shown.empty());
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving name data.")) << describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameAddress.Reset]"));
        if (mode == 3) {
            EXPECT_TRUE(button(*w, "cmdOk")->isHidden());
            EXPECT_FALSE(box(*w, "txtLastName")->isEnabled());
        }
        EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
        EXPECT_FALSE(button(*w, "cmdReset")->isEnabled());
        button(*w, "cmdOk")->click();
        EXPECT_EQ(result.completes, 0);
        // The boxes may be empty where the record is not. Saving such a window would write the
        // gaps over the stored values, and the note shows that this did not happen.
        EXPECT_EQ(scalar("SELECT Comment FROM name_info").text(), "KEEP");
    }
}


// Lists the books refuse to read say so in their box, never a name window that opened as usual
// with empty lists; nothing can be saved from it.
TEST_F(NameAddress, ListsTheBooksRefuseSaySoAndNothingIsSaved)
{
    // Only the list of family relations is refused, at its start or after one row, while the other
    // look-ups could be read.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        SCOPED_TRACE(int(fault));
        failReads("from lk_family_relation", fault);
        boxes->clear();
        auto w = open(1, 0, "IND");
        ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmNameAddress.GetandPopulateLookupData]"));
        EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
        // The type list is empty too although its own rows were readable, so one failed list
        // leaves the window without any usable choice and not with a mixture.
        EXPECT_EQ(combo(*w, "cboType")->count(), 0);
        EXPECT_FALSE(button(*w, "cmdOk")->isEnabled());
        EXPECT_FALSE(button(*w, "cmdSave")->isEnabled());
        // Cleared within the loop, so that each round sets up just its own fault.
        twtest::RefusingConnection::failsReads() = {};
    }
}

}
