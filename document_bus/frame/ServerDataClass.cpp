/*
 * Carries out the work of the data classes on one connection and one recordset per object.
 * ConnectionVariables opens the connection, a load fills the recordset, and the property functions
 * read or change columns of its current row. Changes stay in memory until sendChangedColumns
 * compares each field with its loaded value and sends the differences through a stored procedure.
 * Errors of the connection come back as texts, empty on success, while misuse such as a move
 * without a recordset is raised. The transaction functions only end what is already open;
 * beginning a transaction is left to the caller.
 */
#include "ServerDataClass.h"

#include "AppError.h"
#include "DateText.h"
#include "VbConvert.h"

#include <QLocale>

namespace tw::agency {

using tw::db::RecordsetPtr;

ServerDataClass::ServerDataClass(QString table)
    : conn_(tw::db::CreateConnection(tw::db::kServerDatabase)), table_(std::move(table))
{
}

ServerDataClass::~ServerDataClass()
{
    // The explicit order holds even if the members are declared in another order later.
    rs_.reset();
    conn_.reset();
}

bool ServerDataClass::ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                                          const QString& Pass, bool UseTrusted)
{
    bool opened = false;
    conn_->Connect(DatabaseName, Source, UsrName, Pass, UseTrusted, 0, QString(), QString(), opened);
    return opened;
}

bool ServerDataClass::DataReady() const
{
    // Both ends at once mean an empty recordset; a cursor past one end of a filled one has only
    // one of them set.
    return rs_ && rs_->isOpen() && !(rs_->bof() && rs_->eof());
}

bool ServerDataClass::BOF() const { return DataReady() && rs_->bof(); }

// False also when nothing is loaded or the result is empty, so a False here does not prove that
// there is a current row.
bool ServerDataClass::EOF_() const { return DataReady() && rs_->eof(); }

long ServerDataClass::RecordCount() const { return DataReady() ? rs_->rowCount() : 0; }

RecordsetPtr ServerDataClass::mRecSet() const { return DataReady() ? rs_ : RecordsetPtr(); }

tw::db::Recordset& ServerDataClass::recordset() const
{
    if (!rs_)
        raiseObjectNotSet(classInfo().className);
    return *rs_;
}

bool ServerDataClass::MoveFirst()
{
    recordset().moveFirst();
    return false;
}

bool ServerDataClass::MovePrevious()
{
    tw::db::Recordset& rs = recordset();
    // At BOF there is nothing before the cursor, so the step lands on the first row instead of
    // raising an error.
    if (rs.bof())
        rs.moveFirst();
    else
        rs.movePrevious();
    return false;
}

bool ServerDataClass::MoveNext()
{
    tw::db::Recordset& rs = recordset();
    if (rs.eof())
        rs.moveLast();
    else
        rs.moveNext();
    return false;
}

bool ServerDataClass::MoveLast()
{
    recordset().moveLast();
    return false;
}

// ---- property kinds ----

Value ServerDataClass::readValue(const QString& column) const
{
    if (!DataReady())
        return {};
    return rs_->field(column).value();
}

void ServerDataClass::writeValue(const QString& column, const Value& value)
{
    if (!DataReady())
        return;
    rs_->field(column).setValue(value);
}

QString ServerDataClass::readText(const QString& column) const { return readValue(column).text(); }

void ServerDataClass::writeText(const QString& column, const QString& text)
{
    // A field cleared to "" becomes Null, so it counts as unchanged for fieldChanged when the
    // column was loaded as Null.
    writeValue(column, text.isEmpty() ? Value() : Value(text));
}

// Here "" is a value and not Null, so over a loaded Null it counts as a change and is sent.
void ServerDataClass::writeRawText(const QString& column, const QString& text) { writeValue(column, Value(text)); }

QString ServerDataClass::readDate(const QString& column) const
{
    const Value v = readValue(column);
    // Null is settled before the conversion, so it reads as an empty text and never reaches
    // toDate.
    if (v.isNull())
        return {};
    if (auto d = v.toDate())
        return datetext::mdy(*d);
    return v.text();   // Format leaves a text that is no date as it is
}

void ServerDataClass::writeDate(const QString& column, const QString& text)
{
    if (text.isEmpty()) {
        writeValue(column, Value());
        return;
    }
    if (auto d = datetext::parse(text))
        writeValue(column, Value(datetext::mdy(*d)));
    else
        writeValue(column, Value(text));
}

Currency ServerDataClass::readMoney(const QString& column) const
{
    const Value v = readValue(column);
    return v.isNull() ? Currency() : v.toCurrency();
}

void ServerDataClass::writeMoney(const QString& column, Currency amount) { writeValue(column, Value(amount)); }

int32_t ServerDataClass::readLong(const QString& column) const
{
    const Value v = readValue(column);
    return v.isNull() ? 0 : vb::CLng(v);
}

// ---- loads ----

QString ServerDataClass::load(const QString& sql, const std::vector<Value>& params)
{
    // The result goes into a local pointer first, so a failed query leaves the object's rows and
    // position as they were.
    RecordsetPtr rs;
    const QString e = params.empty() ? conn_->ExecuteSql(sql, rs, false, true)
                                     : conn_->ExecuteSql(sql, params, rs, false, true);
    if (e.isEmpty())
        rs_ = std::move(rs);
    return e;
}

bool ServerDataClass::loadSingleRow(const QString& keyColumn, long key, const QString& from)
{
    QString sql = QStringLiteral("select * from ") + from + u' ';
    if (key >= 1) {
        // The flag is set before the query runs and keeps its new value even when the load then
        // fails.
        newRow_ = false;
        sql += QStringLiteral("where ") + keyColumn + QStringLiteral(" = ") + QString::number(key) + u' ';
    } else {
        newRow_ = true;
        // Relies on the key column never being Null: the query then returns no rows but all
        // columns, which gives addNew its shape.
        sql += QStringLiteral("where ") + keyColumn + QStringLiteral(" is null ");
    }
    if (!load(sql).isEmpty())
        return false;
    // A call can report no error and still leave no recordset, so the pointer is tested before
    // use.
    if (!rs_)
        return false;
    if (newRow_) {
        rs_->addNew();
        return true;
    }
    return rs_->isOpen() && rs_->rowCount() > 0;
}

QString ServerDataClass::systemSetting(const QString& code, const QString& current)
{
    RecordsetPtr rs;
    // The local recordset keeps the object's own rows and cursor untouched by this lookup.
    if (!conn_->ExecuteSql(QStringLiteral("select * from lks_system_info"), rs, false, true).isEmpty() || !rs
        || !rs->isOpen())
        return current;
    QString found = current;
    // The walk goes on after a match, so with two rows of the same code the later one counts. A
    // matching row with a Null description raises at once, even if a later row has a text.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("Code")).value().text() != code)
            continue;
        const Value d = rs->field(QStringLiteral("Description")).value();
        if (d.isNull())
            raiseError(err::InvalidUseOfNull, classInfo().className, QStringLiteral("Invalid use of Null"));
        found = d.text();
    }
    return found;
}

// ---- procedures ----

QString ServerDataClass::runProcedure(const QString& name, const Parameters& params, bool returnRows)
{
    QString e = conn_->PrepareProcedure(name);
    if (!e.isEmpty())
        return e;
    for (const auto& [param, value] : params)
        (void)conn_->AddParameter(param, value);   // an unknown name shows in the run's error text
    long affected = 0;
    // rs_ is handed over directly, without the local pointer that load uses, so rows asked for
    // land in the object's own recordset.
    return conn_->RunProcedure(affected, returnRows, rs_, 0);
}

bool ServerDataClass::endingCall(const QString& name, const Parameters& params)
{
    // The result is fixed before the transaction ends; it decides between commit and rollback and
    // is what the caller gets, whatever the ending does.
    const bool ok = runProcedure(name, params, false).isEmpty();
    endOpenTransaction(ok);
    rollbackAll();   // a level the commit did not end
    return ok;
}

bool ServerDataClass::fieldChanged(const tw::db::Field& field)
{
    const Value now = field.value();
    const Value was = field.originalValue();
    // Null is decided before the comparison: Null against "" is a change, Null against Null is
    // not.
    if (now.isNull() || was.isNull())
        return now.isNull() != was.isNull();
    return !(now == was);
}

Value ServerDataClass::updateValueOf(const tw::db::Field& field)
{
    const Value v = field.value();
    if (v.isNull())
        return v;
    // The column's type is tested before the value's, so a Boolean column is sent as "1" or "0"
    // whatever type its value is held in.
    if (field.type() == tw::db::ColumnType::Boolean)
        return Value(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    switch (v.type()) {
    case Value::Type::Date: return Value(datetext::storage(*v.toDate()));
    // The shortest text that reads back as the same number: 0.1 goes as "0.1", without trailing
    // digits.
    case Value::Type::Double: return Value(QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
    case Value::Type::Bool: return Value(v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    default: return Value(v.text());   // whole numbers, Currency ("12.5") and text
    }
}

QString ServerDataClass::sendChangedColumns(const QString& table, int32_t key)
{
    tw::db::Recordset& rs = recordset();
    // Each changed column is a call of its own, and no transaction is begun here. If the second of
    // three calls fails, the first has already been made and the third never is, so a caller that
    // wants all or nothing must open a transaction before and roll it back on an error text.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const tw::db::Field f = rs.field(i);
        if (!fieldChanged(f))
            continue;
        QString e = conn_->PrepareProcedure(QStringLiteral("sp_update_table"));
        if (e.isEmpty()) {
            (void)conn_->AddParameter(QStringLiteral("@table"), Value(table));
            (void)conn_->AddParameter(QStringLiteral("@column"), Value(f.name()));
            (void)conn_->AddParameter(QStringLiteral("@unique_id"), Value(key));
            (void)conn_->AddParameter(QStringLiteral("@value"), updateValueOf(f));
            // The call returns no rows; a separate pointer keeps it away from the recordset being
            // walked.
            RecordsetPtr none;
            long affected = 0;
            e = conn_->RunProcedure(affected, false, none, 0);
        }
        if (!e.isEmpty())
            return e;
    }
    return {};
}

// ---- transactions ----

void ServerDataClass::endOpenTransaction(bool commit)
{
    // Ends one level at most; rollbackAll deals with deeper nesting.
    if (conn_->InTransaction())
        conn_->EndTransaction(commit);
}

void ServerDataClass::rollbackAll()
{
    while (conn_->InTransaction()) {
        // The depth must fall with each pass, as from 2 to 1 to 0; comparing it keeps the loop
        // from running forever when it does not.
        const int before = conn_->TransactionDepth();
        conn_->EndTransaction(false);
        if (conn_->TransactionDepth() >= before)
            break;   // a connection that cannot end it: nothing more to do
    }
}

}
