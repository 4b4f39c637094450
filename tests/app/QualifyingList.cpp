/*
 * Checks a printed report's cover against the list behind it, then repeats the same arithmetic on
 * the filed records. The helpers pick the cover pages and the list's lines out of the printed
 * pages as text; expectCoverIsItsList turns those texts into amounts, adds them up and collects
 * the contributors within the bounds. Paper and file are each checked for agreement within
 * themselves, not against each other: the two halves share only the bounds of the report kind.
 */
#include "QualifyingList.h"

#include "PaperAndFile.h"
#include "PdfText.h"
#include "QualifyingContributions.h"
#include "ReportFormat.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

using tw::Currency;

namespace twtest {

namespace {

QString shown(Currency c) { return tw::report::moneyText(c); }

// The last amount printed on the line below the label's (the rightmost field of its row); "" when
// the label is not printed.
QString lastAmountUnder(const QStringList& pages, const QString& label)
{
    const QStringList amounts = amountsBelow(pages, label);
    return amounts.isEmpty() ? QString() : amounts.last();
}

}

QStringList qualifyingCovers(const QStringList& paper)
{
    QStringList covers;
    for (const char* form : {"KDF-2500", "KDF-2501", "KDF-2502"})
        covers << formPages(paper, QLatin1String(form));
    return covers;
}

std::vector<ListedContribution> listedContributions(const QStringList& paper)
{
    // The gap may hold line breaks as well as blanks, since \s matches both. From "01/02/2007
    // 1,234.50" the captures are the day and "1,234.50"; an amount needs two decimals and may
    // carry a minus sign.
    static const QRegularExpression dated(QStringLiteral(R"((\d\d/\d\d/\d\d\d\d)\s+(-?[\d,]*\d\.\d\d))"));
    std::vector<ListedContribution> out;
    // Each line of the list begins with its contributor's full name; its day and amount follow on
    // the line's third row.
    for (const NamedEntry& e : namedEntries(formPages(paper, QStringLiteral("KDF-2510")))) {
        // Only the first day and amount of the entry are taken. An entry without such a pair still
        // gives a line, with both texts empty, because captured() of a failed match is empty.
        const auto line = dated.match(e.text);
        out.push_back({e.name, line.captured(1), line.captured(2)});
    }
    return out;
}

void expectCoverIsItsList(const QString& reportKind, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the qualifying report's cover and its list");
    const QualifyingContributions::Bounds bounds = QualifyingContributions::Of(reportKind);
    // Both ends belong to the range: an amount equal to either bound qualifies.
    const auto within = [&](Currency c) { return c >= bounds.lower && c <= bounds.upper; };

    // On paper.
    const QStringList covers = qualifyingCovers(paper);
    const QStringList list = formPages(paper, QStringLiteral("KDF-2510"));
    ASSERT_FALSE(covers.isEmpty()) << "no qualifying report's cover is printed";
    ASSERT_FALSE(list.isEmpty()) << "no KDF-2510 is printed";
    // No count is printed where nobody qualifies (the line below then shows another field).
    QString coverCount = fieldsBelow(covers, QStringLiteral("Qualifying contributions")).value(0);
    // Text that is not all digits, an empty one included, stands for nobody and is compared as
    // "0".
    if (!QRegularExpression(QStringLiteral("^\\d+$")).match(coverCount).hasMatch())
        coverCount = QStringLiteral("0");
    const std::vector<PrintedAmount> totalShown = amountsOn(fieldsBelow(covers, QStringLiteral("Qualifying total")).value(0));
    const QString coverTotal = totalShown.empty() ? QString() : totalShown.front().text;
    // A set, so that a contributor with two lines within the bounds counts once, though both lines
    // go into the total.
    std::set<QString> contributors;
    Currency listed;
    QStringList lines;
    for (const ListedContribution& c : listedContributions(paper)) {
        const Currency amount = amountOf(c.amount);
        lines << c.name + u'|' + c.date + u'|' + c.amount;
        // Added before the bounds are looked at: the total takes in the lines outside them too,
        // the count does not.
        listed += amount;
        if (within(amount))
            contributors.insert(c.name);
    }
    const QString scheduleTotal = lastAmountUnder(list, QStringLiteral("Total of this schedule"));
    const QString shownLines = lines.join(u'\n');
    EXPECT_EQ(coverCount, QString::number(long(contributors.size())))
        << "the cover's qualifying contributions and the contributors KDF-2510 lists within "
        << shown(bounds.lower).toStdString() << " to " << shown(bounds.upper).toStdString() << ":\n"
        << shownLines.toStdString();
    EXPECT_EQ(shown(amountOf(coverTotal)), shown(amountOf(scheduleTotal)))
        << "the cover's qualifying total and KDF-2510's total of this schedule:\n" << shownLines.toStdString();
    // Together with the comparison before it, this ties the cover's total to the single lines by
    // way of the schedule's total.
    EXPECT_EQ(shown(amountOf(scheduleTotal)), shown(listed)) << "KDF-2510's total and its lines:\n" << shownLines.toStdString();

    // In the file: the period's summary record and the receipts filed with it (none from before
    // the period).
    std::set<QString> filedContributors;
    Currency filed;
    for (const QStringList& r : file.records(QStringLiteral("REC"))) {
        if (r.value(9) == u"1")
            continue;
        const Currency amount = amountOf(r.value(14));
        filed += amount;
        // Contributors are told apart here by position 4 of the record, where the paper side goes
        // by the printed name.
        if (within(amount))
            filedContributors.insert(r.value(4));
    }
    for (const QStringList& r : periodSummaries(file)) {
        EXPECT_EQ(r.value(40), QString::number(long(filedContributors.size())))
            << "the filed count of qualifying contributors and the contributors filed within the bounds";
        EXPECT_EQ(shown(amountOf(r.value(11))), shown(filed)) << "the filed total and the receipts filed";
    }
}

}
