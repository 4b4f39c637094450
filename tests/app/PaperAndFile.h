#pragma once
// One report as the treasurer signs it and as the agency receives it: the pages printed to a PDF
// file (read with pdftotext) and the records of the filing data file, held against the print
// tables the pages are printed from. expectPaperAndFileAgree checks, for a report of the current
// committee on the 2003 or 2007 forms:
// - the summary page: in each column the lines add up to their totals and the ending balance is
//   the beginning balance plus receipts less expenditures; both columns end at the same balance;
//   every printed line is the filed summary record's figure (period and election cycle); an
//   independent-expenditure or 527 committee's report on the 2007 forms prints none, and its
//   cover's totals are those of its own lists, printed and filed (EntityCover.h);
// - the receipts (with their earlier-receipt and aggregation flags, the page's listing in
//   aggregate, loans still owed with their balances), expenditures, debts with their incurred items
//   and transfers: the print tables' rows and the filed records, one for one, with the same amounts
//   and sums to date;
// - every row of a schedule is on its printed pages, its day with its amount (a loan still owed:
//   its balance; a debt: each incurred item; an event: each item bought in aggregate), however
//   the pages fold (ScheduleRows.h);
// - each schedule printed shows its total, the print tables' total of its form line (whole
//   schedules only, however the pages fold).
// A report on the 1998 forms is held together the same way, by the page's labels and sections:
// - the summary page: every line in both columns, each the filed figure and the print tables';
//   each total adds up its lines, both columns end at one balance, the debts outstanding filed;
// - the contributions, expenditures and debts of the 1998 print tables and the filed records, one
//   for one (a debt by its ending balance: the 1998 row counts its whole history);
// - every row on its section's pages, a receipt or an expenditure with its total to date.
// A public-finance qualifying report ("JQY", "VEQ", "MVEQ") prints no summary page but its own
// cover and KDF-2510: the cover's count and total of qualifying contributions are the print
// tables' and the filed count; every receipt line listed is on KDF-2510 and in the file; and the
// cover is its list, on paper and in the file (QualifyingList.h).
// On every layout the summary's lines are held to the schedules they total (CrossFoot.h), the
// figures a row carries on paper and in the file to each other and to the books (RowFigures.h),
// and each printed sheet's total to what it holds (SheetTotals.h).
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tw::ui {
class ScriptedPrinterChooser;
}

namespace twtest {

// A filing data file's records by kind: each record's fields by position (index 0 holds the tag
// without its "~", index 1 position 1), texts without their quotes.
class FiledFile {
public:
    static FiledFile read(const QString& path);
    const std::vector<QStringList>& records(const QString& tag) const;
    bool isEmpty() const { return byTag_.empty(); }

private:
    std::map<QString, std::vector<QStringList>> byTag_;
};

// The report exported by the program's exporter into `folder` as `name`, read back; fails the
// test when no file is written.
FiledFile fileReport(long committeeID, long reportID, const QString& folder, const QString& name);

// The report printed to the PDF file `file` through the printing facade, with the forms the
// Reports window's View prints it on; the text of each page (none when nothing was printed).
QStringList printReport(tw::ui::ScriptedPrinterChooser& printers, long reportID, const QString& file);

// The file's summary records of the period ("RP"); fails the test when it holds none.
std::vector<QStringList> periodSummaries(const FiledFile& file);

// A printed summary page's numbered lines ("13. Total receipts  1,234.50  5,678.90"): each line's
// amounts, this period's first. Empty when no page of `pages` is a summary page.
std::map<QString, std::vector<QString>> summaryLines(const QStringList& pages);

// Every check listed above, for the report of `reportID`.
void expectPaperAndFileAgree(long reportID, const QStringList& paper, const FiledFile& file);

// The committee's report printed (printReport) into `folder` as NAME.pdf and filed (fileReport) as
// NAME.twd, and the two held together (expectPaperAndFileAgree).
struct PrintedAndFiled {
    QStringList paper;
    FiledFile file;
};
PrintedAndFiled printAndFile(tw::ui::ScriptedPrinterChooser& printers, long committeeID, long reportID, const QString& folder,
                             const QString& name);

}
