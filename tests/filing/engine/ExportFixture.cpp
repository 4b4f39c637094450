/*
 * Lends the exporter documents and writers that note in the shared RecordingLibrary what passes
 * through them, then hand the call on to the library's own classes. Each document and writer holds
 * only a reference to the RecordingLibrary that made it, so it must not outlive that library.
 * Nothing here is reset between exports: records, counts and endings pile up until a test clears
 * them.
 */
#include "ExportFixture.h"

namespace twtest {

namespace {

// Copies each record as it is added, then keeps it as the library's own document does.
struct RecordingDocument : ExportDocument {
    explicit RecordingDocument(RecordingLibrary& l) : lib(l) {}
    RecordingLibrary& lib;
    // Copies only the ExportRecord part of the derived record, so its kind can be told afterwards
    // by Tag() alone. Each override calls this before std::move(r), since a moved-from record
    // could be kept empty.
    void keep(const ExportRecord& r) { lib.records.push_back(r); }
    void AddCover(ExportCoverRecord r) override { keep(r); ExportDocument::AddCover(std::move(r)); }
    void AddName(ExportNameRecord r) override { keep(r); ExportDocument::AddName(std::move(r)); }
    void AddOfficer(ExportOfficerRecord r) override { keep(r); ExportDocument::AddOfficer(std::move(r)); }
    void AddAccount(ExportAccountRecord r) override { keep(r); ExportDocument::AddAccount(std::move(r)); }
    void AddSummary(ExportSummaryRecord r) override
    {
        keep(r);
        lib.summaryPreparedAfter.push_back(r.PreparedAfter());
        ExportDocument::AddSummary(std::move(r));
    }
    void AddGnS(ExportGnSRecord r) override { keep(r); ExportDocument::AddGnS(std::move(r)); }
    void AddGnSItem(ExportGnSItemRecord r) override { keep(r); ExportDocument::AddGnSItem(std::move(r)); }
    void AddReceipt(ExportReceiptRecord r) override { keep(r); ExportDocument::AddReceipt(std::move(r)); }
    void AddLoanEndorser(ExportLoanEndorserRecord r) override { keep(r); ExportDocument::AddLoanEndorser(std::move(r)); }
    void AddExpenditure(ExportExpenditureRecord r) override { keep(r); ExportDocument::AddExpenditure(std::move(r)); }
    void AddDebt(ExportDebtRecord r) override { keep(r); ExportDocument::AddDebt(std::move(r)); }
    void AddDebtItem(ExportDebtItemRecord r) override { keep(r); ExportDocument::AddDebtItem(std::move(r)); }
    void AddTransfer(ExportTransferRecord r) override { keep(r); ExportDocument::AddTransfer(std::move(r)); }
    void AddSupport(ExportSupportRecord r) override { keep(r); ExportDocument::AddSupport(std::move(r)); }
    void AddExemptSale(ExportExemptSaleRecord r) override { keep(r); ExportDocument::AddExemptSale(std::move(r)); }
    void AddExemptSaleItem(ExportExemptSaleItemRecord r) override
    {
        keep(r);
        ExportDocument::AddExemptSaleItem(std::move(r));
    }
    void AddExpenditureItem(ExportExpenditureItemRecord r) override
    {
        keep(r);
        ExportDocument::AddExpenditureItem(std::move(r));
    }
    void Finish() override
    {
        // Set before the base call, so it tells that Finish was reached, not that it succeeded.
        lib.finished = true;
        ExportDocument::Finish();
    }
};

struct RecordingWriter : ExportWriter {
    explicit RecordingWriter(RecordingLibrary& l) : lib(l) {}
    RecordingLibrary& lib;
    bool Write() override
    {
        // The errors are told even when `writes` is false.
        for (const QString& m : lib.dllErrors)
            DllError(m);
        // With `writes` false the export is told of success although the library's own writer
        // never ran.
        return lib.writes ? ExportWriter::Write() : true;
    }
};

}

std::unique_ptr<ExportDocument> RecordingLibrary::CreateDocument()
{
    ++documents;
    return std::make_unique<RecordingDocument>(*this);
}

std::unique_ptr<ExportWriter> RecordingLibrary::CreateWriter()
{
    ++writers;
    return std::make_unique<RecordingWriter>(*this);
}

void RecordingLibrary::ExportEnded(bool result, const tw::ErrorInfo& error) { ended.emplace_back(result, error); }

// The pointers lead into `records`, so another record added, or the vector cleared, leaves them
// dangling: call it again after each export. Tags are compared by their text, not by address.
std::vector<const ExportRecord*> RecordingLibrary::of(const char* tag) const
{
    std::vector<const ExportRecord*> out;
    for (const ExportRecord& r : records)
        if (QByteArray(r.Tag()) == tag)
            out.push_back(&r);
    return out;
}

}
