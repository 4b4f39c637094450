#pragma once
// The report header record: one row of comm_report_new bound to an editable recordset of the
// common query path (first connection), read and written through typed properties.
//
//     clsReportData r;
//     r.ConnectionVariables(...);         // nothing: the record works on the global connections
//     r.GetData(-1);                      // a new row, its key reserved at once (or GetData(id))
//     r.setYear("2012"); r.setStartDate("1/5/2012"); ...
//     QString why = r.SaveData(false);    // "" when stored; the row is read again
//     long id = r.UniqueID();
//
// Every property reads empty, 0 or False and ignores writes while no row is ready. The kinds:
//   number as text  read as text; "" writes Null, else the number at the start of the text;
//   text            read as text; "" writes Null, else the text (numeric columns convert it);
//   year            a whole number of exactly four characters, else Null;
//   period date     read "mm/dd/yyyy"; a date writes that date, anything else Null;
//   stamp           read as a date with its time of day; a date and time writes it, else Null;
//   flag            True or False; Null reads False.
// A new row's key is reserved when GetData(-1) begins it, so rows written under it (its account
// balances, its exempt-sale results) belong to it alone; the first save stores Group_id with it.
#include "Recordset.h"

#include <QString>
#include <utility>
#include <vector>

class clsReportData {
public:
    clsReportData();
    ~clsReportData();
    clsReportData(const clsReportData&) = delete;
    clsReportData& operator=(const clsReportData&) = delete;

    // Rows of the last query GetData ran.
    long Count() const { return count_; }
    // Highest amendment_sequence among the rows of the loaded row's group; 0 for a new row.
    long MaxAmendmentSequence() const { return maxAmendment_; }
    // A recordset is open and holds a row.
    bool DataReady() const;

    // The row's key (the reserved one for a new row); 0 when there is none.
    long UniqueID() const;
    // Group_id; 0 when Null. Values below 1 are not written.
    long GroupID() const;
    void setGroupID(long id);
    QString PreviousGroupID() const;
    void setPreviousGroupID(const QString& v);
    QString CommitteeID() const;
    void setCommitteeID(const QString& v);
    QString ScheduleCode() const;
    void setScheduleCode(const QString& v);
    QString ScheduleDesc() const;
    void setScheduleDesc(const QString& v);
    QString CountyCode() const;
    void setCountyCode(const QString& v);
    QString CountyDesc() const;
    void setCountyDesc(const QString& v);
    QString MunicipalityCode() const;
    void setMunicipalityCode(const QString& v);
    QString MunicipalityDesc() const;
    void setMunicipalityDesc(const QString& v);
    QString TypeCode() const;
    void setTypeCode(const QString& v);
    QString TypeDesc() const;
    void setTypeDesc(const QString& v);
    QString SubTypeCode() const;
    void setSubTypeCode(const QString& v);
    QString SubTypeDesc() const;
    void setSubTypeDesc(const QString& v);
    QString SubTypeExtraName() const;
    void setSubTypeExtraName(const QString& v);
    QString Year() const;
    void setYear(const QString& v);
    QString StartDate() const;
    void setStartDate(const QString& v);
    QString EndDate() const;
    void setEndDate(const QString& v);
    QString DueDate() const;
    void setDueDate(const QString& v);
    QString SubmitDate() const;
    void setSubmitDate(const QString& v);
    QString AmendmentSequence() const;
    void setAmendmentSequence(const QString& v);
    QString FormVersionCode() const;
    void setFormVersionCode(const QString& v);
    QString FormVersionDesc() const;
    void setFormVersionDesc(const QString& v);
    QString LastAuditDate() const;
    void setLastAuditDate(const QString& v);
    QString LastPrintDate() const;
    void setLastPrintDate(const QString& v);
    QString LastExportDate() const;
    void setLastExportDate(const QString& v);
    QString TransferDate() const;
    void setTransferDate(const QString& v);
    bool TransferSuccessFlag() const;
    void setTransferSuccessFlag(bool v);
    QString TransferReceivedDate() const;
    void setTransferReceivedDate(const QString& v);
    QString EnterDate() const;
    void setEnterDate(const QString& v);
    QString UpdateDate() const;
    void setUpdateDate(const QString& v);
    bool HasUpdateInfo() const;
    void setHasUpdateInfo(bool v);
    bool IsOldReport() const;
    void setIsOldReport(bool v);
    bool ConvertCheck() const;
    QString ConvertDate() const;
    bool ShowAllReceipts() const;
    void setShowAllReceipts(bool v);
    QString FundraiserCount() const;
    void setFundraiserCount(const QString& v);
    bool ShowAllExpenditures() const;
    void setShowAllExpenditures(bool v);

    // A column differs from what was read (Null against a value counts), or cannot be read. False
    // when not ready.
    bool HasDataChanged() const;
    // Deletes the bound row; "" when done. Errors pass to the caller with the routine's name.
    QString DeleteData();
    // reportID: loads that row; -1: begins a new one. True when a row is ready. A failed query or a
    // missing row gives False without a message; an error shows the error box and gives False.
    bool GetData(long reportID);
    // Sets every changed column back to what was read; the pending new row stays pending. An error
    // reaches the caller with " (clsReportData.Refresh)" in its source.
    void Refresh();
    // Stores the row and reads it again: "" when done, else the reason. A write the database
    // refuses passes to the caller with the routine's name; the changes stay pending then.
    QString SaveData(bool skipValidation);
    // The record has no rules of its own: "".
    QString ValidateData();
    // The record always works on the global connections: does nothing, False.
    bool ConnectionVariables(const QString& database, const QString& source, const QString& user,
                             const QString& password, bool trusted);

    // What the record holds now. A caller that saves it inside a larger transaction keeps this
    // first: when the transaction is rolled back, Restore puts the record back as it was (a new
    // row pending again under the same key, a stored row read again with the same unsaved
    // changes), since after SaveData the record believes in a row the file no longer has.
    struct Held {
        bool ready = false;
        bool newRow = false;
        long key = 0;
        long count = 0;
        long maxAmendment = 0;
        std::vector<std::pair<QString, tw::Value>> values;   // column, value as held
    };
    Held Hold() const;
    // Raises what goes wrong in reading the row again.
    void Restore(const Held& held);

private:
    enum class Kind { NumberText, Text, Year, PeriodDate, Stamp };
    QString readText(const char* column, Kind kind) const;
    void writeText(const char* column, Kind kind, const QString& value);
    bool readFlag(const char* column) const;
    void writeFlag(const char* column, bool value);
    long readLong(const char* column) const;
    long GetAmendmentSequence(long reportID);

    tw::db::RecordsetPtr rs_;
    bool newRow_ = false;
    long count_ = 0;
    long maxAmendment_ = 0;
    const QString table_;
};
