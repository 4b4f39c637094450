#pragma once
// The frame that every public class of the two agency libraries shares, in full or in part: one
// server connection and one recordset per object, the cursor members, the property kinds and the
// single-row load. A class makes public the members its interface has (using-declarations).
//
// - The connection is created with the object (the server kind: CreateConnection's default) and
//   opened by ConnectionVariables; until then every load reports failure and returns False.
// - Loads replace the recordset; the position starts on the first row. Writes go to the server only
//   through stored procedures; the recordset itself is never written back.
// - Property reads and writes test DataReady first: without it a read gives "", 0 or False and a
//   write does nothing. Otherwise they read or change one column of the current row; an error of
//   the recordset (no current row 3021, no such column 3265) reaches the caller unchanged.
// - The object releases its recordset, then its connection.
#include "ComObject.h"
#include "DbConnection.h"
#include "Recordset.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace tw::agency {

class ServerDataClass : public ComObject {
public:
    ~ServerDataClass() override;

protected:
    explicit ServerDataClass(QString table = {});

    // ---- frame members ----
    // DbConnection.Connect with the five values, 0 and two empty texts; true when it opened.
    bool ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                             const QString& Pass, bool UseTrusted);
    // The recordset exists, is open and is not empty; it stays true past either end.
    bool DataReady() const;
    bool BOF() const;
    bool EOF_() const;   // EOF, which the C library keeps as a macro
    long RecordCount() const;
    tw::db::RecordsetPtr mRecSet() const;   // the live recordset while DataReady, else none
    QString Table() const { return table_; }
    // Each returns False; callers test BOF and EOF. MovePrevious at BOF goes to the first row,
    // MoveNext at EOF to the last. Without a recordset they raise error 91.
    bool MoveFirst();
    bool MovePrevious();
    bool MoveNext();
    bool MoveLast();
    bool ValidateData() { return false; }

    // ---- property kinds ----
    // text: Null reads as ""; "" is written as Null.
    QString readText(const QString& column) const;
    void writeText(const QString& column, const QString& text);
    // The text stored unchanged ("" stays "").
    void writeRawText(const QString& column, const QString& text);
    // date: read as "mm/dd/yyyy" (Null ""); "" is written as Null, a date text as "mm/dd/yyyy",
    // any other text unchanged.
    QString readDate(const QString& column) const;
    void writeDate(const QString& column, const QString& text);
    // money: Null reads as 0; written unchanged.
    Currency readMoney(const QString& column) const;
    void writeMoney(const QString& column, Currency amount);
    // whole number: Null reads as 0, else the value as a 32-bit number.
    int32_t readLong(const QString& column) const;
    // The column's value, or Null without DataReady.
    Value readValue(const QString& column) const;
    // Writes `value` into the column when DataReady.
    void writeValue(const QString& column, const Value& value);

    // ---- loads ----
    // Runs `sql` into the object's recordset; the error text, empty on success. On failure the
    // recordset keeps whatever it held.
    QString load(const QString& sql, const std::vector<Value>& params = {});
    // The frame's single-row load (GetData of the document and link classes): a key of 1 or more
    // loads the row where `keyColumn` equals it; 0 or less begins a new row in the table's empty
    // shape. True when a new row was begun or the row was found.
    bool loadSingleRow(const QString& keyColumn, long key, const QString& from);
    bool isNewRow() const { return newRow_; }
    void setNewRow(bool on) { newRow_ = on; }

    // The Description of the last lks_system_info row whose Code is exactly `code` (letter case
    // counts), read into a recordset of its own; `current` when there is none or the connection
    // reports failure. A Null description raises (invalid use of Null).
    QString systemSetting(const QString& code, const QString& current);

    // ---- procedures ----
    using Parameters = std::vector<std::pair<QString, Value>>;
    // PrepareProcedure, AddParameter for each parameter in order (their texts are not examined),
    // RunProcedure. The error text of preparing or running, empty on success. Rows asked for become
    // the object's recordset; without them the recordset stays as it was.
    QString runProcedure(const QString& name, const Parameters& params, bool returnRows);
    // A procedure's one stored-procedure call that is no part of a larger save (deletes, unlinking):
    // it ends a transaction the connection has open, committing after a call that went and rolling
    // back after one that failed, and begins none. True when the call went.
    bool endingCall(const QString& name, const Parameters& params);
    // The changed-column walk of the saves: for each field of the current row, in column order, whose
    // value differs from the loaded one (or exactly one of the two is Null), one sp_update_table call
    // with @table, @column, @unique_id and @value. Stops at the first call that fails and returns its
    // error text; empty when every call went.
    QString sendChangedColumns(const QString& table, int32_t key);
    // What sp_update_table receives for a value: Null, "1"/"0" for a Boolean column, else the value's
    // text in a form the server casts back (ISO dates, C-locale numbers).
    static Value updateValueOf(const tw::db::Field& field);
    static bool fieldChanged(const tw::db::Field& field);

    // ---- transactions ----
    // Ends a transaction the connection has open: commits when `commit`, else rolls back.
    void endOpenTransaction(bool commit);
    // Rolls back every level still open (a procedure's way out).
    void rollbackAll();

    // The connection's error text for an operation on it; empty on success.
    tw::db::DbConnection& connection() const { return *conn_; }
    // The recordset, or error 91 when nothing was loaded yet.
    tw::db::Recordset& recordset() const;
    bool hasRecordset() const { return bool(rs_); }
    void setRecordset(tw::db::RecordsetPtr rs) { rs_ = std::move(rs); }
    tw::db::RecordsetPtr& recordsetSlot() { return rs_; }

private:
    tw::db::DbConnectionPtr conn_;   // declared before the recordset: destroyed after it
    tw::db::RecordsetPtr rs_;
    QString table_;
    bool newRow_ = false;
};

}
