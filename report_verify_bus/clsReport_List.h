#pragma once
// The queue of imported reports: list the imports with their state, errors and committee, load one
// report row, change its verification fields and save them with a history entry ("RIVA" for an
// acceptance, "RIVR" for a rejection), read a report's header facts and the server's date.
#include "ReportHistoryEntry.h"
#include "ServerDataClass.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace TW_Report_Verify_bus {

class clsReport_List : public tw::agency::ServerDataClass {
public:
    clsReport_List();
    ~clsReport_List() override;
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    // The product texts of the Source column: the full title is shown by its short name.
    static QString ProductTitle() { return QStringLiteral("Tarnwick"); }
    static QString ProductShortName() { return QStringLiteral("TW"); }

    // ---- properties, in interface order ----
    using ServerDataClass::Table;
    long Count() const { return count_; }
    using ServerDataClass::DataReady;
    QString UniqueID() const;
    QString GroupID() const;
    void setGroupID(const QString& v);
    int16_t AssignedUserID() const;
    void setAssignedUserID(int16_t v);
    int16_t IsAuditedReport() const;
    void setIsAuditedReport(int16_t v);
    int16_t IsPrimaryReport() const;
    void setIsPrimaryReport(int16_t v);
    int16_t IsLockedReport() const;
    void setIsLockedReport(int16_t v);
    QString ReportYear() const;
    void setReportYear(const QString& v);   // "" stores 0, else the number the text begins with
    QString ReportTypeCode() const;
    void setReportTypeCode(const QString& v);
    QString ReportSubTypeCode() const;
    void setReportSubTypeCode(const QString& v);
    QString ReportGroupCode() const;
    void setReportGroupCode(const QString& v);
    QString ReportVersionCode() const;
    void setReportVersionCode(const QString& v);
    int16_t IsAmendment() const;
    void setIsAmendment(int16_t v);
    QString BeginDate() const;
    void setBeginDate(const QString& v);   // a date as "mm/dd/yyyy"; anything else stores Null
    QString EndDate() const;
    void setEndDate(const QString& v);
    QString EnterProcessCode() const;
    void setEnterProcessCode(const QString& v);
    QString Filename() const;
    void setFilename(const QString& v);
    QString FilenameSent() const;
    void setFilenameSent(const QString& v);
    QString OccurDate() const;
    void setOccurDate(const QString& v);
    QString UpdateDate() const;
    QString Description() const;
    bool HIsAmendment() const { return hIsAmendment_; }
    QString HRepType() const { return hRepType_; }
    QString HRepSubType() const { return hRepSubType_; }
    QString HReportVersion() const { return hReportVersion_; }
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    using ServerDataClass::mRecSet;
    bool InTransaction() const { return inTransaction_; }
    void setInTransaction(bool v) { inTransaction_ = v; }

    // ---- methods ----
    // Connects the object and, with the same settings, its history object.
    bool ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                             const QString& Pass, bool UseTrusted);
    // -1: a blank new row; any other value: the report of that key.
    bool GetData(int32_t UniqueID = -1);
    // "<operator> <codes>|<result codes>": the imports whose report's state passes the operator (=, <>,
    // in, not in with quoted codes) and was entered by import or typing, and every import whose
    // result code is one of the second part's ("A','B"). A first part of any other form gives
    // False before any query; a filter without "|" raises (subscript out of range).
    bool GetDataList(const QString& Filter);
    // Sets the four header values from that report; never sets its result.
    tw::Value GetHeaderInfo(int32_t repID);
    // The changed columns and, for a decision (any state but "IN"), its history entry: both stored
    // or neither. False, with nothing written, when the history's connection is closed or lost or
    // the entry is refused.
    bool SaveData(const QString& rejectreason = QString());
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    QString CheckOutUserID() const;
    void setCheckOutUserID(const QString& v);   // "" stores Null, else the leading number
    QString CheckOutDate() const;
    void setCheckOutDate(const QString& v);
    QString CheckInUserID() const;
    void setCheckInUserID(const QString& v);
    QString CheckInDate() const;
    void setCheckInDate(const QString& v);
    // The server's date as "mm/dd/yyyy", or with FullDateTime its date and time.
    QString GetServerDate(bool FullDateTime = false);
    QString Source() const;
    QString HasNoDocument() const;
    void setHasNoDocument(const QString& v);
    QString NoDocumentReason() const;
    void setNoDocumentReason(const QString& v);

private:
    int16_t readFlag(const QString& column) const;
    void writeDateOrNull(const QString& column, const QString& text);
    void writeLeadingNumberOrNull(const QString& column, const QString& text);

    std::unique_ptr<tw::db::ReportHistoryEntry> history_;
    long count_ = 0;
    bool inTransaction_ = false;
    bool hIsAmendment_ = false;
    QString hRepType_, hRepSubType_, hReportVersion_;
};

}
