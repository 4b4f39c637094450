#include "ScreenshotWindows.h"

#include "Recordset.h"
#include "modGlobal.h"

namespace tw::tools {

namespace {

// The sample books' debt owed by the committee (its payment of $400.00 stored), given two incurred
// items and its nature; "TO" shows the debt owed to the committee, "add" a new debt.
WindowProperties debtProperties(const QString& tab)
{
    const long committee = sampleBooks();
    const bool add = tab == u"add";
    const QString type = tab.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("TO") : QStringLiteral("BY");
    const long id = long(modGlobal::Query(QStringLiteral("select min(unique_id) from debts where Committee_id = ? and type_code = ?"),
                                          {Value(committee), Value(type)})
                             ->field(0)
                             .toLong());
    if (!add) {
        modGlobal::Query(QStringLiteral("update debts set Group_id = unique_id, Description = ? where unique_id = ?"),
                         {Value(type == u"BY" ? "PRINTING OF YARD SIGNS AND MAILERS" : "LOAN OF THE PARTY VAN"), Value(id)});
        for (const auto& [day, dollars] : {std::pair{"2026-01-12", 350}, std::pair{"2026-02-02", 125}})
            modGlobal::Query(QStringLiteral("insert into debts_incurred_items (Committee_id, debt_id, Name_ID, trans_date, Amount, "
                                            "Date_effective) select Committee_id, unique_id, Name_ID, ?, ?, '2020-01-01' "
                                            "from debts where unique_id = ?"),
                             {Value(day), Value(Currency::fromDollars(dollars)), Value(id)});
    }
    return {{"DebtType", type}, {"DebtID", qlonglong(add ? 0 : id)}, {"Mode", add ? 1 : 2}, {"CommitteeID", qlonglong(committee)}};
}

}

void addExpenditureScenes(Scenes& s)
{
    s[QStringLiteral("frmDebt")] = {debtProperties, {}, {}};
}

}
