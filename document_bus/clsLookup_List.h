#pragma once
// The document library's code lists: one list per GetData, in force on a date and narrowed by the
// caller's values (bound as parameters).
#include "LookupList.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace TW_document_bus {

enum twList : int32_t {
    twL_None = 0,
    twL_DeliveryMethod = 1,
    twL_DocumentType = 2,
    twL_DocumentReason = 3,
    twL_ReportVersion = 4,
    twL_CommitteeType = 5,
    twL_NameType = 6,
    twL_CommitteeLevel = 7,
    twL_OrgStatus = 8,
    twL_Office = 9,
    twL_Party = 10,
    twL_DocumentSubType = 11,
    twL_Users = 12,
    twL_OfficerType = 13,
    twL_OfficerName = 14,
    twL_ReportSubType = 15,
    twL_AffCommitteeType = 16,
    twL_Penalty_Appeal_Decision = 17,
    twL_County = 18,
};

class clsLookup_List : public tw::agency::LookupList {
public:
    clsLookup_List();
    static const tw::agency::ClassInfo& Info();
    const tw::agency::ClassInfo& classInfo() const override { return Info(); }

    // ---- in interface order ----
    using ServerDataClass::DataReady;
    using LookupList::Index;
    using LookupList::setIndex;
    QString Code() const;
    QString Description() const;
    QString Sequence() const;
    QString EffectiveDate() const;
    QString ExpireDate() const;
    QString UpdateDate() const;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    QString ListFilter() const { return listFilter(false); }
    void setListFilter(const QString& v) { LookupList::setListFilter(v); }
    using LookupList::RecordCount;
    using ServerDataClass::ConnectionVariables;
    using LookupList::FindIndex;
    // Loads the list; True when it has a row. twL_None and values outside the enumeration load
    // nothing. ID is not used by this library.
    bool GetData(twList List = twL_None, QDate EffTransDate = QDate(1900, 1, 1), int32_t ID = -1,
                 const QString& Filter1 = QString(), const QString& Filter2 = QString());
    QString GetDescription(const QString& msCode) { return lastMatch(msCode, QStringLiteral("Description"), false); }
    QString GetLink(const QString& msCode) { return lastMatch(msCode, QStringLiteral("Link"), false); }
    QString GetDelta(const QString& msCode) { return lastMatch(msCode, QStringLiteral("Delta"), false); }
    QString GetBitCheck(const QString& msCode) { return lastMatch(msCode, QStringLiteral("BitCheck"), false); }
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
};

}
