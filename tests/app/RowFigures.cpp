#include "RowFigures.h"

#include "PdfText.h"
#include "ReportFormat.h"
#include "RowFiguresInTheBooks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace twtest {

namespace {

// An amount as the page ("1,234.50") or the file ("1234.5000") writes it, as the page does; ""
// is 0, and what is no amount stays as it is.
QString shown(const QString& text)
{
    const auto c = amountOfText(text);
    return c ? tw::report::moneyText(*c) : text;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// ---- the page ----

// A line's texts between runs of two or more blanks (a label of the forms, or a value), each
// reaching from its column to the next one's.
struct Label {
    QString text;
    qsizetype from = 0;
    qsizetype to = 0;
};
std::vector<Label> labelsOf(const QString& line)
{
    static const QRegularExpression text(QStringLiteral("\\S+(?: \\S+)*"));
    std::vector<Label> out;
    for (const auto& m : text.globalMatch(line))
        out.push_back({m.captured(), m.capturedStart(), std::numeric_limits<qsizetype>::max()});
    for (size_t i = 0; i + 1 < out.size(); ++i)
        out[i].to = out[i + 1].from;
    return out;
}
bool hasLabel(const QString& line, const QString& label)
{
    const auto labels = labelsOf(line);
    return std::any_of(labels.begin(), labels.end(), [&](const Label& l) { return l.text == label; });
}

// The amounts of the line `values` printed under the label `label` of the line `labels`: each
// amount under the label whose columns hold its last figure (the forms right-align amounts in their
// fields), as the page shows them.
QString amountsUnder(const QString& labels, const QString& values, const QString& label)
{
    for (const Label& l : labelsOf(labels)) {
        if (l.text != label)
            continue;
        QStringList found;
        for (const PrintedAmount& a : amountsOn(values))
            if (a.end - 1 >= l.from && a.end - 1 < l.to)
                found << shown(a.text);
        return found.join(u' ');
    }
    return QString();
}

// ---- the rows ----

// How a layout prints a schedule's rows: the pages (their first text), the label of the text that
// names a row (a day, or a plan's name) and of the amount it is matched by.
struct Printed {
    FormVersionCode::Code layout;
    const char* pages;
    const char* keyLabel;
    const char* amountLabel;
};

struct RowFigure {
    const char* what;
    const char* tag;    // the filed record
    const char* type;   // its type code (position 5); nullptr: every record of the tag
    int key, amount, figure;   // positions of the record
    const char* figureLabel;   // on the row's line of labels or on one near it (printedRows)
    std::vector<Printed> printed;
};

const RowFigure kRowFigures[] = {
    {"a loan repayment's balance", "EXP", "LNRP", 10, 11, 22, "Balance",
     {{FormVersionCode::Forms2007, "KDF-1420", "Date", "Amount"},
      {FormVersionCode::Forms2003, "KDF-1420", "Date", "Amount"},
      {FormVersionCode::Forms1998, "Loan Repayments", "Date repaid", "Amount repaid"}}},
    {"a forgiven loan's balance", "REC", "FRLN", 13, 14, 26, "Balance",
     {{FormVersionCode::Forms2007, "KDF-1440", "Date", "Amount"}, {FormVersionCode::Forms2003, "KDF-1440", "Date", "Amount"}}},
    {"a loan still owed's balance", "REC", "OTLN", 13, 20, 26, "Balance",
     {{FormVersionCode::Forms2007, "KDF-1430", "Date", "Original amount"},
      {FormVersionCode::Forms2003, "KDF-1430", "Date", "Original amount"}}},
    {"an exempt sale's total to date", "EXS", nullptr, 3, 6, 7, "Total to date",
     {{FormVersionCode::Forms2007, "KDF-1265", "Plan", "Amount raised"}}},
};

// The rows the pages print, each "key|amount|figure". An entry of some forms holds more than one
// row, each in a slot of its own whose labels end in its number ("Date (2)", "Balance (2)"); a
// slot's figure is on its line of labels, or on one of the three lines of labels after its values
// or before its labels.
QStringList printedRows(const QStringList& pages, const Printed& p, const QString& figureLabel)
{
    static const QRegularExpression day(QStringLiteral("\\b\\d\\d/\\d\\d/\\d\\d\\d\\d\\b"));
    const bool byDay = QLatin1String(p.keyLabel).startsWith(QLatin1String("Date"));
    QStringList out;
    for (const QString& page : pages) {
        const QStringList lines = page.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (int slot = 1; slot <= 5; ++slot) {
                const QString suffix = slot == 1 ? QString() : QStringLiteral(" (%1)").arg(slot);
                const QString keyLabel = QLatin1String(p.keyLabel) + suffix, amountLabel = QLatin1String(p.amountLabel) + suffix;
                if (!hasLabel(lines[i], keyLabel) || !hasLabel(lines[i], amountLabel))
                    continue;
                const qsizetype values = nextFilledLine(lines, i);
                if (values < 0)
                    continue;
                const auto names = labelsOf(lines[values]);
                const QString key = byDay ? day.match(lines[values]).captured() : names.empty() ? QString() : names.front().text;
                if (key.isEmpty())
                    continue;
                const QString label = figureLabel + suffix;
                QString figure = QStringLiteral("none");
                std::vector<qsizetype> near{i};
                for (qsizetype j = values + 1; j <= values + 3; ++j)
                    near.push_back(j);
                for (qsizetype j = i - 1; j >= i - 3; --j)
                    near.push_back(j);
                for (const qsizetype j : near)
                    if (j >= 0 && j < lines.size() && hasLabel(lines[j], label)) {
                        const qsizetype under = j == i ? values : nextFilledLine(lines, j);
                        figure = under < 0 ? QString() : amountsUnder(lines[j], lines[under], label);
                        break;
                    }
                out << QStringList{key, amountsUnder(lines[i], lines[values], amountLabel), figure}.join(u'|');
            }
    }
    return sorted(out);
}

// The rows of a schedule: in the file as on the layout's pages, when the layout prints them.
void expectRows(const RowFigure& r, FormVersionCode::Code layout, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE(r.what);
    QStringList filed;
    for (const QStringList& f : file.records(QLatin1String(r.tag)))
        if (!r.type || f.value(5) == QLatin1String(r.type))
            filed << QStringList{f.value(r.key), shown(f.value(r.amount)), shown(f.value(r.figure))}.join(u'|');
    filed = sorted(filed);
    for (const Printed& p : r.printed)
        if (p.layout == layout) {
            EXPECT_EQ(printedRows(formPages(paper, QLatin1String(p.pages)), p, QLatin1String(r.figureLabel)), filed)
                << "on " << p.pages << " and in the file (key|amount|figure)";
        }
}

// The balances the sheets of a debt schedule print, each with the entry it is printed in: a sheet
// may hold another debt's entry beside its own, so a balance belongs to the entry whose lines, from
// its "Full name" down, it is printed among.
struct PrintedBalance {
    QString name;    // the entry's full name
    QString entry;   // its lines down to the balance's
    QStringList amounts;
};
std::vector<PrintedBalance> printedBalances(const QStringList& sheets)
{
    const QString fullName = QStringLiteral("Full name"), balance = QStringLiteral("Outstanding balance");
    std::vector<PrintedBalance> out;
    for (const QString& sheet : sheets) {
        const QStringList lines = sheet.split(u'\n');
        qsizetype entry = -1;   // the line of the entry's "Full name"
        std::optional<QString> name;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (hasLabel(lines[i], fullName)) {
                entry = i;
                const qsizetype under = nextFilledLine(lines, i);
                name = under < 0 ? std::nullopt : std::optional(fieldAt(lines[under], lines[i].indexOf(fullName)));
            }
            if (!name || !hasLabel(lines[i], balance))
                continue;
            if (const QString a = amountsUnder(lines[i], lineBelow(lines, i), balance); !a.isEmpty())
                out.push_back({*name, lines.mid(entry, i - entry).join(u'\n'), a.split(u' ')});
        }
    }
    return out;
}

// Each debt's balance on the 2003 and 2007 forms: printed in its own entries (those whose full
// name and description are its creditor's and its own), once, as filed. Debts of one creditor, type
// and description are one set of entries.
void expectDebts(FormVersionCode::Code layout, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("a debt's balance");
    if (layout != FormVersionCode::Forms2003 && layout != FormVersionCode::Forms2007)
        return;
    std::map<std::tuple<QString, QString, QString>, QStringList> balances;
    for (const QStringList& f : file.records(QStringLiteral("DBT")))
        balances[{f.value(5), f.value(3), f.value(6)}] << shown(f.value(10));
    std::map<QString, std::vector<PrintedBalance>> printedOn;
    for (const char* form : {"KDF-1610", "KDF-1620"})
        printedOn[QLatin1String(form)] = printedBalances(formPages(paper, QLatin1String(form)));
    for (const auto& [debt, owed] : balances) {
        const auto& [type, name, description] = debt;
        const QString form = type == u"TO" ? QStringLiteral("KDF-1620") : QStringLiteral("KDF-1610");
        const QRegularExpression word(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(description)),
                                      QRegularExpression::MultilineOption);
        QStringList printed;
        for (const PrintedBalance& b : printedOn[form])
            if (b.name == name && b.entry.contains(word))
                printed << b.amounts;
        EXPECT_EQ(sorted(printed), sorted(owed))
            << form.toStdString() << ": the balances printed in the entries of " << name.toStdString() << ", "
            << description.toStdString() << ", and in the file";
    }
}

}

void expectRowFiguresAgree(long reportID, FormVersionCode::Code layout, const QStringList& paper, const FiledFile& file)
{
    SCOPED_TRACE("the row figures on paper and in the file");
    expectRowFiguresAreTheBooks(reportID);
    for (const RowFigure& r : kRowFigures)
        expectRows(r, layout, paper, file);
    expectDebts(layout, paper, file);
}

QStringList printedRowFigures(const QStringList& paper, FormVersionCode::Code layout, const QString& pages)
{
    for (const RowFigure& r : kRowFigures)
        for (const Printed& p : r.printed)
            if (p.layout == layout && pages == QLatin1String(p.pages))
                return printedRows(formPages(paper, pages), p, QLatin1String(r.figureLabel));
    return {};
}

}
