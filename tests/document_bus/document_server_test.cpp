// clsDocument against the stand-in server database: saving new and changed documents, deleting,
// unlinking and the filing checks (the lists and their filters: documentlist_server_test).
#include "AppError.h"
#include "ValuePrinter.h"
#include "DocumentServerFixture.h"

#include <gtest/gtest.h>

using namespace TW_document_bus;
using tw::Currency;
using twtest::DocumentServerTest;
using twtest::ServerDb;

namespace {

// Runs clsDocument against a real database: saving, deleting, unlinking, the filing checks, a
// committee's list and the image folder. Stored values are mostly read back through a separate
// admin query, so a check does not rest on what the object holds in memory. The tests share one
// database, so a test that adds a row or removes a link restores the former state before it ends.
// The last test makes its object by name and takes one document through its whole life.
TEST_F(DocumentServerTest, ANewDocumentIsInsertedAndReloaded)
{
    // Called without an id, GetData prepares a new row; the setters fill it and SaveData inserts
    // it.
    ASSERT_TRUE(doc.GetData());
    doc.setDocTypeCode("CORR");
    doc.setTitle("Welcome letter");
    doc.setAmountDue(Currency::fromCents(1250));
    doc.setDueDate("6/3/2007");
    doc.setNoTotals("True");
    ASSERT_TRUE(doc.SaveData());
    // Read only after the save, because the number comes with the reloaded row.
    const int id = doc.UniqueID();
    EXPECT_GT(id, 1000);
    EXPECT_EQ(doc.Title(), "Welcome letter");
    // Entered as "6/3/2007": the padded month and day show the value after the reload, not the
    // text as typed.
    EXPECT_EQ(doc.DueDate(), "06/03/2007");
    EXPECT_EQ(column(id, "doc_type_code"), "CORR");
    // 1250 cents are 12.50; the column's text form carries four decimals.
    EXPECT_EQ(column(id, "amount_due"), "12.5000");
    EXPECT_EQ(column(id, "due_date"), "2007-06-03");
    EXPECT_EQ(column(id, "has_no_totals"), "true");
    // The year was never set and arrives as Null, not as an empty string.
    EXPECT_TRUE(column(id, "doc_year").isNull());
    ServerDb::get().admin("DELETE FROM ref_document WHERE unique_id = $1", {QString::number(id)});
}

TEST_F(DocumentServerTest, AChangedDocumentReachesTheServerColumnByColumn)
{
    // A fixed id and known columns; due_date is left out, so the save below has to fill a Null.
    ServerDb::get().admin("INSERT INTO ref_document (unique_id, doc_type_code, doc_sub_type_code, doc_year, title, "
                          "amount_due, has_no_totals) VALUES (500, 'CORR', 'LTR', '2007', 'A title', 1, false)");
    ASSERT_TRUE(doc.GetData(500));
    // An empty title is stored as Null, as the check after the save shows.
    doc.setTitle("");
    doc.setAmountDue(Currency::fromCents(250));
    doc.setDueDate("7/4/2007");
    // Set on the recordset field as a boolean, where the test above passes the text "True" to the
    // setter.
    doc.mRecSet()->field("has_no_totals").setValue(true);
    ASSERT_TRUE(doc.SaveData());
    EXPECT_TRUE(column(500, "title").isNull());
    EXPECT_EQ(column(500, "amount_due"), "2.5000");
    EXPECT_EQ(column(500, "due_date"), "2007-07-04");
    EXPECT_EQ(column(500, "has_no_totals"), "true");

    // The third changed column fails (a year of five characters): the first two are undone.
    ASSERT_TRUE(doc.GetData(500));
    doc.setDocTypeCode("PEN");
    doc.setDocSubTypeCode("");
    // Type and sub type change before the year, so they are the two updates that have to be rolled
    // back.
    doc.setDocYear("20071");
    doc.setTitle("never sent");
    EXPECT_FALSE(doc.SaveData());
    EXPECT_EQ(column(500, "doc_type_code"), "CORR");
    EXPECT_EQ(column(500, "doc_sub_type_code"), "LTR");
    // Null since the first save; the title set after the failing year has not reached the row.
    EXPECT_TRUE(column(500, "title").isNull());
    // A failed save leaves the recordset in place, so the edits are still there for the check at
    // the end.
    EXPECT_FALSE(doc.mRecSet() == nullptr);

    // Deleting names the row by its argument and removes its links.
    ServerDb::get().admin("INSERT INTO xrf_org_document (org_id, document_id) VALUES (3, 500)");
    EXPECT_TRUE(doc.DeleteData(500));
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM ref_document WHERE unique_id = 500"), "0");
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM xrf_org_document WHERE document_id = 500"), "0");
    EXPECT_EQ(doc.Title(), "never sent");   // the object's row stays loaded, with its edits
}

TEST_F(DocumentServerTest, ARemovedReportLinkIsGone)
{
    ASSERT_TRUE(doc.GetData(5));
    // The report comes first, then the document.
    EXPECT_TRUE(doc.RemoveReportLink(101, 5));
    // The ids are joined in a fixed order; "102" alone shows that the document's other link
    // survived.
    EXPECT_EQ(ServerDb::get().adminValue("SELECT string_agg(report_id::text, ',' ORDER BY report_id) "
                                         "FROM xrf_report_document WHERE document_id = 5"),
              "102");
    // Puts the link back for whichever test reads document 5 next.
    ServerDb::get().admin("INSERT INTO xrf_report_document (report_id, document_id) VALUES (101, 5)");
}

TEST_F(DocumentServerTest, FilingChecksAnswerFromTheServer)
{
    // Each variable starts with a value other than the expected answer, so an output that was
    // never written would show.
    bool match = false, flag = true;
    int16_t election = -1;
    EXPECT_TRUE(doc.RunMEFChecks(CheckMEF, "1", "1", "2007", "Q1", "01/01/2007", "03/31/2007", "1500.25", "900", match,
                                 flag, election));
    EXPECT_TRUE(match);
    EXPECT_FALSE(flag);
    EXPECT_EQ(election, 12);
    // This check returns answers only: no list is loaded, so there are no rows.
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_FALSE(doc.DataReady());

    EXPECT_TRUE(doc.RunMEFChecks(FortyEightHourList, "1", "", "", "", "", "", "", "", match, flag, election));
    // The list check loads its rows into the same object, where they can be read like a document
    // list.
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.mRecSet()->field("report_name").value().text(), "48 Hour Report 1");
    EXPECT_EQ(election, 3);

    // A check that asks for no rows leaves the rows in place.
    EXPECT_TRUE(doc.RunMEFChecks(CheckMEF, "9", "", "", "", "", "", "", "", match, flag, election));
    EXPECT_FALSE(match);
    EXPECT_TRUE(flag);
    EXPECT_EQ(election, 3);   // Null: the caller's value stays
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.RecordCount(), 2);

    // A failing check: False, and the Null outputs read as False.
    match = flag = true;
    EXPECT_FALSE(doc.RunMEFChecks(ReturnMEF, "", "", "", "", "", "", "", "", match, flag, election));
    EXPECT_FALSE(match);
    EXPECT_FALSE(flag);
    // An election value that is not a number does not make the call fail; the 3 from the list
    // check stays.
    EXPECT_TRUE(doc.RunMEFChecks(ExistingReport, "", "", "", "", "", "", "", "", match, flag, election));
    EXPECT_EQ(election, 3);   // "abc" is no number
}

TEST_F(DocumentServerTest, ACommitteesUndeletedDocumentsAreListedByGroup)
{
    ASSERT_TRUE(doc.GetCommitteeDocumentList("1"));
    // The order is the list's own, not by id. ids() ends on the first row, so the checks below
    // read document 5.
    EXPECT_EQ(ids(), (std::vector<int>{5, 1}));
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.DocTypeCodeDesc(), "Campaign Report");
    EXPECT_EQ(doc.DocNameDesc(), "First Quarter");
    EXPECT_EQ(doc.DocYear(), "2006");
    EXPECT_EQ(doc.Title(), "Joint first quarter 2006");
    EXPECT_EQ(doc.ReceiveSendDate(), "04/12/2006");
    EXPECT_EQ(doc.EntryDate(), "04/13/2006");
    // The list carries the type's description but not its code, and reading a missing column
    // throws instead of giving an empty text.
    try {
        doc.DocTypeCode();
        FAIL() << "the list has no doc_type_code";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::ItemNotFound);
    }
    // An id that is no number is refused, and the two rows of the earlier list are gone as well.
    EXPECT_FALSE(doc.GetCommitteeDocumentList("abc"));
    EXPECT_EQ(doc.Count(), 0);

    ASSERT_TRUE(doc.GetDataDetail(1));
    EXPECT_EQ(doc.mRecSet()->field("doc_type_desc").value().text(), "Campaign Report");
    EXPECT_FALSE(doc.GetDataDetail(999));
}

TEST_F(DocumentServerTest, ImageFolderIsTheLastPathTifRow)
{
    // Empty until SetImageDirs has been called.
    EXPECT_EQ(doc.ImagePath(), "");
    doc.SetImageDirs();
    EXPECT_EQ(doc.ImagePath(), "\\\\server\\images\\tif");
}

// A clerk's program, as a new user would write it.
TEST(DocumentNewUser, CreatesFindsChangesChecksAndDeletesADocument)
{
    auto obj = CreateObject("TW_document_bus.clsDocument");
    // obj keeps ownership; doc is a plain pointer into it and is valid only as long as obj lives.
    auto* doc = dynamic_cast<clsDocument*>(obj.get());
    ASSERT_TRUE(doc);
    ServerDb& s = ServerDb::get();
    ASSERT_TRUE(doc->ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));

    ASSERT_TRUE(doc->GetData());
    doc->setDocTypeCode("PEN");
    doc->setDocYear("2009");
    doc->setTitle("Late filing penalty");
    ASSERT_TRUE(doc->SaveData());
    const int id = doc->UniqueID();

    // The filter text is built once and used again after the delete, when it must find nothing.
    const QString f = doc->SetupFilter("PEN", "", "2009", true, "", "", "", "", false, "", "", "", "", "", false);
    ASSERT_TRUE(doc->GetDocumentList(f));
    ASSERT_EQ(doc->Count(), 1);
    EXPECT_EQ(doc->UniqueID(), id);

    // The list has replaced the saved row in the object, so the document is loaded again by its id
    // before it is changed.
    ASSERT_TRUE(doc->GetData(id));
    doc->setTitle("Late filing penalty, reduced");
    doc->setAmountDue(Currency::fromDollars(75));
    ASSERT_TRUE(doc->SaveData());
    bool match = false, flag = false;
    int16_t election = 0;
    EXPECT_TRUE(doc->RunMEFChecks(CheckMEF, "", QString::number(id), "2009", "", "", "", "", "", match, flag, election));

    // Loaded afresh, so title and amount are compared as the server stored them and not as they
    // were set.
    ASSERT_TRUE(doc->GetData(id));
    EXPECT_EQ(doc->Title(), "Late filing penalty, reduced");
    EXPECT_EQ(doc->AmountDue(), Currency::fromDollars(75));
    EXPECT_TRUE(doc->DeleteData(id));
    // With its only match deleted the list is empty, and GetDocumentList reports that as False.
    EXPECT_FALSE(doc->GetDocumentList(f));
    EXPECT_FALSE(doc->GetData(id));
}

}
