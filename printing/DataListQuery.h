#pragma once
// The SQL of the forms window's data lists: contributions (receipts), expenditures, or the
// employment details of the contributors and payees, each limited to the transactions and names
// current on a day, a span of transaction dates, a name type and perhaps one committee.
//
// The contribution and expenditure lists name their columns full_name, m_address1, m_address2,
// m_city, m_state, m_full_zip, occupation, employer, trans_date, amount, name_sort, unique_id; the
// employment list full_name ... employer as those, then email, phone, name_sort. The printed list
// reads them by these names.
#include <QString>
#include <QStringList>

namespace DataListQuery {

enum ListType { Employment = 0, Contributions = 1, Expenditures = 2 };

struct Filter {
    QString startDate;     // "mm/dd/yyyy"; empty: 01/01/1900
    QString endDate;       // "mm/dd/yyyy"; empty: the day itself
    int nameType = 0;      // 0 both, 1 individuals, 2 organisations
    long committeeID = 0;  // 0: every committee
};

// The entries of the name-type chooser, in the order of Filter::nameType.
QStringList NameTypes();

// The query of the list on `day` ("mm/dd/yyyy"); "" when a date cannot be made a literal (a date
// field holding no date counts as empty).
QString Build(int listType, const QString& day, const Filter& filter);

}
