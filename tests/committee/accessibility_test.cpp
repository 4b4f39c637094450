// What assistive tools hear of the committee window, its dialogs and the name/address window:
// every box has a name, and a label that shows a value is heard with the value.
#include "CommitteeFixture.h"
#include "frmAccount.h"
#include "frmCandidate.h"
#include "frmConnectedOrg.h"
#include "frmNameAddress.h"
#include "frmOfficer.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace twtest;

namespace {

class Accessibility : public CommitteeFixture {
protected:
    static QString nameOf(QObject* o)
    {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(QAccessible::Name) : QString();
    }
    // Every text box and combo box of the window, shown or not, is named.
    static void everyBoxNamed(QWidget& w)
    {
        SCOPED_TRACE(w.objectName().toStdString());
        for (QWidget* c : w.findChildren<QWidget*>()) {
            const bool box = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QPlainTextEdit*>(c);
            if (!box || qobject_cast<QComboBox*>(c->parentWidget()))
                continue;   // an editable combo's edit part is the combo's
            EXPECT_FALSE(nameOf(c).trimmed().isEmpty()) << c->objectName().toStdString();
        }
    }
    template <class D>
    static void checkDialog(D& d, long committee, void (D::*setRow)(long), long row, const char* nameLabel)
    {
        d.setOrgID(committee);
        d.setMode(WindowMode::Edit);
        (d.*setRow)(row);
        ASSERT_TRUE(d.Load());
        everyBoxNamed(d);
        heardWithItsValue(d, nameLabel, "Name/Address");
    }
    // The label is heard by its caption and every line of the value it shows.
    static void heardWithItsValue(QWidget& w, const char* labelName, const QString& caption)
    {
        auto* l = drive::child<QLabel>(&w, labelName);
        ASSERT_TRUE(l);
        ASSERT_FALSE(l->text().isEmpty()) << labelName << " shows nothing to hear";
        const QString heard = nameOf(l);
        EXPECT_TRUE(heard.startsWith(caption)) << labelName << ": " << heard.toStdString();
        for (const QString& line : l->text().split('\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(heard.contains(line.trimmed())) << labelName << ": " << heard.toStdString() << " lacks " << line.toStdString();
    }
};

TEST_F(Accessibility, EveryBoxIsNamedAndValueLabelsAreHeardWithTheirValue)
{
    const long name = addName("FRIENDS OF ANN", true, {{"m_address1", "1 MAIN ST"}, {"m_city", "ALDER"}});
    const long person = addPerson("ANN", "LEE", {{"m_address1", "2 OAK AVE"}});
    const long c = addCommittee({{"comm_type_code", "CNC"}, {"comm_level_code", "S"}, {"Name_ID", name},
                                 {"tav_id", "STA-123456-C-001"}, {"old_stavid", "7001234"}});
    const long acct = addAccount(c, "CHK");
    const long cand = addOfficerRow(c, "CND", person, {{"cand_id", "C12345"}});
    const long officer = addOfficerRow(c, "TRS", person);
    const long org = addOfficerRow(c, "ORG", addName("UNION HALL", true, {{"m_city", "ELM"}}));

    auto w = openWindow(2, c, "06/15/2026");
    everyBoxNamed(*w);
    heardWithItsValue(*w, "lblCommName", "Committee Name/Address");
    heardWithItsValue(*w, "lblIDNumber", "Tav ID Number");
    heardWithItsValue(*w, "lblOldID", "Old STAV ID");
    heardWithItsValue(*w, "lblCandName", "Candidate Name/Address");

    // Each dialog opened on its row: its name panel shows the row's name.
    {
        frmOfficer d;
        checkDialog(d, c, &frmOfficer::setOfficerID, officer, "lblOfficerName");
    }
    {
        frmCandidate d;
        checkDialog(d, c, &frmCandidate::setOfficerID, cand, "lblCandName");
    }
    {
        frmAccount d;
        checkDialog(d, c, &frmAccount::setAccountID, acct, "lblAccountName");
    }
    {
        frmConnectedOrg d;
        checkDialog(d, c, &frmConnectedOrg::setConnectedOrgID, org, "lblOrgName");
    }

    // The name window, laid out for a person in the US and for an organisation abroad.
    for (const char* type : {"IND", "ORG"}) {
        frmNameAddress n;
        n.setMode(WindowMode::Add);
        n.setNameType(type);
        ASSERT_TRUE(n.Load());
        if (QString(type) == "ORG")
            drive::child<QCheckBox>(&n, "chkMailingNotInUS")->setChecked(true);
        everyBoxNamed(n);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

TEST_F(Accessibility, AValueLabelShowingNothingIsHeardAsShowingNothing)
{
    // Never heard as its caption label beside it.
    auto w = openWindow(1);
    auto* l = drive::child<QLabel>(w.get(), "lblCommName");
    EXPECT_EQ(l->text(), "");
    EXPECT_EQ(nameOf(l), "Committee Name/Address: none");
    l->setText("A && B\nELM");
    EXPECT_EQ(nameOf(l), "Committee Name/Address: A & B, ELM");
}

}
