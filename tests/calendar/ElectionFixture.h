#pragma once
// The election windows over a candidate committee ("CNC", the type the sample calendar is for), on
// the test day 06/15/2026: its elections written straight into the books, the windows driven as a
// person does.
#include "TwFixture.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace twtest {

class ElectionFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        committeeID = addCommittee({{"Comm_name", "FRIENDS OF ELECTIONS"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"}});
    }

    // A comm_election row of the committee, entered on 02/01/2023; its key.
    long election(Cols more = {})
    {
        Cols cols{{"Committee_id", committeeID},  {"comm_type_code", "CNC"},          {"is_default", 0},
                  {"org_level_code", "S"},        {"election_type_code", "GEN"},      {"election_date", "2024-11-05"},
                  {"election_name", "2024 GENERAL ELECTION"}, {"Date_entered", "2023-02-01"}, {"Date_effective", "2023-02-01"}};
        merge(cols, std::move(more));
        const long id = insert("comm_election", cols);
        exec("update comm_election set Group_id = unique_id where unique_id = ?", {id});
        return id;
    }
    long elections() { return long(scalar("select count(*) from comm_election").toLong()); }

    template <class T>
    static T* in(const QWidget& w, const QString& name)
    {
        return drive::child<T>(&w, name);
    }
    // The captions of the labels that are not hidden, top to bottom.
    static QStringList shownLabels(const QWidget& w)
    {
        QStringList out;
        for (const char* name : {"lblElection_0", "lblElection_1", "lblElection_5", "lblElection_2", "lblElection_3",
                                 "lblOtherElectionType", "lblOtherElectionDate", "lblElection_6", "lblElection_4"})
            if (QLabel* l = in<QLabel>(w, name); l && !l->isHidden())
                out << l->text();
        return out;
    }
    // The boxes that take input (none in view only).
    static QStringList enabledInputs(const QWidget& w)
    {
        QStringList out;
        for (const char* name : {"cboYear", "cboType", "cboCounty", "cboMunicipality", "cboElection", "cboOtherElectionType",
                                 "txtOtherElectionDate", "txtStartDate", "txtComments"})
            if (QWidget* b = in<QWidget>(w, name); b && b->isEnabled())
                out << QString::fromLatin1(name);
        return out;
    }

    long committeeID = 0;
};

}
