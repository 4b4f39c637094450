#pragma once
// The fixture of the tests that need no widgets: a temporary program folder with the template (and
// a data file copied from it), the two global connections, scripted message boxes and a fixed clock.
#include "Clock.h"
#include "MessageService.h"
#include "Recordset.h"
#include "Value.h"
#include "ValuePrinter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace twtest {

// Default "today" of the tests.
QDateTime defaultNow();

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Set in the test's constructor to start with no data file (the template only).
    bool withDataFile = true;
    // Set in the test's constructor to leave the global connections closed.
    bool openConnections = true;

    QString folder() const;        // the program folder
    QString dataFile() const;
    QString templateFile() const;

    // SQL on the first connection; fails the test on an error text.
    void exec(const QString& sql, const std::vector<tw::Value>& params = {});
    tw::Value scalar(const QString& sql, const std::vector<tw::Value>& params = {});
    tw::db::RecordsetPtr query(const QString& sql, const std::vector<tw::Value>& params = {});
    // Inserts a row of `table` with the given columns; returns its key.
    long insert(const QString& table, const std::vector<std::pair<QString, tw::Value>>& cols);

    void setToday(const QDateTime& now);

    // ---- books written straight into the data file ----
    using Cols = std::vector<std::pair<QString, tw::Value>>;
    // Columns of `more` replace those of the same name (letter case aside) in `cols`; the others are added.
    static void merge(Cols& cols, Cols more);
    // A current name book entry (an organisation unless isOrg is false); its Group_id is its own key.
    long addName(const QString& orgName, bool isOrg = true, Cols more = {});
    long addPerson(const QString& first, const QString& last, Cols more = {});
    // A committee (org_type_code "C", entered 01/01/2020); its Group_id is its own key.
    long addCommittee(Cols row);
    // An account of the committee at a bank of its own.
    long addAccount(long committee, const QString& code, Cols more = {});
    // Makes the committee the current one with its facts read, as the main window's chooser does.
    void chooseCommittee(long id);
    // An officer, candidate or organisation row of the committee.
    long addOfficerRow(long committee, const QString& code, long nameID, Cols more = {});

    tw::ui::ScriptedMessageService* boxes = nullptr;    // every box shown
    tw::FixedClock* fixedClock = nullptr;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Box texts, joined for readable failures.
QString describeBoxes(const tw::ui::ScriptedMessageService& s);

}
