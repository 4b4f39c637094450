#pragma once
// The current committee: its facts, parent entity, public-finance data, record counts and its
// election-cycle and reporting-period date rules.
//
// Calling order: Clear (or a fresh object), setID, GetCommitteeInfo, then read. Dates go in and
// come out as date text; the date rules answer empty while nothing is loaded. Every date rule
// except GetNextElectionYear re-raises its errors with " [clsCommitteeInfo.<rule>]" appended to
// the source. "Today" is tw::clock().
#include "Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class clsCommitteeInfo {
public:
    // ---- the committee row ----
    long ID() const { return id_; }
    void setID(long id);   // another value drops what was loaded; loads nothing

    int TermLength() const { return termLength_; }
    int LastElectionYear() const { return lastElectionYear_; }
    long NameID() const { return nameId_; }
    const QString& LevelCode() const { return levelCode_; }
    const QString& LevelSubCode() const { return levelSubCode_; }
    const QString& SubLevelCode() const { return levelSubCode_; }
    const QString& CommitteeName() const { return committeeName_; }
    const QString& CommTypeCode() const { return commTypeCode_; }
    const QString& TypeCode() const { return commTypeCode_; }
    QString OrgTypeCode() const;   // "C" when none is stored
    const QString& PACTypeCode() const { return pacTypeCode_; }
    const QString& PartyGroupTypeCode() const { return partyGroupTypeCode_; }
    const QString& Tav_ID() const { return tavId_; }
    const QString& Old_Tav_ID() const { return oldTavId_; }
    const QString& OrganizeDate() const { return organizeDate_; }
    const QString& ReferendumDate() const { return referendumDate_; }
    const QString& LastModifiedDate() const { return lastModifiedDate_; }
    bool IsPublicFinance() const { return isPublicFinance_; }
    bool NoParticipatingOpponent() const { return noParticipatingOpponent_; }

    // ---- parent entity ----
    bool IsParentEntityPAC() const;
    long ParentEntityID() const { return parentEntityId_; }
    const QString& ParentEntityName() const { return parentEntityName_; }

    // ---- public finance, for the election year that ends the current cycle ----
    const QString& IntentDate() const { return intentDate_; }
    const QString& OppCertDate() const { return oppCertDate_; }
    const QString& NPCStartDate() const { return npcStartDate_; }
    // Money, exact: the filing fee times a multiplier, or the qualifying count times one.
    tw::Currency TriggerAmount() const { return triggerAmount_; }

    // ---- current rows per detail table, on the day of the load ----
    // Each is counted the first time it is asked after a load, and kept until the next load (a
    // large book's receipts take a while to count, and only the menus ask for two of them): a
    // window that saves rows of these tables and then asks again loads the committee again first,
    // as the main window does each time it is activated. 0 while nothing is loaded, and when the
    // book cannot run the count's statement as written; a read that fails raises, and is tried
    // again at the next ask.
    long Accounts_Count() const { return count(Accounts); }
    long Receipts_Count() const { return count(Receipts); }
    long Expenditures_Count() const { return count(Expenditures); }
    long Transfers_Count() const { return count(Transfers); }
    long Debts_Count() const { return count(Debts); }
    long GnS_Count() const { return count(GnS); }
    long Officers_Count() const { return count(Officers); }
    long Related_Orgs_Count() const { return count(RelatedOrgs); }

    void Clear();
    // Loads the committee whose ID is set. False (and nothing shown) when the ID is below 1 or the
    // row is missing; a query that fails, or an unreadable column value, raises to the caller (the
    // committee is then not loaded). The record counts are read when they are asked.
    bool GetCommitteeInfo();

    // ---- election cycle and reporting period ----
    // The election year that ends the cycle holding `year`; 0 without a cycle length.
    int GetNextElectionYear(int year) const;
    QString GetCycleStartDate(const QString& date) const;
    QString GetCycleEndDate(const QString& date) const;
    // An empty ruleDate means the date itself; it picks the rule set (before 2007 or not). A
    // committee without the election a rule looks up, or a book that cannot run the lookup, gets
    // the rule's default; a lookup that fails while the book is read raises.
    QString GetElectionStartDate(const QString& date, const QString& ruleDate = QString()) const;
    QString GetElectionEndDate(const QString& date) const;
    // Start of a non-participating candidate report's period ending at `date`: "mm/dd/yyyy" or "".
    QString GetReportingPeriodStartDate(const QString& date) const;
    // Whether the municipality holds a second primary (or, on its schedule, a first) in the year.
    // False when the book cannot run the look-up as written; one that fails while the book is read
    // raises.
    bool HasExtraMunicipalElection(const QString& scheduleTypeCode, int year) const;

    // Kept for completeness; nothing in the program calls them.
    int GetLastElectionYear(int year) const;
    QString GetCycleDate(const QString& date, bool isStart) const;
    QString GetElectionDate(const QString& date, bool isStart) const;
    QString GetReportingPeriodEndDate(const QString& date) const;

private:
    enum CountOf { Accounts, Receipts, Expenditures, Transfers, Debts, GnS, Officers, RelatedOrgs, kCounts };
    bool loadPublicFinance();
    long count(CountOf what) const;
    QString cycleStart(const QString& date, bool calendarYearFund) const;
    QString cycleEnd(const QString& date, bool calendarYearFund) const;
    QString electionStartBefore2007(const QString& date) const;
    QString electionEndBefore2007(const QString& date) const;
    bool organizedAfter(const QString& date) const;

    long id_ = 0;
    bool loaded_ = false;

    int termLength_ = 0;
    int lastElectionYear_ = 0;
    long nameId_ = 0;
    QString levelCode_;
    QString levelSubCode_;
    QString committeeName_;
    QString commTypeCode_;
    QString orgTypeCode_;
    QString pacTypeCode_;
    QString partyGroupTypeCode_;
    QString tavId_;
    QString oldTavId_;
    QString organizeDate_;
    QString referendumDate_;
    QString lastModifiedDate_;
    bool isPublicFinance_ = false;
    bool noParticipatingOpponent_ = false;

    long parentEntityId_ = 0;
    QString parentEntityName_;

    QString intentDate_;
    QString oppCertDate_;
    QString npcStartDate_;
    tw::Currency triggerAmount_;

    // The day the counts are taken on (today at the load), and each count once it was read.
    QDate countsDay_;
    mutable std::array<std::optional<long>, kCounts> counts_;
};
