#pragma once
// The fixture of the tests that need no widgets: a temporary program folder with the template (and
// a data file copied from it), the two global connections, scripted message boxes, a recording
// progress service and a fixed clock; and the builders of books written straight into the data
// file, which every test folder shares (a folder adds only what is its own).
//
// When a test ends the fixture puts the program back as it starts, in one place: every installed
// factory (InstallableService: the report facade, the print-table builder, the audit, the rebuild,
// the snapshot, the conversion's helpers, and any added later) taken away, the message, progress
// and pause services, the clock, the window registry, the current committee and the connections
// reset. A test installs what it needs and never takes it away again by hand.
#include "Clock.h"
#include "MessageService.h"
#include "RecordingProgress.h"
#include "RefusingConnection.h"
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
    // From here on the reads whose SQL holds `sqlPart` fail as a damaged or unreadable book fails
    // them (RefusingConnection), on both global connections, opened again for it.
    void failReads(const QString& sqlPart, ReadFault fault = ReadFault::AtFirstStep);
    // Takes an installed service away for the rest of the test, as in a program that has none
    // (the slot is emptied again when the test ends, like every other).
    template <class Service>
    static void uninstall()
    {
        Service::SetFactory({});
    }
    // Every installed service taken away for the rest of the test.
    static void uninstallAll();

    // ---- books written straight into the data file ----
    // Each builder writes one row with the columns it names, `more` replacing or adding columns
    // (letter case aside), and returns the new row's key.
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
    // A row of the committee's books (a receipt, an expenditure, a debt, an event...) in effect
    // from 01/01/2020; its Group_id is its own key.
    long addBookRow(const QString& table, long committee, Cols cols);

    // ---- reports ----
    // A report row of the committee: the first quarter of 2024 (2024-01-01 to 2024-03-31, sub-type
    // QTR1 "FIRST QUARTER"), a disclosure report on the 2007 forms, no amendment, not flagged as
    // having new information; its Group_id is its own key.
    long addReport(long committee, Cols more = {});
    // The same, flagged as having new information: what a rebuild takes up.
    long addFlaggedReport(long committee, Cols more = {});
    // A bare report row over the period (ISO dates), not flagged: all the edit propagation reads.
    long addPeriodReport(long committee, const QString& start, const QString& end, Cols more = {});
    // Whether the report is flagged as having new information.
    bool flagged(long reportID);

    // ---- reading the books back ----
    // The rows of `table` that meet `where` (bound to `params`).
    long count(const QString& table, const QString& where = "1=1", const std::vector<tw::Value>& params = {});
    // The last key the table handed out (0 when none): a key reserved and never stored counts.
    long lastKey(const QString& table);
    // The highest key of a row the table holds (0 when none).
    long newestKey(const QString& table);
    // The rows of a query, each one's values joined by "|", Null as "NULL".
    QStringList rowTexts(const QString& sql, const std::vector<tw::Value>& params = {});

    tw::ui::ScriptedMessageService* boxes = nullptr;    // every box shown
    RecordingProgress* progressLog = nullptr;          // every progress scope and step
    tw::FixedClock* fixedClock = nullptr;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Box texts, joined for readable failures.
QString describeBoxes(const tw::ui::ScriptedMessageService& s);

}
