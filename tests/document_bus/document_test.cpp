// clsDocument's call protocols over a recording connection: the filter text, the statements and
// procedure calls of the loads, saves, deletes and filing checks.
#include "AppError.h"
#include "ValuePrinter.h"
#include "DateText.h"
#include "RecordingConnection.h"
#include "clsDocument.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace TW_document_bus;
using tw::Currency;
using tw::Value;
using tw::db::ColumnType;
using twtest::RecordingConnection;
using twtest::RecordingScope;
using twtest::Reply;

namespace {

// Each test drives a fresh clsDocument over a connection that logs its calls as text lines and
// keeps procedure calls, with their parameters, in runs. A test plays the server through onSql,
// onRun and outputs, then compares the recorded statements, procedure names and parameter order
// with what the object reports. The connection variables are set in SetUp, but nothing is loaded
// there, so a test that needs a current row calls loadOne or GetData first.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // last() is asked straight after the construction, so c is the connection belonging to
        // doc. A clsDocument made later moves last() on to its own connection, while c stays with
        // this one.
        doc = std::make_unique<clsDocument>();
        c = &scope.last();
        doc->ConnectionVariables("agency", "server", "clerk", "pw", false);
    }

    // A loaded ref_document row, as the server gives it.
    static tw::db::RecordsetPtr documentRow(const std::vector<std::vector<Value>>& rows)
    {
        return twtest::table({{"unique_id", ColumnType::Integer},
                              {"doc_type_code", ColumnType::Text},
                              {"doc_year", ColumnType::Text},
                              {"title", ColumnType::Text},
                              {"due_date", ColumnType::DateTime},
                              {"amount_due", ColumnType::Currency},
                              {"has_no_totals", ColumnType::Boolean},
                              {"ratio", ColumnType::Double}},
                             rows);
    }
    void loadOne()
    {
        // The reply depends on the statement. The "is null" query only asks for the table's shape
        // and gets columns without rows; anything else gets document 42.
        c->onSql = [](const QString& sql, const std::vector<Value>&) {
            if (sql.contains("is null"))
                return Reply{{}, documentRow({})};
            return Reply{{}, documentRow({{Value(42), Value("REPORT"), Value("2007"), Value("Old title"),
                                           Value(tw::datetext::make(2007, 6, 30)), Value(Currency::fromCents(1250)),
                                           Value(false), Value(0.5)}})};
        };
        ASSERT_TRUE(doc->GetData(42));
        // Forgetting the load lets a test count from its own first call, or compare the whole log.
        c->log.clear();
        c->runs.clear();
    }
    // Passes its arguments on by position. In the long calls below, UseComm is the fourth, UseName
    // the ninth and NotLinked the last.
    QString filter(const QString& DocType, const QString& DocName, const QString& Year, bool UseComm,
                   const QString& CommType, const QString& Name, const QString& First, const QString& Last,
                   bool UseName, const QString& DateType, const QString& Begin, const QString& End,
                   const QString& User, const QString& NameType, bool NotLinked)
    {
        return doc->SetupFilter(DocType, DocName, Year, UseComm, CommType, Name, First, Last, UseName, DateType, Begin,
                                End, User, NameType, NotLinked);
    }

    // Declared before doc, so it is built first and destroyed last: the document still has its
    // recording scope while it is being destroyed.
    RecordingScope scope;
    std::unique_ptr<clsDocument> doc;
    // Points at a connection reached through scope; the test does not own it.
    RecordingConnection* c = nullptr;
};

// The filter is either empty or "where ", the conditions joined by " and ", and one closing blank.
// The expected texts include that blank because the list statement puts the filter directly before
// its own text. A value made only of quotes counts as not given: both ' and '' as the year leave
// no condition.
TEST_F(DocumentTest, SetupFilterBuildsItsPlacesInOrder)
{
    struct Case {
        const char* what;
        // Worked out while the array is being filled, so all the filters have been made before the
        // first comparison.
        QString got;
        QString want;
    };
    // In names, ? becomes _ and * becomes %, and a quote is doubled: O'BR* gives O''BR%. A last
    // name without a wildcard at either end also gets a closing %, so SM*TH gives SM%TH%, while
    // *SMITH and SMITH* gain nothing. The first name J?HN stays J_HN. The letters in NameType
    // choose the committee name columns, and both they and the date type must be in capitals to
    // have an effect.
    const Case cases[] = {
        {"nothing given", filter("", "", "", true, "", "", "", "", false, "", "", "", "", "", false), ""},
        {"the year alone", filter("", "", "2007", true, "", "", "", "", false, "", "", "", "", "", false),
         "where RD.Doc_year = '2007' "},
        {"two quotes as the year", filter("", "", "''", true, "", "", "", "", false, "", "", "", "", "", false), ""},
        {"a lone quote", filter("'", "'", "'", true, "'", "", "", "", false, "", "", "", "'", "", false), ""},
        {"no committee", filter("", "", "", true, "No Committee", "", "", "", false, "", "", "", "", "", false),
         "where XCD.org_id is null "},
        {"a committee type", filter("", "", "", true, "PAC", "", "", "", false, "", "", "", "", "", false),
         "where oc.comm_type_code = 'PAC' "},
        {"candidate names",
         filter("", "", "", true, "", "", "J?HN", "SM*TH", true, "", "", "", "", "", false),
         "where cnd.first_name like 'J_HN' ESCAPE '' and cnd.last_name like 'SM%TH%' ESCAPE '' "},
        {"a leading wildcard gains nothing",
         filter("", "", "", true, "", "", "", "*SMITH", true, "", "", "", "", "", false),
         "where cnd.last_name like '%SMITH' ESCAPE '' "},
        {"a trailing wildcard gains nothing",
         filter("", "", "", true, "", "", "", "SMITH*", true, "", "", "", "", "", false),
         "where cnd.last_name like 'SMITH%' ESCAPE '' "},
        {"no committee link: names ignored",
         filter("", "", "", false, "", "O'BRIEN", "PAT", "SMITH", true, "", "", "", "", "OIA", false),
         "where RD.unique_id not in (select document_id from xrf_org_document where document_id is not null) "},
        {"the committee name in three columns",
         filter("", "", "", true, "", "O'BR*", "", "", false, "", "", "", "", "OIA", false),
         "where OC.org_name like 'O''BR%' ESCAPE '' and OC.inhouse_name like 'O''BR%' ESCAPE '' and "
         "OC.old_acronym like 'O''BR%' ESCAPE '' "},
        {"name letters count by case",
         filter("", "", "", true, "", "PARKS", "", "", false, "", "", "", "", "oia", false), ""},
        {"dates by a type in other letter case",
         filter("", "", "", true, "", "", "", "", false, "entered date", "01/01/2007", "12/31/2007", "", "", false), ""},
        {"entered dates",
         filter("", "", "", true, "", "", "", "", false, "ENTERED DATE", "01/01/2007", "12/31/2007", "", "", false),
         "where cast(RD.entry_date as date) >= '01/01/2007' and cast(RD.entry_date as date) <= '12/31/2007' "},
        {"received from a date",
         filter("", "", "", true, "", "", "", "", false, "RECEIVED DATE", "01/01/2007", "", "", "", false),
         "where cast(RD.receive_send_date as date) >= '01/01/2007' "},
        {"type, name, user and not linked to a report",
         filter("REPORT", "Q1", "", true, "", "", "", "", false, "", "", "", "7", "", true),
         "where RD.Doc_type_code = 'REPORT' and RD.Doc_sub_type_code = 'Q1' and RD.user_id = '7' and "
         "xrd.report_id is null and coalesce(RD.has_no_report_data, 0) = 0 "},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.want) << k.what;
    // Every text went through EscapeText, and nothing was run.
    EXPECT_TRUE(c->lines("ExecuteSql").isEmpty());
    // The logged text already has % in place of *, so wildcards are translated before the text is
    // escaped.
    EXPECT_FALSE(c->lines("EscapeText O'BR%").isEmpty());
}

// GetDocumentList takes an empty filter or a text that SetupFilter returned. Anything else raises
// InvalidProcedureCall, with the class and method at the end of the error's source, before a
// statement reaches the connection.
TEST_F(DocumentTest, ListsTakeOnlyFiltersThatSetupFilterMade)
{
    // Two rows whatever the statement, which is where the Count() of 2 below comes from.
    c->onSql = [](const QString&, const std::vector<Value>&) {
        return Reply{{}, twtest::table({{"unique_id", ColumnType::Integer}}, {{Value(1)}, {Value(2)}})};
    };
    // One text begins like a real filter and the other does not, so the refusal cannot rest on the
    // leading "where".
    for (const char* foreign : {"where 1=1 or RD.unique_id in (select unique_id from ref_document) ",
                                "; delete from ref_document"}) {
        try {
            doc->GetDocumentList(foreign);
            ADD_FAILURE() << "took a filter SetupFilter did not make: " << foreign;
        } catch (const tw::AppError& e) {
            EXPECT_EQ(e.number(), tw::err::InvalidProcedureCall);
            EXPECT_TRUE(e.info().source.endsWith(" (clsDocument.GetDocumentList)")) << e.info().source.toStdString();
        }
    }
    // This has to come before the accepted lists below, since the log is not cleared in between.
    EXPECT_TRUE(c->lines("ExecuteSql").isEmpty());

    const QString f = filter("", "", "2007", true, "", "", "", "", false, "", "", "", "", "", false);
    clsDocument other;   // the filter counts for every object of the class
    other.ConnectionVariables("a", "b", "c", "d", false);
    // The second object has its own connection. Without the same script it would answer with no
    // rows and the list would return False.
    scope.last().onSql = c->onSql;
    EXPECT_TRUE(other.GetDocumentList(f));
    EXPECT_EQ(other.Count(), 2);
    EXPECT_TRUE(doc->GetDocumentList(""));
    const QStringList sql = c->lines("ExecuteSql");
    // Only doc's own list is in this log; the one run by other went to the connection that
    // scope.last() returns.
    ASSERT_EQ(sql.size(), 1);
    // The two blanks before ORDER BY are the place where the empty filter went in.
    EXPECT_TRUE(sql[0].contains("left outer join xrf_report_document xrd on RD.unique_id = xrd.document_id  ORDER BY"));
    EXPECT_TRUE(scope.last().lines("ExecuteSql").value(0).contains(" where RD.Doc_year = '2007'  ORDER BY inhouse_name"));
}

// A filter stays valid as long as the object that made it, however many were made since. Once that
// object is destroyed its filters are refused, even by an object that accepted them earlier.
TEST_F(DocumentTest, EveryFilterAnObjectMadeIsTakenWhileTheObjectLives)
{
    c->onSql = [](const QString&, const std::vector<Value>&) {
        return Reply{{}, twtest::table({{"unique_id", ColumnType::Integer}}, {{Value(1)}})};
    };
    // The first of many searches, still taken after thousands more.
    const QString first = filter("", "", "1999", true, "", "", "", "", false, "", "", "", "", "", false);
    // The years run from 3000 to 7999, so no later filter repeats the text for 1999 and the first
    // one has to be remembered on its own account.
    for (int year = 0; year < 5000; ++year)
        filter("", "", QString::number(3000 + year), true, "", "", "", "", false, "", "", "", "", "", false);
    EXPECT_TRUE(doc->GetDocumentList(first));
    EXPECT_TRUE(c->lines("ExecuteSql").last().contains("RD.Doc_year = '1999'"));

    // Made by an object that is gone: refused with an error, not a quiet False.
    QString gone;
    {
        clsDocument other;
        other.ConnectionVariables("a", "b", "c", "d", false);
        // No other object makes a filter for 1888. If a living one had made the same text, it
        // would still be accepted after other is gone.
        gone = other.SetupFilter("", "", "1888", true, "", "", "", "", false, "", "", "", "", "", false);
        // Accepted here while other lives, so the refusal after the block can only come from its
        // destruction.
        EXPECT_TRUE(doc->GetDocumentList(gone));
    }
    EXPECT_THROW(doc->GetDocumentList(gone), tw::AppError);
    EXPECT_TRUE(doc->GetDocumentList(first)) << "the filters of the objects still there stay taken";
}

// GetData without a key begins a new row, and SaveData then sends that row through the insert
// procedure instead of column updates. All thirty columns are passed, set or not, in the
// procedure's own order. The new key comes back as an output parameter and is used to load the
// stored row.
TEST_F(DocumentTest, ANewDocumentGoesThroughTheInsertProcedureWithThirtyInputs)
{
    // ref_document's shape: the key, then the thirty columns the insert takes (in another order).
    std::vector<std::pair<QString, ColumnType>> shape{{"unique_id", ColumnType::Integer}};
    for (const char* col : {"has_no_totals", "doc_type_code", "doc_sub_type_code", "doc_year", "is_amendment",
                            "name_listed", "title", "due_date", "referred_county_code", "penalty_appeal_decision_code",
                            "amount_due", "amount_paid", "delivery_method_code", "doc_reason_code",
                            "report_version_code", "receive_send_date", "entry_date", "other_date", "import_date",
                            "begin_date", "end_date", "signed_date", "signer_officer_type_code", "signer_officer_id",
                            "signer_name", "delete_date", "has_no_report_data", "no_report_data_reason",
                            "total_receipts", "total_expenditures"})
        shape.emplace_back(col, QString(col).contains("amount") ? ColumnType::Currency : ColumnType::Text);
    // The shape query gets no rows, so GetData can begin a new one. The reload after the insert
    // gets one row, filled with "x" except for its key.
    c->onSql = [&](const QString& sql, const std::vector<Value>&) {
        std::vector<std::vector<Value>> rows;
        if (!sql.contains("is null"))
            rows.push_back(std::vector<Value>(shape.size(), Value("x")));
        // The key must be a number for UniqueID() to read 77 after the reload; the shape reply has
        // no row to put it in.
        rows.empty() ? void() : void(rows[0][0] = Value(77));
        return Reply{{}, twtest::table(shape, rows)};
    };
    // Stored in lower case although the object asks for @Unique_id; the 77 still has to reach the
    // reload statement.
    c->outputs["@unique_id"] = Value(77);
    ASSERT_TRUE(doc->GetData());
    doc->setDocTypeCode("REPORT");
    doc->setTitle("T");
    doc->setAmountDue(Currency::fromCents(1250));
    ASSERT_TRUE(doc->SaveData());
    EXPECT_EQ(doc->UniqueID(), 77);
    ASSERT_EQ(c->runs.size(), 1u);
    EXPECT_EQ(c->runs[0].first, "sp_insert_ref_document");
    // has_no_totals is last here but comes right after the key in the table's shape, so parameters
    // sent in table order would fail the comparison.
    const QStringList names{"@Doc_type_code", "@Doc_sub_type_code", "@Doc_year", "@Is_amendment", "@Name_listed",
                            "@Title", "@due_date", "@referred_county_code", "@penalty_appeal_decision_code",
                            "@amount_due", "@amount_paid", "@Delivery_method_code", "@Doc_reason_code",
                            "@Report_version_code", "@Receive_send_date", "@Entry_date", "@Other_date",
                            "@Import_date", "@Begin_date", "@End_date", "@Signed_date", "@Signer_officer_type_code",
                            "@Signer_officer_id", "@Signer_name", "@Delete_date", "@has_no_report_data",
                            "@no_report_data_reason", "@total_receipts", "@total_expenditures", "@has_no_totals"};
    QStringList sent;
    for (const auto& [name, value] : c->runs[0].second)
        sent << name;
    EXPECT_EQ(sent, names);
    // Positions 0, 5 and 9 are the three values set above. Position 2, the year, was never set and
    // is passed as Null instead of being left out.
    EXPECT_EQ(c->runs[0].second[0].second, Value("REPORT"));
    EXPECT_EQ(c->runs[0].second[5].second, Value("T"));
    EXPECT_EQ(c->runs[0].second[9].second, Value(Currency::fromCents(1250)));
    EXPECT_TRUE(c->runs[0].second[2].second.isNull());
    // Read the new id, finish, reload; no transaction for a new document.
    EXPECT_EQ(c->log.filter(QRegularExpression("^(RunProcedure|GetParameter|FinishProcedure|ExecuteSql|Begin)")),
              QStringList({"ExecuteSql select * from ref_document where unique_id is null ", "RunProcedure no rows",
                           "GetParameter @Unique_id", "FinishProcedure",
                           "ExecuteSql select * from ref_document where unique_id = 77 "}));
}

// For a loaded row, SaveData compares each field with its loaded value and calls the update
// procedure once per differing column, all inside one transaction.
TEST_F(DocumentTest, AChangedDocumentSendsEachChangedColumnInOneTransaction)
{
    loadOne();
    doc->setTitle("New title");
    // Set on the recordset directly, not through a property. The save looks at field values, so it
    // finds this change as well.
    doc->mRecSet()->field("has_no_totals").setValue(Value(true));
    doc->setDueDate("7/4/2007");
    doc->setAmountDue(Currency::fromCents(1250));   // the value it has: not sent
    ASSERT_TRUE(doc->SaveData());
    ASSERT_EQ(c->runs.size(), 3u);
    // Writes out each parameter with its type, so a value sent as Bool or Date instead of Text
    // fails the comparison.
    auto call = [&](size_t i) {
        QStringList l;
        for (const auto& [name, value] : c->runs[i].second)
            l << name + "=" + twtest::shown(value);
        return c->runs[i].first + " " + l.join(", ");
    };
    EXPECT_EQ(call(0), "sp_update_table @table=Text(ref_document), @column=Text(title), @unique_id=Int(42), "
                       "@value=Text(New title)");
    EXPECT_EQ(call(1), "sp_update_table @table=Text(ref_document), @column=Text(due_date), @unique_id=Int(42), "
                       "@value=Text(2007-07-04)");
    // Set before the due date but sent after it: the calls do not follow the order of the setters.
    // True travels as the text 1, as the date above travels in year-month-day form.
    EXPECT_EQ(call(2), "sp_update_table @table=Text(ref_document), @column=Text(has_no_totals), @unique_id=Int(42), "
                       "@value=Text(1)");
    EXPECT_EQ(c->lines("BeginTransaction").size(), 1);
    EXPECT_EQ(c->lines("EndTransaction"), QStringList({"EndTransaction commit"}));

    // The loaded values stay the ones compared against: a second save sends the same columns.
    c->runs.clear();
    // Nothing was set in between, yet three calls go out again, so a commit does not make the
    // saved values the new basis for comparison.
    ASSERT_TRUE(doc->SaveData());
    EXPECT_EQ(c->runs.size(), 3u);

    // Written back to what it was loaded with: nothing to send for that column.
    c->runs.clear();
    doc->setTitle("Old title");
    doc->mRecSet()->field("has_no_totals").setValue(Value(false));
    doc->setDueDate("06/30/2007");
    // The later title wins. "Old title" alone would leave nothing to send, but "" differs from it,
    // so of the three columns only the title goes out.
    doc->setTitle("");
    ASSERT_TRUE(doc->SaveData());
    ASSERT_EQ(c->runs.size(), 1u);
    EXPECT_EQ(c->runs[0].second[3].second, Value());   // "" is Null
}

TEST_F(DocumentTest, AnUnchangedDocumentCommitsAnEmptyTransaction)
{
    loadOne();
    ASSERT_TRUE(doc->SaveData());
    // The whole log is compared: the transaction is opened even when no column differs, and
    // neither a procedure call nor a reload follows.
    EXPECT_EQ(c->log, QStringList({"BeginTransaction", "EndTransaction commit"}));
}

TEST_F(DocumentTest, AFailedColumnStopsTheWalkAndRollsBack)
{
    loadOne();
    doc->setDocTypeCode("CORR");
    doc->setDocYear("2008");
    doc->setTitle("x");
    // p[1] is the @column parameter and an empty error text means success. doc_type_code therefore
    // passes, doc_year fails, and the walk ends after two calls.
    c->onRun = [&](const QString&, const twtest::Params& p, bool) {
        return Reply{p[1].second == Value("doc_year") ? QStringLiteral("bad year") : QString(), {}};
    };
    // A refusal by the server is reported as False, whereas saving without a loaded row raises an
    // error.
    EXPECT_FALSE(doc->SaveData());
    EXPECT_EQ(c->runs.size(), 2u);   // the title is never sent
    EXPECT_EQ(c->lines("EndTransaction"), QStringList({"EndTransaction rollback"}));
    EXPECT_FALSE(c->InTransaction());
}

// Nothing was loaded, so there is no row to save. SaveData raises ObjectNotSet and adds its own
// name to the source, and no transaction may be left open on that path.
TEST_F(DocumentTest, SavingAFreshObjectRaisesWithTheProcedureName)
{
    try {
        doc->SaveData();
        FAIL() << "no error";
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().source.endsWith(" (clsDocument.SaveData)")) << e.info().source.toStdString();
        EXPECT_EQ(e.number(), tw::err::ObjectNotSet);
    }
    EXPECT_FALSE(c->InTransaction());
}

TEST_F(DocumentTest, DeletesAndUnlinksNameTheirRowsByTheArguments)
{
    // With nothing loaded, both calls answer True without running a procedure.
    EXPECT_TRUE(doc->DeleteData(5));
    EXPECT_TRUE(doc->RemoveReportLink(100, 5));
    EXPECT_TRUE(c->runs.empty());

    loadOne();
    c->BeginTransaction();   // the caller's transaction is ended by the call
    EXPECT_TRUE(doc->DeleteData(5));
    EXPECT_EQ(c->runs.back().first, "sp_delete_table");
    // The row is named by the argument 5 and not by the loaded document, which is 42.
    EXPECT_EQ(c->runs.back().second, (twtest::Params{{"@table", Value("ref_document")}, {"@unique_id", Value(5)}}));
    EXPECT_EQ(c->lines("EndTransaction"), QStringList({"EndTransaction commit"}));

    // From here on each run reports an error, which must turn into False and a rollback.
    c->onRun = [](const QString&, const twtest::Params&, bool) { return Reply{"refused", {}}; };
    c->BeginTransaction();
    EXPECT_FALSE(doc->RemoveReportLink(100, 6));
    EXPECT_EQ(c->runs.back().first, "sp_delete_xrf_report_document");
    EXPECT_EQ(c->runs.back().second, (twtest::Params{{"@report_id", Value(100)}, {"@document_id", Value(6)}}));
    // The commit of the earlier delete is still in the log, so only the last entry belongs to this
    // call.
    EXPECT_EQ(c->lines("EndTransaction").last(), "EndTransaction rollback");
    EXPECT_EQ(doc->UniqueID(), 42);   // the object's rows stay as they were
}

// RunMEFChecks returns whether the run succeeded, but fills its three reference arguments from the
// outputs in either case. A caller can therefore get False together with a match that was found.
TEST_F(DocumentTest, FilingCheckOutputsAreReadWhateverTheRunReported)
{
    c->onRun = [](const QString&, const twtest::Params&, bool) { return Reply{"check failed", {}}; };
    c->outputs["@match_found"] = Value(true);
    c->outputs["@flag_mef"] = Value(true);
    c->outputs["@election_id"] = Value("12");
    bool match = false, flag = false;
    // Starts at 3, so the 12 expected below must have come from the output, which is a text and
    // has to be converted.
    int16_t election = 3;
    EXPECT_FALSE(doc->RunMEFChecks(CheckMEF, "1", "2", "2007", "Q1", "01/01/2007", "03/31/2007", "10", "20", match,
                                   flag, election));
    EXPECT_TRUE(match);
    EXPECT_TRUE(flag);
    EXPECT_EQ(election, 12);
    const auto& p = c->runs.back().second;
    // The check's kind comes first, followed by the eight texts in the order they were given.
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0], (std::pair<QString, Value>("@get_type_flag", Value(2))));
    EXPECT_EQ(p[8], (std::pair<QString, Value>("@total_expenditures", Value("20"))));
    // CheckMEF runs without asking for rows, while FortyEightHourList below asks for them. This
    // path reads its outputs without the FinishProcedure call that the insert makes.
    EXPECT_EQ(c->lines("RunProcedure"), QStringList({"RunProcedure no rows"}));
    EXPECT_TRUE(c->lines("FinishProcedure").isEmpty());

    // Null and non-numeric elections leave the caller's value; Null flags read False.
    c->onRun = nullptr;
    c->outputs.clear();
    c->outputs["@election_id"] = Value("abc");
    // Both flags are still True from the first call, so reading False shows that missing outputs
    // overwrite them. The election keeps its 12, because "abc" is no number.
    EXPECT_TRUE(doc->RunMEFChecks(FortyEightHourList, "", "", "", "", "", "", "", "", match, flag, election));
    EXPECT_FALSE(match);
    EXPECT_FALSE(flag);
    EXPECT_EQ(election, 12);
    EXPECT_EQ(c->lines("RunProcedure").last(), "RunProcedure rows");
    // An election beyond 16 bits is an error that the checks swallow: False, the value kept.
    c->outputs["@election_id"] = Value(40000);
    // The largest value an int16_t holds is 32767, so 40000 does not fit.
    EXPECT_FALSE(doc->RunMEFChecks(CheckMEF, "", "", "", "", "", "", "", "", match, flag, election));
    EXPECT_EQ(election, 12);
}

// The text is read as a number up to the first character that does not belong to one, past leading
// blanks: " 12x" gives 12 and "abc" gives 0. Zero is still searched for, so both calls run a
// statement.
TEST_F(DocumentTest, ACommitteesDocumentsAreSoughtByTheLeadingNumber)
{
    EXPECT_FALSE(doc->GetCommitteeDocumentList("abc"));
    EXPECT_EQ(doc->Count(), 0);
    EXPECT_FALSE(doc->GetCommitteeDocumentList(" 12x"));   // the recording connection answers with no rows
    const QStringList sql = c->lines("ExecuteSql");
    ASSERT_EQ(sql.size(), 2);
    EXPECT_TRUE(sql[0].contains("WHERE ro.group_id = 0 and RD.Delete_date is null ORDER BY 5"));
    EXPECT_TRUE(sql[1].contains("WHERE ro.group_id = 12 and"));
}

TEST_F(DocumentTest, HasImageAltersNothingAndReadsTheColumnAsABoolean)
{
    EXPECT_FALSE(doc->HasImage());
    // HasAltered answers with a text, not a bool. Asking for the image must not mark the object as
    // changed.
    EXPECT_EQ(doc->HasAltered(), "False");
    // The column is text, so "1" and "False" each have to be converted; the third row is Null.
    c->onSql = [](const QString&, const std::vector<Value>&) {
        return Reply{{}, twtest::table({{"has_image", ColumnType::Text}}, {{Value("1")}, {Value("False")}, {Value()}})};
    };
    ASSERT_TRUE(doc->GetDataDetail(1));
    EXPECT_TRUE(doc->HasImage());
    doc->MoveNext();
    EXPECT_FALSE(doc->HasImage());
    doc->MoveNext();
    EXPECT_THROW(doc->HasImage(), tw::AppError);   // a Null column is no yes or no: type mismatch
}

}
