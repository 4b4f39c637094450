#pragma once
// A filed document: one row of ref_document, with the document filter, the lists, the save (insert
// procedure, or one generic update per changed column in a transaction), delete, report unlinking
// and the server's filing checks.
#include "FilterRegistry.h"
#include "ServerDataClass.h"

#include <QString>
#include <cstdint>

namespace TW_document_bus {

// The kinds of filing check (type library id 3f73f126-2eec-4b74-9146-4ba345d8fcb0).
enum MEFRunType : int32_t {
    FortyEightHourList = 1,
    CheckMEF = 2,
    ReturnMEF = 3,
    ExistingReport = 4,
    FortyEightHourListAmend = 5,
};
inline constexpr const char* kMEFRunTypeId = "3f73f126-2eec-4b74-9146-4ba345d8fcb0";

class clsDocument : public tw::agency::ServerDataClass {
public:
    clsDocument();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    // ---- properties, in interface order ----
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    int32_t UniqueID() const;
    QString DocTypeCode() const;
    void setDocTypeCode(const QString& v);
    QString DocSubTypeCode() const;
    void setDocSubTypeCode(const QString& v);
    QString DocYear() const;
    void setDocYear(const QString& v);
    QString IsAmendment() const;
    void setIsAmendment(const QString& v);
    QString NameListed() const;
    void setNameListed(const QString& v);
    QString Title() const;
    void setTitle(const QString& v);
    QString DueDate() const;
    void setDueDate(const QString& v);
    QString ReferredCountyCode() const;
    void setReferredCountyCode(const QString& v);
    QString PenaltyAppealDecisionCode() const;
    void setPenaltyAppealDecisionCode(const QString& v);
    tw::Currency AmountDue() const;
    void setAmountDue(tw::Currency v);
    tw::Currency AmountPaid() const;
    void setAmountPaid(tw::Currency v);
    QString DeliveryMethodCode() const;
    void setDeliveryMethodCode(const QString& v);
    QString DocReasonCode() const;
    void setDocReasonCode(const QString& v);
    QString ReportVersionCode() const;
    void setReportVersionCode(const QString& v);
    QString ReceiveSendDate() const;
    void setReceiveSendDate(const QString& v);
    QString EntryDate() const;
    void setEntryDate(const QString& v);
    QString OtherDate() const;
    void setOtherDate(const QString& v);
    QString ImportDate() const;
    void setImportDate(const QString& v);
    QString BeginDate() const;
    void setBeginDate(const QString& v);
    QString EndDate() const;
    void setEndDate(const QString& v);
    QString SignedDate() const;
    void setSignedDate(const QString& v);
    QString SignerOfficerType() const;
    void setSignerOfficerType(const QString& v);
    QString SignerOfficerID() const;
    void setSignerOfficerID(const QString& v);
    QString SignerName() const;
    void setSignerName(const QString& v);
    QString DeleteDate() const;
    void setDeleteDate(const QString& v);
    QString HasNoReportData() const;
    void setHasNoReportData(const QString& v);
    QString NoReportDataReason() const;
    void setNoReportDataReason(const QString& v);
    QString TotalReceipts() const;
    void setTotalReceipts(const QString& v);
    QString TotalExpenditures() const;
    void setTotalExpenditures(const QString& v);
    QString NoTotals() const;
    void setNoTotals(const QString& v);
    using ServerDataClass::RecordCount;
    QString DocTypeCodeDesc() const;   // GetCommitteeDocumentList's columns
    QString DocNameDesc() const;
    QString PreviousID() const;        // GetDocumentList's columns
    QString CommStatus() const;
    QString CommType() const;
    QString InhouseName() const;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    QString ImagePath() const { return imagePath_; }   // "" until SetImageDirs found the folder
    QString HasAltered() const { return QStringLiteral("False"); }   // nothing sets the flag behind it
    bool HasImage() const;   // the column's text as a Boolean; a Null column raises (type mismatch)
    long Count() const { return count_; }
    using ServerDataClass::mRecSet;

    // ---- methods, in interface order ----
    using ServerDataClass::ConnectionVariables;
    // ImagePath from the last "PATH_TIF" row of lks_system_info (the code compared exactly).
    void SetImageDirs();
    // The condition text for GetDocumentList: "where <cond> and ... " (ending in white space), or "".
    // Texts go through EscapeText; "?" and "*" in the name patterns become "_" and "%".
    QString SetupFilter(const QString& DocType, const QString& DocName, const QString& Year, bool UseComm,
                        const QString& CommType, const QString& Name, const QString& First, const QString& Last,
                        bool UseName, const QString& DateType, const QString& BeginDate, const QString& EndDate,
                        const QString& User, const QString& NameType, bool NotLinked);
    // Delete the document, or its link to a report, named by the arguments (not the current row).
    // With nothing loaded both return True and call nothing.
    bool DeleteData(int32_t UniqueID);
    bool RemoveReportLink(int32_t ReportID, int32_t DocumentID);
    // The row of that key, or (a key of 0 or less) a new row to fill and save.
    bool GetData(int32_t UniqueID = -1);
    // Every column of the document view for that document.
    bool GetDataDetail(int32_t UniqueID);
    // Every document with its committee, candidate and report links, narrowed by a filter that
    // SetupFilter of a living object made (or "" for all). Any other text raises error 5 and runs
    // nothing.
    bool GetDocumentList(const QString& Filter);
    // The undeleted documents linked to any record of the committee group the text begins with.
    bool GetCommitteeDocumentList(const QString& OrgGroupID);
    // The server's filing checks. The three in-and-out values are set from the outputs whatever the
    // run reported; rows come back only for the two list types.
    bool RunMEFChecks(MEFRunType RunType, const QString& OrgID, const QString& DocID, const QString& DocumentYear,
                      const QString& DocumentSubTypeCode, const QString& StartDate, const QString& EndDate,
                      const QString& TotalReceipts, const QString& TotalExpenditures, bool& MatchFound,
                      bool& MEFFlag, int16_t& ElectionID);
    // A new document through its insert procedure (then reloaded); a loaded one column by column in
    // one transaction. The loaded values stay the ones compared against.
    bool SaveData();
    using ServerDataClass::ValidateData;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;

private:
    bool callOne(const QString& procedure, const Parameters& params, const char* operation);

    long count_ = 0;
    QString imagePath_;
    tw::agency::FilterRegistry::Made madeFilters_;   // what SetupFilter made, known while the object lives
};

}
