/*
 * Supplies the debt and expenditure windows with rows added to the shared sample books. Each
 * properties function calls sampleBooks, reads the fourth argument as a variant, stores what that
 * variant needs and returns the keys and mode the window opens with. The expenditure is put
 * together as a column list and a value list that grow in step and end in a single insert. Neither
 * window needs a step after it has been made.
 */
#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

namespace tw::tools {

namespace {

// The sample books' debt owed by the committee (its payment of $400.00 stored), given two incurred
// items and its nature; "TO" shows the debt owed to the committee, "add" a new debt.
WindowProperties debtProperties(const QString& tab)
{
    const long committee = sampleBooks();
    const bool add = tab == u"add";
    // "TO" is accepted in any case, and everything else, including "add" and no argument, means
    // BY.
    const QString type = tab.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TO") : QStringLiteral("BY");
    // min() yields a row even when nothing matches, so field(0) can be read without testing for
    // the end.
    const long id = long(modGlobal::Query(QStringLiteral("select min(unique_id) from debts where Committee_id = ? and type_code = ?"),
                                          {Value(committee), Value(type)})
                             ->field(0)
                             .toLong());
    if (!add) {
        modGlobal::Query(QStringLiteral("update debts set Group_id = unique_id, Description = ? where unique_id = ?"),
                         {Value(type == u"BY" ? "PRINTING OF YARD SIGNS AND MAILERS" : "LOAN OF THE PARTY VAN"), Value(id)});
        // Adds items of $350 and $125. Selecting from the debt row copies its committee and name,
        // so the items cannot disagree with the debt they belong to.
        for (const auto& [day, dollars] : {std::pair{"2026-01-12", 350}, std::pair{"2026-02-02", 125}})
            modGlobal::Query(QStringLiteral("insert into debts_incurred_items (Committee_id, debt_id, Name_ID, trans_date, Amount, "
                                            "Date_effective) select Committee_id, unique_id, Name_ID, ?, ?, '2020-01-01' "
                                            "from debts where unique_id = ?"),
                             {Value(day), Value(Currency::fromDollars(dollars)), Value(id)});
    }
    // A new debt passes key 0 and mode 1; the stored one passes its key and mode 2.
    return {{"DebtType", type}, {"DebtID", qlonglong(add ? 0 : id)}, {"Mode", add ? 1 : 2}, {"CommitteeID", qlonglong(committee)}};
}

// Valid only until the next insert on the connection, so call it directly after the insert it is
// meant for.
long lastKey()
{
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// The first column is read without an end test, so the query has to return a row. The calls below
// use min() or look up a key just found.
long keyOf(const QString& sql, long committee)
{
    return long(modGlobal::Query(sql, {Value(committee)})->field(0).toLong());
}

// A stored expenditure of the type named by the fourth argument ("OPER", "NMG", "CPE", "LNRP",
// "INTR", "RFND", "DEBT", "IEXP", or "IXE" for an independent expenditure of an independent-
// expenditure committee), with what that type carries; "add" shows a new one.
WindowProperties expenditureProperties(const QString& tab)
{
    const long committee = sampleBooks();
    const bool add = tab == u"add";
    // The variant is compared in upper case from here on, so "nmg" works like "NMG". No argument
    // gives OPER.
    const QString type = add || tab.isEmpty() ? QStringLiteral("OPER") : tab.toUpper();
    auto name = [](const char* org, const char* nameType) {
        modGlobal::Query(QStringLiteral("insert into name_info (Date_effective, is_org, org_name, name_type_code, m_address1, "
                                        "m_city, m_state, m_zip) values ('2000-01-01', 1, ?, ?, '4 MILL RD', 'ALDER', 'QV', '55501')"),
                         {Value(org), Value(nameType)});
        return lastKey();
    };
    // The committee's type changes in the table, so the shared committee object has to fetch its
    // data again before the window uses it.
    if (type == u"IXE") {
        modGlobal::Query(QStringLiteral("update comm_info set comm_type_code = 'IXE' where unique_id = ?"), {Value(committee)});
        modGlobal::gCommitteeInfo->GetCommitteeInfo();
    }
    // Returns before the payee is written, so a new expenditure adds nothing to the sample books.
    if (add)
        return {{"ExpenditureType", QString()}, {"ExpenditureID", qlonglong(0)}, {"Mode", 1}, {"CommitteeID", qlonglong(committee)}};
    const long account = keyOf(QStringLiteral("select min(unique_id) from comm_account where committee_id = ?"), committee);
    const long payee = name(type == u"LNRP" || type == u"INTR" ? "FIRST BANK OF ALDER" : "ALDER PRINTING & SIGNS",
                            type == u"LNRP" || type == u"INTR" ? "FIN" : "ORG");
    // The positions matter, as the branches below overwrite values by index: 2 is the name, 6 the
    // account link, 7 the account code, 8 the payment form, 9 the payment number and 10 the
    // purpose codes. Insert nothing before or between these eleven; further columns go through
    // more().
    QString cols = QStringLiteral("Committee_id, Date_effective, Name_ID, type_code, Amount, trans_date, account_link, Account_Code, "
                                  "payment_form, payment_number, purpose_type_codes");
    // IXE exists only as an argument of this tool; the row itself is stored as IEXP.
    std::vector<Value> vals{Value(committee), Value("2020-01-01"), Value(payee), Value(type == u"IXE" ? QStringLiteral("IEXP") : type),
                            Value(Currency::fromDollars(350)), Value("2026-03-10"), Value(account), Value("CHK1"), Value("CHK"),
                            Value("2044"), Value("AG")};
    // Adds to both lists together, so each column keeps its value and the fixed indexes stay
    // valid.
    auto more = [&](const char* col, const Value& v) {
        cols += QStringLiteral(", ") + QLatin1String(col);
        vals.push_back(v);
    };
    // OPER matches no branch and is stored with the eleven common columns alone.
    if (type == u"NMG") {
        // A gift in kind involves no account or payment number, so these are emptied along with
        // the purpose code.
        vals[6] = vals[7] = vals[9] = vals[10] = Value();
        vals[8] = Value("KND");
        more("gift_type_code", Value("CCPC"));
        more("Description", Value("CATERED LUNCH FOR VOLUNTEERS"));
    } else if (type == u"CPE") {
        more("coord_party_id", Value(name("QUILLVALE STATE PARTY", "PTY")));
    } else if (type == u"LNRP" || type == u"INTR") {
        // A loan payment needs a loan to point to: a $5,000 receipt from the same bank that is now
        // paid $350.
        modGlobal::Query(QStringLiteral("insert into receipts (Committee_id, Date_effective, Name_ID, type_code, Amount, trans_date, "
                                        "end_date) values (?, '2020-01-01', ?, 'LOAN', ?, '2026-01-05', '2027-01-05')"),
                         {Value(committee), Value(payee), Value(Currency::fromDollars(5000))});
        // Has to follow the receipts insert directly, as it takes the key of the newest row.
        more("receipt_link", Value(lastKey()));
        more("original_amount", Value(Currency::fromDollars(5000)));
        more("original_date", Value("2026-01-05"));
        if (type == u"INTR")
            vals[10] = Value("B");
    } else if (type == u"RFND") {
        const long receipt = keyOf(QStringLiteral("select min(unique_id) from receipts where committee_id = ?"), committee);
        // A refund goes back to whoever gave the receipt, so that name replaces the payee.
        vals[2] = Value(keyOf(QStringLiteral("select Name_ID from receipts where unique_id = ?"), receipt));
        vals[10] = Value("LO");
        more("receipt_link", Value(receipt));
        more("Purpose", Value("OVER THE LIMIT"));
    } else if (type == u"DEBT") {
        const long debt = keyOf(QStringLiteral("select min(unique_id) from debts where committee_id = ? and type_code = 'BY'"), committee);
        // Likewise, the payment goes to the name on the debt it is linked to.
        vals[2] = Value(keyOf(QStringLiteral("select Name_ID from debts where unique_id = ?"), debt));
        vals[10] = Value("K");
        more("debt_link", Value(debt));
    } else if (type == u"IEXP" || type == u"IXE") {
        // The account and purpose code are emptied, while the payment form and number stay as set
        // above.
        vals[6] = vals[7] = vals[10] = Value();
        more("Purpose", Value("RADIO ADVERTISEMENTS"));
        more("candidate_full_name", Value("JO PARK"));
        more("office_sought", Value("MAYOR"));
        more("declare_code", Value("SUP"));
        more("Communication_date", Value("2026-03-01"));
    }
    // One mark for each value: a DEBT has the eleven common ones and debt_link, which makes
    // twelve.
    const QString marks = QStringList(int(vals.size()), QStringLiteral("?")).join(u',');
    modGlobal::Query(QStringLiteral("insert into expenditures (%1) values (%2)").arg(cols, marks), vals);
    // Taken before the items below are inserted, since each of those would change the newest key.
    const long id = lastKey();
    modGlobal::Query(QStringLiteral("update expenditures set Group_id = unique_id where unique_id = ?"), {Value(id)});
    // The two items add up to the stored amount: $200 and $150 make $350. Change them together.
    if (type == u"IXE")
        for (int dollars : {200, 150})
            modGlobal::Query(QStringLiteral("insert into expenditure_items (Committee_id, expenditure_id, amount, Date_effective) "
                                            "values (?, ?, ?, '2020-01-01')"),
                             {Value(committee), Value(id), Value(Currency::fromDollars(dollars))});
    return {{"ExpenditureID", qlonglong(id)}, {"Mode", 2}, {"CommitteeID", qlonglong(committee)}};
}

}

void addExpenditureScenes(Scenes& s)
{
    // The functions are stored here and not called, so no rows are written until the window is
    // opened. The empty braces leave the other two steps unset, which screenshotMain tests for.
    s[QStringLiteral("frmDebt")] = {debtProperties, {}, {}};
    s[QStringLiteral("frmExpenditure")] = {expenditureProperties, {}, {}};
}

}
