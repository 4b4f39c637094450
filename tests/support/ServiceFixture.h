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

    tw::ui::ScriptedMessageService* boxes = nullptr;    // every box shown
    tw::FixedClock* fixedClock = nullptr;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Box texts, joined for readable failures.
QString describeBoxes(const tw::ui::ScriptedMessageService& s);

}
