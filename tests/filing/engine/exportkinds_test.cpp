// The receipt, endorser, event, expenditure, summary, debt, transfer, support and exempt-sale
// records, case by case as the exporter hands them to the library: the aggregate and link rules,
// endorsements by amount or share, the summary's positions and the order its fields are set in,
// nulls turned into zeros or empty texts, and the values that fail their kind.
#include "ExportConversions.h"
#include "ExportKindBooks.h"

#include <algorithm>

using tw::Value;

namespace {

// Exports a report holding chosen rows and compares the resulting records field by field, as whole
// lines, or by the order their fields were set in. SetUp supplies the cover, so a test adds just
// the rows of the kinds it looks at. exported() runs a fresh export and returns the records of one
// tag, while those of the other kinds stay in the library for later calls of of(). expectFields()
// drives the table-like tests, one row at a time. The last test goes the other way: rows whose
// values cannot be converted must stop the export with a given error number and routine.
class ExportRecordKinds : public twtest::ExportKindBooks {
protected:
    void SetUp() override
    {
        ExportKindBooks::SetUp();
        record();
        cover();
    }
    // The records of the kind when the report is exported from what the snapshot holds now.
    std::vector<const ExportRecord*> exported(const char* tag)
    {
        library->records.clear();
        // The exporter is kept in a variable here so that a failed export can print the source and
        // description of its last error.
        auto e = exporter();
        EXPECT_TRUE(e->CreateExport(reportHeader())) << e->LastError().source.toStdString() << ": "
                                       << e->LastError().description.toStdString();
        return library->of(tag);
    }
    // The one record of the kind.
    const ExportRecord& only(const char* tag)
    {
        const auto found = exported(tag);
        EXPECT_EQ(found.size(), 1u) << tag;
        // Returned when the count check has failed, since EXPECT_EQ lets the function go on.
        // Static, because a reference to it leaves the function.
        static const ExportReceiptRecord none;
        return found.empty() ? none : *found.front();
    }
    // The fields at the positions, joined by "|".
    static QByteArray fields(const ExportRecord& r, const std::vector<int>& positions)
    {
        // A position without bytes and an empty text look different in the result: nothing between
        // two bars against a pair of quotes. Whether a position was set at all is asked separately
        // through IsWritten.
        QByteArrayList out;
        for (int p : positions)
            out << r.Field(p);
        return out.join('|');
    }
    static QByteArray line(const ExportRecord& r)
    {
        // AppendLine adds to what the array already holds, so each line starts from an empty one.
        QByteArray out;
        r.AppendLine(out);
        return out;
    }
    // The table name is put into the text because SQL takes no bound parameter in its place.
    // Callers pass literals.
    void clear(const char* table) { exec(QString("delete from %1").arg(table)); }

    // The row holds the columns that differ from the fixture's own, and the expected text lists
    // the fields in the order of the positions, as fields() joins them.
    struct FieldCase {
        const char* what;
        Cols row;
        std::vector<int> positions;
        QByteArray expected;
    };
    // Each case's row alone in the table: its record's fields at the positions, and the positions
    // never written.
    void expectFields(const char* tag, long (ExportKindBooks::*add)(Cols), const char* table,
                      const std::vector<FieldCase>& cases, const std::vector<int>& unset)
    {
        // The function that inserts the row comes in as a member pointer, so the same loop serves
        // receipts and expenditures. The table is emptied after each case because only() accepts a
        // single record of the kind.
        for (const FieldCase& c : cases) {
            SCOPED_TRACE(c.what);
            (this->*add)(c.row);
            const ExportRecord& r = only(tag);
            EXPECT_EQ(fields(r, c.positions), c.expected);
            for (int p : unset)
                EXPECT_FALSE(r.IsWritten(p)) << p;
            clear(table);
        }
    }
};

TEST_F(ExportRecordKinds, ReceiptFieldsByCase)
{
    // The expenditure link is taken unless it is Null, and 0 counts as present: 0 with 812 gives
    // an empty text, not 812. An aggregate gets the fixed name and no name identifier. Upper-case
    // Y is what marks a credit payment.
    expectFields("REC", &ExportKindBooks::receipt, "report_receipt", {
        {"an aggregate goes under the fixed name", {{"is_aggregate", true}}, {3, 4, 8},
         "\"Aggregated Individual Contribution\"|\"\"|1"},
        {"a Null aggregate flag is a receipt of its own", {{"is_aggregate", Value()}}, {3, 4, 8},
         "\"ANN O'NEIL\"|\"4\"|0"},
        {"no event", {{"gns_link", Value()}}, {6}, "\"\""},
        {"event 0 is none", {{"gns_link", 0}}, {6}, "\"\""},
        {"event 57", {{"gns_link", 57}}, {6}, "\"57\""},
        {"only the receipt link", {{"expenditure_link", Value()}, {"receipt_link", 812}}, {18}, "\"812\""},
        {"the expenditure link wins", {{"expenditure_link", 44}, {"receipt_link", 812}}, {18}, "\"44\""},
        {"an expenditure link of 0 wins and is none", {{"expenditure_link", 0}, {"receipt_link", 812}}, {18}, "\"\""},
        {"no link", {{"expenditure_link", Value()}, {"receipt_link", Value()}}, {18}, "\"\""},
        {"a credit payment", {{"is_credit_payment", "Y"}}, {36}, "\"1\""},
        {"a lower-case y is none", {{"is_credit_payment", "y"}}, {36}, "\"0\""},
        {"N", {{"is_credit_payment", "N"}}, {36}, "\"0\""},
        {"Null credit", {{"is_credit_payment", Value()}}, {36}, "\"0\""},
        {"Null rate and item number", {{"Rate", Value()}, {"item_number", Value()}}, {22, 34}, "0|0"},
        {"a prior receipt", {{"is_prior", true}, {"item_number", 3}}, {9, 34}, "1|3"},
        {"the constant fields, whatever the row", {{"Comment", "X"}}, {27, 28, 31, 32, 33}, "\"\"|\"\"|0|0|\"X\""},
        {"null amounts", {{"Amount", Value()}, {"sum_to_date", Value()}, {"original_amount", Value()}},
         {14, 15, 20, 26}, "0.0000|0.0000|0.0000|0.0000"},
        {"dates in the file's form, texts as stored", {{"original_date", "2006-12-31 08:30:00"}, {"reimbursee_id", 17}},
         {13, 19, 35}, "\"05/03/2007\"|\"12/31/2006 08:30:00\"|\"17\""},
    }, {29, 30});
    // An aggregate keeps its own amounts and everything else; its flag is set before the name.
    receipt({{"is_aggregate", true}, {"Amount", dollars("12.5")}});
    const ExportRecord& aggregate = only("REC");
    EXPECT_EQ(fields(aggregate, {1, 10, 13, 14}), "\"103\"|\"A1\"|\"05/03/2007\"|12.5000");
    // WriteOrder lists positions in the order they were set, and at() turns a position into its
    // place in that list. A position that is missing gets the length of the list, so both checks
    // would fail if the flag in 8 had never been set.
    const std::vector<int> order = aggregate.WriteOrder();
    auto at = [&order](int p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    EXPECT_LT(at(8), at(3));
    EXPECT_LT(at(8), at(4));
}

TEST_F(ExportRecordKinds, AnEndorserCarriesAnAmountOrAShareNeverBoth)
{
    // The endorser needs a loan to refer to. It is inserted once and stays through the loop, which
    // clears just the endorsers.
    loan();
    struct Case {
        Value isAmount;
        QByteArray expected;   // fields 6 to 8
    };
    // Fields 6 to 8 are the share, the amount and the flag. False keeps the share of 50 and zeroes
    // the amount; true keeps 2500 and zeroes the share. Null writes the flag as -1, like true, yet
    // carries neither value.
    for (const Case& c : {Case{false, "50|0.0000|0"}, Case{true, "0|2500.0000|-1"}, Case{Value(), "0|0.0000|-1"}}) {
        SCOPED_TRACE(c.isAmount.text().toStdString());
        endorser({{"is_amount", c.isAmount}});
        const ExportRecord& r = only("LEN");
        EXPECT_EQ(fields(r, {6, 7, 8}), c.expected);
        EXPECT_EQ(fields(r, {9, 10, 11, 14}), "0.0000|\"\"|\"\"|0");
        clear("report_receipt_endorser");
    }
    // The endorser names its loan by the loan's own identifier.
    endorser();
    exported("LEN");
    // Asserted before the records are indexed below, and it makes the comparison clear: there is
    // one loan the endorser can mean.
    ASSERT_EQ(library->of("REC").size(), 1u);
    EXPECT_EQ(library->of("LEN")[0]->Field(3), library->of("REC")[0]->Field(1));
}

TEST_F(ExportRecordKinds, ExpenditureFieldsByCaseAndItsCandidatesLast)
{
    // Links follow the receipts' order of choice with one difference: an expenditure link of 0 is
    // written as 0 here, where a receipt shows an empty text. An aggregate again loses its name
    // identifier, and a Null name becomes an empty text while the identifier 6 remains.
    expectFields("EXP", &ExportKindBooks::expenditure, "report_expenditure", {
        {"an aggregate goes under the fixed name", {{"is_aggregate", true}}, {3, 4, 36},
         "\"Aggregated Non-Media Expenditure\"|\"\"|1"},
        {"a Null flag is an expenditure of its own", {{"is_aggregate", Value()}, {"Name", Value()}}, {3, 4, 36},
         "\"\"|\"6\"|0"},
        {"both links", {{"expenditure_link", 44}, {"receipt_link", 812}}, {19}, "\"44\""},
        {"only the receipt link", {{"receipt_link", 812}}, {19}, "\"812\""},
        {"a link of 0 stays 0", {{"expenditure_link", 0}, {"receipt_link", 812}}, {19}, "\"0\""},
        {"no link", {}, {19}, "\"\""},
        {"what the snapshot leaves empty", {}, {16, 24, 31}, "\"\"|\"\"|0"},
        {"null amounts", {{"Amount", Value()}, {"sum_to_date", Value()}, {"original_amount", Value()},
                          {"Balance", Value()}}, {11, 12, 21, 22}, "0.0000|0.0000|0.0000|0.0000"},
        {"the constant fields", {{"Comment", "X"}}, {25, 26, 29, 30}, "\"\"|\"\"|0|\"X\""},
        {"the coordinated party and the dates", {{"Coord_Party_Name", "QV PARTY"}, {"Coord_party_tav_id", "P-1"},
                                                 {"comm_level_code", "C"}, {"Communication_date", "2007-05-11"}},
         {10, 15, 16, 17, 32}, "\"05/12/2007\"|\"QV PARTY\"|\"P-1\"|\"C\"|\"05/11/2007\""},
    }, {27, 28});

    // The aggregate flag is the first field set.
    expenditure();
    // The default row is not an aggregate, so this shows that the flag is set first for an
    // ordinary expenditure as well.
    EXPECT_EQ(only("EXP").WriteOrder().front(), 36);
    clear("report_expenditure");

    // Every candidate comes after every other record and names its expenditure.
    expenditure();
    expenditureItem();
    // The second candidate has no expenditure, no name and no amount. Unlike an endorser without
    // its loan, it does not fail the export.
    expenditureItem({{"unique_id", 602}, {"report_expenditure_id", Value()}, {"Original_Name_id", Value()},
                     {"Amount", Value()}});
    // The transfer and the exempt sale give the export records of later kinds, so that candidates
    // written directly after their expenditure would be noticed.
    transfer();
    exemptSale();
    exported("EPI");
    // The size is unsigned: with fewer than three records, n - 3 below would wrap round to a huge
    // index.
    ASSERT_EQ(library->records.size() >= 3, true);
    const auto n = library->records.size();
    EXPECT_STREQ(library->records[n - 1].Tag(), "EPI");
    EXPECT_STREQ(library->records[n - 2].Tag(), "EPI");
    EXPECT_STREQ(library->records[n - 3].Tag(), "EXS");
    const auto items = library->of("EPI");
    // The candidate's field 3 repeats field 1 of its expenditure, 501 in the line below.
    EXPECT_EQ(items[0]->Field(3), library->of("EXP")[0]->Field(1));
    EXPECT_EQ(line(*items[0]), "~EPI,\"601\",\"57\",\"501\",\"SAM HILL\",\"7\",,,\"\",,,,,\"GOV\",\"GOVERNOR\","
                               "\"STATEWIDE\",45.0000,\"S\"\r\n");
    // One without its expenditure or candidate names none.
    EXPECT_EQ(fields(*items[1], {3, 5, 16}), "\"\"|\"\"|0.0000");
}

TEST_F(ExportRecordKinds, SummaryColumnsLandInTheirPositionsSetInTheirOrder)
{
    // A distinct value in every line column: each lands in its own position.
    const std::pair<const char*, int> columns[] = {
        {"begin_balance", 5},        {"End_balance", 6},          {"rec_total", 11},
        {"exp_total", 12},           {"rec_aggregate", 13},       {"rec_individual", 14},
        {"rec_party_cont", 16},      {"rec_committee_cont", 17},  {"rec_loan_proceeds", 19},
        {"rec_refunds", 20},         {"rec_interest", 21},        {"rec_nfp_cont", 22},
        {"rec_outside_source", 23},  {"rec_gns_cont", 24},        {"exp_operating", 25},
        {"exp_committee_cont", 26},  {"exp_coordinated", 27},     {"exp_loan_repayments", 28},
        {"Exp_interest_paid", 29},   {"exp_inkind", 30},          {"exp_refunds", 31},
        {"Add_nonmonetary_gifts", 32}, {"Add_outstanding_loans", 33}, {"Add_debts_by_comm", 34},
        {"Add_debts_to_comm", 35},   {"Add_account_transfers", 36}, {"add_admin_support", 37},
        {"add_forgiven_loans", 38},  {"add_48hr_notice_sum", 39}, {"Add_contributions_to_refund", 41},
        {"Exp_aggregated_non_media", 42}, {"Rec_legal_expense_other", 43}, {"Rec_exempt_sale", 44},
    };
    // Each column gets its position in dollars plus one cent: position 5 gets 501 cents and must
    // come out as 5.0100, position 44 gets 44.01. Two columns swapped by mistake therefore show in
    // both fields.
    Cols rp;
    for (const auto& [column, position] : columns)
        rp.emplace_back(column, tw::Currency::fromCents(100 * position + 1));
    // The largest value a signed 16-bit number holds, still accepted; 32768 makes the export fail
    // in the last test.
    rp.emplace_back("rec_count_total", 32767);
    summaryColumn(rp);
    // A second row, to show that each record takes its values from its own row and that a missing
    // start year becomes an empty text.
    summaryColumn({{"unique_id", 72}, {"type_code", "EC"}, {"cycle_start_year", Value()}});

    const auto sums = exported("SUM");
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(fields(*sums[0], {1, 2, 3, 4, 9, 40}), "\"71\"|\"57\"|\"2006\"|\"RP\"|0|32767");
    EXPECT_EQ(fields(*sums[1], {1, 3, 4, 5, 44}), "\"72\"|\"\"|\"EC\"|0.0000|0.0000");
    for (const auto& [column, position] : columns)
        EXPECT_EQ(sums[0]->Field(position), QByteArray::number(position) + ".0100") << column;
    // These five positions are in neither the column table nor the write order below.
    for (int p : {7, 8, 10, 15, 18})
        EXPECT_FALSE(sums[0]->IsWritten(p)) << p;

    // The fields are set in the library's order, its totals prepared after the first 31.
    const std::vector<int> order{36, 37, 5, 26, 27, 9, 34, 35, 3, 38, 24, 13, 14, 30, 21, 29, 19, 28, 32, 22,
                                 39, 25, 17, 23, 33, 16, 31, 20, 2, 1, 4, 6, 12, 11, 40, 41, 42, 43, 44};
    for (const ExportRecord* r : sums)
        EXPECT_EQ(r->WriteOrder(), order);
    // One entry for each summary record. By the order above, position 4 is the 31st field set, so
    // the totals are prepared before 6, 12 and 11 are filled.
    EXPECT_EQ(library->summaryPreparedAfter, (std::vector<int>{31, 31}));
}

TEST_F(ExportRecordKinds, TheExemptSaleLineOfTheSummaryIsReadAsAnAmount)
{
    struct Case {
        Value value;
        QByteArray expected;
    };
    // The same column may hold a currency value, Null or a plain floating number. 12.5 gives
    // 12.5000 in either numeric form, and Null gives zero.
    for (const Case& c : {Case{dollars("12.5"), "12.5000"}, Case{Value(), "0.0000"}, Case{12.5, "12.5000"}}) {
        SCOPED_TRACE(c.value.text().toStdString());
        summaryColumn({{"Rec_exempt_sale", c.value}});
        EXPECT_EQ(only("SUM").Field(44), c.expected);
        clear("report_summary");
    }
    using ExportConversions::AmountOrEmpty;
    // Blank texts count as zero instead of failing the conversion. raw() counts ten-thousandths,
    // so the text 12.5 gives 12.5 x 10000 = 125000.
    EXPECT_EQ(AmountOrEmpty(Value("")).raw(), 0);
    EXPECT_EQ(AmountOrEmpty(Value("  ")).raw(), 0);
    EXPECT_EQ(AmountOrEmpty(Value()).raw(), 0);
    EXPECT_EQ(AmountOrEmpty(Value("12.5")).raw(), 125000);
}

TEST_F(ExportRecordKinds, DebtsAndTheirItemsNameEachOther)
{
    debt();
    // The second debt has Null in its four amounts, which must become zeros, unlike a Null name
    // identifier, which fails the export.
    debt({{"unique_id", 303}, {"begin_balance", Value()}, {"End_balance", Value()}, {"amount_paid", Value()},
          {"amount_incurred", Value()}, {"type_code", "TO"}});
    debtItem();
    debtItem({{"unique_id", 304}, {"Report_debt_id", 303}, {"Original_Name_id", 6}, {"Amount", Value()}});
    exported("DBT");
    const auto debts = library->of("DBT");
    const auto items = library->of("DBI");
    ASSERT_EQ(debts.size(), 2u);
    ASSERT_EQ(items.size(), 2u);
    for (const ExportRecord* item : items) {
        // Counts the debts whose field 1 equals the item's field 3. Exactly one is wanted: 0 would
        // be an item without its debt, 2 would mean two debts sharing an identifier.
        int named = 0;
        for (const ExportRecord* d : debts)
            named += d->Field(1) == item->Field(3) ? 1 : 0;
        EXPECT_EQ(named, 1) << item->Field(1).toStdString();
    }
    EXPECT_EQ(fields(*debts[1], {5, 7, 8, 9, 10, 11, 12, 15}),
              "\"TO\"|0.0000|0.0000|0.0000|0.0000|\"\"|\"\"|0");
    // An item need not name anyone; its amount Null is 0.
    EXPECT_EQ(items[0]->Field(5), "\"\"");
    EXPECT_EQ(fields(*items[1], {3, 5, 7, 9, 10, 13}), "\"303\"|\"6\"|0.0000|\"\"|\"\"|0");
    // The constants are set before any column is read.
    const std::vector<int> debtOrder = debts[0]->WriteOrder(), itemOrder = items[0]->WriteOrder();
    // Just the first two entries are compared, so the order of the remaining fields is left open
    // here.
    EXPECT_EQ(std::vector<int>(debtOrder.begin(), debtOrder.begin() + 2), (std::vector<int>{11, 12}));
    EXPECT_EQ(std::vector<int>(itemOrder.begin(), itemOrder.begin() + 2), (std::vector<int>{9, 10}));
}

TEST_F(ExportRecordKinds, EventsTransfersSupportAndExemptSalesByCase)
{
    // Rows of several kinds go into one export, and each kind is then picked out of the library by
    // its tag.
    event({{"Amount", Value()}, {"Attendance", Value()}});
    eventItem({{"payment_other", Value()}});
    transfer({{"Amount", Value()}, {"Comment", Value()}});
    support({{"Amount", Value()}});
    exemptSale();
    // The second sale turns both flags round: Null in Conducted_accordingly gives 0 in field 9,
    // and true in Exceeding_purchases gives 1 in field 11, where the first sale has 1 and 0.
    exemptSale({{"unique_id", 452}, {"Conducted_accordingly", Value()}, {"Exceeding_purchases", true},
                {"Items_sold", Value()}, {"sum_to_date", Value()}, {"total_amount_raised", Value()}});
    exemptSaleItem();
    exported("GNS");

    // at() throws when the kind has no record, so a missing one fails the test instead of reading
    // past the end of the vector.
    const ExportRecord& ev = *library->of("GNS").at(0);
    EXPECT_EQ(fields(ev, {1, 4, 6, 7, 8, 10, 11, 14}), "\"81\"|\"3\"|0.0000|0|\"05/05/2007\"|\"\"|\"\"|0");
    const ExportRecord& item = *library->of("GNI").at(0);
    EXPECT_EQ(fields(item, {3, 8, 9, 10, 11}), "\"81\"|12|5|7|0");
    EXPECT_EQ(fields(item, {13, 14, 17}), "\"\"|\"\"|0");
    // Transfers and support records agree at these positions, so one expectation covers both: Null
    // amounts become 0.0000 and field 12 is an empty text.
    for (const char* tag : {"TRN", "SUP"}) {
        const ExportRecord& r = *library->of(tag).at(0);
        EXPECT_EQ(fields(r, {6, 7, 8, 11, 12}), "0.0000|\"\"|\"\"|0|\"\"") << tag;
    }
    EXPECT_EQ(fields(*library->of("TRN")[0], {3, 4, 5}), "\"A1\"|\"B2\"|\"06/01/2007\"");
    const auto plans = library->of("EXS");
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(fields(*plans[0], {9, 11}), "1|0");
    EXPECT_EQ(fields(*plans[1], {6, 7, 8, 9, 11}), "0.0000|0.0000|0|0|1");
    // An item never sold.
    EXPECT_EQ(fields(*library->of("ESI").at(0), {3, 8, 10, 11, 12}), "\"451\"|0|0.0000|\"\"|\"\"");
}

TEST_F(ExportRecordKinds, TheIssuesLinesByteForByte)
{
    // The rows are the fixture's own, without changes, so altering a default there changes the
    // lines expected here.
    loan();
    endorser();
    debt();
    debtItem();
    exemptSale();
    exemptSaleItem();
    // One export produces the records of all the kinds below; the tag passed matters just for the
    // return value, which is not used.
    exported("REC");
    // Whole lines also pin what single fields cannot: the tag after a tilde, the commas, unwritten
    // positions as nothing between two commas, and the carriage return and line feed at the end.
    EXPECT_EQ(line(*library->of("REC").at(0)),
              "~REC,\"101\",\"57\",\"ANN O'NEIL\",\"4\",\"LOAN\",\"\",\"\",0,0,\"A1\",\"CHK\",\"1001\",\"05/02/2007\","
              "2500.0000,2500.0000,\"\",\"CAR\",\"\",\"\",0.0000,\"05/02/2008\",5.25,\"CAR\",\"\",\"\",2500.0000,\"\","
              "\"\",,,0,0,\"\",0,\"\",\"0\",\"\"\r\n");
    EXPECT_EQ(line(*library->of("LEN").at(0)),
              "~LEN,\"201\",\"57\",\"101\",\"BOB ROE\",\"5\",50,0.0000,0,0.0000,\"\",\"\",,,0,\"\"\r\n");
    EXPECT_EQ(line(*library->of("DBT").at(0)), "~DBT,\"301\",\"57\",\"PRINT SHOP\",\"6\",\"BY\",\"FLYERS\",0.0000,"
                                                 "100.0000,400.0000,300.0000,\"\",\"\",,,0,\"\"\r\n");
    EXPECT_EQ(line(*library->of("DBI").at(0)), "~DBI,\"302\",\"57\",\"301\",\"PRINT SHOP\",\"\",\"FLYERS\",400.0000,"
                                                 "\"05/10/2007\",\"\",\"\",,,0,\"\",\"K\"\r\n");
    EXPECT_EQ(line(*library->of("EXS").at(0)), "~EXS,\"451\",\"57\",\"SHIRTS\",\"03/01/2007\",\"A1\",600.0000,"
                                                 "1250.5000,40,1,\"\",0,\"\",\"\",\"\",,,,\"\"\r\n");
    EXPECT_EQ(line(*library->of("ESI").at(0)), "~ESI,\"401\",\"57\",\"451\",\"T-SHIRT\",20.0000,15.0000,100,0,"
                                                 "1500.0000,0.0000,\"\",\"\"\r\n");
}

TEST_F(ExportRecordKinds, AValueThatCannotBeConvertedFailsItsKindAndNoFileIsWritten)
{
    struct Case {
        const char* what;
        // Inserts the row that cannot be exported. It takes the test as a parameter because the
        // table of cases is built from lambdas that capture nothing.
        std::function<void(ExportRecordKinds&)> books;
        long number;
        const char* routine;
    };
    // In these cases 94 comes from a Null where a value is required, and 6 from a number that does
    // not fit in 16 signed bits. The routine tells which kind stopped the export.
    const Case cases[] = {
        {"an aggregated receipt without its name", [](ExportRecordKinds& t) {
             // The fixed name replaces the name of an aggregate and field 4 stays empty, but the
             // name identifier must still be there: Null in it fails the export.
             t.receipt({{"is_aggregate", true}, {"Original_Name_id", Value()}}); }, 94, "CreateExport_Receipts"},
        {"a receipt's item number beyond 16 bits", [](ExportRecordKinds& t) { t.receipt({{"item_number", 32768}}); },
         6, "CreateExport_Receipts"},
        {"an endorser without its loan", [](ExportRecordKinds& t) { t.endorser({{"report_receipt_id", Value()}}); },
         94, "CreateExport_LoanEndorsers"},
        {"an endorser without a name", [](ExportRecordKinds& t) { t.endorser({{"Original_Name_id", Value()}}); },
         94, "CreateExport_LoanEndorsers"},
        {"an event without a name", [](ExportRecordKinds& t) { t.event({{"Original_Name_id", Value()}}); }, 94,
         "CreateExport_GnS"},
        {"an event item without its event", [](ExportRecordKinds& t) { t.eventItem({{"Report_GnS_ID", Value()}}); },
         94, "CreateExport_GnSItems"},
        {"an aggregated expenditure without its name", [](ExportRecordKinds& t) {
             t.expenditure({{"is_aggregate", true}, {"Original_Name_id", Value()}}); }, 94,
         "CreateExport_Expenditures"},
        {"an expenditure's item number beyond 16 bits", [](ExportRecordKinds& t) {
             // One below the smallest signed 16-bit number, -32768. The receipt case above goes
             // one beyond the other end, 32767.
             t.expenditure({{"item_number", -32769}}); }, 6, "CreateExport_Expenditures"},
        {"a summary without its beginning balance", [](ExportRecordKinds& t) {
             // Null is not turned into zero in each summary column: the beginning balance and the
             // receipt total fail on it, while Rec_exempt_sale accepts it.
             t.summaryColumn({{"begin_balance", Value()}}); }, 94, "CreateExport_Summary"},
        {"a summary without its receipt total", [](ExportRecordKinds& t) {
             t.summaryColumn({{"rec_total", Value()}}); }, 94, "CreateExport_Summary"},
        {"a contributor count beyond 16 bits", [](ExportRecordKinds& t) {
             t.summaryColumn({{"rec_count_total", 32768}}); }, 6, "CreateExport_Summary"},
        {"no contributor count", [](ExportRecordKinds& t) { t.summaryColumn({{"rec_count_total", Value()}}); }, 94,
         "CreateExport_Summary"},
        {"a debt without its name", [](ExportRecordKinds& t) { t.debt({{"Original_Name_id", Value()}}); }, 94,
         "CreateExport_Debts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.books(*this);
        expectExportFails(c.number, c.routine);
        // A failing row left in its table would fail the next case too, perhaps in another routine
        // than the one expected. Clearing the whole list saves each case from naming its own
        // table.
        for (const char* t : {"report_receipt", "report_receipt_endorser", "report_gns", "report_gns_item",
                              "report_expenditure", "report_summary", "report_debt", "report_debt_item"})
            clear(t);
    }
}

}
