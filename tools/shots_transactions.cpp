#include "ScreenshotWindows.h"

#include "CurrentCommittee.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QPushButton>

namespace tw::tools {

namespace {

long insertRow(const QString& sql, const std::vector<Value>& params = {})
{
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

long person(const char* first, const char* last, const char* type = "IND")
{
    return insertRow(QStringLiteral("insert into name_info (Date_effective, is_org, first_name, last_name, name_type_code) "
                                    "values ('2000-01-01', 0, ?, ?, ?)"),
                     {Value(first), Value(last), Value(type)});
}

long org(const char* name, const char* type = "ORG")
{
    return insertRow(QStringLiteral("insert into name_info (Date_effective, is_org, org_name, name_type_code) "
                                    "values ('2000-01-01', 1, ?, ?)"),
                     {Value(name), Value(type)});
}

}

long sampleBooks()
{
    const long c = insertRow(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                            "tav_id, party_group_code, election_cycle_length, last_election_year, org_date, "
                                            "Date_effective) values ('C', 'PTY', 'S', 'ALDER COUNTY PARTY', "
                                            "'PTY-000456-A-001', 'EXE', 2, 2026, '2020-01-01', '2020-01-01')"));
    const long ann = person("ANN", "LEE"), tom = person("TOM", "TELLER"), shop = org("PRINT SHOP", "BUS");
    const long bank = org("FIRST BANK OF ALDER", "FIN");
    for (const char* code : {"CHK1", "SAV1"})
        insertRow(QStringLiteral("insert into comm_account (committee_id, name_id, account_code, account_type, account_number, "
                                 "owner_name, date_effective) values (?, ?, ?, 'CHECKING', '1234', 'ALDER COUNTY PARTY', "
                                 "'2020-01-01')"),
                  {Value(c), Value(bank), Value(code)});
    auto trans = [c](const char* table, const QString& cols, const QString& marks, const std::vector<Value>& vals) {
        std::vector<Value> all;
        all.reserve(vals.size() + 1);
        all.emplace_back(c);
        for (const Value& v : vals)
            all.push_back(v);
        return insertRow(QStringLiteral("insert into %1 (Committee_id, Date_effective, %2) values (?, '2020-01-01', %3)")
                             .arg(QLatin1String(table), cols, marks),
                         all);
    };
    const QString receiptCols = QStringLiteral("Name_ID, type_code, Amount, trans_date");
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(ann), Value("GEN"), money("250"), Value("2026-02-03")});
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(tom), Value("GEN"), money("75.5"), Value("2026-03-14")});
    trans("receipts", receiptCols, "?, ?, ?, ?", {Value(bank), Value("LOAN"), money("5000"), Value("2026-01-20")});
    const long debt = trans("debts", QStringLiteral("Name_ID, type_code, begin_balance, start_date"), "?, ?, ?, ?",
                            {Value(shop), Value("BY"), money("1200"), Value("2026-01-10")});
    const QString expCols = QStringLiteral("Name_ID, type_code, Amount, trans_date, payment_form, debt_link");
    trans("expenditures", expCols, "?, ?, ?, ?, ?, ?",
          {Value(shop), Value("DEBT"), money("400"), Value("2026-02-15"), Value("CHK"), Value(debt)});
    trans("expenditures", expCols, "?, ?, ?, ?, ?, ?",
          {Value(tom), Value("OPER"), money("89.99"), Value("2026-03-01"), Value("CCD"), Value()});
    trans("debts", QStringLiteral("Name_ID, type_code, begin_balance, start_date"), "?, ?, ?, ?",
          {Value(ann), Value("TO"), money("300"), Value("2026-02-01")});
    trans("transfers", QStringLiteral("Account_from_code, account_to_code, Amount, trans_date"), "?, ?, ?, ?",
          {Value("CHK1"), Value("SAV1"), money("1000"), Value("2026-03-05")});
    const long fair = org("SPRING FAIR", "EVT");
    trans("gns", QStringLiteral("Name_ID, start_date, end_date"), "?, ?, ?", {Value(fair), Value("2026-04-18"), Value("2026-04-19")});
    trans("exempt_sales", QStringLiteral("Plan_desc, start_date, end_date, submit_date"), "?, ?, ?, ?",
          {Value("BAKE SALE"), Value("2026-05-01"), Value("2026-05-31"), Value("2026-04-01")});
    trans("exempt_sales", QStringLiteral("Plan_desc, start_date, end_date"), "?, ?, ?",
          {Value("RAFFLE"), Value("2026-09-01"), Value("2026-09-30")});

    auto ci = std::make_shared<clsCommitteeInfo>();
    ci->setID(c);
    ci->GetCommitteeInfo();
    modGlobal::gCommitteeInfo = ci;
    CurrentCommittee::Set(c, ci->Tav_ID());
    return c;
}

void addTransactionScenes(Scenes& s)
{
    // The fourth argument is the kind (1 receipts, 2 expenditures, 3 debts, 4 transfers, 6 events,
    // 7 plans); the list is shown displayed.
    s[QStringLiteral("frmTransList")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = sampleBooks();
            return {{"Mode", 2}, {"TransType", qlonglong(tab.isEmpty() ? 1 : tab.toInt())}, {"CommitteeID", qlonglong(committee)}};
        },
        [](QWidget& w, const QString&) {
            if (auto* display = w.findChild<QPushButton*>(QStringLiteral("cmdDisplay")))
                display->click();
        }};
}

}
