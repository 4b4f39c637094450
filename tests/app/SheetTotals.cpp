#include "SheetTotals.h"

#include "PageAmounts.h"
#include "PdfText.h"
#include "ReportFormat.h"
#include "ScheduleRows.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

using tw::Currency;

namespace twtest {

namespace {

const QString kPageTotal = QStringLiteral("Total this page");
const QString kScheduleTotal = QStringLiteral("Total of this schedule");
// The schedules that total their debts' balances, and the label the balance prints under.
const char* const kBalanceForms[] = {"KDF-1610", "KDF-1620"};
const QString kBalance = QStringLiteral("Outstanding balance");
const QString kFullName = QStringLiteral("Full name");

QString shown(Currency c) { return tw::report::moneyText(c); }

// An amount as the page prints it, read.
struct Figure {
    Currency amount;
    qsizetype end;   // the column after its last character
};
std::vector<Figure> figuresOn(const QString& line)
{
    std::vector<Figure> out;
    for (const PrintedAmount& a : amountsOn(line))
        if (const auto c = amountOfText(a.text))
            out.push_back({*c, a.end});
    return out;
}

// The figures a sheet prints under "Total this page" and, on the last sheet, "Total of this
// schedule": each value printed right in its box, the page's before the schedule's.
struct SheetFigures {
    std::optional<Currency> page, schedule;
};
SheetFigures totalsOf(const QString& sheet)
{
    SheetFigures out;
    const QStringList lines = sheet.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype pageAt = lines[i].indexOf(kPageTotal);
        if (pageAt < 0)
            continue;
        const qsizetype scheduleAt = lines[i].indexOf(kScheduleTotal);
        const std::vector<Figure> figures = figuresOn(lineBelow(lines, i));
        // With both boxes, a figure ending past the middle of the schedule's box is the schedule's.
        const qsizetype boundary = scheduleAt < 0 ? -1 : scheduleAt + (scheduleAt - pageAt) / 2;
        for (const Figure& f : figures) {
            if (boundary >= 0 && f.end > boundary)
                out.schedule = f.amount;
            else if (!out.page)
                out.page = f.amount;
        }
        break;
    }
    return out;
}

// The outstanding balances a debt sheet shows: each figure printed in the box of a balance's
// label, from the label's column to the next label's, once for each debt (by the full name its
// line shows: the lines of one debt may each repeat its balance).
Currency balancesShownOn(const QString& sheet)
{
    static const QRegularExpression nextLabel(QStringLiteral("\\s{2,}\\S"));
    std::map<QString, Currency> debts;
    QString name;
    const QStringList lines = sheet.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const qsizetype at = lines[i].indexOf(kFullName); at >= 0)
            name = fieldAt(lineBelow(lines, i), at);
        const qsizetype at = lines[i].indexOf(kBalance);
        if (at < 0)
            continue;
        const auto next = nextLabel.match(lines[i], at + kBalance.size());
        // A figure printed right in its box ends before the next box's label, or near it.
        const qsizetype until = next.hasMatch() ? next.capturedEnd() - 1 + 2 : std::numeric_limits<qsizetype>::max();
        for (const Figure& f : figuresOn(lineBelow(lines, i)))
            if (f.end > at && f.end <= until)
                debts[name + u'|' + shown(f.amount)] = f.amount;
    }
    Currency out;
    for (const auto& [debt, balance] : debts)
        out += balance;
    return out;
}

// The sheet (from 0) each row's entry begins on: the first of the lines it takes among the places
// its day and amount are shown, the rows that are shown alike taking those places in their order;
// none for a row no sheet shows.
std::vector<std::optional<size_t>> firstSheets(const std::vector<const ScheduleRow*>& rows, const QStringList& sheets)
{
    std::vector<std::optional<size_t>> out(rows.size());
    std::map<QString, std::vector<size_t>> alike;   // the rows shown alike, by their pattern
    for (size_t i = 0; i < rows.size(); ++i)
        alike[shownAt(*rows[i]).pattern()].push_back(i);
    for (const auto& [pattern, group] : alike) {
        const QRegularExpression marker = shownAt(*rows[group.front()]);
        std::vector<size_t> places;   // the sheet of each place, in the sheets' order
        for (size_t s = 0; s < size_t(sheets.size()); ++s)
            for (auto m = marker.globalMatch(sheets[qsizetype(s)]); m.hasNext(); m.next())
                places.push_back(s);
        size_t next = 0;
        for (const size_t i : group) {
            if (next < places.size())
                out[i] = places[next];
            next += size_t(std::max(1, rows[i]->lines));
        }
    }
    return out;
}

}

QStringList sheetTotals(const QStringList& paper, const QString& form)
{
    QStringList out;
    for (const QString& sheet : formPages(paper, form)) {
        const SheetFigures printed = totalsOf(sheet);
        out << (printed.page ? shown(*printed.page) : QString());
    }
    return out;
}

void expectSheetsCarryWhatTheyShow(long reportID, const QStringList& paper, const std::vector<ScheduleRow>& all)
{
    expectPageAmountsAddUp(reportID);

    // The forms printed with a page total, in the order they print.
    QStringList forms;
    for (const QString& p : paper)
        if (p.contains(kPageTotal)) {
            const QString form = p.trimmed().section(u' ', 0, 0);
            if (!forms.contains(form))
                forms << form;
        }
    for (const QString& form : forms) {
        SCOPED_TRACE(form.toStdString());
        const QStringList sheets = formPages(paper, form);
        std::vector<Currency> expected(size_t(sheets.size()));
        if (std::find(std::begin(kBalanceForms), std::end(kBalanceForms), form) != std::end(kBalanceForms)) {
            for (qsizetype s = 0; s < sheets.size(); ++s)
                expected[size_t(s)] = balancesShownOn(sheets[s]);
        } else {
            std::vector<const ScheduleRow*> rows;
            for (const ScheduleRow& r : all)
                if (r.form == form && r.share)
                    rows.push_back(&r);
            const std::vector<std::optional<size_t>> first = firstSheets(rows, sheets);
            // The sheets of a form that prints one form line are its pages: each entry is stored
            // on the sheet it begins on. (Those of several lines number their pages in one sequence.)
            const bool oneLine = std::all_of(rows.begin(), rows.end(), [&](const ScheduleRow* r) {
                return r->formNumber == rows.front()->formNumber;
            });
            for (size_t i = 0; i < rows.size(); ++i) {
                if (!first[i])
                    continue;
                expected[*first[i]] += *rows[i]->share;
                if (oneLine && rows[i]->page) {
                    EXPECT_EQ(*rows[i]->page, long(*first[i]) + 1)
                        << "the row of " << rows[i]->day.toStdString() << " for " << rows[i]->amount.toStdString()
                        << " is stored on page " << *rows[i]->page << " and begins on sheet " << *first[i] + 1;
                }
            }
        }
        std::optional<Currency> pages, schedule;
        for (qsizetype s = 0; s < sheets.size(); ++s) {
            const SheetFigures printed = totalsOf(sheets[s]);
            const QString what = printed.page ? shown(*printed.page) : QStringLiteral("nothing");
            EXPECT_TRUE(printed.page ? *printed.page == expected[size_t(s)] : expected[size_t(s)] == Currency())
                << "sheet " << s + 1 << " of " << sheets.size() << " prints \"Total this page\" " << what.toStdString()
                << " and holds entries of " << shown(expected[size_t(s)]).toStdString() << ":\n"
                << sheets[s].toStdString();
            if (printed.page)
                pages = pages.value_or(Currency()) + *printed.page;
            if (s + 1 == sheets.size())
                schedule = printed.schedule;
        }
        // A schedule whose section prints without a row (a blank sheet) shows no totals.
        const auto text = [](const std::optional<Currency>& c) { return c ? shown(*c) : QStringLiteral("nothing"); };
        EXPECT_EQ(text(pages), text(schedule))
            << "the sheets' totals and the schedule's, on the last sheet:\n" << sheets.last().toStdString();
    }
}

}
