#pragma once
// A public-finance qualifying report's cover and its list of qualifying contributions (KDF-2510)
// are one count and one total, on paper and in the file:
// - printed: the cover's "Qualifying contributions" is the number of contributors KDF-2510 lists
//   with a receipt whose amount lies within the report kind's bounds, and its "Qualifying total"
//   is KDF-2510's "Total of this schedule", which is the sum of the lines it lists;
// - filed: the period's summary record carries the count of the filed receipts' contributors
//   within those bounds and the total of their amounts.
//
//     expectCoverIsItsList("JQY", paper, file);
#include <QString>
#include <QStringList>

#include <vector>

namespace twtest {

class FiledFile;

// The pages of a qualifying report's cover in `paper`: KDF-2500 of the 2003 forms, KDF-2501 or
// KDF-2502 of the 2007 ones.
QStringList qualifyingCovers(const QStringList& paper);

// One line of KDF-2510 as printed: its contributor's name, day and amount ("1,234.50").
struct ListedContribution {
    QString name;
    QString date;
    QString amount;
};
// The lines printed on the KDF-2510 pages of `paper`, in the pages' order.
std::vector<ListedContribution> listedContributions(const QStringList& paper);

void expectCoverIsItsList(const QString& reportKind, const QStringList& paper, const FiledFile& file);

}
