// The receipts of a rebuilt report: which are reported in aggregate, their sums to date, the
// amounts net of refunds of the qualifying reports, the earlier receipts carried in, and what
// becomes of receipts whose sums cannot be had.
#include "EarlierReceipts.h"
#include "ReceiptsInAggregateCases.h"
#include "SnapshotBooks.h"

using tw::Value;

namespace {

using twtest::Period;

using ReceiptSnapshot = twtest::SnapshotBooks;

// The one table of the receipts a report lists in aggregate (ReceiptsInAggregateCases.h), each case
// rebuilt: the receipt is filed in aggregate as the table says (a purchase at an event listed in
// aggregate only through its event, with no row of its own), with the sum to date of its own day.
TEST_F(ReceiptSnapshot, SmallContributionsOfIndividualsAreReportedInAggregate)
{
    exec("UPDATE comm_info SET org_date = '2000-01-01' WHERE unique_id = ?", {c});
    loadCommittee(c);
    auto mdy = [](const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate).toString("MM/dd/yyyy"); };
    for (const twtest::ReceiptInAggregateCase& k : twtest::ReceiptsInAggregateCases()) {
        SCOPED_TRACE(k.what);
        // As the print tables take no receipt without a type, the rule's own test holds that case.
        if (!k.type)
            continue;
        clearBooks();
        exec("DELETE FROM comm_election");
        if (k.electionDay)
            election(k.electionDay);
        const long who = individual("ANNA", {{"m_state", k.state ? Value(k.state) : Value()},
                                             {"name_type_code", k.nameType ? Value(k.nameType) : Value()}});
        if (k.earlierAmount)
            receipt("GEN", k.earlierAmount, k.earlierDate, {{"Name_ID", who}});
        const long r = receipt(k.type, k.amount ? k.amount : "0", k.date,
                               {{"Name_ID", who}, {"Amount", k.amount ? Value(dollars(k.amount)) : Value()}});
        Period run{mdy(k.start), mdy(k.end), QString::fromLatin1(k.kind)};
        run.aggregate = !k.showAll;
        const QString row = periodRow(rebuilt(run), r, "is_aggregate, sum_to_date");
        if (QLatin1String(k.type) == QLatin1String("GNS") && k.listed) {
            EXPECT_EQ(row, "none");
            continue;
        }
        EXPECT_EQ(row.section(u'|', 0, 0), k.listed ? "True" : "False");
        const EarlierReceipts::Sums sums{dollars(k.cycle), dollars(k.election), dollars(k.period)};
        EXPECT_EQ(row.section(u'|', 1), EarlierReceipts::SumToDate(QDate::fromString(k.date, Qt::ISODate), sums).toString());
    }
}

// A receipt's sum to date follows its own day, as the printed schedule shows it: the cycle's total
// (up to the report's end) for a day before 2007, the election period's from then on.
TEST_F(ReceiptSnapshot, TheSumToDateIsTheCycleTotalForAReceiptBefore2007AndTheElectionTotalFromThen)
{
    // A legal expense fund's cycle is the calendar year, while its election period runs over the
    // four years to the election of 2006: the two totals part.
    useCommittee(committee({{"comm_type_code", "LEF"}, {"election_cycle_length", 4}, {"last_election_year", 2006}}));
    const long who = individual("ANNA");
    receipt("GEN", "25", "2005-06-01", {{"Name_ID", who}});
    const long october = receipt("GEN", "30", "2006-10-15", {{"Name_ID", who}});
    const long january = receipt("GEN", "40", "2007-01-15", {{"Name_ID", who}});

    const long second2006 = rebuilt(Period{"07/01/2006", "12/31/2006"});
    EXPECT_EQ(periodRow(second2006, october, "sum_to_date"), "30") << "2006 alone";

    const long winter = rebuilt(Period{"10/01/2006", "01/31/2007"});
    EXPECT_EQ(periodRow(winter, october, "sum_to_date"), "70") << "a day of 2006 in a report across 2007: the cycle's";
    EXPECT_EQ(periodRow(winter, january, "sum_to_date"), "95") << "no election on record: all of it";

    // A receipt of other legal expense funds: its year up to its own day.
    const long fund = receipt("LEFO", "20", "2008-06-15", {{"Name_ID", who}});
    receipt("GEN", "5", "2008-02-01", {{"Name_ID", who}});
    receipt("GEN", "10", "2008-06-20", {{"Name_ID", who}});
    EXPECT_EQ(periodRow(rebuilt(Period{"01/01/2008", "06/30/2008"}), fund, "sum_to_date"), "25");
}

TEST_F(ReceiptSnapshot, QualifyingReportsShowWhatTheRefundsOfThePeriodLeave)
{
    struct Case {
        const char* code;
        const char* spent;   // the expenditure referring to the receipt, of original amount 200.00
        const char* spentOn;
        const char* expected;
    };
    const Case cases[] = {
        {"JQY", "50", "2024-03-01", "150"},   {"VEQ", "50", "2024-03-31", "150"},
        {"MVEQ", "50", "2024-01-01", "150"},  {"JQY", "200", "2024-03-01", "none"},
        {"VEQ", "50", "2024-04-01", "200"},   {"QTR1", "50", "2024-03-01", "200"},
    };
    const long who = addName("FRIENDS OF ANNA", true, {{"name_type_code", "PAC"}});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " " + k.spent + " on " + k.spentOn);
        clearBooks();
        const long r = receipt("GEN", "200", "2024-02-01", {{"Name_ID", who}});
        expenditure("RFND", k.spent, k.spentOn, {{"Name_ID", who}, {"receipt_link", r}, {"original_amount", dollars("200")}});
        Period run;
        run.code = k.code;
        EXPECT_EQ(periodRow(rebuilt(run), r, "Amount"), k.expected);
    }
}

TEST_F(ReceiptSnapshot, EarlierReceiptsAreCarriedInWhenTheContributorPassesTheLimitInThePeriod)
{
    // The election from 11/06/2007 within the cycle from 01/01/2007.
    election("2007-11-06");
    const long who = individual("ANNA");
    const long other = individual("BEN");
    auto of = [](long name, Cols more = {}) {
        Cols cols{{"Name_ID", name}, {"payment_form", "CHK"}};
        merge(cols, std::move(more));
        return cols;
    };
    receipt("GEN", "10", "2007-10-01", of(who));                                 // before the election
    const long onTheDay = receipt("GEN", "20", "2007-11-06", of(who));
    const long noForm = receipt("GEN", "3", "2007-11-07", of(who, {{"payment_form", Value()}}));
    receipt("GEN", "10", "2007-12-01", of(who, {{"payment_form", "KND"}}));      // in kind
    const long lastDay = receipt("LOAN", "12", "2007-12-31",
                                 of(who, {{"reimbursee_id", other}, {"is_credit_payment", "Y"},
                                          {"source_type_code", "SRC"}, {"Description", "BRIDGE"}}));
    receipt("FRLN", "12", "2007-12-20", of(who, {{"receipt_link", lastDay}}));   // forgiven whole
    receipt("GEN", "4", "2007-12-21", of(who, {{"receipt_link", onTheDay}}));   // linked to another receipt
    receipt("GEN", "99", "2007-12-02", of(other));
    const long first = receipt("GEN", "50", "2008-02-10", of(who));
    const long second = receipt("GEN", "5", "2008-03-01", of(who));

    // The election's 104.00 up to the period's end is the sum to date (the loan counts in it, the
    // forgiveness does not); 49.00 of it before the period, so the limit of 50.00 was passed in it.
    // Carried in are the contributions that count: neither the loan nor what was given in kind.
    const long r = rebuilt(Period{"01/01/2008", "03/31/2008"});
    EXPECT_EQ(periodRow(r, first, "is_aggregate, sum_to_date"), "False|104");
    EXPECT_EQ(periodRow(r, second, "is_aggregate, sum_to_date"), "False|104");
    EXPECT_EQ(rows("report_receipt", r,
                   "original_id, Name, type_code, Amount, sum_to_date, is_aggregate, Balance, Description, "
                   "reimbursee_id, is_credit_payment, source_type_code, is_prior",
                   "trans_date"),
              (QStringList{QString("%1|ANNA DOE|GEN|20|104|False|0|NULL|NULL|NULL|NULL|True").arg(onTheDay),
                           QString("%1|ANNA DOE|GEN|3|104|False|0|NULL|NULL|NULL|NULL|True").arg(noForm),
                           QString("%1|ANNA DOE|GEN|50|104|False|0|NULL|NULL|NULL|NULL|False").arg(first),
                           QString("%1|ANNA DOE|GEN|5|104|False|0|NULL|NULL|NULL|NULL|False").arg(second)}));
    EXPECT_EQ(rows("report_receipt", r, "original_id", "unique_id").size(), 4) << "each carried in once";

    // More than 50.00 before the period: the limit was passed before it, nothing is carried in.
    exec("UPDATE receipts SET Amount = ? WHERE unique_id = ?", {dollars("40"), lastDay});
    const long later = rebuilt(Period{"01/01/2008", "03/31/2008"});
    EXPECT_EQ(scalar("SELECT count(*) FROM report_receipt WHERE Report_id = ? AND is_prior = 1", {later}).toLong(), 0);

    // Before 2007 the cycle's limit of 100.00 by the receipt's own day, over the whole cycle; what
    // was given in kind is never carried in.
    clearBooks();
    receipt("GEN", "30", "2005-03-01", of(who, {{"payment_form", "KND"}}));
    const long spring = receipt("GEN", "50", "2006-03-01", of(who));
    const long august = receipt("GEN", "30", "2006-08-01", of(who));
    EXPECT_EQ(rows("report_receipt", rebuilt(Period{"07/01/2006", "09/30/2006"}), "original_id, is_prior, sum_to_date"),
              (QStringList{QString("%1|False|110").arg(august), QString("%1|True|110").arg(spring)}));

    // A report on the 1998 forms lists no earlier receipts.
    const long old = report(c, {{"start_date", "2006-07-01"}, {"end_date", "2006-09-30"}, {"report_year", 2006},
                                {"form_version_Code", "1998"}});
    ASSERT_TRUE(rebuild(old, Period{"07/01/2006", "09/30/2006"}));
    EXPECT_EQ(rows("report_receipt", old, "original_id, is_prior"), (QStringList{QString("%1|False").arg(august)}));
}

TEST_F(ReceiptSnapshot, AReceiptRowCopiesItsBookRowWithTheContributorsNameAndLevel)
{
    const long who = individual("ANNA", {{"comm_level_code", "C"}, {"reg_county_code", "001"},
                                         {"reg_municipality_code", "M001"}, {"name_type_code", "PAC"}});
    const long town = addName("TOWN PAC", true, {{"name_type_code", "XYZ"}, {"comm_level_code", "M"},
                                                 {"reg_county_code", "001"}, {"reg_municipality_code", "M001"}});
    const long reimbursee = individual("RITA");
    const long loan = receipt("LOAN", "1000", "2023-06-01", {{"Name_ID", town}});
    const long r = receipt("GEN", "120", "2024-02-01",
                           {{"Name_ID", who}, {"reimbursee_id", reimbursee}, {"support_type_code", "S1"},
                            {"Account_Code", "CHK1"}, {"payment_form", "CHK"}, {"payment_number", "1001"},
                            {"end_date", "2024-12-31"}, {"original_date", "2023-01-01"},
                            {"original_amount", dollars("7")}, {"Description", "DINNER"}, {"Purpose", "FUND"},
                            {"expenditure_link", 11}, {"debt_link", 12}, {"Rate", 2.5}, {"lender_id", 13},
                            {"lender_name", "BANK"}, {"loan_number", "L-1"}, {"is_credit_payment", "N"},
                            {"source_type_code", "SRC"}, {"Comment", "THANKS"},
                            {"date_last_modified", "2024-02-02 10:11:12"}});
    const long forgiven = receipt("FRLN", "100", "2024-03-01", {{"Name_ID", town}, {"receipt_link", loan}});
    expenditure("LNRP", "300", "2024-02-15", {{"Name_ID", town}, {"receipt_link", loan}});
    const long nameless = receipt("GEN", "5", "2024-03-02");

    const long rep = rebuilt(Period());
    EXPECT_EQ(periodRow(rep, r,
                        "Report_id = " + QString::number(rep)
                            + ", Original_Name_id, Name, is_aggregate, type_code, support_type_code, is_prior, "
                              "Account_Code, payment_form_code, payment_number, Amount, trans_date, end_date, "
                              "original_date, original_amount, Description, Purpose, sum_to_date, comm_type_code, "
                              "comm_level_code, comm_level_name_code, comm_level_name_desc, expenditure_link, "
                              "receipt_link, Rate, lender_id, lender_name, loan_number, Balance, gns_link, debt_link, "
                              "reimbursee_id, is_credit_payment, source_type_code, Comment, Date_entered, "
                              "date_logged"),
              QString("1|%1|ANNA DOE|False|GEN|S1|False|CHK1|CHK|1001|120|2/1/2024|12/31/2024|1/1/2023|7|DINNER|FUND|"
                      "120|PAC|C|001|ALDER|11|NULL|2.5|13|BANK|L-1|0|0|12|%2|N|SRC|THANKS|2/2/2024 10:11:12 AM|"
                      "6/15/2026 10:30:00 AM")
                  .arg(who)
                  .arg(reimbursee));
    // A forgiveness shows what was still owed on the loan on its day; a name type the committee
    // types do not list gives no comm_type_code; a municipal level its municipality.
    EXPECT_EQ(periodRow(rep, forgiven, "Balance, comm_type_code, comm_level_name_code, comm_level_name_desc"),
              "600|NULL|M001|ASHFORD");
    EXPECT_EQ(periodRow(rep, nameless, "Original_Name_id, Name, sum_to_date"), "0||0");
    // The reimbursee is one of the report's names.
    EXPECT_EQ(scalar("SELECT count(*) FROM report_name WHERE Report_id = ? AND original_id = ?", {rep, reimbursee}).toLong(), 1);
    // A receipt dated on either end of the period is copied, and so is one that older books mark
    // deleted, on the period's first day or before it, as the printed schedule lists it.
    clearBooks();
    const long onStart = receipt("GEN", "1", "2024-01-01");
    const long onEnd = receipt("GEN", "1", "2024-03-31 16:00:00", {{"date_deleted", "2024-01-01 08:00:00"}});
    const long deletedBefore = receipt("GEN", "1", "2024-02-01", {{"date_deleted", "2023-12-31"}});
    receipt("GEN", "1", "2024-04-01");
    EXPECT_EQ(rows("report_receipt", rebuilt(Period()), "original_id"),
              (QStringList{QString::number(onStart), QString::number(onEnd), QString::number(deletedBefore)}));
}

// A receipt with no contributor, or one of no name type, has no sums to date and is reported one
// by one. A contributor whose sums cannot be read ends the rebuild in the sums' box: a receipt
// would otherwise print with a sum of 0, itemised or not by chance.
TEST_F(ReceiptSnapshot, ReceiptsWithoutSumsAreReportedOneByOneAndSumsThatCannotBeReadEndTheRebuild)
{
    const long nobody = receipt("GEN", "20", "2024-02-01");
    const long untyped = receipt("GEN", "20", "2024-02-01", {{"Name_ID", addPerson("NO", "TYPE", {{"m_state", "QV"}})}});
    const long failing = individual("FAIL");
    const long fine = individual("FINE");
    receipt("GEN", "15", "2023-05-01", {{"Name_ID", fine}});
    const long broken = receipt("GEN", "20", "2024-02-02", {{"Name_ID", failing}});
    const long next = receipt("GEN", "30", "2024-02-03", {{"Name_ID", fine}});

    const long r = rebuilt(Period());
    EXPECT_EQ(periodRow(r, nobody, "Original_Name_id, Name, is_aggregate, sum_to_date"), "0||False|0");
    EXPECT_EQ(periodRow(r, untyped, "is_aggregate, sum_to_date"), "False|20");
    EXPECT_EQ(periodRow(r, broken, "is_aggregate, sum_to_date"), "True|20");
    EXPECT_EQ(periodRow(r, next, "is_aggregate, sum_to_date"), "True|45");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    const QStringList before = rows("report_receipt", r, "unique_id, original_id, is_aggregate, sum_to_date");

    // The amounts from before the program cannot be read for the one contributor when asked alone,
    // and the statement that reads them for a set of names (a JSON list of IDs) is one the book
    // cannot run.
    twtest::RefusingConnection::install([failing](const QString& sql, const std::vector<Value>& p) {
        return sql.contains("X_Comm_Name") && p.size() >= 2 && p[1].toLong() == failing;
    });
    twtest::RefusingConnection::refusesAsStatement() = [](const QString& sql, const std::vector<Value>&) {
        return sql.contains("json_each");
    };
    // They are read on the first connection, where the rebuild writes.
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_FALSE(rebuild(r, Period()));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[GetSumToDateValues]")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test")) << boxes->shown[0].text.toStdString();
    EXPECT_EQ(rows("report_receipt", r, "unique_id, original_id, is_aggregate, sum_to_date"), before)
        << "the snapshot before stays";
}

// The rebuild reads the names of its receipts from the book in one statement and writes their
// report rows many to a statement; read one by one (the set statement one the book cannot run)
// they give the same rows, byte for byte: a code that has two descriptions, stored values in forms the program does
// not write, names the book does not hold, and more rows than one statement takes.
TEST_F(ReceiptSnapshot, NamesReadTogetherGiveTheRowsTheyGiveReadOneByOne)
{
    exec("INSERT INTO lk_county (Code, \"Desc\") VALUES ('ZZ9', 'NORTH'), ('ZZ9', 'SOUTH')");
    const long twice = individual("TWICE", {{"comm_level_code", "C"}, {"reg_county_code", "ZZ9"}});
    const long odd = individual("ODD", {{"comm_level_code", "M"}, {"Office", "MAYOR"}});
    exec("UPDATE name_info SET previous_total = 12.5, is_candidate = -1, dob = '1970-01-02 00:00:00', "
         "report_sum = '7', m_is_us = 5, Comment = 12 WHERE unique_id = ?",
         {odd});
    std::vector<long> contributors{twice, odd, 999999};
    for (int i = 0; i < 70; ++i)
        contributors.push_back(individual(QString("N%1").arg(i).toUtf8().constData(), {{"m_city", i % 3 ? "ALDER" : ""}}));
    const long reimbursee = individual("PAID");
    for (size_t i = 0; i < contributors.size(); ++i)
        receipt(i % 9 == 4 ? "CNRE" : "GEN", "20", "2024-02-01",
                {{"Name_ID", contributors[i]}, {"reimbursee_id", i % 9 == 4 ? Value(reimbursee) : Value()}});

    const QString columns = scalar("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') "
                                   "FROM pragma_table_info('report_name') WHERE name <> 'unique_id'")
                                .text();
    auto names = [&](long r) { return rows("report_name", r, columns, "original_id"); };
    auto shown = [&](long r) { return rows("report_receipt", r, "original_id, Original_Name_id, ifnull(Name, '')"); };

    const long r = rebuilt(Period());
    const QStringList together = names(r), shownTogether = shown(r);
    EXPECT_EQ(count("report_name", "Report_id = ? AND original_id IN (SELECT Name_ID FROM receipts UNION "
                                   "SELECT reimbursee_id FROM receipts)", {r}),
              73)
        << "72 contributors and the reimbursee";
    EXPECT_EQ(shownTogether.size(), 73);
    EXPECT_TRUE(shownTogether.contains(
        QString("%1|999999|").arg(scalar("SELECT unique_id FROM receipts WHERE Name_ID = 999999").toLong())));
    EXPECT_TRUE(together.filter(QString("'SOUTH'")).size() + together.filter(QString("'NORTH'")).size() == 1);

    twtest::RefusingConnection::install({});
    twtest::RefusingConnection::refusesAsStatement() = [](const QString& sql, const std::vector<Value>&) {
        return sql.contains("FROM name_info n") && sql.contains("json_each");
    };
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(rebuild(r, Period()));
    EXPECT_EQ(names(r), together);
    EXPECT_EQ(shown(r), shownTogether);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(ReceiptSnapshot, ACarryInThatCannotBeReadFailsTheRebuildAndKeepsTheOldSnapshot)
{
    const long who = individual("ANNA");
    receipt("GEN", "40", "2023-06-01", {{"Name_ID", who}});
    receipt("GEN", "20", "2024-02-01", {{"Name_ID", who}});
    const long r = rebuilt(Period());
    const QStringList before = rows("report_receipt", r, "unique_id, original_id, is_prior");
    ASSERT_EQ(before.size(), 2);

    twtest::RefusingConnection::install(
        [](const QString& sql, const std::vector<Value>&) { return sql.contains("rr.is_prior <> 0"); });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_FALSE(rebuild(r, Period()));
    EXPECT_EQ(rows("report_receipt", r, "unique_id, original_id, is_prior"), before);
}

}
