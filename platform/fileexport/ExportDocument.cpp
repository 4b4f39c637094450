/*
 * Collects export records in the order they are added and packs their bytes into large blocks
 * owned by the document. The adders all go through Keep, which moves the record into the deque and
 * then has it copy its bytes to the room Place hands out. Kept records point into those blocks, so
 * their bytes last only as long as the document.
 */
#include "ExportDocument.h"

#include "AppError.h"

ExportDocument::ExportDocument() = default;
ExportDocument::~ExportDocument() = default;

void ExportDocument::Keep(ExportRecord&& record)
{
    // Checked before anything changes, so a refused record leaves the document as it was.
    if (finished_)
        tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("ExportDocument"),
                       QStringLiteral("The document is finished: no %1 can be added.")
                           .arg(QLatin1StringView(record.ClassName())));
    records_.push_back(std::move(record));
    ExportRecord& kept = records_.back();
    kept.Rehome(Place(kept.StorageSize()));
}

char* ExportDocument::Place(qsizetype size)
{
    constexpr size_t kBlock = size_t(1) << 20;
    // Rounds up to a multiple of eight: 200 stays 200, 201 becomes 208.
    const size_t n = (size_t(size) + 7) & ~size_t(7);   // each record on eight bytes
    // More than 262144 bytes gets its own allocation, so opening a new block abandons less than a
    // quarter of the last one.
    if (n > kBlock / 4)
        return large_.emplace_back(std::make_unique_for_overwrite<char[]>(n)).get();
    // `used_` counts the last block only; earlier blocks are not filled further. At 1048400 used,
    // 208 more would pass 1048576, so a new block starts.
    if (blocks_.empty() || used_ + n > kBlock) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        used_ = 0;
    }
    char* p = blocks_.back().get() + used_;
    used_ += n;
    return p;
}

void ExportDocument::AddAccount(ExportAccountRecord record) { Keep(std::move(record)); }
void ExportDocument::AddSupport(ExportSupportRecord record) { Keep(std::move(record)); }
void ExportDocument::AddCover(ExportCoverRecord record) { Keep(std::move(record)); }
void ExportDocument::AddDebt(ExportDebtRecord record) { Keep(std::move(record)); }
void ExportDocument::AddDebtItem(ExportDebtItemRecord record) { Keep(std::move(record)); }
void ExportDocument::AddExemptSale(ExportExemptSaleRecord record) { Keep(std::move(record)); }
void ExportDocument::AddExemptSaleItem(ExportExemptSaleItemRecord record) { Keep(std::move(record)); }
void ExportDocument::AddExpenditure(ExportExpenditureRecord record) { Keep(std::move(record)); }
void ExportDocument::AddExpenditureItem(ExportExpenditureItemRecord record) { Keep(std::move(record)); }
void ExportDocument::AddGnS(ExportGnSRecord record) { Keep(std::move(record)); }
void ExportDocument::AddGnSItem(ExportGnSItemRecord record) { Keep(std::move(record)); }
void ExportDocument::AddLoanEndorser(ExportLoanEndorserRecord record) { Keep(std::move(record)); }
void ExportDocument::AddName(ExportNameRecord record) { Keep(std::move(record)); }
void ExportDocument::AddOfficer(ExportOfficerRecord record) { Keep(std::move(record)); }
void ExportDocument::AddReceipt(ExportReceiptRecord record) { Keep(std::move(record)); }
void ExportDocument::AddSummary(ExportSummaryRecord record) { Keep(std::move(record)); }
void ExportDocument::AddTransfer(ExportTransferRecord record) { Keep(std::move(record)); }

void ExportDocument::Finish() { finished_ = true; }
