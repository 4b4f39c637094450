#pragma once
// The seventeen kinds of record of the filing data file, in the order the export writes them, each
// its query and field map (ExportFieldMap.h).
#include "ExportFieldMap.h"

namespace ExportKinds {

const ExportKind& Cover();
const ExportKind& Names();
const ExportKind& Officers();
const ExportKind& Accounts();
const ExportKind& Summary();
const ExportKind& GnS();
const ExportKind& GnSItems();
const ExportKind& Receipts();
const ExportKind& LoanEndorsers();
const ExportKind& Expenditures();
const ExportKind& Debts();
const ExportKind& DebtItems();
const ExportKind& Transfers();
const ExportKind& Support();
const ExportKind& ExemptSales();
const ExportKind& ExemptSaleItems();
const ExportKind& ExpenditureItems();

// The report class of a cover: "INF" for the informational reports' codes, exactly as written.
QString ReportClass(const QString& reportTypeCode);
// A name's type in the file (position 6) and its committee type (position 41).
struct NameType {
    QString type;
    QString committeeType;
};
NameType NameTypeOf(const QString& nameTypeCode);
// Whether the report's names carry the first telephone they have, rather than the work one.
bool ChoosesTelephone(const QString& reportType);

}
