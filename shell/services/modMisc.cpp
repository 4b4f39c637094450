/*
 * Formats names and addresses for display, compacts the database file, and checks the books for
 * entries that are no longer valid. The checks are single queries that go through checkRows, which
 * raises when the books cannot be read, so a false result is not a hidden read failure.
 * RunDataValidityChecks runs them in a fixed order, where a later finding replaces an earlier one,
 * and shows one box at the end. The compaction functions work the other way: they catch what is
 * raised, show it and return false.
 */
#include "modMisc.h"

#include "AppError.h"
#include "Clock.h"
#include "DatabaseCompaction.h"
#include "DateText.h"
#include "MessageService.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modCommitteeSQL.h"
#include "modGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace modMisc {

namespace {
// r := trim(r + " " + part)
void append(QString& r, const QString& part)
{
    // An empty part changes nothing, because the outer trim drops the joining blank again. Callers
    // can therefore pass missing name parts without testing them.
    r = (r + u' ' + part.trimmed()).trimmed();
}
QString quoted(const QString& nickname)
{
    const QString n = nickname.trimmed();
    // A blank nickname gives no quotes at all, so append skips it like any other missing part.
    return n.isEmpty() ? QString() : u'"' + n + u'"';
}
}

// Joins the parts in one of two orders, and the nickname goes in at exactly one of two places.
// Last "Smith", suffix "Jr", first "Ann", middle "B" and nickname "Annie" give: Smith Jr, Ann
// "Annie" B with both flags set, and Ann B "Annie" Smith Jr with neither.
QString FormatPersonName(const QString& title, const QString& first, const QString& middle, const QString& last,
                         const QString& suffix, const QString& nickname, bool nicknameAfterFirst, bool lastNameFirst)
{
    const QString nick = quoted(nickname);
    QString r;
    if (lastNameFirst) {
        append(r, last);
        append(r, suffix);
        // The trim takes the blank after the comma off again; the next append that has text puts
        // one back.
        r = (r + QStringLiteral(", ")).trimmed();
    }
    append(r, title);
    append(r, first);
    if (nicknameAfterFirst)
        append(r, nick);
    append(r, middle);
    if (!nicknameAfterFirst)
        append(r, nick);
    if (!lastNameFirst) {
        append(r, last);
        append(r, suffix);
    }
    return r;
}

QString FormatAddress(const QString& separator, bool isUS, bool extraLineWanted, const QString& address1,
                      const QString& address2, const QString& /*address3*/, const QString& city, const QString& state,
                      const QString& zip, const QString& zip4, const QString& extraLine, const QString& foreignPart)
{
    // Trimming removes blanks only, never the separator.
    auto trimBlanks = [](const QString& s) {
        // QString::trimmed() would not do here: it also removes line breaks, so a separator of
        // "\r\n" at the end of the text so far would be lost as soon as the city is added.
        int b = 0, e = int(s.size());
        while (b < e && s[b] == u' ')
            ++b;
        while (e > b && s[e - 1] == u' ')
            --e;
        return s.mid(b, e - b);
    };
    auto add = [&](QString& r, const QString& part) { r = trimBlanks(r + u' ' + trimBlanks(part)); };
    QString r;
    const QString a1 = trimBlanks(address1);
    if (!a1.isEmpty())
        r = a1 + separator;
    const QString a2 = trimBlanks(address2);
    if (!a2.isEmpty())
        r = trimBlanks(r + u' ' + a2 + separator);
    add(r, city);
    if (isUS) {
        const QString st = trimBlanks(state);
        // The ZIP code is written only together with a state; a US address with a blank state gets
        // neither.
        if (!st.isEmpty()) {
            QString part = QStringLiteral(", ") + st + u' ' + trimBlanks(zip);
            // The hyphen comes only with a ZIP+4 part: "12207" and "1234" give "12207-1234", while
            // a blank second part leaves "12207".
            if (!trimBlanks(zip4).isEmpty())
                part += u'-' + trimBlanks(zip4);
            add(r, part);
        }
    } else {
        // Outside the US the state and both ZIP parts are ignored; foreignPart takes their place.
        add(r, foreignPart);
    }
    if (extraLineWanted && !trimBlanks(extraLine).isEmpty())
        r = separator + trimBlanks(r + u' ' + trimBlanks(extraLine));
    return r;
}

// Only the code "*", with or without blanks around it, selects the description. Any other code, an
// empty one included, comes back exactly as it was passed, untrimmed.
QString DisplaySuffix(const QString& suffixCode, const QString& suffixDesc)
{
    return suffixCode.trimmed() == u"*" ? suffixDesc : suffixCode;
}

QString EntityLabel(const QString& word)
{
    // Tests the pointer itself instead of calling modGlobal::CommitteeInfo(), which raises when no
    // committee object exists. A label can so be asked for at any time and falls back to the
    // caller's word.
    if (modGlobal::gCommitteeInfo) {
        const QString t = modGlobal::gCommitteeInfo->CommTypeCode().trimmed().toUpper();
        if (t == u"IXE" || t == u"527")
            return QStringLiteral("Entity");
    }
    return word;
}

// False has two meanings for the caller: an empty path or an unreadable source returns it without
// a box, while a failed compaction has already shown the error.
bool CompactDB(const QString& source, const QString& dest, bool deleteSource)
{
    if (source.isEmpty() || dest.isEmpty() || !modGlobal::FileExists(source))
        return false;
    try {
        // Held exclusively from before its side-file check until the copy has replaced it.
        tw::db::CompactDatabaseFile(source, dest, deleteSource);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."), QStringLiteral("modMisc.CompactDB"));
        return false;
    }
}

// Asks beforehand whether another program holds the file, by turning the raised refusal into a box
// and false. The answer holds only for the moment of the call, so CompactDB can still fail after a
// true.
bool CanCompactDB(const QString& source)
{
    try {
        tw::db::RefuseWhileHeldByAnotherProgram(source);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."), QStringLiteral("modMisc.CompactDB"));
        return false;
    }
}

}

// ---- data validity checks ----

using tw::Value;

namespace modMisc {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The blank at the end keeps the subquery apart from the AND that two of the queries write
// straight after their placeholder.
const QString kDesignations =
    QStringLiteral("(SELECT code FROM LK_Name_Type WHERE is_name_designation = true) ");

// A report's ID as the key it is; text that is no whole number matches no report.
std::optional<qlonglong> reportKey(const QString& reportID)
{
    // Blank text fails the conversion as well. " 42 " gives 42; "42a" and "" give nothing, and the
    // callers then return without running a query.
    bool ok = false;
    const qlonglong id = reportID.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// The rows of a check. A check that cannot read the books raises with the database's reason: taken
// for "no problem found" it would let a submission, a new report or a view go on unchecked.
tw::db::RecordsetPtr checkRows(const QString& sql, const std::vector<Value>& params)
{
    // GetData runs this on the first connection, read-only and forward only. A missing connection
    // does not reach the test below, because GetData raises for it.
    tw::db::RecordsetPtr rs;
    if (!modGlobal::GetData(sql, params, rs) || !rs) {
        // The last error is empty when GetData succeeded but handed back no recordset, hence the
        // general text as a fallback.
        const QString why = modGlobal::LastDataError();
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       why.isEmpty() ? QStringLiteral("The data validity check could not read the books.") : why);
    }
    return rs;
}

// The count checks: a problem when the query's problem_count is above 0. count becomes 0 when the
// row came back without a problem.
bool countCheck(const QString& sql, const std::vector<Value>& params, long& count)
{
    // Expects SQL that returns a column named problem_count. With no row at all the caller's count
    // is left untouched.
    const tw::db::RecordsetPtr rs = checkRows(sql, params);
    if (rs->eof())
        return false;
    // RunDataValidityChecks passes one variable to every check, so a number left by an earlier one
    // is cleared before this result is read.
    count = 0;
    const Value n = rs->value(QStringLiteral("problem_count"));
    if (n.isNull() || n.toLong() <= 0)
        return false;
    count = long(n.toLong());
    return true;
}

// "This 1 record needs to be updated." / "These 3 records need to be updated."
QString countSentence(long n)
{
    const bool one = n == 1;
    return (one ? QStringLiteral("This ") : QStringLiteral("These ")) + QString::number(n)
           + QStringLiteral(" record") + (one ? QString() : QStringLiteral("s")) + QStringLiteral(" need")
           + (one ? QStringLiteral("s") : QString()) + QStringLiteral(" to be updated.");
}

QString lines(const QStringList& l)
{
    // Empty entries become blank lines: "a", "" and "b" give "a", an empty line and "b". There is
    // no line break after the last entry.
    return l.join(kCrLf);
}

}

bool CheckForInvalidExpenditures(long committeeID, long& count)
{
    return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                     "FROM Expenditures TR "
                                     "WHERE TR.committee_id = ? "
                                     "AND TR.payment_form = 'CCD' "),
                      {Value(committeeID)}, count);
}

// Looks in one of two places: a blank reportID checks the shared name table, any other text checks
// only the names stored with that report. The committee plays no part in either query.
bool CheckForInvalidNameTypes(long /*committeeID*/, long& count, const QString& reportID)
{
    if (reportID.trimmed().isEmpty()) {
        // Every current name of the shared book, whichever committee uses it.
        const QDateTime now = tw::clock().now();
        // A name that takes effect today already counts, since the start is compared with
        // tomorrow; no expiry date means still current. The date literals come from the second
        // connection although the query runs on the first: without the second they are empty, the
        // statement does not parse and checkRows raises.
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
    // The limit is inclusive: an election on 1 January 2014 is counted, one on 31 December 2013 is
    // not.
    return countCheck(QStringLiteral("SELECT count(*) as problem_count "
                                     "FROM Comm_Election TR "
                                     "WHERE TR.committee_id = ? "
                                     "AND TR.Election_type_code = 'OTH' "
                                     "AND TR.Election_date >= '2014-01-01' "),
                      {Value(committeeID)}, count);
}

bool CheckForInvalidMunicipalities(long committeeID, long& count)
{
    // The left join keeps a committee whose municipality code has no row in the lookup table, and
    // the null test on m.code then picks out just those. Committees at other levels are left out
    // by comm_level_code.
    const tw::db::RecordsetPtr rs = checkRows(QStringLiteral("select * "
                                                             "from comm_info c "
                                                             "left outer join lk_municipality m on c.comm_level_name_code = m.code "
                                                             "where c.comm_level_code = 'M' "
                                                             "and m.code is null "
                                                             "and c.unique_id = ? "),
                                              {Value(committeeID)});
    if (rs->eof())
        return false;
    count = rs->rowCount();
    return count > 0;
}

// Uses the same conditions as the report branch of CheckForInvalidNameTypes. Change both together,
// or the box could announce invalid names and list none or the wrong ones.
QString GetInvalidNameList(const QString& reportID)
{
    const auto key = reportKey(reportID);
    if (!key)
        return {};
    // In SQL, joining text with a null gives null, so without ifnull one missing first name would
    // blank the whole entry.
    const tw::db::RecordsetPtr rs = checkRows(QStringLiteral("SELECT IIF(NI.is_org, ifnull(NI.org_name, ''), "
                                                             "ifnull(NI.first_name, '') || ' ' || ifnull(NI.last_name, '')) as name "
                                                             "FROM report_name NI "
                                                             "WHERE NI.name_type_code not in %1"
                                                             "AND NI.report_id = ? ")
                                                  .arg(kDesignations),
                                              {Value(*key)});
    QString list;
    int listed = 0;
    for (; !rs->eof(); rs->moveNext()) {
        // Tested before a row is added: five rows are listed without dots, a sixth becomes "..."
        // and ends the loop. The query sets no order, so which five appear is not fixed.
        if (listed == 5) {
            list += QStringLiteral("...");
            break;
        }
        list += rs->text(QStringLiteral("name")) + kCrLf;
        ++listed;
    }
    return list;
}

// Returns true when a problem was found, with its code in foundCode; otherwise foundCode keeps the
// caller's value. quiet suppresses only the box, not the checks. With findings for both
// expenditures and elections the result is "OE", as the later check overwrites code and message.
bool RunDataValidityChecks(long committeeID, bool quiet, QString& foundCode, const QString& reportID)
{
    QString message;
    long count = 0;
    // Given back only once every check has run: a check that raises leaves the caller's code as it was.
    QString problemCode;

    // Every check runs; the box shows the last one in this order that found something.
    if (CheckForInvalidExpenditures(committeeID, count)) {
        problemCode = QStringLiteral("E");
        message = lines({QStringLiteral("There are expenditures with forms of payment set as 'credit card', "
                                        "which is invalid. "),
                         QString(), countSentence(count), QString(), QString(),
                         QStringLiteral("(To Fix:  Go to Expenditures and click the 'Invalid' button to get "
                                        "the list.)")});
    }
    // This is the only check that reportID narrows; the others look at the whole committee even
    // when a single report is being checked.
    if (CheckForInvalidNameTypes(committeeID, count, reportID)) {
        problemCode = QStringLiteral("N");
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

    // The message doubles as the sign that something was found. A new check must therefore set
    // both problemCode and message, or its finding is dropped here.
    if (message.isEmpty())
        return false;
    foundCode = problemCode;
    if (!quiet)
        tw::ui::messages().show(nullptr, tw::ui::Icon::Exclamation, tw::ui::Buttons::Ok,
                                QStringLiteral("Data Validity Check"), message);
    return true;
}

}
