// clsDocument against the stand-in server database: the document list, once per link and
// candidate in its order, and the filters that narrow it.
#include "DocumentServerFixture.h"
#include "ValuePrinter.h"

#include <gtest/gtest.h>

using namespace TW_document_bus;
using twtest::DocumentServerTest;

namespace {

// The list is a join, so its rows are not documents: six documents give ten rows, with document 5
// there four times and document 3 twice. Count() and RecordCount() count rows. The test checks the
// order first, then the columns, and then reads single rows by moving through the same list.
TEST_F(DocumentServerTest, TheListHasEveryDocumentOncePerLinkAndCandidateInItsOrder)
{
    ASSERT_TRUE(doc.GetDocumentList(""));
    // No committee first; then by committee, name listed, date received (latest first).
    EXPECT_EQ(ids(), (std::vector<int>{4, 5, 5, 1, 6, 5, 5, 2, 3, 3}));
    EXPECT_EQ(doc.Count(), 10);
    EXPECT_EQ(doc.RecordCount(), 10);
    const QStringList columns{"unique_id", "doc_type_code", "doc_type_desc", "doc_sub_type_code", "doc_sub_type_desc",
                              "doc_year", "name_listed", "title", "delivery_method_code", "delivery_method_desc",
                              "doc_reason_code", "doc_reason_desc", "receive_send_date", "orig_date", "delete_date",
                              "update_date", "user_id", "has_image", "org_name", "inhouse_name",
                              "report_version_code", "comm_id", "org_group_id", "is_amendment", "previous_id",
                              "status_desc", "comm_type_desc", "update_date", "begin_date", "end_date", "report_id",
                              "has_rpt_link"};
    // This is the recordset that doc itself moves through, so rs->field below reads the row doc
    // stands on.
    auto rs = doc.mRecSet();
    // Fatal on a mismatch, because the loop uses i as an index into columns. Names are compared by
    // position because update_date is in the list twice.
    ASSERT_EQ(rs->fieldCount(), columns.size());
    for (int i = 0; i < rs->fieldCount(); ++i)
        EXPECT_EQ(rs->column(i).name.toLower(), columns[i]) << i;

    // Three moves lead to the fourth row only if ids() has left the list on its first row.
    for (int i = 0; i < 3; ++i)   // the fourth row: document 1, committee 1's current version, report 100
        doc.MoveNext();
    EXPECT_EQ(doc.UniqueID(), 1);
    EXPECT_EQ(rs->field("comm_id").value().text(), "STA-C-001-2007");
    EXPECT_EQ(rs->field("has_rpt_link").value().text(), "X");
    EXPECT_EQ(doc.InhouseName(), "OBRIEN SENATE");
    EXPECT_EQ(doc.CommType(), "Candidate Committee");
    EXPECT_EQ(doc.CommStatus(), "Active");
    EXPECT_EQ(doc.PreviousID(), "P-100");
    EXPECT_TRUE(doc.HasImage());
    doc.MoveFirst();   // document 4: no committee, no report, no image
    EXPECT_FALSE(doc.HasImage());
    EXPECT_EQ(doc.mRecSet()->field("has_rpt_link").value().text(), "");
    EXPECT_TRUE(doc.mRecSet()->field("comm_id").value().isNull());
}

// The filters are made by the same doc that takes them, which lives through the whole test, so
// they are all still accepted when the loop gets to them. A filter drops rows, not documents:
// document 3 is in the full list twice, but only once under the candidate's names.
TEST_F(DocumentServerTest, FiltersFromSetupFilterNarrowTheList)
{
    struct Case {
        const char* what;
        QString filter;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"the committee's name", filter("", "", true, "O'BRIEN*", "", "", false, "", "", "", "O", false), {5, 5, 1, 6}},
        {"year and type", filter("REPORT", "2007", true, "", "", "", false, "", "", "", "", false), {1}},
        {"entered in 2007", filter("", "", true, "", "", "", false, "ENTERED DATE", "01/01/2007", "12/31/2007", "", false),
         {4, 1, 2}},
        {"linked to no committee", filter("", "", false, "", "", "", false, "", "", "", "", false), {4}},
        {"linked to no report", filter("", "", true, "", "", "", false, "", "", "", "", true), {4, 6, 2, 3, 3}},
        {"a candidate's names", filter("", "", true, "", "J?HN", "SM*", true, "", "", "", "", false), {3}},
        {"names in other letter case", filter("", "", true, "parks*", "", "", false, "", "", "", "I", false), {5, 5, 2}},
    };
    for (const Case& k : cases) {
        // An empty filter is accepted and lists everything, so a condition that was lost has to
        // stop the test here.
        ASSERT_FALSE(k.filter.isEmpty()) << k.what;
        const bool found = doc.GetDocumentList(k.filter);
        // GetDocumentList returns whether rows were found, so the expected result follows from the
        // expected ids.
        EXPECT_EQ(found, !k.want.empty()) << k.what;
        EXPECT_EQ(ids(), k.want) << k.what << "\n  " << k.filter.toStdString();
    }
    // A filter that finds nothing keeps the last count.
    const long before = doc.Count();
    EXPECT_FALSE(doc.GetDocumentList(filter("", "1999", true, "", "", "", false, "", "", "", "", false)));
    // The last case left three rows, 5, 5 and 2, and that count remains although the list for 1999
    // is empty.
    EXPECT_EQ(doc.Count(), before);
}

}
