#pragma once
// The records of one filing data file, in the order they were added, with the file's header.
// Finish closes the document: a record added afterwards raises. The adders and Finish are virtual
// so that tests can record what an exporter hands over.
#include "ExportHeader.h"
#include "ExportRecords.h"

#include <deque>
#include <memory>
#include <vector>

class ExportDocument {
public:
    ExportDocument();
    virtual ~ExportDocument();
    ExportDocument(const ExportDocument&) = delete;
    ExportDocument& operator=(const ExportDocument&) = delete;

    ExportHeader& Header() { return header_; }
    const ExportHeader& Header() const { return header_; }

    // Each keeps its record for the file, after those added before it.
    virtual void AddAccount(ExportAccountRecord record);
    virtual void AddSupport(ExportSupportRecord record);
    virtual void AddCover(ExportCoverRecord record);
    virtual void AddDebt(ExportDebtRecord record);
    virtual void AddDebtItem(ExportDebtItemRecord record);
    virtual void AddExemptSale(ExportExemptSaleRecord record);
    virtual void AddExemptSaleItem(ExportExemptSaleItemRecord record);
    virtual void AddExpenditure(ExportExpenditureRecord record);
    virtual void AddExpenditureItem(ExportExpenditureItemRecord record);
    virtual void AddGnS(ExportGnSRecord record);
    virtual void AddGnSItem(ExportGnSItemRecord record);
    virtual void AddLoanEndorser(ExportLoanEndorserRecord record);
    virtual void AddName(ExportNameRecord record);
    virtual void AddOfficer(ExportOfficerRecord record);
    virtual void AddReceipt(ExportReceiptRecord record);
    virtual void AddSummary(ExportSummaryRecord record);
    virtual void AddTransfer(ExportTransferRecord record);

    // No record can be added afterwards. Writes nothing.
    virtual void Finish();
    bool IsFinished() const { return finished_; }

    const std::deque<ExportRecord>& Records() const { return records_; }

protected:
    // Keeps the record; error 5 once the document is finished.
    void Keep(ExportRecord&& record);

private:
    // Where a kept record's bytes go: blocks that never move, so each record's own buffer is freed
    // as it is kept and the next record takes it up again (a large report allocates in blocks).
    char* Place(qsizetype size);

    ExportHeader header_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;                               // of the last block
    std::vector<std::unique_ptr<char[]>> large_;    // a record too large for a block, each alone
    std::deque<ExportRecord> records_;   // never moved as it grows
    bool finished_ = false;
};
