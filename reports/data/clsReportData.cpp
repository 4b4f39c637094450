/*
 * Holds one row of comm_report_new in a recordset and offers its columns as text, number and flag
 * properties. GetData comes first: it loads a row by key or begins a new one, and until there is a
 * row the getters give empty text, 0 or false and the setters do nothing. Setters change the
 * recordset's current row; SaveData sends the changes to the database and loads the row again.
 * Hold and Restore take the row's values out and later lay them over a row read or begun afresh.
 */
#include "clsReportData.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <cmath>

using tw::Value;

namespace {

// The number a text begins with, read as VB's Val reads it: blanks are skipped, reading stops at the
// first character that cannot continue a number, and a text that begins with none gives 0.
double leadingNumber(const QString& text)
{
    // Blanks go first, even between digits, so "1 234 abc" reads as 1234.
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    int i = 0;
    QString n;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        n += s[i++];
    bool digits = false, point = false;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        n += c;
        ++i;
    }
    if (digits && i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
            e += s[j++];
        const int first = j;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128)
            e += s[j++];
        if (j > first)
            n += e;
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double d = n.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0 instead of infinity.
    return ok && std::isfinite(d) ? d : 0;
}

// A year: a number whose whole value is written with exactly four characters.
std::optional<int64_t> yearOf(const QString& text)
{
    // "2012" and "2012.4" both give 2012, while "12" and "20120" give none. The 1e15 limit keeps
    // the conversion to int64_t within range.
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e15)
        return std::nullopt;
    const auto whole = int64_t(std::nearbyint(d));
    if (QString::number(whole).size() != 4)
        return std::nullopt;
    return whole;
}

}

clsReportData::clsReportData() : table_(QStringLiteral("comm_report_new")) {}

clsReportData::~clsReportData() = default;

bool clsReportData::DataReady() const
{
    // A recordset that is at its beginning and its end at once holds no row.
    return rs_ && rs_->isOpen() && !(rs_->bof() && rs_->eof());
}

long clsReportData::readLong(const char* column) const
{
    if (!DataReady())
        return 0;
    // A Null key or group reads 0: no report has that key, so nothing can be filed under it.
    return long(rs_->field(QString::fromLatin1(column)).toLong());
}

// Only a real date in a PeriodDate column is rewritten as mm/dd/yyyy; any other value, a stamp
// with its time included, comes back in the value's own text form.
QString clsReportData::readText(const char* column, Kind kind) const
{
    if (!DataReady())
        return {};
    const Value v = rs_->field(QString::fromLatin1(column)).value();
    if (v.isNull())
        return {};
    if (kind == Kind::PeriodDate && v.type() == Value::Type::Date)
        return tw::datetext::mdy(*v.toDate());
    return v.text();
}

// Every kind stores Null for an empty text, so clearing a box clears the column. A text that
// cannot be read as the kind's year or date also stores Null and does not keep the old value.
void clsReportData::writeText(const char* column, Kind kind, const QString& value)
{
    if (!DataReady())
        return;
    tw::db::Field f = rs_->field(QString::fromLatin1(column));
    switch (kind) {
    case Kind::NumberText:
        // Empty and unreadable differ here: "" stores Null, but "abc" stores 0.
        f.setValue(value.isEmpty() ? Value() : Value(leadingNumber(value)));
        return;
    case Kind::Text:
        f.setValue(value.isEmpty() ? Value() : Value(value));
        return;
    case Kind::Year: {
        const auto y = yearOf(value);
        f.setValue(y ? Value(*y) : Value());
        return;
    }
    case Kind::PeriodDate: {
        const auto d = modControlFuns::DateOfText(value);
        f.setValue(d ? Value(tw::datetext::make(*d)) : Value());
        return;
    }
    case Kind::Stamp: {
        // The day by the one date rule; a time of day written with it ("1/5/2012 3:04:05 PM") stays.
        const auto day = modControlFuns::DateOfText(value);
        const auto at = day ? tw::datetext::parse(value.trimmed()) : std::nullopt;
        // The time is kept only when the full parse names the same day as the date rule. If the
        // parse fails or lands on another day, the day from the date rule is stored without a
        // time.
        f.setValue(!day ? Value() : at && at->date() == *day ? Value(*at) : Value(tw::datetext::make(*day)));
        return;
    }
    }
}

bool clsReportData::readFlag(const char* column) const
{
    return DataReady() && rs_->field(QString::fromLatin1(column)).toBool();
}

void clsReportData::writeFlag(const char* column, bool value)
{
    if (DataReady())
        rs_->field(QString::fromLatin1(column)).setValue(Value(value));
}

long clsReportData::UniqueID() const { return readLong("unique_id"); }
long clsReportData::GroupID() const { return readLong("Group_id"); }
void clsReportData::setGroupID(long id)
{
    // An ID below 1 is ignored and the row keeps the group it has.
    if (id >= 1 && DataReady())
        rs_->field(QStringLiteral("Group_id")).setValue(Value(id));
}

// Each use defines a getter and its setter from one column name and one kind, so the two cannot
// drift apart. The kind decides the conversion: changing it in the list below changes what is
// stored as well as what is shown.
#define TW_TEXT_PROPERTY(Name, column, kind)                                                   \
    QString clsReportData::Name() const { return readText(column, Kind::kind); }              \
    void clsReportData::set##Name(const QString& v) { writeText(column, Kind::kind, v); }
#define TW_FLAG_PROPERTY(Name, column)                                                         \
    bool clsReportData::Name() const { return readFlag(column); }                             \
    void clsReportData::set##Name(bool v) { writeFlag(column, v); }

TW_TEXT_PROPERTY(PreviousGroupID, "Previous_Group_ID", NumberText)
TW_TEXT_PROPERTY(CommitteeID, "Committee_id", NumberText)
TW_TEXT_PROPERTY(ScheduleCode, "schedule_code", Text)
TW_TEXT_PROPERTY(ScheduleDesc, "schedule_desc", Text)
TW_TEXT_PROPERTY(CountyCode, "county_code", Text)
TW_TEXT_PROPERTY(CountyDesc, "county_desc", Text)
TW_TEXT_PROPERTY(MunicipalityCode, "municipality_code", Text)
TW_TEXT_PROPERTY(MunicipalityDesc, "municipality_desc", Text)
TW_TEXT_PROPERTY(TypeCode, "type_code", Text)
TW_TEXT_PROPERTY(TypeDesc, "type_desc", Text)
TW_TEXT_PROPERTY(SubTypeCode, "Sub_type_code", Text)
TW_TEXT_PROPERTY(SubTypeDesc, "Sub_type_desc", Text)
TW_TEXT_PROPERTY(SubTypeExtraName, "sub_type_extra_name", Text)
TW_TEXT_PROPERTY(Year, "report_year", Year)
TW_TEXT_PROPERTY(StartDate, "start_date", PeriodDate)
TW_TEXT_PROPERTY(EndDate, "end_date", PeriodDate)
TW_TEXT_PROPERTY(DueDate, "due_date", PeriodDate)
TW_TEXT_PROPERTY(SubmitDate, "submit_date", Stamp)
TW_TEXT_PROPERTY(AmendmentSequence, "amendment_sequence", Text)
TW_TEXT_PROPERTY(FormVersionCode, "form_version_Code", Text)
TW_TEXT_PROPERTY(FormVersionDesc, "form_version_desc", Text)
TW_TEXT_PROPERTY(LastAuditDate, "last_audit_date", Stamp)
TW_TEXT_PROPERTY(LastPrintDate, "last_print_date", Stamp)
TW_TEXT_PROPERTY(LastExportDate, "last_export_date", Stamp)
TW_TEXT_PROPERTY(TransferDate, "transfer_date", Stamp)
TW_FLAG_PROPERTY(TransferSuccessFlag, "transfer_success_flag")
TW_TEXT_PROPERTY(TransferReceivedDate, "Transfer_Received_Date", Stamp)
TW_TEXT_PROPERTY(EnterDate, "Enter_date", Stamp)
TW_TEXT_PROPERTY(UpdateDate, "Update_date", Stamp)
TW_FLAG_PROPERTY(HasUpdateInfo, "has_updated_info")
TW_FLAG_PROPERTY(IsOldReport, "is_old_report")
TW_FLAG_PROPERTY(ShowAllReceipts, "show_all_receipts")
TW_TEXT_PROPERTY(FundraiserCount, "Fundraiser_count", Text)
TW_FLAG_PROPERTY(ShowAllExpenditures, "show_all_expenditures")

#undef TW_TEXT_PROPERTY
#undef TW_FLAG_PROPERTY

bool clsReportData::ConvertCheck() const { return readFlag("convert_check"); }
QString clsReportData::ConvertDate() const { return readText("convert_date", Kind::Stamp); }

// Compares every column with the value it was read with, so an edit typed back to its old value
// counts as no change.
bool clsReportData::HasDataChanged() const
{
    if (!DataReady())
        return false;
    for (int i = 0; i < rs_->fieldCount(); ++i) {
        try {
            const tw::db::Field f = rs_->field(i);
            if (!(f.value() == f.originalValue()))
                return true;
        } catch (...) {
            // A column that cannot be read cannot be known to be unchanged: the editor asks to save.
            return true;
        }
    }
    return false;
}

// Undoes the edits in memory by writing the original values back, without a new query; what others
// have stored since the row was read does not appear.
void clsReportData::Refresh()
{
    if (!DataReady())
        return;
    try {
        for (int i = 0; i < rs_->fieldCount(); ++i) {
            // The key is the database's: a pending row keeps the one reserved for it.
            if (rs_->column(i).isKey)
                continue;
            tw::db::Field f = rs_->field(i);
            if (!(f.value() == f.originalValue()))
                f.setValue(f.originalValue());
        }
    } catch (...) {
        // An edit that could not be undone would pass for the row as read.
        modErrorMgmt::RaiseError(QStringLiteral("clsReportData.Refresh"));
        throw;
    }
}

// Returns an empty text on success, the same sign SaveData uses; a failure is raised and never
// comes back as a text.
QString clsReportData::DeleteData()
{
    try {
        if (!rs_)
            tw::raiseObjectNotSet(QStringLiteral("clsReportData"));
        rs_->deleteCurrent();
        return {};
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReportData.DeleteData"));
        throw;
    }
}

// Looks through the whole group, so the original and each of its amendments get the same answer:
// with sequences Null, 1 and 2 it is 2. A group with no sequence at all gives 0.
long clsReportData::GetAmendmentSequence(long reportID)
{
    try {
        // A sequence that cannot be read says so in the box, never a report without amendments.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select max(amendment_sequence) from comm_report_new "
                                            "where group_id = (select group_id from comm_report_new where unique_id = ?)"),
                             {Value(reportID)});
        if (!rs->eof())
            return long(rs->field(0).toLong());
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving amendment sequence information."),
                             QStringLiteral("clsReportData.GetAmendmentSequence"));
    }
    return 0;
}

// The ID -1 asks for a new report. False means the query failed or no row has that key; in the
// second case the empty recordset is kept and DataReady is false.
bool clsReportData::GetData(long reportID)
{
    try {
        QString sql = QStringLiteral("select * from comm_report_new where unique_id ");
        std::vector<Value> params;
        if (reportID != -1) {
            maxAmendment_ = GetAmendmentSequence(reportID);
            newRow_ = false;
            sql += QStringLiteral("= ?");
            params.emplace_back(reportID);
        } else {
            maxAmendment_ = 0;
            newRow_ = true;
            // The key is never Null in a stored row, so this query brings the columns without any
            // row, ready for addNew.
            sql += QStringLiteral("is null");
        }
        tw::db::RecordsetPtr rs;
        const bool ran = modGlobal::GetData(sql, params, rs, false, false, false);
        // When the query did not run, the earlier recordset is dropped too, so the properties
        // cannot go on showing the previous report under a failed load.
        rs_ = ran ? rs : nullptr;
        if (!ran)
            return false;
        // Taken before addNew, so the pending row is not part of the count.
        count_ = rs_->rowCount();
        if (newRow_) {
            // The key is reserved here: rows written under it before the save are this report's.
            rs_->addNew();
            return true;
        }
        return !(rs_->bof() && rs_->eof());
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving report information."), QStringLiteral("clsReportData.GetData"));
        return false;
    }
}

// An empty text means saved; otherwise the text is the reason from ValidateData or from the
// reload. A failing database write is raised instead.
QString clsReportData::SaveData(bool skipValidation)
{
    if (!skipValidation) {
        const QString why = ValidateData();
        if (!why.isEmpty())
            return why;
    }
    long id = 0;
    try {
        if (!rs_)
            tw::raiseObjectNotSet(QStringLiteral("clsReportData"));
        // A new row's group is its own key, stored in the same insert: never a row without one.
        if (newRow_)
            rs_->field(QStringLiteral("Group_id")).setValue(rs_->field(QStringLiteral("unique_id")).value());
        rs_->update();
        id = long(rs_->field(QStringLiteral("unique_id")).toLong());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReportData.SaveData"));
        throw;
    }
    // The reload also turns newRow_ off, so a later save leaves the group alone. If it fails, the
    // row has already been stored: the text reports a failed read, not a lost save.
    if (!GetData(id))
        return QStringLiteral("Could not load the report data for the record with unique_id = '") + QString::number(id)
               + QStringLiteral("'.");
    return {};
}

QString clsReportData::ValidateData() { return {}; }

bool clsReportData::ConnectionVariables(const QString&, const QString&, const QString&, const QString&, bool)
{
    return false;
}

// Copies the values with any unsaved edits, by column name, so the copy does not depend on the
// recordset. Without a row only the flag and the counters are kept.
clsReportData::Held clsReportData::Hold() const
{
    Held h;
    h.ready = DataReady();
    h.newRow = newRow_;
    h.count = count_;
    h.maxAmendment = maxAmendment_;
    if (!h.ready)
        return h;
    h.key = UniqueID();
    for (int i = 0; i < rs_->fieldCount(); ++i)
        h.values.emplace_back(rs_->column(i).name, rs_->field(i).value());
    return h;
}

// The row is put together in a local recordset and the members change only at the end, so an error
// on the way leaves the object with the row it had.
void clsReportData::Restore(const Held& held)
{
    // Nothing was loaded when the copy was taken, so the object goes back to having no recordset.
    if (!held.ready) {
        rs_.reset();
        newRow_ = held.newRow;
        count_ = held.count;
        maxAmendment_ = held.maxAmendment;
        return;
    }
    tw::db::RecordsetPtr rs;
    if (held.newRow) {
        // Nothing was stored under the key: the row is begun again and takes it back, so the rows
        // written under it still belong to it.
        rs = modGlobal::Query(QStringLiteral("select * from comm_report_new where unique_id is null"), {},
                              modGlobal::QueryFlag::Editable);
        rs->addNew();
    } else {
        rs = modGlobal::Query(QStringLiteral("select * from comm_report_new where unique_id = ?"), {Value(held.key)},
                              modGlobal::QueryFlag::Editable);
        if (rs->eof())
            tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("clsReportData.Restore"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    }
    for (const auto& [column, value] : held.values) {
        tw::db::Field f = rs->field(column);
        // Only differing columns are written. For a stored row that leaves the held edits pending
        // against the values just read, so HasDataChanged still finds them; for a new row it also
        // puts the held key in place of the newly reserved one.
        if (!(f.value() == value))
            f.setValue(value);
    }
    rs_ = rs;
    newRow_ = held.newRow;
    count_ = held.count;
    maxAmendment_ = held.maxAmendment;
}
