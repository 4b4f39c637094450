/*
 * Looks for four kinds of records that must be corrected and shows one message about them.
 * RunDataValidityChecks calls the checks in a fixed order, and a later finding replaces the code
 * and text of an earlier one. Three checks share countCheck, while the municipality check goes by
 * the rows returned. A blank report ID sends the name check to the shared names, a given one to
 * that report's own. OpenNameListForCorrections runs whichever callback SetNameListOpener
 * installed last.
 */
#include "modMiscDataValidity.h"

#include "Clock.h"
#include "DateText.h"
#include "MessageService.h"
#include "Recordset.h"
#include "modCommitteeSQL.h"
#include "modGlobal.h"

#include <QStringList>
#include <optional>

using tw::Value;

namespace modMisc {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Placed behind "not in" in the name queries; the blank at the end separates it from the "AND"
// that can follow. By SQL's null rules a null code in this subselect would make "not in" true for
// no row, and a name whose own type is null is not counted either.
const QString kDesignations =
    QStringLiteral("(SELECT code FROM LK_Name_Type WHERE is_name_designation = true) ");

NameListOpener& nameListOpener()
{
    // A static inside the function is built on the first call, so it is ready whatever the order
    // in which other files' statics are set up. It starts out empty.
    static NameListOpener opener;
    return opener;
}

// A report's ID as the key it is; text that is no whole number matches no report.
std::optional<qlonglong> reportKey(const QString& reportID)
{
    bool ok = false;
    // ok turns false for empty text, for stray characters as in "12a", and for a number too large
    // for the type.
    const qlonglong id = reportID.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// The count checks: a problem when the query's problem_count is above 0. count becomes 0 when the
// row came back without a problem.
bool countCheck(const QString& sql, const std::vector<Value>& params, long& count)
{
    tw::db::RecordsetPtr rs;
    // A failed query or an empty result counts as no problem and leaves count as the caller had
    // it, so count means something only after a true result.
    if (!modGlobal::GetData(sql, params, rs) || !rs || rs->eof())
        return false;
    count = 0;
    // The value is tested for null before it is read as a number.
    const Value n = rs->value(QStringLiteral("problem_count"));
    if (n.isNull() || n.toLong() <= 0)
        return false;
    count = long(n.toLong());
    return true;
}

// "This 1 record needs to be updated." / "These 3 records need to be updated."
QString countSentence(long n)
{
    // The singular puts its "s" on the verb, the plural on the noun.
    const bool one = n == 1;
    return (one ? QStringLiteral("This ") : QStringLiteral("These ")) + QString::number(n)
           + QStringLiteral(" record") + (one ? QString() : QStringLiteral("s")) + QStringLiteral(" need")
           + (one ? QStringLiteral("s") : QString()) + QStringLiteral(" to be updated.");
}

QString lines(const QStringList& l)
{
    // An empty item in the list becomes a blank line in the message.
    return l.join(kCrLf);
}

}

bool CheckForInvalidExpenditures(long committeeID, long& count)
{
    // CCD is the form of payment that the message in RunDataValidityChecks calls credit card.
    return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                     "FROM Expenditures TR "
                                     "WHERE TR.committee_id = ? "
                                     "AND TR.payment_form = 'CCD' "),
                      {Value(committeeID)}, count);
}

bool CheckForInvalidNameTypes(long /*committeeID*/, long& count, const QString& reportID)
{
    if (reportID.trimmed().isEmpty()) {
        // Every current name of the shared book, whichever committee uses it.
        const QDateTime now = tw::clock().now();
        // The limit for date_effective lies one day past now, so a name that takes effect later
        // today is counted already. SqlValue writes both dates into the SQL text, which is why the
        // parameter list is empty.
        return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                         "FROM Name_Info NI "
                                         "WHERE NI.date_effective < %1 "
                                         "AND (NI.date_expire is null or NI.date_expire > %2) "
                                         "AND NI.date_deleted is null "
                                         "AND NI.name_type_code not in %3")
                              .arg(modCommitteeSQL::SqlValue(tw::datetext::vbText(now.addDays(1))),
                                   modCommitteeSQL::SqlValue(tw::datetext::vbText(now)), kDesignations),
                          {}, count);
    }
    // An ID that is no whole number ends the check as "no problem", without a query.
    const auto key = reportKey(reportID);
    if (!key)
        return false;
    return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                     "FROM report_name NI "
                                     "WHERE NI.name_type_code not in %1"
                                     "AND NI.report_id = ? ")
                          .arg(kDesignations),
                      {Value(*key)}, count);
}

bool CheckForInvalidOtherElections(long committeeID, long& count)
{
    // The first day of 2014 is included, in line with "2014 or later" in the message.
    return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                     "FROM Comm_Election TR "
                                     "WHERE TR.committee_id = ? "
                                     "AND TR.Election_type_code = 'OTH' "
                                     "AND TR.Election_date >= '2014-01-01' "),
                      {Value(committeeID)}, count);
}

bool CheckForInvalidMunicipalities(long committeeID, long& count)
{
    tw::db::RecordsetPtr rs;
    // The outer join keeps a committee whose code has no row in lk_municipality, and "m.code is
    // null" then picks just those. Committees of a level other than 'M' are left out.
    if (!modGlobal::GetData(QStringLiteral("select * "
                                           "from comm_info c "
                                           "left outer join lk_municipality m on c.comm_level_name_code = m.code "
                                           "where c.comm_level_code = 'M' "
                                           "and m.code is null "
                                           "and c.unique_id = ? "),
                            {Value(committeeID)}, rs)
        || !rs || rs->eof())
        return false;
    // The rows themselves are counted here, since the query returns no problem_count.
    count = rs->rowCount();
    return count > 0;
}

QString GetInvalidNameList(const QString& reportID)
{
    const auto key = reportKey(reportID);
    if (!key)
        return {};
    tw::db::RecordsetPtr rs;
    // The filter must stay the same as in the report branch of CheckForInvalidNameTypes, or the
    // message would list other names than the check found. Without ifnull, one missing first or
    // last name would make the whole joined name null.
    if (!modGlobal::GetData(QStringLiteral("SELECT IIF(NI.is_org, ifnull(NI.org_name, ''), "
                                           "ifnull(NI.first_name, '') || ' ' || ifnull(NI.last_name, '')) as name "
                                           "FROM report_name NI "
                                           "WHERE NI.name_type_code not in %1"
                                           "AND NI.report_id = ? ")
                                .arg(kDesignations),
                            {Value(*key)}, rs)
        || !rs)
        return {};
    QString list;
    int listed = 0;
    for (; !rs->eof(); rs->moveNext()) {
        // The dots appear only when a sixth row exists: five names are listed plainly, seven give
        // five lines and "...".
        if (listed == 5) {
            list += QStringLiteral("...");
            break;
        }
        list += rs->text(QStringLiteral("name")) + kCrLf;
        ++listed;
    }
    return list;
}

bool RunDataValidityChecks(long committeeID, bool quiet, QString& problemCode, const QString& reportID)
{
    // Each finding replaces code and message together, so they stay a pair: with invalid
    // expenditures and a removed municipality the caller gets "M" and the municipality text alone.
    // When nothing is found, problemCode keeps the caller's value.
    QString message;
    long count = 0;

    // Every check runs; the box shows the last one in this order that found something.
    if (CheckForInvalidExpenditures(committeeID, count)) {
        problemCode = QStringLiteral("E");
        message = lines({QStringLiteral("There are expenditures with forms of payment set as 'credit card', "
                                        "which is invalid. "),
                         QString(), countSentence(count), QString(), QString(),
                         QStringLiteral("(To Fix:  Go to Expenditures and click the 'Invalid' button to get "
                                        "the list.)")});
    }
    if (CheckForInvalidNameTypes(committeeID, count, reportID)) {
        problemCode = QStringLiteral("N");
        // This is the same blank test that CheckForInvalidNameTypes uses to choose its query, so
        // the text fits the names that were searched.
        if (reportID.trimmed().isEmpty())
            message = lines({QStringLiteral("The following names have an incorrect name type set, these will "
                                            "need to be fixed "),
                             QStringLiteral("before being able to export any reports containing these names. "),
                             QString(), countSentence(count)});
        else
            message = lines({QStringLiteral("There are invalid name types set for names on this report, "),
                             QStringLiteral("go to Detail Information -> Name List to correct these issues."),
                             QString(), QStringLiteral("Name(s) with invalid type:"), QString(),
                             GetInvalidNameList(reportID)});
    }
    if (CheckForInvalidOtherElections(committeeID, count)) {
        problemCode = QStringLiteral("OE");
        message = lines({QStringLiteral("There are one or more \"OTHER ELECTION\" Elections that were entered "
                                        "for 2014 or later. "),
                         QString(),
                         QStringLiteral("These \"OTHER ELECTION\" Elections now require an Election Type."),
                         QString(), QStringLiteral("The affected elections will need to be deleted and re-entered.")});
    }
    if (CheckForInvalidMunicipalities(committeeID, count)) {
        problemCode = QStringLiteral("M");
        message = lines({QStringLiteral("The Municipality that was used to setup this Committee has been "
                                        "removed.  Please update the Committee information with a correct "
                                        "Municipality type."),
                         QString(), QString(),
                         QStringLiteral("(To Fix:  Go to Org Setup, Committee Info and click 'Change'.)")});
    }

    // The message doubles as the sign that something was found, so a new check has to set it along
    // with problemCode.
    if (message.isEmpty())
        return false;
    // quiet holds back only the box; problemCode and the result are the same either way.
    if (!quiet)
        tw::ui::messages().show(nullptr, tw::ui::Icon::Exclamation, tw::ui::Buttons::Ok,
                                QStringLiteral("Data Validity Check"), message);
    return true;
}

void SetNameListOpener(NameListOpener opener)
{
    // There is one slot, so a new opener replaces the one before; an empty one makes
    // OpenNameListForCorrections return false.
    nameListOpener() = std::move(opener);
}

bool OpenNameListForCorrections()
{
    const NameListOpener opener = nameListOpener();   // a copy: the opener may install another
    if (!opener)
        return false;
    // The true that follows says that an opener was called, not that any name was corrected.
    opener();
    return true;
}

}
