// The document library as a program meets it: creation by ProgID or class identifier, interface
// identities, tables, the connection call and the error convention, over a recording connection.
#include "AppError.h"
#include "ValuePrinter.h"
#include "RecordingConnection.h"
#include "TW_document_bus.h"
#include "clsDocReportExport.h"
#include "clsDocument.h"
#include "clsDocumentImage.h"
#include "clsLookup_List.h"
#include "clsOrg.h"
#include "clsXrf_Aff_Org_Document.h"
#include "clsXrf_Org_Document.h"

#include <gtest/gtest.h>

using namespace TW_document_bus;
using twtest::RecordingScope;

namespace {

TEST(DocumentLibrary, CreatesEachClassByProgIdOrClassIdentifier)
{
    // The scope has to come before the objects, so that the connections they make on construction
    // are recording ones.
    RecordingScope scope;
    struct Case {
        const char* progId;
        const char* classId;
    };
    // The identifiers are written with and without braces and in both letter cases, so the look-up
    // has to ignore those differences.
    const Case cases[] = {
        {"TW_document_bus.clsXrf_Org_Document", "{c7db54ed-c054-440f-9547-9382af774092}"},
        {"TW_document_bus.clsOrg", "{95523EA3-D5B0-4E36-BFB8-6BAFA987AA26}"},
        {"TW_document_bus.clsXrf_Aff_Org_Document", "326516ef-7107-4aa5-885d-c8ef1886552e"},
        {"TW_document_bus.clsDocumentImage", "{c129084a-7604-4bbf-b87e-c1536ddfd89a}"},
        {"TW_document_bus.clsLookup_List", "{7a228b55-f0dd-407b-a9b0-2712fc2534c3}"},
        {"TW_document_bus.clsDocument", "{1b31cf45-06d6-406f-bf89-de02add1acf4}"},
        {"TW_document_bus.clsDocReportExport", "{0a4f8922-53f1-499e-b93d-21233adf6713}"},
    };
    // A class added to the library fails here until it has a row in the table above.
    ASSERT_EQ(Classes().size(), std::size(cases));
    for (const Case& c : cases) {
        auto byName = CreateObject(QString::fromUtf8(c.progId));
        auto byId = CreateObject(QString::fromUtf8(c.classId));
        ASSERT_TRUE(byName && byId) << c.progId;
        EXPECT_EQ(byName->ProgID(), QString::fromUtf8(c.progId));
        EXPECT_EQ(byId->ProgID(), QString::fromUtf8(c.progId));
        // ClassID gives the identifier in braces. The one from the table is normalized and put in
        // braces first, so that the two spellings can be compared.
        EXPECT_EQ(byName->ClassID().toLower(), QStringLiteral("{") + tw::agency::normalizedGuid(c.classId) + u'}');
    }
    // Checks the real type behind the returned pointer, which a matching ProgID alone would not
    // prove.
    EXPECT_NE(dynamic_cast<clsDocument*>(CreateObject("TW_document_bus.clsDocument").get()), nullptr);
    EXPECT_NE(dynamic_cast<clsDocument*>(CreateObject("{1b31cf45-06d6-406f-bf89-de02add1acf4}").get()), nullptr);
    // An unknown class, a class of another library and an empty name all give a null pointer and
    // raise nothing.
    EXPECT_EQ(CreateObject("TW_document_bus.clsNothing"), nullptr);
    EXPECT_EQ(CreateObject("TW_Report_Verify_bus.clsReport_List"), nullptr);
    EXPECT_EQ(CreateObject(""), nullptr);

    // The C function returns a plain pointer that the caller has to delete, so unique_ptr takes it
    // over. The lower-case name shows that a ProgID is found whatever its letter case.
    std::unique_ptr<tw::agency::ComObject> viaC(TW_document_bus_CreateObject("tw_document_bus.clsorg"));
    ASSERT_TRUE(viaC);
    EXPECT_EQ(viaC->ProgID(), QStringLiteral("TW_document_bus.clsOrg"));
    EXPECT_EQ(TW_document_bus_CreateObject("no such class"), nullptr);
    // Each object made its own connection.
    EXPECT_EQ(scope.made.size(), 2 * std::size(cases) + 3);
}

// An object answers to more than one interface identifier of its own, with or without braces, but
// not to that of another class.
TEST(DocumentLibrary, ObjectsAnswerToTheirInterfacesAndEarlierOnes)
{
    RecordingScope scope;
    clsDocReportExport exp;
    EXPECT_TRUE(exp.SupportsInterface("{9178FACA-4A11-4C85-98C0-C7C045A6B465}"));
    EXPECT_TRUE(exp.SupportsInterface("55299e31-a39d-4542-abc2-9526aeffde5e"));
    EXPECT_TRUE(exp.SupportsInterface("{00000000-0000-0000-C000-000000000046}"));   // IUnknown
    EXPECT_FALSE(exp.SupportsInterface("ac291717-a012-4d70-ac25-ca3c80817388"));   // clsDocument's
    clsDocument doc;
    EXPECT_TRUE(doc.SupportsInterface("ac291717-a012-4d70-ac25-ca3c80817388"));
    EXPECT_FALSE(doc.SupportsInterface("55299e31-a39d-4542-abc2-9526aeffde5e"));
}

TEST(DocumentLibrary, TablesAreFixedPerClass)
{
    RecordingScope scope;
    EXPECT_EQ(clsDocument().Table(), QStringLiteral("ref_document"));
    EXPECT_EQ(clsXrf_Org_Document().Table(), QStringLiteral("xrf_org_document"));
    EXPECT_EQ(clsXrf_Aff_Org_Document().Table(), QStringLiteral("XRF_AFF_ORG_DOCUMENT"));
    EXPECT_EQ(clsOrg().Table(), QStringLiteral("ref_org"));
}

TEST(DocumentLibrary, ConnectionVariablesPassesTheFiveValuesAndReportsTheConnection)
{
    RecordingScope scope;
    clsDocument doc;
    EXPECT_TRUE(doc.ConnectionVariables("agency", "server:5432", "clerk", "secret", false));
    // The log holds the word "password" in place of the value, which the recording connection
    // keeps apart in lastPassword.
    EXPECT_EQ(scope.last().log.first(), QStringLiteral("Connect agency server:5432 clerk password"));
    EXPECT_EQ(scope.last().lastPassword, QStringLiteral("secret"));

    // Set before the second object is constructed, so that its connection is the one that does not
    // open.
    scope.prepare = [](twtest::RecordingConnection& c) { c.connectOpens = false; };
    clsDocument refused;
    EXPECT_FALSE(refused.ConnectionVariables("agency", "server", "clerk", "wrong", false));
    EXPECT_FALSE(refused.GetData(5));   // a connection that never opened: False, nothing raised
    EXPECT_FALSE(refused.DataReady());
}

TEST(DocumentLibrary, UnexpectedErrorsKeepNumberAndDescriptionAndGainTheProcedure)
{
    RecordingScope scope;
    clsDocument doc;
    doc.ConnectionVariables("a", "b", "c", "d", false);
    // The return type is spelled out because the body only throws; the compiler would otherwise
    // deduce void, which does not fit the handler.
    scope.last().onSql = [](const QString&, const std::vector<tw::Value>&) -> twtest::Reply {
        // All five fields are filled, so the loss of any one on the way to the caller is noticed.
        // The source alone changes: "S" becomes "S (clsDocument.GetData)".
        throw tw::AppError(tw::ErrorInfo{3704, QStringLiteral("S"), QStringLiteral("closed"), QStringLiteral("h.chm"), 7});
    };
    try {
        doc.GetData(5);
        FAIL() << "the error must reach the caller";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), 3704);
        EXPECT_EQ(e.info().source, QStringLiteral("S (clsDocument.GetData)"));
        EXPECT_EQ(e.info().description, QStringLiteral("closed"));
        EXPECT_EQ(e.info().helpFile, QStringLiteral("h.chm"));
        EXPECT_EQ(e.info().helpContext, 7);
    }
}

TEST(DocumentLibrary, TheSingleRowLoadAsksForTheKeyOrForTheEmptyShape)
{
    RecordingScope scope;
    clsDocument doc;
    doc.ConnectionVariables("a", "b", "c", "d", false);
    auto& c = scope.last();
    // Answers as a table would: no rows when the key is asked to be null, one row with key 5
    // otherwise.
    c.onSql = [](const QString& sql, const std::vector<tw::Value>&) {
        return twtest::Reply{{}, twtest::table({{"unique_id", tw::db::ColumnType::Integer}},
                                               sql.contains("is null") ? std::vector<std::vector<tw::Value>>{}
                                                                       : std::vector<std::vector<tw::Value>>{{5}})};
    };
    EXPECT_TRUE(doc.GetData(5));
    EXPECT_TRUE(doc.GetData());
    // 0 is not taken as a key. It sends the same statement as a call without an argument, so it
    // begins a new row and does not look for record 0.
    EXPECT_TRUE(doc.GetData(0));
    EXPECT_EQ(c.lines("ExecuteSql"),
              QStringList({"ExecuteSql select * from ref_document where unique_id = 5 ",
                           "ExecuteSql select * from ref_document where unique_id is null ",
                           "ExecuteSql select * from ref_document where unique_id is null "}));
    // The last reply had no rows, so the one counted here exists in the object alone and has not
    // been saved.
    EXPECT_EQ(doc.RecordCount(), 1);   // the new row
}

}
