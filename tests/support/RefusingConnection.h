#pragma once
// A connection of the program's kind that refuses the statements a test picks, as a full disk or a
// locked table would, on every connection opened after install(); and one that fails the reads a
// test picks, as a damaged page, a full temporary folder or an I/O error would: refused when the
// statement is prepared or first stepped, or failing after the result has given its first row.
#include "SqliteConnection.h"

#include <functional>

namespace twtest {

// How a read is refused, as SQLite's own fault tests refuse one.
enum class ReadFault {
    None,
    AtFirstStep,     // the statement gives nothing: refused when prepared or first stepped
    AfterFirstRow,   // the step after the first row fails (the first step, when there is no row)
};

class RefusingConnection : public tw::db::SqliteConnection {
public:
    using Pick = std::function<bool(const QString& sql, const std::vector<tw::Value>& params)>;
    // Refused as a full disk or a locked book would refuse them.
    static Pick& refuses();
    // Refused as SQL the database cannot run as written (an SQLite without its JSON functions,
    // say): LastErrorWasStatement() is then true.
    static Pick& refusesAsStatement();
    using ReadPick = std::function<ReadFault(const QString& sql, const std::vector<tw::Value>& params)>;
    // Asked for every statement that is not refused by `refuses`.
    static ReadPick& failsReads();

    using SqliteConnection::ExecuteSql;
    QString ExecuteSql(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs, bool readOnly,
                       bool scrollable) override;
    QString ReadRows(const QString& sql, const std::vector<tw::Value>& params, const RowReader& row) override;
    bool LastErrorWasStatement() const override
    {
        return refusal_ == Refusal::None ? SqliteConnection::LastErrorWasStatement() : refusal_ == Refusal::Statement;
    }

    // Every connection opened from here on, of the data file's two kinds, is one of these.
    static void install(Pick pick, ReadPick reads = {});

protected:
    int step(sqlite3_stmt* st) override;

private:
    // The fault of the statement about to run; "" to run it.
    QString arm(const QString& sql, const std::vector<tw::Value>& params);

    enum class Refusal { None, Database, Statement };
    Refusal refusal_ = Refusal::None;   // of the last statement, when it was refused here
    ReadFault armed_ = ReadFault::None;
    sqlite3_stmt* statement_ = nullptr;   // the armed statement, once it is first stepped
    int steps_ = 0;
};

}
