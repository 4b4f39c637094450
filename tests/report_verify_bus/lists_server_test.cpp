// The verification library's code lists against the stand-in server database.
#include "AppError.h"
#include "ServerTestDb.h"
#include "ValuePrinter.h"
#include "clsLookup_List.h"

#include <functional>
#include <gtest/gtest.h>

using namespace TW_Report_Verify_bus;
using twtest::ServerDb;

namespace {

// The day decides which rows a list holds. On this day the election types are GEN, PRI and oth,
// while on 1 January 1995 "oth" is still missing.
const QDate kDay(2007, 6, 30);

// GoogleTest builds a new fixture for each test, so every test starts with a list object that is
// connected but has loaded nothing.
class VerifyListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServerDb& s = ServerDb::get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unconnected list.
        ASSERT_TRUE(list.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    }
    // Collects the codes by moving the list's own cursor, so a call changes the current row.
    // Sorting touches just the returned copy.
    QStringList codes(bool sorted = false)
    {
        QStringList out;
        // After a refused load there are no rows to walk, and the result is an empty list.
        if (!list.DataReady())
            return out;
        for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
            out << list.Code();
        // Goes back to the first row, so that a getter called after codes() does not read past the
        // end.
        list.MoveFirst();
        if (sorted)
            out.sort();
        return out;
    }
    clsLookup_List list;
};

TEST_F(VerifyListTest, EveryListLoadsItsRows)
{
    struct Case {
        twList member;
        QStringList want;
        bool ordered;   // plain lists come in the server's order
        // The default -1 names no particular report. Only the account codes are given an id here,
        // 200.
        int id = -1;
        QString filter1 = {}, filter2 = {};   // initialised here, so a case may leave them out
    };
    const QStringList t12{"T1", "T2"};
    // Where ordered is false the codes may stand in any order, because both sides are sorted
    // before they are compared. Where it is true they must stand exactly as the list delivers
    // them. Repeated codes count: the parties hold DEM twice.
    const Case cases[] = {
        {twL_County, {"DUR", "ORA", "STA", "WAK"}, false},
        {twL_Gender, {"T1", "T2", "U"}, false},
        {twL_PhoneLocation, t12, false},
        {twL_NameType, {"CND", "TRS"}, true},
        {twL_ReportGroup, {"REG", "SPE"}, false},
        {twL_ReportType, {"48H", "ANN", "QTR"}, false},
        {twL_ReportSubType, {"Q1", "Q2"}, false, -1, "QTR", "R"},
        {twL_State, {"NC", "VA", "XX"}, false},
        {twL_Suffix, t12, false},
        {twL_ReceiptTypeInSection, {"MON", "INK"}, true},
        {twL_ReceiptPayemnt, {"CHK", "CSH"}, false},
        {twL_CommitteeType, {"CNC", "NRR", "PAC", "PTY"}, false},
        {twL_AccountCode, {"CMP"}, true, 200},
        {twL_CommitteeLevel, {"L", "S", "f"}, false},
        {twL_SpecificField, t12, false},
        {twL_ExpenditureType, {"GFT", "OPR"}, false},
        {twL_DeclarationType, t12, false},
        {twL_DebtType, {"LN", "UP"}, false},
        {twL_AdminSupportType, t12, true},
        {twL_CommitteeLevelNoFed, {"L", "S"}, false},
        {twL_NoteType, t12, false},
        {twL_Users, {"1", "3"}, true},
        {twL_TransactionType, {"RCP"}, true},
        {twL_ReportVersion, {"V2007", "AMD", "ORIG"}, true},
        {twL_ReceiptTypeNotInSection, {"INT"}, true},
        {twL_GiftType, {"GFT"}, true},
        {twL_FundType, {"BLD", "GEN"}, false},
        {twL_EnterProcess, {"IA", "IN"}, false},
        {twL_EnteredMethod, t12, false},
        {twL_IndExpTypes, {"CMT", "IND"}, false},
        {twL_ElecOfficeList, {"NSEN", "NHOU", "COS"}, true},
        {twL_ElecCouncilTypes, {"GOV"}, true},
        {twL_ElecElectionType, {"GEN", "PRI", "oth"}, true},
        {tWL_AuditType, t12, false},
        {twL_Party, {"DEM", "DEM", "REP"}, false},
        {twL_Office, {"GOV", "MAY", "NSEN", "oth"}, false},
        {twL_TransType, {"REC", "EXP", "DBT", "TRN"}, true},
        // No date condition: the expired receipt type too.
        {twL_TransSubType, {"MON", "INK", "OLD", "OPR", "GFT"}, true, -1, "'REC','EXP'"},
        {twL_OrgStatus, {"A", "C"}, false},
        {twL_ReportYear, {"2007", "2006", "2005"}, true},
        {twL_FamilyMember, t12, true},
        {twL_VoterMatchStatus, t12, true},
        {twL_PurposeType, t12, true},
        {twL_SourceExplanationType, t12, true},
        {twL_Municipality, {"DUR", "RAL"}, true},
        {twL_Elections, {"05/06/2008", "11/06/2007", "11/07/2006"}, true},
        {twL_TimeLength, {"T1", "T2", "TX"}, true},
    };
    // Keeps a row from being dropped from the table unnoticed.
    EXPECT_EQ(std::size(cases), 47u);
    // One list object serves all the cases, so each load must also replace the rows, columns and
    // order of the one before.
    for (const Case& k : cases) {
        EXPECT_TRUE(list.GetData(k.member, kDay, k.id, k.filter1, k.filter2)) << int(k.member);
        QStringList got = codes(!k.ordered), want = k.want;
        // The expected codes need the same sort as the loaded ones. It is case-sensitive, so the
        // committee levels compare as L, S, f.
        if (!k.ordered)
            want.sort();
        EXPECT_EQ(got, want) << int(k.member);
    }
    EXPECT_FALSE(list.GetData(twL_None, kDay));
    // The cast makes a value that stands for no list. It has to be refused like twL_None.
    EXPECT_FALSE(list.GetData(twList(48), kDay));
    ASSERT_TRUE(list.GetData(twL_Gender));   // 01/01/1900
    // On kDay the same list holds T1, T2 and U, so leaving out the day is not the same as asking
    // for a recent one.
    EXPECT_EQ(codes(), QStringList({"U"}));
}

TEST_F(VerifyListTest, TheSpecialLists)
{
    // Accounts of the committees linked to no report (Null for a committee without one).
    ASSERT_TRUE(list.GetData(twL_AccountCode, kDay, -1));
    // Code() gives the Null account as empty text, which sorts first.
    EXPECT_EQ(codes(true), QStringList({"", "OPS", "SAV"}));
    EXPECT_FALSE(list.GetData(twL_AccountCode, kDay, 201));

    ASSERT_TRUE(list.GetData(twL_ElecOfficeList, QDate(1900, 1, 1)));
    EXPECT_EQ(codes(true), QStringList({"NHOU", "NSEN"}));   // no office in force: no council row
    ASSERT_TRUE(list.GetData(twL_ElecOfficeList, kDay));
    // The council row is the last of NSEN, NHOU and COS, so the last row is the one to read.
    list.MoveLast();
    EXPECT_EQ(list.Description(), "State Executive Council");
    EXPECT_EQ(list.EffectiveDate(), "01/01/1980");
    ASSERT_TRUE(list.GetData(twL_ElecElectionType, QDate(1995, 1, 1)));
    EXPECT_EQ(codes(), QStringList({"GEN", "PRI"}));   // "oth" is not in force yet

    ASSERT_TRUE(list.GetData(twL_TransSubType, kDay, -1, "'DBT'"));
    EXPECT_EQ(list.Section(), "DBT");
    EXPECT_EQ(list.Abbrev(), "Loan");
    // The sections go in as a list of codes in single quotes. Empty text, a code without quotes
    // and text that runs on after a quoted code are each refused as a whole.
    EXPECT_FALSE(list.GetData(twL_TransSubType, kDay, -1, ""));
    EXPECT_FALSE(list.GetData(twL_TransSubType, kDay, -1, "REC"));
    EXPECT_FALSE(list.GetData(twL_TransSubType, kDay, -1, "'REC') OR 1=1 --"));

    ASSERT_TRUE(list.GetData(twL_Municipality, kDay));
    // The getters read the current row, which after a load is the first one, here DUR.
    EXPECT_EQ(list.CountyID(), "32");
    EXPECT_EQ(list.Label(), "Durham (Durham)");
    ASSERT_TRUE(list.GetData(twL_ReceiptPayemnt, kDay));
    list.setListFilter("code = 'CHK'");
    // Read without a move in between: setting the filter has to leave the matching row current.
    EXPECT_EQ(list.HasPaymentNumber(), "1");
    ASSERT_TRUE(list.GetData(twL_ExpenditureType, kDay));
    list.setListFilter("code = 'OPR'");
    EXPECT_EQ(list.HasBusinessStatement(), "1");
    EXPECT_THROW(list.Label(), tw::AppError);   // a list without the column

    ASSERT_TRUE(list.FilterVersionList(""));
    // Empty text lifts the date condition, so all four versions appear. For 06/30/2000 V2007 drops
    // out, and on kDay in the table above it is V1998 that is missing.
    EXPECT_EQ(codes(), QStringList({"V2007", "AMD", "ORIG", "V1998"}));
    ASSERT_TRUE(list.FilterVersionList("06/30/2000"));
    EXPECT_EQ(codes(), QStringList({"AMD", "ORIG", "V1998"}));
    EXPECT_FALSE(list.FilterVersionList("not a date"));

    // The sub types are the same whatever was loaded before.
    ASSERT_TRUE(list.GetData(twL_ReportSubType, kDay, -1, "", "S"));
    EXPECT_EQ(codes(), QStringList({"48"}));
}

TEST_F(VerifyListTest, DescriptionsAndTheFilterRead)
{
    // An object that never loaded raises an error here, while one with a loaded list and no filter
    // answers "0".
    EXPECT_THROW(list.ListFilter(), tw::AppError);   // no list was ever loaded
    ASSERT_TRUE(list.GetData(twL_State, kDay));
    // The search ignores case. A code that is not found gives -1, so the check also makes sure
    // that setIndex gets a real position.
    ASSERT_GT(list.FindIndex("nc", ""), 0);
    list.setIndex(list.FindIndex("NC", ""));
    EXPECT_EQ(list.Description(), "North Carolina");
    // GetDescription keeps the trailing blanks that Description leaves off for the same row.
    EXPECT_EQ(list.GetDescription("NC"), "North Carolina   ");
    EXPECT_EQ(list.ListFilter(), "0");   // also without a current row
    // Caught by hand instead of with EXPECT_THROW, because the error number matters too.
    try {
        list.GetDescription("XX");
        FAIL() << "a code whose description is Null raises invalid use of Null";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::InvalidUseOfNull);
    }
    // An unknown code gives empty text, unlike a known code with a Null description, which raises
    // the error above.
    EXPECT_EQ(list.GetDescription("ZZ"), "");
}

// A load refused leaves nothing of the list loaded before it: the object answers as a list of no
// rows, never with the old rows as if they were the list asked for; the next load goes as ever.
TEST_F(VerifyListTest, ARefusedLoadLeavesNoRowOfTheListBefore)
{
    // The load is held as a function so that it runs inside the loop, after a good list has been
    // put in place.
    struct Case {
        const char* what;
        std::function<bool()> load;
    };
    const Case cases[] = {
        {"no list", [&] { return list.GetData(twL_None, kDay); }},
        {"a member of no list", [&] { return list.GetData(twList(48), kDay); }},
        {"sections that are no list of quoted codes", [&] { return list.GetData(twL_TransSubType, kDay, -1, "REC"); }},
        {"versions of a day that is no date", [&] { return list.FilterVersionList("not a date"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(list.GetData(twL_State, kDay));
        // The filter is part of what the refused load has to clear, along with the rows.
        list.setListFilter("code = 'NC'");
        EXPECT_FALSE(k.load());
        EXPECT_FALSE(list.DataReady());
        EXPECT_EQ(list.RecordCount(), 0);
        EXPECT_EQ(list.Index(), 0);
        EXPECT_EQ(list.Code(), "");
        EXPECT_EQ(list.Description(), "");
        // NC was the row on show before the refusal, so finding it here would mean that old rows
        // survived.
        EXPECT_EQ(list.FindIndex("NC", ""), -1);
        EXPECT_EQ(list.GetDescription("NC"), "");
        EXPECT_EQ(list.ListFilter(), "0") << "a list is loaded, of no rows";
        ASSERT_TRUE(list.GetData(twL_Gender, kDay));
        // All three codes come back, so the filter on 'NC' did not carry over into the new list.
        EXPECT_EQ(codes(true), QStringList({"T1", "T2", "U"}));
    }
}

}
