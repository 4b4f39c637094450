#pragma once
// The verification library's code lists (the contents of a filed report: receipt, expenditure, debt
// and transaction types, committee facts, offices, elections, users and a committee's accounts), on
// the document library's template with its own lists and members.
#include "LookupList.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace TW_Report_Verify_bus {

enum twList : int32_t {
    twL_None = 0,
    twL_County = 1,
    twL_Gender = 2,
    twL_PhoneLocation = 3,
    twL_NameType = 4,
    twL_ReportGroup = 5,
    twL_ReportType = 6,
    twL_ReportSubType = 7,
    twL_State = 8,
    twL_Suffix = 9,
    twL_ReceiptTypeInSection = 10,
    twL_ReceiptPayemnt = 11,
    twL_CommitteeType = 12,
    twL_AccountCode = 13,
    twL_CommitteeLevel = 14,
    twL_SpecificField = 15,
    twL_ExpenditureType = 16,
    twL_DeclarationType = 17,
    twL_DebtType = 18,
    twL_AdminSupportType = 19,
    twL_CommitteeLevelNoFed = 20,
    twL_NoteType = 21,
    twL_Users = 22,
    twL_TransactionType = 23,
    twL_ReportVersion = 24,
    twL_ReceiptTypeNotInSection = 25,
    twL_GiftType = 26,
    twL_FundType = 27,
    twL_EnterProcess = 28,
    twL_EnteredMethod = 29,
    twL_IndExpTypes = 30,
    twL_ElecOfficeList = 31,
    twL_ElecCouncilTypes = 32,
    twL_ElecElectionType = 33,
    tWL_AuditType = 34,
    twL_Party = 35,
    twL_Office = 36,
    twL_TransType = 37,
    twL_TransSubType = 38,
    twL_OrgStatus = 39,
    twL_ReportYear = 40,
    twL_FamilyMember = 41,
    twL_VoterMatchStatus = 42,
    twL_PurposeType = 43,
    twL_SourceExplanationType = 44,
    twL_Municipality = 45,
    twL_Elections = 46,
    twL_TimeLength = 47,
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
    QString Description() const;   // without leading and trailing blanks
    QString Sequence() const;
    QString HasBusinessStatement() const;
    QString HasPaymentNumber() const;
    QString EffectiveDate() const;
    QString ExpireDate() const;
    QString UpdateDate() const;
    using ServerDataClass::BOF;
    using ServerDataClass::EOF_;
    // The filter in force ("0" when none) whenever a list was loaded; raises when none ever was.
    QString ListFilter() const { return listFilter(true); }
    void setListFilter(const QString& v) { LookupList::setListFilter(v); }
    using LookupList::RecordCount;
    using ServerDataClass::ConnectionVariables;
    using LookupList::FindIndex;
    // Loads the list; True when it has a row. ID is the report of twL_AccountCode (-1: the committees
    // linked to no report). twL_None and values outside the enumeration load nothing.
    bool GetData(twList List = twL_None, QDate EffTransDate = QDate(1900, 1, 1), int32_t ID = -1,
                 const QString& Filter1 = QString(), const QString& Filter2 = QString());
    // The last matching row's description as stored; a Null description raises (invalid use of Null).
    QString GetDescription(const QString& msCode) { return lastMatch(msCode, QStringLiteral("Description"), true); }
    // The report versions in force on BeginDate ("" for all), highest sequence first.
    bool FilterVersionList(const QString& BeginDate = QString());
    using ServerDataClass::MoveFirst;
    using ServerDataClass::MovePrevious;
    using ServerDataClass::MoveNext;
    using ServerDataClass::MoveLast;
    QString Abbrev() const;
    QString Section() const;
    QString CountyID() const;
    QString Label() const;
};

// The section codes of a twL_TransSubType filter: single-quoted codes separated by commas; false
// for anything else (an empty text included).
bool parseSectionCodes(const QString& filter, QStringList& codes);

}
