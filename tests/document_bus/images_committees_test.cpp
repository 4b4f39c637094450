// clsDocumentImage, clsOrg and the two link classes over recording connections: statements,
// procedure calls and their parameters, the filter and the edges of the loads.
#include "AppError.h"
#include "RecordingConnection.h"
#include "ValuePrinter.h"
#include "clsDocumentImage.h"
#include "clsOrg.h"
#include "clsXrf_Aff_Org_Document.h"
#include "clsXrf_Org_Document.h"

#include <functional>
#include <gtest/gtest.h>

using namespace TW_document_bus;
using tw::Value;
using tw::db::ColumnType;
using twtest::Params;
using twtest::RecordingConnection;
using twtest::RecordingScope;
using twtest::Reply;

namespace {

// Builds the reply to an image load. Each row must give its nine values in this column order. The
// size columns are filled separately from the images, so a test can set them on their own, and an
// empty list gives a result that has the columns but no row.
tw::db::RecordsetPtr imageRows(const std::vector<std::vector<Value>>& rows)
{
    return twtest::table({{"document_id", ColumnType::Integer},
                          {"doc_page_ct", ColumnType::Integer},
                          {"alt_doc_page_ct", ColumnType::Integer},
                          {"doc_image", ColumnType::Blob},
                          {"alt_doc_image", ColumnType::Blob},
                          {"doc_image_sz", ColumnType::Currency},
                          {"alt_doc_image_sz", ColumnType::Currency},
                          {"orig_date", ColumnType::DateTime},
                          {"update_date", ColumnType::DateTime}},
                         rows);
}

// One object under test together with its recording connection. The order of the members matters:
// scope has to exist before T's constructor makes a connection, and c is taken from scope once obj
// has made it. Destruction runs the other way, so the object goes before the scope. c is a plain
// pointer into the scope and owns nothing.
template <class T>
struct Connected {
    RecordingScope scope;
    std::unique_ptr<T> obj;
    RecordingConnection* c;
    // c keeps pointing at this object's connection, while scope.last() moves on as soon as another
    // object is created in the same scope. The four texts are placeholders, and the result of the
    // call is not checked.
    Connected() : obj(std::make_unique<T>()), c(&scope.last()) { obj->ConnectionVariables("a", "b", "c", "d", false); }
};

TEST(DocumentImage, TheSavePassesTheDocumentAndTheFourValuesInOrder)
{
    Connected<clsDocumentImage> t;
    // No rows, but all the columns: the new row takes its fields from this shape.
    t.c->onSql = [](const QString&, const std::vector<Value>&) { return Reply{{}, imageRows({})}; };
    ASSERT_TRUE(t.obj->GetData());
    // A load without an argument asks for document -1, the same as GetData(-1).
    EXPECT_EQ(t.c->lines("ExecuteSql"), QStringList({"ExecuteSql select * from sp_get_DOCUMENT_IMAGE(-1) "}));
    const QByteArray image(1 << 20, '\x5a');
    t.obj->setImage(image);
    t.obj->setPageCount("3");
    EXPECT_TRUE(t.obj->ImageAlt().isEmpty());
    ASSERT_TRUE(t.obj->SaveData("123"));
    ASSERT_EQ(t.c->runs.size(), 1u);
    EXPECT_EQ(t.c->runs[0].first, "sp_save_DOCUMENT_IMAGE");
    // Page counts are set as text and sent as integers, so "3" arrives as 3, while the document
    // number stays the text "123". The alternate page count and image were not set and go out as
    // Null, not as 0 or an empty array.
    EXPECT_EQ(t.c->runs[0].second, (Params{{"@document_id", Value("123")},
                                           {"@doc_page_ct", Value(3)},
                                           {"@alt_doc_page_ct", Value()},
                                           {"@doc_image", Value(image)},
                                           {"@alt_doc_image", Value()}}));
    // The image save opens no transaction and does not call FinishProcedure, unlike the link
    // classes, whose insert calls it once.
    EXPECT_TRUE(t.c->lines("BeginTransaction").isEmpty());
    EXPECT_TRUE(t.c->lines("FinishProcedure").isEmpty());
}

// DeleteData ends a transaction that the caller opened: it commits when the procedure succeeds and
// rolls back when it is refused. Code that calls it in the middle of a larger transaction must not
// expect that transaction to be open afterwards.
TEST(DocumentImage, DeletingPassesTheDocumentAloneAndEndsAnOpenTransaction)
{
    Connected<clsDocumentImage> t;
    t.c->BeginTransaction();
    EXPECT_TRUE(t.obj->DeleteData(5));
    EXPECT_EQ(t.c->runs.back().second, (Params{{"@document_id", Value(5)}}));
    EXPECT_EQ(t.c->lines("EndTransaction"), QStringList({"EndTransaction commit"}));
    // A text in the first field of Reply makes the call fail with that message, without an
    // exception.
    t.c->onRun = [](const QString&, const Params&, bool) { return Reply{"refused", {}}; };
    t.c->BeginTransaction();
    EXPECT_FALSE(t.obj->DeleteData(5));
    EXPECT_EQ(t.c->lines("EndTransaction").last(), "EndTransaction rollback");
    EXPECT_FALSE(t.c->InTransaction());
}

TEST(DocumentImage, FlagsFollowTheSizesOfALoadedImage)
{
    Connected<clsDocumentImage> t;
    // The document number in the statement picks the reply: (7) has no row, (2) has an image
    // without an alternate, and other numbers get both images. A size of 1 stands for a stored
    // image, since the flags ask for a size greater than 0.
    t.c->onSql = [](const QString& sql, const std::vector<Value>&) {
        if (sql.contains("(7)"))
            return Reply{{}, imageRows({})};
        if (sql.contains("(2)"))
            return Reply{{}, imageRows({{Value(2), Value(1), Value(), Value(QByteArray("x")), Value(),
                                         Value(tw::Currency::fromDollars(1)), Value(), Value(), Value()}})};
        return Reply{{}, imageRows({{Value(1), Value(1), Value(1), Value(QByteArray("x")), Value(QByteArray("y")),
                                     Value(tw::Currency::fromDollars(1)), Value(tw::Currency::fromDollars(1)), Value(),
                                     Value()}})};
    };
    ASSERT_TRUE(t.obj->GetData(1));
    EXPECT_TRUE(t.obj->HasImage());
    EXPECT_TRUE(t.obj->HasAltered());
    ASSERT_TRUE(t.obj->GetData(2));
    EXPECT_TRUE(t.obj->HasImage());
    EXPECT_FALSE(t.obj->HasAltered());   // a Null size is not greater than 0
    EXPECT_TRUE(t.obj->ImageAlt().isEmpty());
    ASSERT_TRUE(t.obj->GetData(-1));     // a new row keeps the flags
    EXPECT_TRUE(t.obj->HasImage());
    // An empty result is an error for a positive ID, whereas for -1 it is the normal start of a
    // new row.
    try {
        t.obj->GetData(7);
        FAIL() << "a positive ID without a row raises the no-current-row error";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::NoCurrentRecord);
        // The class and method are appended to the source, so the check looks at the end and
        // leaves open what stands before it.
        EXPECT_TRUE(e.info().source.endsWith(" (clsDocumentImage.GetData)"));
    }
}

// SetImageDirs goes through all the rows and lets a later match replace an earlier one.
TEST(DocumentImage, TheScannerFolderIsTheLastExactRow)
{
    Connected<clsDocumentImage> t;
    auto rows = [](std::vector<std::vector<Value>> r) {
        return twtest::table({{"Code", ColumnType::Text}, {"Description", ColumnType::Text}}, r);
    };
    // Two rows carry the exact code, so "second" replaces "first". The lower-case row comes last
    // and still does not count, which shows that the code is compared by case.
    t.c->onSql = [&](const QString&, const std::vector<Value>&) {
        return Reply{{}, rows({{Value("PATH_BATCH_SCAN"), Value("first")}, {Value("PATH_TIF"), Value("tif")},
                               {Value("PATH_BATCH_SCAN"), Value("second")}, {Value("path_batch_scan"), Value("lower")}})};
    };
    t.obj->SetImageDirs();
    EXPECT_EQ(t.obj->BatchScanPath(), "second");
    // A failed read raises nothing and leaves the folder from the earlier load in place.
    t.c->onSql = [&](const QString&, const std::vector<Value>&) { return Reply{"gone", {}}; };
    t.obj->SetImageDirs();
    EXPECT_EQ(t.obj->BatchScanPath(), "second");
    // A Null description in a matching row is different from a failed read: it raises an error
    // that reaches the caller.
    t.c->onSql = [&](const QString&, const std::vector<Value>&) {
        return Reply{{}, rows({{Value("PATH_BATCH_SCAN"), Value()}})};
    };
    try {
        t.obj->SetImageDirs();
        FAIL();
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::InvalidUseOfNull);
        EXPECT_TRUE(e.info().source.endsWith(" (clsDocumentImage.SetImageDirs)"));
    }
}

// GetDefaultRegSettings puts its own result in place of the image rows, so the object's settings
// fields and image fields cannot be read at the same time.
TEST(DocumentImage, DefaultSettingsAreTrueOnlyForRows)
{
    Connected<clsDocumentImage> t;
    EXPECT_THROW(t.obj->AppFunctionLabel(), tw::AppError);   // no recordset yet
    t.c->onSql = [](const QString& sql, const std::vector<Value>&) {
        // Catches the image load alone: the settings statement calls
        // usp_adm_get_default_reg_setting, which does not contain "sp_get".
        if (sql.contains("sp_get"))
            return Reply{{}, imageRows({})};
        // The row is returned only if the quote arrived doubled, so True for O'NEIL also shows
        // that the argument was quoted properly.
        return Reply{{}, twtest::table({{"app_function_lbl", ColumnType::Text}, {"setting_value", ColumnType::Text}},
                                       sql.contains("O''NEIL") ? std::vector<std::vector<Value>>{{Value("O'NEIL"), Value()}}
                                                               : std::vector<std::vector<Value>>{})};
    };
    ASSERT_TRUE(t.obj->GetData(-1));
    EXPECT_FALSE(t.obj->GetDefaultRegSettings("NONE", "X"));   // even after a new row was begun
    try {
        t.obj->SettingValue();
        FAIL() << "an empty settings result has no current row";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::NoCurrentRecord);
    }
    EXPECT_TRUE(t.obj->GetDefaultRegSettings("O'NEIL", "X"));
    EXPECT_EQ(t.c->lines("ExecuteSql").last(),
              "ExecuteSql select * from usp_adm_get_default_reg_setting(1, 'O''NEIL', 'X')");
    EXPECT_EQ(t.obj->AppFunctionLabel(), "O'NEIL");
    // The Null setting in the reply is read as empty text.
    EXPECT_EQ(t.obj->SettingValue(), "");
    EXPECT_THROW(t.obj->DocumentID(), tw::AppError);   // the settings rows have no document_id
}

// SetupFilter returns text made of conditions that each begin with AND and end with a blank, ready
// to be added to a WHERE clause. The order is type, level, status, office, name search, party,
// whatever the InfoType.
TEST(Org, SetupFilterAppendsItsConditionsInOrder)
{
    Connected<clsOrg> t;
    // Shortens the cases that leave level, status and party empty; the two that call SetupFilter
    // directly show all nine arguments.
    auto f = [&](const QString& type, const QString& info, const QString& name, const QString& first,
                 const QString& office, const QString& nameType) {
        return t.obj->SetupFilter(type, "", "", info, name, first, office, "", nameType);
    };
    struct Case {
        const char* what;
        QString got, want;
    };
    // In a name * becomes % and ? becomes _, and the whole is put between % signs: AB*C? gives
    // %AB%C_%. Quotes are doubled, so O'BR becomes O''BR. A blank name or first name adds no
    // condition, but a type of blanks is trimmed and still compared, with ''. Each upper-case
    // letter of the name type adds its own column. In PostgreSQL ESCAPE '' turns the escape
    // character off, so a backslash in a name stands for itself.
    const Case cases[] = {
        {"nothing", t.obj->SetupFilter("", "", "", "", "", "", "", "", ""), ""},
        {"name in two columns", f("", "1", "AB*C?", "", "", "OA"),
         "AND fn.org_name LIKE '%AB%C_%' ESCAPE '' AND fn.old_acronym LIKE '%AB%C_%' ESCAPE '' "},
        {"letters count by case", f("", "1", "AB", "", "", "oa"), ""},
        {"a blank name", f("", "1", "   ", "", "", "OIA"), ""},
        {"a padded type", f(" CNC ", "", "", "", "", ""), "AND fn.comm_type_code = 'CNC' "},
        {"a type of blanks", f("   ", "", "", "", "", ""), "AND fn.comm_type_code = '' "},
        {"InfoType compared exactly", f("", "01", "SMITH", "", "", "O"), ""},
        {"the agency ID", f("", "2", "C001", "", "", ""), "AND ro.id_1 || ro.id_2 || ro.id_3 || ro.id_4 LIKE '%C001%' ESCAPE '' "},
        {"the previous ID", f("", "7", "P-1", "", "", ""), "AND fn.previous_id LIKE '%P-1%' ESCAPE '' "},
        {"the candidate", f("", "3", "O'BR", "PAT", "SEN", ""),
         "AND cand.cand_office_code = 'SEN' AND cand.last_name LIKE '%O''BR%' ESCAPE '' "
         "AND cand.first_name LIKE '%PAT%' ESCAPE '' "},
        {"the treasurer without a first name", f("", "4", "JONES", " ", "", ""),
         "AND treas.last_name LIKE '%JONES%' ESCAPE '' "},
        {"all six in order", t.obj->SetupFilter("PAC", "S", "A", "1", "PARKS", "", "SEN", "DEM", "I"),
         "AND fn.comm_type_code = 'PAC' AND fn.comm_level_code = 'S' AND ro.current_status_code = 'A' "
         "AND cand.cand_office_code = 'SEN' AND fn.inhouse_name LIKE '%PARKS%' ESCAPE '' AND fn.party_code = 'DEM' "},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.want) << k.what;
    // Making a filter is pure text work and sends nothing to the server.
    EXPECT_TRUE(t.c->lines("ExecuteSql").isEmpty());
}

TEST(Org, LoadsTakeOnlyTheirOwnFiltersAndBindTheDocument)
{
    Connected<clsOrg> t;
    // A text SetupFilter did not make is refused with an error the caller sees, naming the load.
    struct Refused {
        std::function<bool()> load;
        const char* source;
    };
    // The third text has the same form as a real condition and is refused too. What counts is
    // whether SetupFilter made the text, not what it looks like, so callers cannot add conditions
    // of their own to a filter.
    const Refused refused[] = {
        {[&] { return t.obj->GetDataList("AND 1=1 OR true "); }, " (clsOrg_Data.GetDataList)"},
        {[&] { return t.obj->GetAffectedDataList("; delete from ref_org"); }, " (clsOrg_Data.GetAffectedDataList)"},
        {[&] { return t.obj->GetCommittee("AND fn.org_name = fn.org_name "); }, " (clsOrg_Data.GetCommittee)"},
    };
    for (const Refused& r : refused) {
        try {
            r.load();
            // ADD_FAILURE records the failure and goes on, so the remaining loads are still tried;
            // FAIL would leave the test at the first one.
            ADD_FAILURE() << r.source << " took a filter SetupFilter did not make";
        } catch (const tw::AppError& e) {
            EXPECT_EQ(e.number(), tw::err::InvalidProcedureCall) << r.source;
            EXPECT_TRUE(e.info().source.endsWith(r.source)) << e.info().source.toStdString();
        }
    }
    // A document that is not a whole number gives False without an error. The check for no
    // statements covers these two calls and the three refused filters above.
    EXPECT_FALSE(t.obj->GetAffectedCommitteeDocumentList("abc"));
    EXPECT_FALSE(t.obj->GetAffectedCommitteeDocumentList("12; drop table ref_org"));
    EXPECT_TRUE(t.c->lines("ExecuteSql").isEmpty());

    EXPECT_FALSE(t.obj->GetAffectedCommitteeDocumentList("12"));   // no rows from the recording connection
    ASSERT_EQ(t.c->sqlParams.size(), 1u);
    // The text "12" is turned into an integer and bound as $1, so it does not become part of the
    // statement.
    EXPECT_EQ(t.c->sqlParams[0], std::vector<Value>{Value(12)});
    const QString sql = t.c->lines("ExecuteSql").value(0);
    EXPECT_TRUE(sql.startsWith("ExecuteSql SELECT DISTINCT fn.org_id, ro.group_id,"));
    // This load does not exclude NRR committees, while GetDataList puts that condition in front of
    // the filter, as the last part of this test shows.
    EXPECT_FALSE(sql.contains("'NRR'"));
    EXPECT_TRUE(sql.contains("xaod.document_id = $1::integer"));

    const QString mine = t.obj->SetupFilter("CNC", "", "", "", "", "", "", "", "");
    clsOrg other;   // a filter counts for every object of the class
    other.ConnectionVariables("a", "b", "c", "d", false);
    EXPECT_FALSE(other.GetDataList(mine));
    // The scope's last connection is now the one made by other. The filter has to stand unchanged
    // at the end of the statement, after the fixed NRR condition.
    EXPECT_TRUE(t.scope.last().lines("ExecuteSql").value(0).endsWith("AND fn.comm_type_code <> 'NRR' AND fn.comm_type_code = 'CNC' "));
    EXPECT_EQ(other.Count(), 0);
}

// Both link classes are tested with this shape of unique_id, org_id and document_id, in that
// order.
tw::db::RecordsetPtr linkRows(const std::vector<std::vector<Value>>& rows)
{
    return twtest::table({{"unique_id", ColumnType::Integer}, {"org_id", ColumnType::Integer},
                          {"document_id", ColumnType::Integer}},
                         rows);
}

TEST(Links, NewLinksInsertAndLoadedOnesMoveToTheNewCommittee)
{
    Connected<clsXrf_Org_Document> t;
    // The statement for a new row asks for a key that "is null" and gets no rows; a load by
    // document gets two links of document 9, to committees 3 and 4.
    t.c->onSql = [](const QString& sql, const std::vector<Value>&) {
        return Reply{{}, sql.contains("is null") ? linkRows({})
                                                 : linkRows({{Value(1), Value(3), Value(9)}, {Value(2), Value(4), Value(9)}})};
    };
    ASSERT_TRUE(t.obj->GetData());
    t.obj->setOrgID("6");
    t.obj->setDocumentID("9");
    ASSERT_TRUE(t.obj->SaveData());
    // A row begun by GetData() is saved with the insert procedure, and the texts "6" and "9" are
    // sent as integers.
    EXPECT_EQ(t.c->runs.back(), (std::pair<QString, Params>{"sp_insert_xrf_org_document",
                                                            {{"@Org_id", Value(6)}, {"@Document_id", Value(9)}}}));
    EXPECT_EQ(t.c->lines("FinishProcedure").size(), 1);

    ASSERT_TRUE(t.obj->GetData(9));
    EXPECT_EQ(t.c->lines("ExecuteSql").last(), "ExecuteSql select * from xrf_org_document where document_id = 9 ");
    // NewOrgID is 0 until it is set. A loaded link must be given its new committee before it is
    // saved, or 0 is sent as the target.
    EXPECT_EQ(t.obj->NewOrgID(), 0);
    ASSERT_TRUE(t.obj->SaveData());   // the recording connection accepts @Value 0; the server refuses it
    EXPECT_EQ(t.c->runs.back().second.back(), (std::pair<QString, Value>{"@Value", Value(0)}));
    t.obj->setNewOrgID(77);
    ASSERT_TRUE(t.obj->SaveData());
    // @Org_id is the committee the link has now, 3 from the first row, and @Value is the one it
    // moves to, 77. Just the current row is sent; the link to committee 4 is not touched.
    EXPECT_EQ(t.c->runs.back(), (std::pair<QString, Params>{"sp_update_xrf_org_document",
                                                            {{"@Org_id", Value(3)}, {"@Document_id", Value(9)},
                                                             {"@Value", Value(77)}}}));
    // A refused save returns False and also ends the caller's open transaction.
    t.c->onRun = [](const QString&, const Params&, bool) { return Reply{"refused", {}}; };
    t.c->BeginTransaction();
    EXPECT_FALSE(t.obj->SaveData());
    EXPECT_FALSE(t.c->InTransaction());   // rolled back on the way out
}

// DeleteData needs something loaded before it runs the procedure, but takes the link to delete
// from its arguments.
TEST(Links, DeletesNameTheLinkByTheirArguments)
{
    Connected<clsXrf_Aff_Org_Document> t;
    EXPECT_TRUE(t.obj->DeleteData(3, 9));   // nothing loaded: nothing deleted
    EXPECT_TRUE(t.c->runs.empty());
    EXPECT_EQ(t.obj->Table(), "XRF_AFF_ORG_DOCUMENT");
    t.c->onSql = [](const QString&, const std::vector<Value>&) { return Reply{{}, linkRows({{Value(1), Value(3), Value(9)}})}; };
    ASSERT_TRUE(t.obj->GetData(9));
    // The arguments differ from the loaded row, 3 and 9, on purpose: 5 and 8 are what must reach
    // the procedure.
    EXPECT_TRUE(t.obj->DeleteData(5, 8));
    EXPECT_EQ(t.c->runs.back(), (std::pair<QString, Params>{"sp_delete_XRF_AFF_ORG_DOCUMENT",
                                                            {{"@org_id", Value(5)}, {"@document_id", Value(8)}}}));
    // The loaded row stays in the object after the delete; the rows are not read again.
    EXPECT_EQ(t.obj->RecordCount(), 1);

    Connected<clsXrf_Org_Document> org;
    org.c->onSql = [](const QString&, const std::vector<Value>&) { return Reply{{}, linkRows({{Value(1), Value(3), Value(9)}})}; };
    ASSERT_TRUE(org.obj->GetData(9));
    EXPECT_TRUE(org.obj->DeleteData(3, 9));
    // The procedure name ends in the class's table name with its letters as they are, lower case
    // here and upper case for the affected committees.
    EXPECT_EQ(org.c->runs.back().first, "sp_delete_xrf_org_document");
}

// GetOrgGroupID gives 0 for a Null group, a server error and a missing record alike, so its
// callers cannot learn the cause from the result.
TEST(Links, TheGroupOfACommitteeRecordIsZeroWheneverItCannotBeRead)
{
    Connected<clsXrf_Org_Document> t;
    // The object's own rows, on its second row: the look-ups below leave them as they are.
    t.c->onSql = [](const QString&, const std::vector<Value>&) {
        return Reply{{}, linkRows({{Value(1), Value(3), Value(9)}, {Value(2), Value(4), Value(9)}})};
    };
    ASSERT_TRUE(t.obj->GetData(9));
    // The object is put on its second row, so a look-up that replaced the rows or moved the
    // position would show in the checks at the end.
    t.obj->MoveLast();
    ASSERT_EQ(t.obj->OrgID(), "4");
    auto groups = [](std::vector<std::vector<Value>> r) { return twtest::table({{"group_id", ColumnType::Integer}}, r); };
    // Record 2 has a group, 3 has a Null one, 4 fails and others have no row. The blank after each
    // number is part of the match, so "= 2 " does not also catch 20.
    t.c->onSql = [&](const QString& sql, const std::vector<Value>&) {
        if (sql.contains("= 2 "))
            return Reply{{}, groups({{Value(1)}})};
        if (sql.contains("= 3 "))
            return Reply{{}, groups({{Value()}})};
        if (sql.contains("= 4 "))
            return Reply{"the server went away", {}};
        return Reply{{}, groups({})};
    };
    EXPECT_EQ(t.obj->GetOrgGroupID(2), 1);
    EXPECT_EQ(t.obj->GetOrgGroupID(3), 0);
    EXPECT_EQ(t.obj->GetOrgGroupID(4), 0);
    EXPECT_EQ(t.obj->GetOrgGroupID(99), 0);
    // Index 1 is the first look-up, since index 0 is the load of document 9.
    EXPECT_EQ(t.c->lines("ExecuteSql").value(1), "ExecuteSql SELECT group_id FROM ref_org where unique_id = 2 ");
    // The object's rows are untouched, after a look-up with rows and one without.
    ASSERT_TRUE(t.obj->DataReady());
    EXPECT_EQ(t.obj->OrgID(), "4");
    t.obj->MoveFirst();
    EXPECT_EQ(t.obj->OrgID(), "3");
    // From the first row two steps must pass the end, which shows that the object still has its
    // own two rows.
    t.obj->MoveNext();
    t.obj->MoveNext();
    EXPECT_TRUE(t.obj->EOF_());
}

TEST(Links, ASixteenBitCountOverflows)
{
    Connected<clsXrf_Aff_Org_Document> t;
    // 40000 is above 32767, the largest signed 16-bit number. The load itself succeeds; the error
    // comes when RecordCount is asked for.
    std::vector<std::vector<Value>> many(40000, std::vector<Value>{Value(1), Value(3), Value(9)});
    t.c->onSql = [&](const QString&, const std::vector<Value>&) { return Reply{{}, linkRows(many)}; };
    ASSERT_TRUE(t.obj->GetData(9));
    try {
        t.obj->RecordCount();
        FAIL();
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::Overflow);
    }
}

}
