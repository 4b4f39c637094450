/*
 * Checks that the same two totals appear on an entity's printed cover, on its printed lists and in
 * the filed records. Each amount goes through shown(), which brings the paper's and the file's
 * spellings to one form, so that plain text comparison is enough. The committee type picks the set
 * of forms, and the cover's figures are then held against the lists first and the file second.
 */
#include "EntityCover.h"

#include "Currency.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "ReportFormat.h"

#include <gtest/gtest.h>

using tw::Currency;

namespace twtest {

namespace {

// An amount as the page ("1,234.50") or the file ("1234.5000") writes it, as the page shows it.
QString shown(const QString& text)
{
    // "1,234.50" loses its comma and "1234.5000" its extra zeros, so both end as the same money
    // text. Text that does not parse is kept in the result, so a failed comparison shows it.
    const auto amount = Currency::parse(QString(text).remove(u',').trimmed());
    return amount ? tw::report::moneyText(*amount) : QStringLiteral("unreadable: ") + text;
}

// The "Total of this schedule" of a list, as its last sheet prints it; 0.00 when no sheet is printed.
QString scheduleTotal(const QStringList& paper, const QString& form)
{
    const QStringList sheets = formPages(paper, form);
    if (sheets.isEmpty())
        return tw::report::moneyText(Currency());
    const QStringList totals = amountsBelow(sheets, QStringLiteral("Total of this schedule"));
    EXPECT_FALSE(totals.isEmpty()) << form.toStdString() << " prints no total of this schedule:\n"
                                   << sheets.join(u'\f').toStdString();
    // The last amount counts, since earlier sheets may print one too.
    return totals.isEmpty() ? QString() : shown(totals.last());
}

}

void expectEntityCoverIsItsLists(const QString& committeeType, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the entity's cover and its lists");
    // Every type other than "527" is checked against the KDF-2210 forms.
    const bool organisation = committeeType == u"527";
    const QString coverForm = organisation ? QStringLiteral("KDF-2310") : QStringLiteral("KDF-2210A");
    const QStringList cover = formPages(paper, coverForm);
    ASSERT_EQ(cover.size(), 1) << coverForm.toStdString() << " is printed once";
    // Below the labels, left to right: the total receipts, then the total expenditures.
    const QStringList totals = amountsBelow(cover, QStringLiteral("Total receipts"));
    // Stops the check on any other count, as both entries are read by position below.
    ASSERT_EQ(totals.size(), 2) << "the cover prints its total receipts and expenditures:\n"
                                << cover.join(u'\f').toStdString();
    const QString receipts = shown(totals[0]), expenditures = shown(totals[1]);

    const QString receiptList = organisation ? QStringLiteral("KDF-2330") : QStringLiteral("KDF-2210B");
    const QString expenditureList = organisation ? QStringLiteral("KDF-2340") : QStringLiteral("KDF-2210C");
    EXPECT_EQ(receipts, scheduleTotal(paper, receiptList))
        << coverForm.toStdString() << "'s total receipts and " << receiptList.toStdString() << "'s total of this schedule";
    EXPECT_EQ(expenditures, scheduleTotal(paper, expenditureList))
        << coverForm.toStdString() << "'s total expenditures and " << expenditureList.toStdString()
        << "'s total of this schedule";

    // Fields 11 and 12 hold the receipts and the expenditures; value() gives an empty string when
    // a record is too short.
    for (const QStringList& r : periodSummaries(file)) {
        EXPECT_EQ(shown(r.value(11)), receipts) << "the filed total receipts and the cover's";
        EXPECT_EQ(shown(r.value(12)), expenditures) << "the filed total expenditures and the cover's";
    }
}

}
