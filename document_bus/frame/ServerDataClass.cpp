#include "ServerDataClass.h"

#include "AppError.h"
#include "DateText.h"
#include "VbConvert.h"

namespace tw::agency {

using tw::db::RecordsetPtr;

ServerDataClass::ServerDataClass(QString table)
    : conn_(tw::db::CreateConnection(tw::db::kServerDatabase)), table_(std::move(table))
{
}

ServerDataClass::~ServerDataClass()
{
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
    return rs_ && rs_->isOpen() && !(rs_->bof() && rs_->eof());
}

bool ServerDataClass::BOF() const { return DataReady() && rs_->bof(); }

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
    writeValue(column, text.isEmpty() ? Value() : Value(text));
}

void ServerDataClass::writeRawText(const QString& column, const QString& text) { writeValue(column, Value(text)); }

QString ServerDataClass::readDate(const QString& column) const
{
    const Value v = readValue(column);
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
        newRow_ = false;
        sql += QStringLiteral("where ") + keyColumn + QStringLiteral(" = ") + QString::number(key) + u' ';
    } else {
        newRow_ = true;
        sql += QStringLiteral("where ") + keyColumn + QStringLiteral(" is null ");
    }
    if (!load(sql).isEmpty())
        return false;
    if (!rs_)
        return false;
    if (newRow_) {
        rs_->addNew();
        return true;
    }
    return rs_->isOpen() && rs_->rowCount() > 0;
}

// ---- transactions ----

void ServerDataClass::endOpenTransaction(bool commit)
{
    if (conn_->InTransaction())
        conn_->EndTransaction(commit);
}

void ServerDataClass::rollbackAll()
{
    while (conn_->InTransaction()) {
        const int before = conn_->TransactionDepth();
        conn_->EndTransaction(false);
        if (conn_->TransactionDepth() >= before)
            break;   // a connection that cannot end it: nothing more to do
    }
}

}
