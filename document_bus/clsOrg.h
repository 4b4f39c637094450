#pragma once
// Committee search (read only): a condition from the fields of a search screen, and the committees
// that satisfy it with their current candidate and treasurer, or the committees a document affects.
#include "FilterRegistry.h"
#include "ServerDataClass.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace TW_document_bus {

class clsOrg : public tw::agency::ServerDataClass {
public:
    clsOrg();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    // ---- in the order of the interface's slots ----
    // The members that read a column no load of this class returns raise the recordset's
    // error 3265 while DataReady (UniqueID, IsFund, EnteredMethodCode, ... , TransType).
    using ServerDataClass::Table;
    using ServerDataClass::DataReady;
    QString UniqueID() const;
    QString GroupID() const;
    int16_t IsFund() const;   // a Null raises (invalid use of Null)
    QString ID1() const;
    QString ID2() const;
    QString ID3() const;
    QString ID4() const;
    QString CurrentStatusCode() const;
    QString EnteredMethodCode() const;
    QDateTime EnteredDate() const;   // the value as a date; a Null raises
    QDateTime TransDate() const;
    QString CheckOutUserID() const;
    QString CheckOutDate() const;
    QString CheckInUserID() const;
    QString CheckInDate() const;
    QString Reason() const;
    QString UpdateDate() const;
    QString OrigUserID() const;
    QString OrigDate() const;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    QString FullID() const;
    QString OrgName() const;
    QString InhouseName() const;
    QString OrgID() const;
    QString PreviousID() const;
    QString CommTypeCode() const;
    QString CommTypeDesc() const;
    QString CandFirstName() const;
    QString CandMiddleName() const;
    QString CandLastName() const;
    QString CandSuffix() const;
    QString CandNickName() const;
    QString TreasFirstName() const;
    QString TreasMiddleName() const;
    QString TreasLastName() const;
    QString TreasSuffix() const;
    QString TreasNickName() const;
    QString UserID() const;
    QString TransType() const;
    QString StatusDesc() const;
    QString StatusCode() const;
    using ServerDataClass::RecordCount;
    long Count() const { return 0; }   // no load of this class sets it
    using ServerDataClass::ConnectionVariables;
    // "AND <condition> " for each given argument, in a fixed order; "" for an empty search. Equality
    // values are trimmed; texts go through EscapeText; "?" and "*" in the names become "_" and "%".
    QString SetupFilter(const QString& CommType, const QString& CommLevel, const QString& Status,
                        const QString& InfoType, const QString& Name, const QString& FirstName, const QString& Office,
                        const QString& Party, const QString& NameType);
    // The current committees (not those of type "NRR") with candidate and treasurer, narrowed by a
    // filter that SetupFilter of a living object made ("" for all); any other text raises error 5
    // and runs nothing.
    bool GetDataList(const QString& Filter);
    bool GetCommittee(const QString& Filter);
    // The committees linked to the document as affected; False when DocumentID is no whole number.
    bool GetAffectedCommitteeDocumentList(const QString& DocumentID);
    // As GetDataList, with the "NRR" committees.
    bool GetAffectedDataList(const QString& Filter);
    using ServerDataClass::ValidateData;
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;

private:
    // `condition` a caller's filter (checked) or the class's own text.
    bool list(const char* operation, bool withNrr, const QString& extraJoin, const QString& condition,
              const std::vector<tw::Value>& params, bool conditionIsFilter = false);
    QDateTime readDateValue(const QString& column) const;

    tw::agency::FilterRegistry::Made madeFilters_;   // what SetupFilter made, known while the object lives
};

}
