#pragma once
// The roads a new treasurer takes through the entry windows: the program's windows registered, a
// county party committee organised 01/01/2020 chosen by the main window as it opens, the lists the
// main window opens found on screen, and a name found in the whole name book and picked with a
// click, as a person does.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace twtest {

class EntryRoadFixture : public TwFixture {
protected:
    void SetUp() override;
    // A party committee of group EXE with one account (two with `savings`), chosen by the main
    // window as it opens; its key is CurrentCommittee::ID().
    std::unique_ptr<frmCommittee> startWithParty(bool savings);
    // The transaction list of that kind the main window shows.
    static QWidget* shownList(long kind);
    // The main window's menu command chosen, and the list of that kind it showed made the active
    // window; nullptr (the test failed) when none opened.
    static QWidget* openList(QWidget* main, const char* command, long kind);
    // The entry window's Find button, the whole book shown, the name's row clicked, OK; the window
    // then shows the name.
    void findInNameBook(QDialog& d, long who, const QString& shown);
};

}
