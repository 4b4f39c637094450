// Document images, committee search and committee-document links against the stand-in server.
#include "AppError.h"
#include "ServerTestDb.h"
#include "ValuePrinter.h"
#include "clsDocument.h"
#include "clsDocumentImage.h"
#include "clsOrg.h"
#include "clsXrf_Aff_Org_Document.h"
#include "clsXrf_Org_Document.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using namespace TW_document_bus;
using tw::Value;
using twtest::ServerDb;

namespace {

// Opens any of the library's objects on the shared test database with the role and password
// ServerDb reports. The result is passed back so that the caller can stop the test with
// ASSERT_TRUE before a load runs on a closed connection.
template <class T>
bool connect(T& o)
{
    ServerDb& s = ServerDb::get();
    return o.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false);
}

// The same length and seed give the same bytes on every run, so a failed comparison can be
// repeated.
QByteArray randomBytes(int n, quint32 seed)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    // Leaving the array uninitialized is sound because this loop writes each of its n bytes.
    // bounded(256) gives 0 to 255, so zero bytes, quotes and backslashes can all occur in the
    // image.
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

TEST(DocumentImageServer, AnImageTravelsByteForByte)
{
    clsDocumentImage img;
    ASSERT_TRUE(connect(img));
    // -1 begins a new row; the setters below need it to have something to fill.
    ASSERT_TRUE(img.GetData(-1));
    const QByteArray image = randomBytes(1 << 20, 7);
    img.setImage(image);
    img.setPageCount("3");
    // The document number goes to the save as text and comes back as DocumentID, though no setter
    // gave it to the row.
    ASSERT_TRUE(img.SaveData("123"));

    ASSERT_TRUE(img.GetData(123));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two arrays of 1,048,576 bytes
    // each.
    EXPECT_TRUE(img.Image() == image);
    EXPECT_TRUE(img.HasImage());
    EXPECT_FALSE(img.HasAltered());
    EXPECT_EQ(img.PageCount(), "3");
    EXPECT_EQ(img.PageCountAlt(), "");
    EXPECT_TRUE(img.ImageAlt().isEmpty());   // a Null alternate image is an empty array
    EXPECT_EQ(img.DocumentID(), "123");
}

// Relies on the stored images of documents 1, 5 and 6, and removes number 5, so a test that needs
// that image cannot run after this one.
TEST(DocumentImageServer, ReadsRemovalAndFolders)
{
    clsDocumentImage img;
    ASSERT_TRUE(connect(img));
    ASSERT_TRUE(img.GetData(1));
    EXPECT_EQ(img.Image(), QByteArray::fromHex("49492a00010203"));
    EXPECT_EQ(img.ImageAlt(), QByteArray::fromHex("4d4d002a0a0b"));
    EXPECT_TRUE(img.HasAltered());
    EXPECT_EQ(img.OrigDate(), "4/16/2007 9:31:00 AM");   // the column's own text
    ASSERT_TRUE(img.GetData(6));                        // stored, but empty
    EXPECT_FALSE(img.HasImage());
    EXPECT_FALSE(img.HasAltered());

    // Document 6 is loaded at this point: the argument, not the loaded row, names the image to
    // delete. The count is taken outside the object under test.
    EXPECT_TRUE(img.DeleteData(5));
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM document_image WHERE document_id = 5"), "0");

    img.SetImageDirs();
    // Each pair of backslashes in the literal is one character, so the expected path is
    // \\scanner\batch.
    EXPECT_EQ(img.BatchScanPath(), "\\\\scanner\\batch");

    EXPECT_TRUE(img.GetDefaultRegSettings("O'NEIL", "X"));
    EXPECT_EQ(img.SettingValue(), "with a quote");
    EXPECT_TRUE(img.GetDefaultRegSettings("scan", "batch"));
    EXPECT_EQ(img.SettingKey(), "Resolution");
    img.MoveNext();
    EXPECT_EQ(img.SettingKey(), "Color");
    // A new image row is begun first, so the False that follows has to come from the empty
    // settings result and not from an object that holds nothing.
    ASSERT_TRUE(img.GetData(-1));
    EXPECT_FALSE(img.GetDefaultRegSettings("NONE", "X"));
}

// Gives each test its own connected clsOrg. A failed ASSERT_TRUE in SetUp keeps the test body from
// running.
class OrgServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connect(org)); }
    // Collects the group of each loaded row. Sorting makes the result independent of the server's
    // row order, and repeats are kept, so a committee that comes twice shows as 6, 6. With nothing
    // loaded the list is empty.
    std::vector<int> groups()
    {
        std::vector<int> out;
        if (!org.DataReady())
            return out;
        for (org.MoveFirst(); !org.EOF_(); org.MoveNext())
            out.push_back(org.GroupID().toInt());
        std::sort(out.begin(), out.end());
        // The loop ends past the last row; without this step the field reads that follow groups()
        // in the tests would find no current row.
        org.MoveFirst();
        return out;
    }
    clsOrg org;
};

TEST_F(OrgServerTest, ListsTheCurrentCommitteesWithCandidatesAndTreasurers)
{
    // The nine arguments are type, level, status, InfoType, name, first name, office, party and
    // name type. All empty, they add no condition.
    ASSERT_TRUE(org.GetDataList(org.SetupFilter("", "", "", "", "", "", "", "", "")));
    // The NRR committee is left out; the CNC committee with two current candidates comes twice.
    EXPECT_EQ(groups(), (std::vector<int>{1, 3, 4, 6, 6}));
    EXPECT_EQ(org.RecordCount(), 5);
    // Count stays 0 with five rows loaded; RecordCount is the one that tells the number of rows.
    EXPECT_EQ(org.Count(), 0);
    ASSERT_TRUE(org.GetAffectedDataList(""));
    EXPECT_EQ(groups(), (std::vector<int>{1, 3, 4, 5, 6, 6}));

    // InfoType 1 with name type O searches the committee's name, and the apostrophe has to get
    // through the real server's parser.
    ASSERT_TRUE(org.GetDataList(org.SetupFilter("", "", "", "1", "O'BRIEN", "", "", "", "O")));
    ASSERT_EQ(org.RecordCount(), 1);
    EXPECT_EQ(org.OrgID(), "2");   // the committee's version in force
    EXPECT_EQ(org.ID4(), "2007");
    EXPECT_EQ(org.CandFirstName(), "PATRICK");
    EXPECT_EQ(org.CandLastName(), "O'BRIEN");
    EXPECT_EQ(org.TreasLastName(), "JONES");
    EXPECT_EQ(org.StatusDesc(), "Active");
    EXPECT_EQ(org.CommTypeDesc(), "Candidate Committee");
    EXPECT_THROW(org.UniqueID(), tw::AppError);   // no load returns unique_id

    struct Case {
        const char* what;
        QString filter;
        std::vector<int> want;
    };
    // All six filters are made before the first is used, so a filter must still be accepted after
    // later SetupFilter calls. Group 6 has two candidates: the office search returns it twice,
    // while the candidate search for smi and jo narrows it to one row.
    const Case cases[] = {
        {"by agency ID", org.SetupFilter("", "", "", "2", "C0012", "", "", "", ""), {1}},
        {"by candidate", org.SetupFilter("", "", "", "3", "smi", "jo", "", "", ""), {6}},
        {"by treasurer", org.SetupFilter("", "", "", "4", "GREEN", "", "", "", ""), {3}},
        {"by type and party", org.SetupFilter("CNC", "", "", "", "", "", "", "DEM", ""), {1, 6, 6}},
        {"by office", org.SetupFilter("", "", "", "", "", "", "MAY", "", ""), {6, 6}},
        {"by previous ID", org.SetupFilter("", "", "", "7", "P-6", "", "", "", ""), {6, 6}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(org.GetDataList(k.filter), true) << k.what;
        EXPECT_EQ(groups(), k.want) << k.what;
    }
    // A party filter on a committee without candidates' names: blanks for non-CNC committees.
    ASSERT_TRUE(org.GetDataList(org.SetupFilter("PAC", "", "", "", "", "", "", "", "")));
    EXPECT_EQ(org.CandFirstName(), "");
    EXPECT_EQ(org.TreasFirstName(), "ROBERT");
}

TEST_F(OrgServerTest, TheCommitteeQueryHasNoOfficers)
{
    ASSERT_TRUE(org.GetCommittee(org.SetupFilter("", "", "A", "", "", "", "", "", "")));
    // Group 6 comes once here, because no candidate rows are joined to double it.
    EXPECT_EQ(groups(), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(org.OrgName().isEmpty(), false);
    // This load returns no org_id, so its rows have to be told apart by GroupID.
    EXPECT_THROW(org.OrgID(), tw::AppError);
    // An office or treasurer condition names officer columns this query lacks; the load answers
    // False instead of raising.
    EXPECT_FALSE(org.GetCommittee(org.SetupFilter("", "", "", "", "", "", "SEN", "", "")));
    EXPECT_FALSE(org.GetCommittee(org.SetupFilter("", "", "", "4", "JONES", "", "", "", "")));
    EXPECT_THROW(org.GetCommittee("AND 1=1 "), tw::AppError);   // not a filter SetupFilter made
}

TEST_F(OrgServerTest, TheCommitteesADocumentAffects)
{
    // Group 5, which GetDataList leaves out, does appear among the committees a document affects.
    ASSERT_TRUE(org.GetAffectedCommitteeDocumentList("12"));
    EXPECT_EQ(groups(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(org.GetAffectedCommitteeDocumentList("abc"));
    EXPECT_FALSE(org.GetAffectedCommitteeDocumentList("99"));
}

// The steps build on each other's changes to the database, so their order matters.
TEST(LinksServer, LinksAreAddedMovedAndDeleted)
{
    clsXrf_Org_Document links;
    ASSERT_TRUE(connect(links));
    ASSERT_TRUE(links.GetData(5));
    ASSERT_EQ(links.DataReady(), true);
    int rows = 0;
    for (links.MoveFirst(); !links.EOF_(); links.MoveNext())
        ++rows;
    EXPECT_EQ(rows, 2);
    // The counting loop ended past the last row. Going back decides which link the save moves, and
    // its committee is kept to prove later that the old link is gone.
    links.MoveFirst();
    const QString first = links.OrgID();
    EXPECT_FALSE(links.SaveData());   // NewOrgID never set: the server refuses committee 0
    links.setNewOrgID(4);
    ASSERT_TRUE(links.SaveData());
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM xrf_org_document WHERE document_id = 5 AND org_id = 4"), "1");
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM xrf_org_document WHERE document_id = 5 AND org_id = $1",
                                         {first}),
              "0");

    // Without an argument a new row is begun, so this save adds a link where the one above moved
    // one.
    ASSERT_TRUE(links.GetData());
    links.setOrgID("6");
    links.setDocumentID("2");
    ASSERT_TRUE(links.SaveData());
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM xrf_org_document WHERE document_id = 2 AND org_id = 6"), "1");
    ASSERT_TRUE(links.GetData(2));
    EXPECT_TRUE(links.DeleteData(6, 2));
    EXPECT_EQ(ServerDb::get().adminValue("SELECT count(*) FROM xrf_org_document WHERE document_id = 2 AND org_id = 6"), "0");

    // Committee record 2 belongs to group 1. A missing record and one with a Null group both give
    // 0, so 0 cannot tell them apart.
    EXPECT_EQ(links.GetOrgGroupID(2), 1);
    EXPECT_EQ(links.GetOrgGroupID(999), 0);
    ServerDb::get().admin("INSERT INTO ref_org (unique_id, group_id) VALUES (50, NULL)");
    EXPECT_EQ(links.GetOrgGroupID(50), 0);
}

// A scanning program, as a new user would write it.
TEST(ScanningNewUser, FindsACommitteeStoresImagesAndLinksTheDocument)
{
    clsOrg org;
    ASSERT_TRUE(connect(org));
    ASSERT_TRUE(org.GetDataList(org.SetupFilter("", "", "", "1", "PARKS", "", "", "", "I")));
    // The group has to be read now, since the next search replaces the rows of the same object.
    const int belongs = org.GroupID().toInt();
    ASSERT_TRUE(org.GetDataList(org.SetupFilter("", "", "", "1", "WAKE", "", "", "", "O")));
    const int affected = org.GroupID().toInt();
    EXPECT_EQ(belongs, 3);
    EXPECT_EQ(affected, 4);

    clsDocument doc;
    ASSERT_TRUE(connect(doc));
    ASSERT_TRUE(doc.GetData());
    doc.setDocTypeCode("CORR");
    doc.setTitle("Scanned letter");
    ASSERT_TRUE(doc.SaveData());
    // Nothing above sets a number, so it is read back after the save; the image and both links
    // depend on it.
    const int id = doc.UniqueID();

    // Different seeds and lengths make a swap of the two images show up in the final comparison.
    const QByteArray page = randomBytes(200000, 1), alternate = randomBytes(150000, 2);
    clsDocumentImage img;
    ASSERT_TRUE(connect(img));
    ASSERT_TRUE(img.GetData(-1));
    img.setImage(page);
    img.setImageAlt(alternate);
    img.setPageCount("2");
    img.setPageCountAlt("1");
    ASSERT_TRUE(img.SaveData(QString::number(id)));

    clsXrf_Org_Document link;
    ASSERT_TRUE(connect(link));
    ASSERT_TRUE(link.GetData());
    link.setOrgID(QString::number(belongs));
    link.setDocumentID(QString::number(id));
    ASSERT_TRUE(link.SaveData());
    clsXrf_Aff_Org_Document aff;
    ASSERT_TRUE(connect(aff));
    ASSERT_TRUE(aff.GetData());
    aff.setOrgID(QString::number(affected));
    aff.setDocumentID(QString::number(id));
    ASSERT_TRUE(aff.SaveData());

    // The document is linked to two committees, but just the one in the affected table may come
    // back.
    ASSERT_TRUE(org.GetAffectedCommitteeDocumentList(QString::number(id)));
    EXPECT_EQ(org.RecordCount(), 1);
    EXPECT_EQ(org.GroupID().toInt(), affected);
    ASSERT_TRUE(aff.GetData(id));
    EXPECT_EQ(aff.RecordCount(), 1);
    // The committee may have other documents as well, so the list is searched for this one and not
    // counted.
    ASSERT_TRUE(doc.GetCommitteeDocumentList(QString::number(belongs)));
    bool listed = false;
    for (doc.MoveFirst(); !doc.EOF_(); doc.MoveNext())
        listed = listed || doc.UniqueID() == id;
    EXPECT_TRUE(listed);

    // A fresh object has to read from the server; img could still hold the arrays it was given.
    clsDocumentImage back;
    ASSERT_TRUE(connect(back));
    ASSERT_TRUE(back.GetData(id));
    EXPECT_TRUE(back.Image() == page);
    EXPECT_TRUE(back.ImageAlt() == alternate);
    EXPECT_TRUE(back.HasImage());
    EXPECT_TRUE(back.HasAltered());
}

}
